#include "sequencing/method/AnalysisDef.h"

void CAnalysisDef::SetDefaultValues(int value)
{
    m_analysis.fill(value);
    m_export.fill(value);
    m_secondAnalysis.fill(1);
    m_analysis[0] = 1;
}

BOOL CAnalysisDef::IsAnalysisRequired(int entry) const
{
    if (entry == AllEntries) {
        for (int i = 0; i < Entries; ++i) {
            if (m_analysis[i] != 0 || m_secondAnalysis[i] != 0)
                return TRUE;
        }
        return FALSE;
    }
    if (entry < 0 || entry >= Entries)
        return FALSE;
    return m_analysis[entry] != 0 || m_secondAnalysis[entry] != 0 ? TRUE : FALSE;
}

BOOL CAnalysisDef::IsExportRequired(int entry) const
{
    if (entry == AllEntries) {
        for (LONG flag : m_export) {
            if (flag != 0)
                return flag;
        }
        return FALSE;
    }
    if (entry < 0 || entry >= Entries)
        return FALSE;
    return m_export[entry];
}
