#!/bin/sh
# Installs what a fresh Debian 12 machine lacks and builds the project in ./build.
# Idempotent; runs as root without a prompt. "setup.sh fuzz" also installs clang and its
# libFuzzer runtime for the fuzz build.
set -eu
cd "$(dirname "$0")/.."
PKGS="g++ cmake make qt6-base-dev libgl-dev libjpeg62-turbo-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libsleef-dev fonts-liberation2 fonts-dejavu-core xdg-utils emf2svg libwmf-bin fonts-urw-base35 poppler-utils xvfb xdotool imagemagick libx11-dev libxml2-utils locales"
if [ "${1:-}" = fuzz ]; then
  PKGS="$PKGS clang-14 libclang-rt-14-dev"
fi
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends $missing
fi
# The comma-decimal locale, so the tests of number formats under it always run.
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  localedef -i de_DE -c -f UTF-8 -A /usr/share/locale/locale.alias de_DE.UTF-8
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
