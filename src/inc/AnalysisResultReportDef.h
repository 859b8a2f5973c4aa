#pragma once
// The report definitions that the export options dialog fills: the raw-data report definition of
// the sample data and the analysis-result report definition of the sequence analysis output,
// with the fields the dialog sets. Their owners add their other fields and settings.
#include <memory>
#include <string>

#include "system/toolbelt/output/BaseReportDef.h"

class CSampleDataReportDef : public CBaseReportDef {
public:
    int m_nRawData = 0; // setting "PrintDlg_RawData"
};

// The value settings of an analysis-result report definition, with their defaults.
struct AnalysisResultReportFields {
    int m_nHeader = 1;            // "PrintDlg_Header"
    int m_nElectropherograms = 1; // "PrintDlg_Electropherograms"
    int m_nBaseSequence = 1;      // "PrintDlg_BaseSequence"
    int m_nAnalysisLog = 0;       // "PrintDlg_AnalysisLog"
    int m_nAnalysisParameters = 1; // "PrintDlg_AnalysisParameters"
    int m_nQualityParameters = 0; // "PrintDlg_QualityParameters"
    // Handed to the raw-data settings' switch that defaults to 1 when their defaults are set.
    int m_nSampleData = 1;
    int m_nBaseGrouping = 0;      // "PrintDlg_BaseGrouping": bases per printed group, 0 none
    int m_nAlignmentResults = 0;  // "PrintDlg_AlignmentResults"
    int m_nAlignmentAccuracy = 0; // "PrintDlg_AlignmentAccuracy"
    int m_nTrimmingLog = 0;       // "PrintDlg_TrimmingLog"
    int m_nApplyTrimming = 1;     // "PrintDlg_ApplyTrimming"
    int m_nPanesPerPage = 1;      // "PrintDlg_ElectroPanesPerPage"
    double m_dBasesPerPane = 999.9; // "PrintDlg_ElectroBasesPerPage"
    int m_nAutoscaleY = 1;        // "PrintDlg_AnalAutoscaleY"
    double m_dMinY = 0.0;         // "PrintDlg_AnalMinY"
    double m_dMaxY = 1.0;         // "PrintDlg_AnalMaxY"
    // Set by the export file dialog; not in the profile.
    std::string m_strExportPath;
    int m_nLegacy[2] = {0, 0};
    int m_nExportType = -1;
    // Page break of the output, extra output of the trace plot, page break of a sample-data plot.
    int m_nMoreSwitches[3] = {0, 0, 0};
};

class CAnalysisResultReportDef : public CBaseReportDef, public AnalysisResultReportFields {
public:
    CAnalysisResultReportDef() : m_pRawDataDef(std::make_unique<CSampleDataReportDef>()) {}
    CAnalysisResultReportDef(const CAnalysisResultReportDef& other)
        : CBaseReportDef(other),
          AnalysisResultReportFields(other),
          m_pRawDataDef(std::make_unique<CSampleDataReportDef>(*other.m_pRawDataDef))
    {
    }
    CAnalysisResultReportDef& operator=(const CAnalysisResultReportDef& other)
    {
        if (this != &other) {
            CAnalysisResultReportDef copy(other);
            std::swap(*this, copy);
        }
        return *this;
    }
    CAnalysisResultReportDef(CAnalysisResultReportDef&&) = default;
    CAnalysisResultReportDef& operator=(CAnalysisResultReportDef&&) = default;

    // Every switch and the base grouping 0, the scaling to its defaults; the output directory,
    // the legacy integers and the export file type stay.
    void ClearAllValues()
    {
        m_nHeader = m_nElectropherograms = m_nBaseSequence = m_nAnalysisLog = m_nAnalysisParameters = 0;
        m_nQualityParameters = m_nSampleData = m_nBaseGrouping = m_nAlignmentResults = m_nAlignmentAccuracy = 0;
        m_nTrimmingLog = m_nApplyTrimming = 0;
        m_nMoreSwitches[0] = m_nMoreSwitches[1] = m_nMoreSwitches[2] = 0;
        m_nPanesPerPage = 1;
        m_dBasesPerPane = 999.9;
        m_nAutoscaleY = 1;
        m_dMinY = 0.0;
        m_dMaxY = 1.0;
        m_pRawDataDef->m_nRawData = 0;
    }

    CSampleDataReportDef* GetRawDataDef() const { return m_pRawDataDef.get(); }

private:
    std::unique_ptr<CSampleDataReportDef> m_pRawDataDef; // owned
};
