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

class CAnalysisResultReportDef : public CBaseReportDef {
public:
    CAnalysisResultReportDef() : m_pRawDataDef(std::make_unique<CSampleDataReportDef>()) {}
    CAnalysisResultReportDef(const CAnalysisResultReportDef& other)
        : CBaseReportDef(other),
          m_nHeader(other.m_nHeader),
          m_nElectropherograms(other.m_nElectropherograms),
          m_nBaseSequence(other.m_nBaseSequence),
          m_nQualityParameters(other.m_nQualityParameters),
          m_nAlignmentResults(other.m_nAlignmentResults),
          m_nAlignmentAccuracy(other.m_nAlignmentAccuracy),
          m_nApplyTrimming(other.m_nApplyTrimming),
          m_pRawDataDef(std::make_unique<CSampleDataReportDef>(*other.m_pRawDataDef)),
          m_strExportPath(other.m_strExportPath),
          m_nExportType(other.m_nExportType)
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

    void ClearAllValues()
    {
        m_nHeader = m_nElectropherograms = m_nBaseSequence = m_nQualityParameters = 0;
        m_nAlignmentResults = m_nAlignmentAccuracy = m_nApplyTrimming = 0;
        m_pRawDataDef->m_nRawData = 0;
        m_strExportPath.clear();
        m_nExportType = 0;
    }

    CSampleDataReportDef* GetRawDataDef() const { return m_pRawDataDef.get(); }

    int m_nHeader = 0;            // "PrintDlg_Header"
    int m_nElectropherograms = 0; // "PrintDlg_Electropherograms"
    int m_nBaseSequence = 0;      // "PrintDlg_BaseSequence"
    int m_nQualityParameters = 0; // "PrintDlg_QualityParameters"
    int m_nAlignmentResults = 0;  // "PrintDlg_AlignmentResults"
    int m_nAlignmentAccuracy = 0; // "PrintDlg_AlignmentAccuracy"
    int m_nApplyTrimming = 0;     // "PrintDlg_ApplyTrimming"

private:
    std::unique_ptr<CSampleDataReportDef> m_pRawDataDef; // owned

public:
    std::string m_strExportPath;
    int m_nExportType = 0;
};
