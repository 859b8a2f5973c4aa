#pragma once
// The id of the workstation system (object type 8000): its name, the version of the suite and
// the registration texts (user, company, instrument serial number). Only the CObSeqID form is
// archived; the archive and type factories make an instrument id of type 8000 from it.
#include <memory>
#include <string>
#include <string_view>

#include "system/toolbelt/objects/TypedIDs.h"
#include "system/toolbelt/objects/VersionID.h"

class CSystemID : public CObSeqID {
public:
    static constexpr std::size_t MaxTextLength = 49; // user, company, serial number
    static constexpr LONG DefaultToken = 5002;

    // Token 5002, then SetDefaultID with a null name.
    CSystemID();
    // Token and type `number`, then SetDefaultID(name), which makes the type 8000.
    CSystemID(LONG number, const char* name);

    const CVazVersionID& GetVersionID() const { return m_version; }
    CVazVersionID& GetVersionID() { return m_version; }
    const std::string& GetUserName() const { return m_userName; }
    const std::string& GetCompanyName() const { return m_companyName; }
    const std::string& GetSerialNumber() const { return m_serialNumber; }
    // The texts are cut to 49 bytes.
    void SetUserName(std::string_view text);
    void SetCompanyName(std::string_view text);
    void SetSerialNumber(std::string_view text);

    // Type 8000, the name (null gives "Default"), the version id at its defaults, the texts
    // "Orvane", "Orvane Tessaly, Inc." and "None". Token, flags and database stay.
    void SetDefaultID(const char* name);

    // Equal object type, object name and version id; false against an id that is not a
    // system id.
    bool Equals(const CObSeqID& other) const override;
    // Decided by the CObSeqID order when it says strictly greater (>=, >) or strictly less
    // (<=, <); otherwise, for another system id of the same type, by the version ids' order of
    // the same operator; otherwise false.
    bool operator>=(const CObSeqID& other) const override;
    bool operator>(const CObSeqID& other) const override;
    bool operator<=(const CObSeqID& other) const override;
    bool operator<(const CObSeqID& other) const override;

    std::unique_ptr<CObSeqID> CloneID() const override;
    // Everything when the target is a system id of this type; the CObSeqID part otherwise.
    void CopyID(CObSeqID& target) const override;
    // SetDefaultID with a null name.
    void SetDefaultValues() override;

private:
    const CSystemID* SameTypeSystem(const CObSeqID& other) const;

    CVazVersionID m_version;
    std::string m_userName;
    std::string m_companyName;
    std::string m_serialNumber;
};
