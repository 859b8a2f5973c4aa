#include "system/toolbelt/tools/Dictionary.h"

#include <memory>
#include <string_view>
#include <utility>

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"
#include "platform/base/FixedText.h"

namespace {

// Counts below this start the dictionaries archived before the version number was added.
constexpr DWORD OldFormCountLimit = 250;

} // namespace

YxDictionary::YxDictionary() = default;

YxDictionary::YxDictionary(const YxDictionary& other) : platform::Object(other)
{
    *this = other;
}

YxDictionary& YxDictionary::operator=(const YxDictionary& other)
{
    if (this != &other) {
        other.m_keys.CopyTo(m_keys);
        other.m_values.CopyTo(m_values);
        m_crc = other.m_crc;
    }
    return *this;
}

YxDictionary::~YxDictionary() = default;

int YxDictionary::operator==(const YxDictionary& other) const
{
    return GetCount() == other.GetCount() && m_crc == other.m_crc;
}

YxDictionary& YxDictionary::RemoveAll()
{
    m_keys.RemoveAll();
    m_values.RemoveAll();
    m_crc.Reset();
    return *this;
}

const char* YxDictionary::GetAt(UINT index, std::string& value) const
{
    if (index >= GetCount()) {
        return nullptr;
    }
    value = *m_values.GetAtChecked(index);
    return m_keys.GetAtChecked(index)->c_str();
}

YxDictionary& YxDictionary::SetEntry(const char* key, const char* value)
{
    if (key == nullptr) {
        return *this;
    }
    const std::string_view valueText = value == nullptr ? std::string_view("") : std::string_view(value);
    UINT index = 0;
    if (Lookup(key, index) != nullptr) {
        m_values.GetAtChecked(index)->assign(valueText);
    } else {
        std::string trimmed = key;
        platform::TrimRight(trimmed);
        platform::TrimLeft(trimmed, std::string_view(" \r\t\n\b"));
        auto newKey = std::make_unique<std::string>(std::move(trimmed));
        auto newValue = std::make_unique<std::string>(valueText);
        m_keys.Add(newKey.release());
        try {
            m_values.Add(newValue.release());
        } catch (...) {
            // Keeps the two arrays the same length when memory runs out.
            m_keys.RemoveRange(m_keys.GetCount() - 1, 1);
            throw;
        }
    }
    recalcCRC();
    return *this;
}

const char* YxDictionary::Lookup(const char* key, UINT& index) const
{
    if (key == nullptr) {
        return nullptr;
    }
    const std::string_view wanted(key);
    for (UINT i = 0; i < GetCount(); ++i) {
        const std::string* stored = m_keys.GetAtChecked(i);
        if (*stored == wanted) {
            index = i;
            return stored->c_str();
        }
    }
    return nullptr;
}

void YxDictionary::recalcCRC()
{
    m_crc.SetCRC(0xFFFFFFFF);
    for (UINT i = 0; i < GetCount(); ++i) {
        const std::string* key = m_keys.GetAtChecked(i);
        const std::string* value = m_values.GetAtChecked(i);
        m_crc.CalcBlock(key->data(), static_cast<DWORD>(key->size()))
            .CalcBlock(value->data(), static_cast<DWORD>(value->size()));
    }
}

void YxDictionary::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << ArchiveVersion << GetCount();
        for (UINT i = 0; i < GetCount(); ++i) {
            archive << std::string_view(*m_keys.GetAtChecked(i)) << std::string_view(*m_values.GetAtChecked(i));
        }
        archive << m_crc.GetCRC();
        return;
    }

    DWORD first = 0;
    archive >> first;
    DWORD count = first;
    if (first == ArchiveVersion) {
        archive >> count;
    } else if (first >= OldFormCountLimit) {
        YxErr << "Unexpected version in YxDictionary::Serialize" << YxeThrow;
    }
    // Read into a fresh dictionary, so a failure half-way leaves this one as it was. Every
    // entry takes at least two bytes, so a count the data cannot hold fails in the archive.
    YxDictionary loaded;
    for (DWORD i = 0; i < count; ++i) {
        auto key = std::make_unique<std::string>();
        auto value = std::make_unique<std::string>();
        archive >> *key >> *value;
        loaded.m_keys.Add(key.release());
        loaded.m_values.Add(value.release());
    }
    DWORD crc = 0;
    archive >> crc;
    loaded.m_crc.SetCRC(crc);
    *this = loaded;
}
