#pragma once
// CAnalParamsOutputObject: a sequencing analysis parameter set as lines of text for the output
// framework: printed under the heading "Analysis Parameters", exported as tab-delimited text
// (first line "Analysis Parameters\tFormat=4") or as the set's object file.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/OutputObject.h"

template <typename Traits>
class TStoredParameterObject;
struct AnalysisParametersTraits;
class CPageFormatDef;

class CAnalParamsOutputObject : public COutputObject {
public:
    using ParameterObject = TStoredParameterObject<AnalysisParametersTraits>;

    // `parameters` (may be null) owns this object; its vector files are counted now.
    explicit CAnalParamsOutputObject(ParameterObject* parameters);

    // The line of the output information's line index; 0 past the last line or without
    // output information.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    std::string GetDefaultTitle(BOOL& insert) override;
    // 52 plus the vector files, plus 2 in a tab-delimited export.
    LONG GetNumberOfTextStrings() override;

    // The first header line names the project and system of the set's last edit; the other two
    // are emptied.
    void DoPrintSetup(CPageFormatDef& format, CObjectOutputDef& definition);
    virtual BOOL ExportAnalParams(EEXPORT_TYPE type, const char* path);
    virtual BOOL DoTabbedExport();

protected:
    BOOL DoObjectPrintout() override;
    BOOL DoObjectExport() override;

private:
    // Logical line `line` of the table, `file` the vector file it shows.
    BOOL LogicalLine(int line, int file, bool tabbed, std::string& text) const;

    ParameterObject* m_pParameters;
    int m_nVectorFiles;
};
