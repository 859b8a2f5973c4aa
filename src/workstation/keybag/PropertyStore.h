#pragma once
// The entries of one property map, in name order. Names compare without regard to the case of
// 'A' to 'Z', as 16-bit code units, up to the first NUL; a map never holds two equal names.
// Entries are shared: a property object keeps working on its entry after the entry has left
// the map (it then changes nothing in the map).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Variant.h"

namespace keybag {

struct PropertyEntry {
    std::string name; // as given when added or renamed
    platform::Variant value;
    std::string description;
};

// The form of a name that the map orders and compares by.
std::u16string PropertyNameKey(std::string_view name);

// The 0-based position a non-text selector stands for: the Variant's 32-bit integer field as it
// lies in memory, read without conversion (a 16-bit or 8-bit value fills only its low bytes, a
// real number gives the low half of its bits). A selector with no such field (an object, an
// array, a reference) gives -1, which selects nothing.
LONG SelectorPosition(const platform::Variant& selector);

class PropertyStore {
public:
    using EntryPtr = std::shared_ptr<PropertyEntry>;

    LONG Count() const { return static_cast<LONG>(entries_.size()); }

    // A text selector selects by name, any other by position; null when nothing is selected.
    EntryPtr Select(const platform::Variant& selector) const;
    EntryPtr Find(std::string_view name) const;
    // Null for a position outside 0 to Count() - 1.
    EntryPtr At(LONG position) const;

    // False (and nothing added) when the name is taken.
    bool Add(std::string_view name, const platform::Variant& value);
    // Removes the entry when it is in this map.
    void Remove(const EntryPtr& entry);
    void RemoveAll() { entries_.clear(); }

    // Gives the entry a new name and moves it to its place in name order; false (nothing
    // changed) when another entry has the name already. An entry no longer in the map is
    // renamed on its own.
    bool Rename(const EntryPtr& entry, std::string_view newName);

private:
    std::map<std::u16string, EntryPtr>::const_iterator Locate(const EntryPtr& entry) const;

    std::map<std::u16string, EntryPtr> entries_;
};

} // namespace keybag
