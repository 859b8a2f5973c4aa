#include "sequencing/verifyread/ConfirmSeqReportDef.h"

#include "system/sysmaster/SystemManager.h"

namespace {

struct FlagKey {
    BOOL CConfirmSeqResultReportDef::* flag;
    const char* key;
};

// The order in which the flags are written and read.
constexpr FlagKey FlagKeys[] = {
    {&CConfirmSeqResultReportDef::bPrintHeader, CConfirmSeqResultReportDef::HeaderKey},
    {&CConfirmSeqResultReportDef::bPrintAlignment, CConfirmSeqResultReportDef::AlignmentKey},
    {&CConfirmSeqResultReportDef::bPrintHistoryLog, CConfirmSeqResultReportDef::HistoryLogKey},
    {&CConfirmSeqResultReportDef::bPrintStatistics, CConfirmSeqResultReportDef::StatisticsKey},
    {&CConfirmSeqResultReportDef::bPrintMutations, CConfirmSeqResultReportDef::MutationsKey},
};

} // namespace

void CConfirmSeqResultReportDef::SetDefaultValues()
{
    for (const FlagKey& entry : FlagKeys)
        this->*entry.flag = TRUE;
}

void CConfirmSeqResultReportDef::Save(const char* section) const
{
    CSystemManager manager;
    for (const FlagKey& entry : FlagKeys)
        manager.WriteVAZSystemProfileString(section, entry.key, this->*entry.flag ? "1" : "0");
}

void CConfirmSeqResultReportDef::Load(const char* section)
{
    CSystemManager manager;
    for (const FlagKey& entry : FlagKeys)
        this->*entry.flag = manager.GetVAZSystemProfileInt(section, entry.key, 1) != 0 ? TRUE : FALSE;
}

CConfirmSeqResultOutputDef& CConfirmSeqResultOutputDef::operator=(const CConfirmSeqResultOutputDef& other)
{
    CObjectOutputDef::operator=(other);
    bPrintAlignment = other.bPrintAlignment;
    bPrintHistoryLog = other.bPrintHistoryLog;
    bPrintStatistics = other.bPrintStatistics;
    bPrintMutations = other.bPrintMutations;
    return *this;
}

void CConfirmSeqResultOutputDef::SetDefaultValues()
{
    bPrintAlignment = TRUE;
    bPrintHistoryLog = TRUE;
    bPrintStatistics = TRUE;
    bPrintMutations = TRUE;
}

CObjectOutputDef* CConfirmSeqResultOutputDef::CreateClone() const
{
    return new CConfirmSeqResultOutputDef(*this);
}
