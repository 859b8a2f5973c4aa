#pragma once
// The printers of the five report elements, each printed as an embedded object of the report's
// running output and living only for its element. Each keeps the result's data object and,
// except the header printer, a copy of its value block taken when it is built. The output
// information's string counter selects the line each call hands out.
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/verifyread/ConfirmSeqValues.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/objects/ObjHeaderOutput.h"
#include "system/toolbelt/output/OutputObject.h"

// The names and databases of the compared results under the result's object header.
class CConfirmSeqHeaderOutput : public CObjHeaderOutput {
public:
    struct Names {
        int sequenceCount = 0;
        std::string results[2];
        std::string projects[2];
        std::string databases[2];
    };

    CConfirmSeqHeaderOutput(CObjHeader* header, const TComSmartPtr<CImpConfirmSeqResult>& data, Names names);

    // Lines 0 to 2 for result 1, lines 3 to 5 for result 2 (empty unless there are two). FALSE
    // without header, output information or object information (the tab stops then cleared).
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    LONG GetNumberOfTextStrings() override { return 6; }

private:
    TComSmartPtr<CImpConfirmSeqResult> m_data;
    Names m_names;
};

// Twelve counters before editing, then twelve after, under the heading "Statistics".
class CConfirmSeqStatOutput : public COutputObject {
public:
    explicit CConfirmSeqStatOutput(const TComSmartPtr<CImpConfirmSeqResult>& data);

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    LONG GetNumberOfTextStrings() override { return 30; }

protected:
    BOOL DoObjectPrintout() override;

private:
    TComSmartPtr<CImpConfirmSeqResult> m_data;
    ConfirmSeqStatValues m_values;
};

// The alignment in blocks of about 80 columns, cut at a blank of the reference line, each block
// giving the codon numbers, the translations, the reference, the sequences, the difference and
// the consensus.
class CConfirmSeqAlignOutput : public COutputObject {
public:
    static constexpr int BlockWidth = 80;
    static constexpr const char* WidestLabels[2] = {"Reference AA Translation", "Consensus AA Translation"};

    explicit CConfirmSeqAlignOutput(const TComSmartPtr<CImpConfirmSeqResult>& data);

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    // Ended by the stop signal after the last block.
    LONG GetNumberOfTextStrings() override { return 2147483647; }

    // name itself when its width fits width; otherwise shortened from the end (never below one
    // character) until it fits with "..." appended, and "..." appended.
    template <class Measure>
    static std::string FitName(const std::string& name, int width, Measure measure);

protected:
    BOOL DoObjectPrintout() override;

private:
    // The line's characters from the position to the block end inclusive.
    std::string Slice(const std::string& line) const;
    void StartBlock();

    TComSmartPtr<CImpConfirmSeqResult> m_data;
    ConfirmSeqAlignValues m_values;
    LONG m_count = 0;
    std::string m_referenceName;
    std::string m_name1;
    std::string m_name2;
    int m_state = 0;
    std::size_t m_position = 0;
    std::size_t m_blockEnd = 0;
    std::size_t m_alignmentEnd = 0;
};

// The four mutation lists, each under its title, wrapped at blanks after about 100 characters.
class CConfirmSeqMutationOutput : public COutputObject {
public:
    static constexpr std::size_t WrapWidth = 100;

    explicit CConfirmSeqMutationOutput(const TComSmartPtr<CImpConfirmSeqResult>& data);

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    LONG GetNumberOfTextStrings() override { return 2147483647; }

    // The next wrapped line of list from position (moved past it); "<None>" for an empty list.
    // used becomes true when the list is used up.
    static std::string NextListLine(const std::string& list, std::size_t& position, bool& used);

protected:
    BOOL DoObjectPrintout() override;

private:
    TComSmartPtr<CImpConfirmSeqResult> m_data;
    ConfirmSeqMutationValues m_values;
    int m_state = 0;
    std::size_t m_position = 0;
};

// The history log, one line per string.
class CConfirmSeqHistoryLogOutput : public COutputObject {
public:
    explicit CConfirmSeqHistoryLogOutput(const TComSmartPtr<CImpConfirmSeqResult>& data);

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    LONG GetNumberOfTextStrings() override { return static_cast<LONG>(m_values.m_lines.size()); }

protected:
    BOOL DoObjectPrintout() override;

private:
    TComSmartPtr<CImpConfirmSeqResult> m_data;
    ConfirmSeqHistoryLogValues m_values;
};

template <class Measure>
std::string CConfirmSeqAlignOutput::FitName(const std::string& name, int width, Measure measure)
{
    if (measure(name) <= width)
        return name;
    const int room = width - measure(std::string("..."));
    std::string fitted = name;
    auto lastCharacter = [&fitted] {
        std::size_t start = fitted.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(fitted[start]) & 0xC0) == 0x80)
            --start;
        return start;
    };
    while (lastCharacter() > 0 && measure(fitted) > room)
        fitted.erase(lastCharacter());
    return fitted + "...";
}
