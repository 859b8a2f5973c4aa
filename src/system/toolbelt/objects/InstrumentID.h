#pragma once
// The id of an instrument (object type 8000, or the instrument's own 8xxx type) with the
// instrument's serial number, firmware and driver versions and install time, which the sample
// data and sequence results record. Only the CObSeqID form is archived; two instrument ids are
// equal when type and name are.
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Time32.h"
#include "system/toolbelt/objects/TypedIDs.h"

class CInstrumentID : public CObSeqID {
public:
    static constexpr std::size_t MaxTextLength = 49; // serial number, firmware and driver versions

    // Token and type 8000, name "Default", texts "N/A", installed now.
    CInstrumentID();
    // Token and type `number`, the name (null gives "Default"), texts "N/A", installed now.
    CInstrumentID(LONG number, const char* name);

    const std::string& GetSerialNumber() const { return m_serialNumber; }
    const std::string& GetFirmwareVersion() const { return m_firmwareVersion; }
    const std::string& GetDriverVersion() const { return m_driverVersion; }
    platform::Time32 GetInstallTime() const { return m_installTime; }
    // The texts are cut to 49 bytes.
    void SetSerialNumber(std::string_view text);
    void SetFirmwareVersion(std::string_view text);
    void SetDriverVersion(std::string_view text);
    void SetInstallTime(platform::Time32 time) { m_installTime = time; }

    // Type 8000, the name (null gives "Default"), texts "N/A", install time now.
    void SetDefaultID(const char* name);

    // The first dotted number in the firmware text ("Ver 1.23 build" gives "1.23"), or empty.
    // Stores 1 through `simulator` when it is given and the text mentions "simulate".
    void GetFirmwareVersionNumber(std::string& number, int* simulator) const;

    bool Equals(const CObSeqID& other) const override;
    std::unique_ptr<CObSeqID> CloneID() const override;
    // The instrument's fields too when the target is an instrument id of the same type.
    void CopyID(CObSeqID& target) const override;

private:
    std::string m_serialNumber;
    std::string m_firmwareVersion;
    std::string m_driverVersion;
    platform::Time32 m_installTime;
};
