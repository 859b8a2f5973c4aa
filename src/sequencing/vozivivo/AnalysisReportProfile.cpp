#include "sequencing/vozivivo/AnalysisReportProfile.h"

#include <string>

#include "inc/AnalysisResultReportDef.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr int DefaultPanesPerPage = 4;
constexpr double DefaultBasesPerPane = 250.0;

struct SwitchKey {
    const char* key;
    int AnalysisResultReportFields::*field;
    int fallback;
};

constexpr SwitchKey SwitchKeys[] = {
    {"PrintDlg_Header", &AnalysisResultReportFields::m_nHeader, 1},
    {"PrintDlg_Electropherograms", &AnalysisResultReportFields::m_nElectropherograms, 1},
    {"PrintDlg_BaseSequence", &AnalysisResultReportFields::m_nBaseSequence, 1},
    {"PrintDlg_AnalysisLog", &AnalysisResultReportFields::m_nAnalysisLog, 0},
    {"PrintDlg_AnalysisParameters", &AnalysisResultReportFields::m_nAnalysisParameters, 0},
    {"PrintDlg_QualityParameters", &AnalysisResultReportFields::m_nQualityParameters, 0},
    {"PrintDlg_AlignmentResults", &AnalysisResultReportFields::m_nAlignmentResults, 0},
    {"PrintDlg_AlignmentAccuracy", &AnalysisResultReportFields::m_nAlignmentAccuracy, 0},
    {"PrintDlg_TrimmingLog", &AnalysisResultReportFields::m_nTrimmingLog, 0},
    {"PrintDlg_ApplyTrimming", &AnalysisResultReportFields::m_nApplyTrimming, 0},
    {"PrintDlg_AnalAutoscaleY", &AnalysisResultReportFields::m_nAutoscaleY, 1},
};

// A double of the profile; `fallback` when the key is missing or its value empty.
double ReadDouble(CSystemManager& system, const char* section, const char* key, double fallback)
{
    const std::string text = system.GetVAZSystemProfileString(section, key, "");
    return text.empty() ? fallback : platform::AtoF(text);
}

void WriteInt(CSystemManager& system, const char* section, const char* key, int value)
{
    system.WriteVAZSystemProfileString(section, key, std::to_string(value).c_str());
}

void WriteDouble(CSystemManager& system, const char* section, const char* key, double value)
{
    system.WriteVAZSystemProfileString(section, key, platform::Format("%lf", value).c_str());
}

} // namespace

void LoadAnalysisResultReportDef(CAnalysisResultReportDef& definition, const char* section)
{
    CSystemManager system;
    definition.m_nPanesPerPage =
        static_cast<int>(system.GetVAZSystemProfileInt(section, "PrintDlg_ElectroPanesPerPage", DefaultPanesPerPage));
    const double bases = ReadDouble(system, section, "PrintDlg_ElectroBasesPerPage", DefaultBasesPerPane);
    definition.m_dBasesPerPane = bases > 0.0 ? bases : DefaultBasesPerPane;
    definition.m_dMinY = ReadDouble(system, section, "PrintDlg_AnalMinY", 0.0);
    definition.m_dMaxY = ReadDouble(system, section, "PrintDlg_AnalMaxY", 1.0);
    definition.m_nBaseGrouping = static_cast<int>(system.GetVAZSystemProfileInt(section, "PrintDlg_BaseGrouping", 0));
    for (const SwitchKey& entry : SwitchKeys)
        definition.*entry.field = system.GetVAZSystemProfileInt(section, entry.key, entry.fallback) != 0 ? 1 : 0;
}

void SaveAnalysisResultReportDef(const CAnalysisResultReportDef& definition, const char* section)
{
    CSystemManager system;
    for (const SwitchKey& entry : SwitchKeys)
        WriteInt(system, section, entry.key, definition.*entry.field);
    WriteInt(system, section, "PrintDlg_BaseGrouping", definition.m_nBaseGrouping);
    WriteInt(system, section, "PrintDlg_ElectroPanesPerPage", definition.m_nPanesPerPage);
    WriteDouble(system, section, "PrintDlg_ElectroBasesPerPage", definition.m_dBasesPerPane);
    WriteDouble(system, section, "PrintDlg_AnalMinY", definition.m_dMinY);
    WriteDouble(system, section, "PrintDlg_AnalMaxY", definition.m_dMaxY);
}
