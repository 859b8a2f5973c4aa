#pragma once
// The version of a piece of software: product name, major.minor.build, special build text and
// file date, read from a program file's version record (VersionRecord.h) or from the installed
// release's registry entry. It is an id of object type 5006 whose object name is the readable
// version text, so versions are listed and compared like other ids. Only the CObSeqID form is
// archived; the archive factory reads it back as a plain CObSeqID of type 5006.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Time32.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CVazVersionID : public CObSeqID {
public:
    static constexpr const char* DefaultName = "Software Version Alpha 0";
    static constexpr std::size_t MaxTextLength = 49; // product name, special build
    // The file time of a version without a date (a zero file date).
    static constexpr platform::Time32 NoFileTime{-1};
    // Where the installer records the installed release (under HKEY_LOCAL_MACHINE).
    static constexpr const char* InstallKey = "SOFTWARE\\Orvane Tessaly, Inc.\\VAZ Za2";

    // Name "Software Version Alpha 0", token and type 5006, flags 0.
    CVazVersionID();
    // Token and type `number`, the name (null gives "Software Version Alpha 0").
    CVazVersionID(LONG number, const char* name);

    const std::string& GetProductName() const { return m_productName; }
    const std::string& GetSpecialBuild() const { return m_specialBuild; }
    platform::Time32 GetFileTime() const { return m_fileTime; }
    // Major version in the high 16 bits, minor in the low 16 bits.
    DWORD GetVersionHigh() const { return m_versionHigh; }
    // The build number.
    DWORD GetVersionLow() const { return m_versionLow; }

    // Texts are cut to MaxTextLength bytes. The object name is left as it is: a version taken
    // apart and put together again (as the shared system memory does) keeps the name it had.
    void SetProductName(std::string_view name);
    void SetSpecialBuild(std::string_view text);
    void SetFileTime(platform::Time32 time) { m_fileTime = time; }
    void SetVersionHigh(DWORD versionHigh) { m_versionHigh = versionHigh; }
    void SetVersionLow(DWORD versionLow) { m_versionLow = versionLow; }

    // Equal object types and names (collation, case counting); the version numbers do not count.
    bool operator==(const CVazVersionID& other) const;
    bool operator!=(const CVazVersionID& other) const { return !(*this == other); }
    using CObSeqID::operator==;

    // "<product> Version <major>.<minor>.<build> <special build>"; returns its length.
    int GetIDString(std::string& text) const override;
    // "<major>.<minor>.<build> <special build>" (a blank at the end without special build), or
    // "<major>.<minor>" when `shortForm` is non-zero; returns its length.
    int GetVersionString(std::string& text, BOOL shortForm) const;

    std::unique_ptr<CObSeqID> CloneID() const override;
    // Everything when the target is a version id of this type; the CObSeqID part otherwise.
    void CopyID(CObSeqID& target) const override;
    // The CObSeqID reset, then name "Software Version Alpha 0", type and token 5006, product
    // "Default", no special build, no file time. The version numbers stay.
    void SetDefaultValues() override;
    // SetDefaultValues, then the name (null gives "Software Version Alpha 0").
    void SetDefaultID(const char* name);

    // Reads the version record of `file`. FALSE, with nothing changed, for a null name or a file
    // without a record. Otherwise the numbers and file time are taken, the texts replaced by
    // what the record has, and the name set to GetIDString; FALSE when the product name is
    // missing, or when `year` is given and the LegalCopyright text is missing. With `year`, the
    // last year of the copyright range ("1996-2004 ...") is stored through it.
    BOOL ReadFileVersion(const char* file, int* year);
    // The installed release's version from the registry ("FullVersion" of the release named by
    // "LastInstallVersion" under InstallKey). FALSE, with nothing changed, when either is missing.
    BOOL GetVazMainVersion();

private:
    std::string m_productName;
    std::string m_specialBuild;
    platform::Time32 m_fileTime = NoFileTime;
    DWORD m_versionHigh = 0;
    DWORD m_versionLow = 0;
};
