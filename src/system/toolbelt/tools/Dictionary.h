#pragma once
// An ordered list of key/value texts with a CRC-32 over its contents, archived inside stored
// objects (sample property sets and other named user properties). Two dictionaries are equal
// when they hold the same number of entries and the same CRC, so the CRC always describes the
// current entries: every change recalculates it, and assignment and loading take it over.
#include <string>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/OwnedPtrArray.h"
#include "system/toolbelt/traces/Crc32.h"

namespace platform {
class Archive;
}

class YxDictionary : public platform::Object {
public:
    // Version written at the head of the archived form.
    static constexpr DWORD ArchiveVersion = 150001;

    YxDictionary();
    YxDictionary(const YxDictionary& other);
    YxDictionary& operator=(const YxDictionary& other);
    ~YxDictionary() override;

    int operator==(const YxDictionary& other) const;
    int operator!=(const YxDictionary& other) const { return !(*this == other); }

    DWORD GetCRC() const { return m_crc.GetCRC(); }
    UINT GetCount() const { return m_keys.GetCount(); }

    // Removes every entry; the CRC returns to its start value.
    YxDictionary& RemoveAll();

    // The key of entry `index` (its value copied into `value`), or null past the end, when
    // `value` is left as it was. The key stays valid until the dictionary changes.
    const char* GetAt(UINT index, std::string& value) const;

    // Replaces the value of an existing key (compared exactly), or appends a new entry whose key
    // is trimmed of surrounding white space. A null key does nothing; a null value is stored as
    // the empty text.
    YxDictionary& SetEntry(const char* key, const char* value);

    // The stored key equal to `key` (case-sensitive, untrimmed) with its index, or null.
    const char* Lookup(const char* key, UINT& index) const;

    // Archived form: version, count, count pairs of key and value texts, CRC. Loading also
    // takes the older form that begins with the count (below 250); any other start reports
    // "Unexpected version in YxDictionary::Serialize" and throws through the error report
    // stream. A load that fails leaves the dictionary as it was.
    void Serialize(platform::Archive& archive) override;

protected:
    void recalcCRC();

private:
    TOwnedPtrArray<std::string> m_keys{10};
    TOwnedPtrArray<std::string> m_values{10};
    CCalcCRC32 m_crc{0xFFFFFFFF};
};
