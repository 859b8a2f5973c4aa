#pragma once
// The text form of a hive file: a heading in [brackets] for each key, then one value a line in a
// readable form where the value's bytes allow it. Private to the registry.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/RegistryHive.h"

namespace platform::registry {

std::string Serialize(const Key& top);

// Reads the text form back into `top`. Anything it does not understand makes the whole file
// unreadable (false): a hive is never rewritten from a partial reading.
bool ParseHive(std::string_view text, Key& top);

// Numbers as the little-endian bytes of a value.
std::uint64_t LittleEndian(std::string_view data);
std::string LittleEndianBytes(std::uint64_t number, std::size_t count);

} // namespace platform::registry
