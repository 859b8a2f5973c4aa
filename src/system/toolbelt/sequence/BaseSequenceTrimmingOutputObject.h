#pragma once
// The trimming report of a called-base sequence, for printouts only: the lengths before and
// after quality trimming and sequence-based trimming, then one block per contaminant match with
// its name, trim type, enabled flag and its alignment in chunks of 80 columns.
//
// The object follows the output framework's pull model: every GetTextOutput hands out the next
// report line; after the last line the object clears the tab stops and stops the run itself.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/OutputObject.h"

class CBaseSequence;

class CBaseSequenceTrimmingOutputObject : public COutputObject {
public:
    static constexpr int AlignmentChunkWidth = 80;

    // The sequence must outlive the object; untrimmedLength is the length before any trimming.
    CBaseSequenceTrimmingOutputObject(CBaseSequence& sequence, int untrimmedLength);
    // The copy reports the same sequence from the same line on.
    CBaseSequenceTrimmingOutputObject(const CBaseSequenceTrimmingOutputObject& other);
    ~CBaseSequenceTrimmingOutputObject() override;

    // FALSE without info or while exporting: the report is made for printouts only.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;

protected:
    // The letters (A to Z, a to z) of the zero-terminated text; 0 for null.
    static LONG CountAlpha(const char* text);

private:
    // Line k of the current match's block; TRUE when it was the block's last line.
    bool MatchBlockLine(int k, std::string& text) const;

    CBaseSequence* m_pSequence;
    int m_nLinesProduced = 0;
    int m_nCurrentMatch = 0;
    int m_nLineOffset = 0;
    int m_nUntrimmedLength;
};
