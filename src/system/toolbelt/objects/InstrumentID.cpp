#include "system/toolbelt/objects/InstrumentID.h"

#include "platform/base/Collation.h"
#include "platform/base/FixedText.h"

namespace {

constexpr std::string_view NotAvailable = "N/A";

std::string Capped(std::string_view text)
{
    return std::string(text.substr(0, CInstrumentID::MaxTextLength));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

CInstrumentID::CInstrumentID()
{
    SetObToken(OBTYPE_SYSTEM);
    SetObType(OBTYPE_SYSTEM);
    SetDefaultID("Default");
}

CInstrumentID::CInstrumentID(LONG number, const char* name)
{
    SetObToken(number);
    SetObType(number);
    SetDefaultID(name);
    SetObType(number);
}

void CInstrumentID::SetSerialNumber(std::string_view text) { m_serialNumber = Capped(text); }
void CInstrumentID::SetFirmwareVersion(std::string_view text) { m_firmwareVersion = Capped(text); }
void CInstrumentID::SetDriverVersion(std::string_view text) { m_driverVersion = Capped(text); }

void CInstrumentID::SetDefaultID(const char* name)
{
    SetObType(OBTYPE_SYSTEM);
    SetObName(name != nullptr ? name : "Default");
    m_serialNumber = NotAvailable;
    m_firmwareVersion = NotAvailable;
    m_driverVersion = NotAvailable;
    m_installTime = platform::Time32::GetCurrentTime();
}

void CInstrumentID::GetFirmwareVersionNumber(std::string& number, int* simulator) const
{
    const std::string& text = m_firmwareVersion;
    if (simulator != nullptr) {
        std::string lower = text;
        platform::MakeLower(lower);
        if (lower.find("simulate") != std::string::npos) {
            *simulator = 1;
        }
    }
    number.clear();
    std::size_t at = 0;
    // A run of digits and dots counts when a digit follows a dot in it; runs start only where
    // at least three characters remain.
    while (text.size() >= 2 && at < text.size() - 2) {
        if (!IsDigit(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        bool counts = false;
        while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) {
            if (end > at && IsDigit(text[end]) && text[end - 1] == '.') {
                counts = true;
            }
            ++end;
        }
        if (counts) {
            number = text.substr(at, end - at);
            return;
        }
        at = end + 1; // the character that ended the run is skipped
    }
}

bool CInstrumentID::Equals(const CObSeqID& other) const
{
    return GetObType() == other.GetObType() && platform::CollateCompare(GetObName(), other.GetObName()) == 0;
}

std::unique_ptr<CObSeqID> CInstrumentID::CloneID() const
{
    return std::make_unique<CInstrumentID>(*this);
}

void CInstrumentID::CopyID(CObSeqID& target) const
{
    auto* instrument = dynamic_cast<CInstrumentID*>(&target);
    if (instrument != nullptr && target.GetObType() == GetObType()) {
        *instrument = *this;
    } else {
        target.CObSeqID::operator=(*this);
    }
}
