#include "workstation/keybag/PropertyStore.h"

#include <bit>
#include <iterator>

#include "platform/base/Utf.h"

namespace keybag {

std::u16string PropertyNameKey(std::string_view name)
{
    std::u16string key = platform::Utf8ToUtf16(name);
    if (const std::size_t nul = key.find(u'\0'); nul != std::u16string::npos) {
        key.resize(nul);
    }
    for (char16_t& unit : key) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return key;
}

LONG SelectorPosition(const platform::Variant& selector)
{
    using namespace platform;
    const auto low32 = [](std::uint64_t bits) { return static_cast<LONG>(static_cast<std::uint32_t>(bits)); };
    switch (selector.Type()) {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1:
        return static_cast<std::uint8_t>(selector.I1());
    case VT_UI1:
        return selector.UI1();
    case VT_I2:
        return static_cast<std::uint16_t>(selector.I2());
    case VT_BOOL:
        return static_cast<std::uint16_t>(selector.Bool());
    case VT_UI2:
        return selector.UI2();
    case VT_I4:
    case VT_INT:
        return selector.I4();
    case VT_ERROR:
        return selector.Scode();
    case VT_UI4:
    case VT_UINT:
        return low32(selector.UI4());
    case VT_I8:
        return low32(static_cast<std::uint64_t>(selector.I8()));
    case VT_UI8:
        return low32(selector.UI8());
    case VT_CY:
        return low32(static_cast<std::uint64_t>(selector.Cy()));
    case VT_R4:
        return low32(std::bit_cast<std::uint32_t>(selector.R4()));
    case VT_R8:
        return low32(std::bit_cast<std::uint64_t>(selector.R8()));
    case VT_DATE:
        return low32(std::bit_cast<std::uint64_t>(selector.DateValue()));
    default:
        return -1;
    }
}

PropertyStore::EntryPtr PropertyStore::Select(const platform::Variant& selector) const
{
    if (selector.Type() == platform::VT_BSTR) {
        return Find(selector.Bstr());
    }
    return At(SelectorPosition(selector));
}

PropertyStore::EntryPtr PropertyStore::Find(std::string_view name) const
{
    const auto found = entries_.find(PropertyNameKey(name));
    return found == entries_.end() ? nullptr : found->second;
}

PropertyStore::EntryPtr PropertyStore::At(LONG position) const
{
    if (position < 0 || position >= Count()) {
        return nullptr;
    }
    return std::next(entries_.begin(), position)->second;
}

bool PropertyStore::Add(std::string_view name, const platform::Variant& value)
{
    auto entry = std::make_shared<PropertyEntry>(PropertyEntry{std::string(name), value, {}});
    return entries_.emplace(PropertyNameKey(name), std::move(entry)).second;
}

std::map<std::u16string, PropertyStore::EntryPtr>::const_iterator PropertyStore::Locate(const EntryPtr& entry) const
{
    const auto found = entries_.find(PropertyNameKey(entry->name));
    return found != entries_.end() && found->second == entry ? found : entries_.end();
}

void PropertyStore::Remove(const EntryPtr& entry)
{
    if (const auto found = Locate(entry); found != entries_.end()) {
        entries_.erase(found);
    }
}

bool PropertyStore::Rename(const EntryPtr& entry, std::string_view newName)
{
    std::string name(newName);
    std::u16string newKey = PropertyNameKey(name);
    const auto found = Locate(entry);
    if (found != entries_.end() && found->first != newKey) {
        // The new place first, so that a failure leaves the entry where it was.
        if (!entries_.emplace(std::move(newKey), entry).second) {
            return false;
        }
        entries_.erase(found);
    }
    entry->name = std::move(name);
    return true;
}

} // namespace keybag
