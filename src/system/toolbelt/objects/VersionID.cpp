#include "system/toolbelt/objects/VersionID.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/base/Collation.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/base/Registry.h"
#include "system/toolbelt/objects/VersionRecord.h"

namespace {

// The registry texts are read into 32-byte buffers (terminator included).
constexpr std::size_t MaxRegistryText = 31;
// 100-nanosecond units between 1601-01-01 and 1970-01-01.
constexpr std::uint64_t FileTimeTo1970 = 116444736000000000ULL;

std::string Capped(std::string_view text)
{
    return std::string(text.substr(0, CVazVersionID::MaxTextLength));
}

platform::Time32 FromFileDate(DWORD high, DWORD low)
{
    const std::uint64_t fileTime = (static_cast<std::uint64_t>(high) << 32) | low;
    if (fileTime == 0) {
        return CVazVersionID::NoFileTime;
    }
    return platform::Time32((static_cast<std::int64_t>(fileTime) - static_cast<std::int64_t>(FileTimeTo1970))
                            / 10000000);
}

// The last year of a copyright text's range ("Copyright 1996-2004 Maker" gives 2004); nothing
// when the text has no range followed by a blank.
std::optional<int> LastCopyrightYear(const std::string& text)
{
    const std::size_t dash = text.rfind('-');
    if (dash == std::string::npos || dash == 0) {
        return std::nullopt;
    }
    std::string rest = text.substr(dash + 1);
    platform::TrimLeft(rest);
    const std::size_t blank = rest.find(' ');
    if (blank == std::string::npos || blank == 0) {
        return std::nullopt;
    }
    rest.resize(blank);
    platform::TrimRight(rest);
    return platform::AtoI(rest);
}

std::optional<std::string> ReadRegistryText(const platform::RegistryKey& key, const char* name)
{
    auto text = key.ReadString(name);
    if (!text || text->size() > MaxRegistryText) {
        return std::nullopt;
    }
    return text;
}

} // namespace

CVazVersionID::CVazVersionID() : CObSeqID(DefaultName, OBTYPE_VERSION, OBTYPE_VERSION, 0) {}

CVazVersionID::CVazVersionID(LONG number, const char* name)
    : CObSeqID(name != nullptr ? name : DefaultName, number, number, 0)
{
}

bool CVazVersionID::operator==(const CVazVersionID& other) const
{
    return GetObType() == other.GetObType() && platform::CollateCompare(GetObName(), other.GetObName()) == 0;
}

int CVazVersionID::GetVersionString(std::string& text, BOOL shortForm) const
{
    const unsigned major = m_versionHigh >> 16;
    const unsigned minor = m_versionHigh & 0xFFFF;
    if (shortForm) {
        text = platform::Format("%u.%u", major, minor);
    } else {
        text = platform::Format("%u.%u.%lu %s", major, minor, m_versionLow, m_specialBuild);
    }
    return static_cast<int>(text.size());
}

int CVazVersionID::GetIDString(std::string& text) const
{
    std::string version;
    GetVersionString(version, FALSE);
    text = platform::Format("%s Version %s", m_productName, version);
    return static_cast<int>(text.size());
}

std::unique_ptr<CObSeqID> CVazVersionID::CloneID() const
{
    return std::make_unique<CVazVersionID>(*this);
}

void CVazVersionID::CopyID(CObSeqID& target) const
{
    auto* version = dynamic_cast<CVazVersionID*>(&target);
    if (version != nullptr && target.GetObType() == GetObType()) {
        *version = *this;
    } else {
        target.CObSeqID::operator=(*this);
    }
}

void CVazVersionID::SetDefaultValues()
{
    CObSeqID::SetDefaultValues();
    SetObName(DefaultName);
    SetObType(OBTYPE_VERSION);
    SetObToken(OBTYPE_VERSION);
    m_productName = "Default";
    m_specialBuild.clear();
    m_fileTime = NoFileTime;
}

void CVazVersionID::SetProductName(std::string_view name)
{
    m_productName = Capped(name);
}

void CVazVersionID::SetSpecialBuild(std::string_view text)
{
    m_specialBuild = Capped(text);
}

void CVazVersionID::SetDefaultID(const char* name)
{
    SetDefaultValues();
    SetObName(name != nullptr ? name : DefaultName);
}

BOOL CVazVersionID::ReadFileVersion(const char* file, int* year)
{
    if (file == nullptr || *file == '\0') {
        return FALSE;
    }
    const std::optional<VersionRecord> record = ReadVersionRecord(file);
    if (!record) {
        return FALSE;
    }
    m_versionHigh = record->productVersionMS;
    m_versionLow = record->productVersionLS;
    m_fileTime = FromFileDate(record->fileDateMS, record->fileDateLS);

    BOOL result = TRUE;
    m_productName.clear();
    m_specialBuild.clear();
    if (const std::string* product = record->FindText("ProductName")) {
        m_productName = Capped(*product);
        if (const std::string* special = record->FindText("SpecialBuild")) {
            m_specialBuild = Capped(*special);
        }
    } else {
        result = FALSE;
    }
    if (result && year != nullptr) {
        if (const std::string* copyright = record->FindText("LegalCopyright")) {
            if (const std::optional<int> last = LastCopyrightYear(*copyright)) {
                *year = *last;
            }
        } else {
            result = FALSE;
        }
    }
    std::string name;
    GetIDString(name);
    SetObName(name);
    return result;
}

BOOL CVazVersionID::GetVazMainVersion()
{
    const platform::RegistryKey product = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, InstallKey, KEY_READ);
    if (!product.IsOpen()) {
        return FALSE;
    }
    const std::optional<std::string> release = ReadRegistryText(product, "LastInstallVersion");
    // The value names one sub-key of the product key, nothing deeper.
    if (!release || release->empty() || release->find('\\') != std::string::npos) {
        return FALSE;
    }
    const platform::RegistryKey releaseKey =
        platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, std::string(InstallKey) + '\\' + *release, KEY_READ);
    if (!releaseKey.IsOpen()) {
        return FALSE;
    }
    const std::optional<std::string> fullVersion = ReadRegistryText(releaseKey, "FullVersion");
    if (!fullVersion) {
        return FALSE;
    }
    // Dot-separated numbers; a dot at the start of what is left ends the splitting.
    std::vector<LONG> numbers;
    std::string_view rest = *fullVersion;
    for (std::size_t dot = rest.find('.'); dot != std::string_view::npos && dot > 0; dot = rest.find('.')) {
        numbers.push_back(platform::AtoI(rest.substr(0, dot)));
        rest.remove_prefix(dot + 1);
    }
    numbers.push_back(platform::AtoI(rest));
    numbers.resize(std::max<std::size_t>(numbers.size(), 3), 0);
    m_versionHigh = (static_cast<DWORD>(numbers[0]) << 16) | (static_cast<DWORD>(numbers[1]) & 0xFFFF);
    m_versionLow = static_cast<DWORD>(numbers[2]);
    return TRUE;
}
