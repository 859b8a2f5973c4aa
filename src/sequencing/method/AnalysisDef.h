#pragma once
// Per entry 0 to 128, whether analysis (two flags) and export are required. Index 4095 asks
// about every entry at once.
#include <array>

#include "platform/base/WinTypes.h"

class CAnalysisDef {
public:
    static constexpr int Entries = 129;
    static constexpr int AllEntries = 4095;

    CAnalysisDef() { SetDefaultValues(FALSE); }
    CAnalysisDef(const CAnalysisDef& other) = default;
    CAnalysisDef& operator=(const CAnalysisDef& other) = default;

    bool operator==(const CAnalysisDef& other) const = default;

    // First and export flags become `value`, every second flag 1, then entry 0's first flag 1.
    void SetDefaultValues(int value);
    BOOL IsAnalysisRequired(int entry) const;
    BOOL IsExportRequired(int entry) const;

    std::array<LONG, Entries> m_analysis{};
    std::array<LONG, Entries> m_secondAnalysis{};
    std::array<LONG, Entries> m_export{};
};
