#pragma once
// The base table of a called-base sequence: one line per base with its scores, quality,
// migration time, data point and edit flags, for printouts (fixed columns under a heading that
// repeats at the top of every page) and for tab-delimited text exports (a heading line first).
// It also writes the quality file that goes with a FASTA export.
//
// The object follows the output framework's pull model: every GetTextOutput hands out the next
// base's line; after the last base the object clears the tab stops and stops the run itself.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/OutputObject.h"

class CBaseSequence;
class CCalledBase;

class CBaseSequenceOutputObject : public COutputObject {
public:
    static constexpr const char* PrintedHeading =
        "Number Base   A   C   G   T CallScore QualValue Migration DataPoint Insert Edit";
    static constexpr const char* ExportedHeading =
        "Base Number\tBase\tScore A\tScore C\tScore G\tScore T\tCall Score\tQuality Value\tMigration Time\t"
        "Data Point\tInserted\tEdited";

    // The sequence must outlive the object; the base count is taken now.
    explicit CBaseSequenceOutputObject(CBaseSequence& sequence);
    // The copy outputs the same sequence from the same place.
    CBaseSequenceOutputObject(const CBaseSequenceOutputObject& other);
    ~CBaseSequenceOutputObject() override;

    // FALSE only without info. A base missing at its index leaves text as it was.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    // Prints the heading line at the top of every page.
    void OnTopOfPage(COutputInfo* info) override;

    // The quality file: the header line, then every base's quality value ("%3.0f "), 20 to a
    // line, then a final line break. The file is replaced; on failure it is removed and the
    // result is FALSE.
    BOOL ExportToQualityFile(const std::string& path, const std::string& header);

    // One base's line of the printout or of the export.
    static std::string FormatPrintedLine(const CCalledBase& base, int number);
    static std::string FormatExportedLine(const CCalledBase& base, int number);

private:
    BOOL IsExporting(const COutputInfo* info) const;
    void PrintSequenceHeading();

    CBaseSequence* m_pSequence;
    DWORD m_nBaseCount;
    DWORD m_nNextBase = 0;
};
