#include "system/toolbelt/objects/ObSeqMaps.h"

#include <cstring>
#include <functional>

namespace {

constexpr WORD WordKeyLimit = 16000;
constexpr int NumberedKeyLimit = 999;

BOOL FindUniqueText(std::string& key, const std::function<bool(const std::string&)>& inUse)
{
    if (!inUse(key)) {
        return TRUE;
    }
    for (int number = 1; number <= NumberedKeyLimit; ++number) {
        std::string candidate = key + ':' + std::to_string(number);
        if (!inUse(candidate)) {
            key = std::move(candidate);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL FindUniqueText(char* buffer, std::size_t capacity, const std::function<bool(const std::string&)>& inUse)
{
    if (buffer == nullptr || capacity == 0) {
        return FALSE;
    }
    std::string key(buffer, strnlen(buffer, capacity - 1));
    if (!FindUniqueText(key, inUse) || key.size() >= capacity) {
        return FALSE;
    }
    std::memcpy(buffer, key.c_str(), key.size() + 1);
    return TRUE;
}

} // namespace

BOOL CObSeqWordMap::FindUniqueKey(WORD& key) const
{
    if (!Contains(key)) {
        return TRUE;
    }
    for (unsigned candidate = key + 1u; candidate < WordKeyLimit; ++candidate) {
        if (!Contains(static_cast<WORD>(candidate))) {
            key = static_cast<WORD>(candidate);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CObSeqStringMap::FindUniqueKey(std::string& key) const
{
    return FindUniqueText(key, [this](const std::string& text) { return Contains(text); });
}

BOOL CObSeqStringMap::FindUniqueKey(char* buffer, std::size_t capacity) const
{
    return FindUniqueText(buffer, capacity, [this](const std::string& text) { return Contains(text); });
}

BOOL CObSeqStringPtrMap::FindUniqueKey(std::string& key) const
{
    return FindUniqueText(key, [this](const std::string& text) { return Contains(text); });
}

BOOL CObSeqStringPtrMap::FindUniqueKey(char* buffer, std::size_t capacity) const
{
    return FindUniqueText(buffer, capacity, [this](const std::string& text) { return Contains(text); });
}
