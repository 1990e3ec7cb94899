#pragma once
// The program's resources: the files of the source tree's resources/ folder, built into the
// program and found by name (the file name without its extension, any case).

#include <cstdint>
#include <vector>

#include "platform/rtl/SysUtils.h"

// Null when there is no resource of that name.
const std::vector<uint8_t>* FindResourceBytes(const String& name);
