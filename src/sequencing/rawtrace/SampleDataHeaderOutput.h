#pragma once
// The text printout of a sample data header: the object header's created and modified lines, then
// the sample's section: plate result, sample position ("C05"), method, instrument, capillary and
// gel data, barcode and subject ID when asked for, the note, and one line per user property. Data
// imported from a trace file print "Unknown" for what they do not carry.
#include <string>

#include "sequencing/seqnumerics/VialLocation.h"
#include "system/toolbelt/objects/ObjHeaderOutput.h"

class CSampleDataHeader;

class CSampleDataHeaderOutput : public CObjHeaderOutput {
public:
    // The header stays the caller's and must outlive the output.
    explicit CSampleDataHeaderOutput(CSampleDataHeader* header = nullptr);

    void SetBarcodeText(const char* text) { barcode_ = text != nullptr ? text : ""; }
    void SetSubjectIDText(const char* text) { subjectId_ = text != nullptr ? text : ""; }
    void SetPrintBarcode(bool print) { printBarcode_ = print; }
    void SetPrintSubjectID(bool print) { printSubjectId_ = print; }

    // Line n of the info's counter; past the last property the output is complete (FALSE).
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    // The object header's lines, twelve of the sample's section and one per property.
    LONG GetNumberOfTextStrings() override;

private:
    // The object header's lines before its note.
    static constexpr int HeaderLines = 2;

    bool SectionLine(int line, std::string& text);

    CSampleDataHeader* header_;
    std::string barcode_;
    std::string subjectId_;
    bool printBarcode_ = false;
    bool printSubjectId_ = false;
};

// A vial position as its plate text: the letter of the letter index, then the number index + 1 in
// two digits ("C05").
std::string VialPositionText(const WYNVIALLOCATION& vial);
