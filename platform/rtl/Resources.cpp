#include "platform/rtl/Resources.h"

#include <utility>

// Made by the build from the resources/ folder.
const std::vector<std::pair<String, std::vector<uint8_t>>>& EmbeddedResources();

const std::vector<uint8_t>* FindResourceBytes(const String& name) {
    const String key = UpperCase(name);
    for (const auto& [n, bytes] : EmbeddedResources())
        if (n == key) return &bytes;
    return nullptr;
}
