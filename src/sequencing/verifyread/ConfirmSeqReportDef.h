#pragma once
// Which elements of a confirmation report are printed: the user's choice, remembered in the
// system profile (CConfirmSeqResultReportDef), and the output definition that the print run
// follows (CConfirmSeqResultOutputDef, whose two base options are the header and the data flag).
#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/BaseReportDef.h"
#include "system/toolbelt/output/ObjectOutputDef.h"

class CConfirmSeqResultReportDef : public CBaseReportDef {
public:
    // The keys in the caller's section of the system profile, in the order of the flags.
    static constexpr const char* HeaderKey = "PrintDlg_Header";
    static constexpr const char* AlignmentKey = "PrintDlg_Alignment";
    static constexpr const char* HistoryLogKey = "PrintDlg_HistoryLog";
    static constexpr const char* StatisticsKey = "PrintDlg_Statistics";
    static constexpr const char* MutationsKey = "PrintDlg_Mutations";

    CConfirmSeqResultReportDef() = default;
    CConfirmSeqResultReportDef(const CConfirmSeqResultReportDef&) = default;
    CConfirmSeqResultReportDef& operator=(const CConfirmSeqResultReportDef&) = default;
    ~CConfirmSeqResultReportDef() override = default;

    virtual void SetDefaultValues();
    // Writes the five flags as "1" or "0" into section of the system profile.
    void Save(const char* section) const;
    // Reads them back; a missing key counts as 1, any value but 0 as TRUE.
    void Load(const char* section);

    BOOL bPrintHeader = TRUE;
    BOOL bPrintAlignment = TRUE;
    BOOL bPrintHistoryLog = TRUE;
    BOOL bPrintStatistics = TRUE;
    BOOL bPrintMutations = TRUE;
};

class CConfirmSeqResultOutputDef : public CObjectOutputDef {
public:
    CConfirmSeqResultOutputDef() { CConfirmSeqResultOutputDef::SetDefaultValues(); }
    CConfirmSeqResultOutputDef(const CConfirmSeqResultOutputDef& other) : CObjectOutputDef() { *this = other; }
    // The base assignment (header and data flag), then the four element flags. Through a base
    // reference only the two base flags are copied.
    CConfirmSeqResultOutputDef& operator=(const CConfirmSeqResultOutputDef& other);
    using CObjectOutputDef::operator=;
    ~CConfirmSeqResultOutputDef() override = default;

    // The four element flags TRUE; the base flags stay.
    void SetDefaultValues() override;
    CObjectOutputDef* CreateClone() const override;

    BOOL IsHeaderSelected() const { return m_option1 != 0; }
    BOOL IsDataSelected() const { return m_option2 != 0; }

    BOOL bPrintAlignment = TRUE;
    BOOL bPrintHistoryLog = TRUE;
    BOOL bPrintStatistics = TRUE;
    BOOL bPrintMutations = TRUE;
};
