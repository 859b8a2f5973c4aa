#pragma once
// CAlignmentResult: an alignment path with the texts it aligns (template first, called sequence
// second) and the template's name; SeqAlignmentErrors: the errors of that alignment base by base
// and the cumulative-accuracy cutoff of the read.
#include <cstdint>
#include <string>
#include <vector>

#include "sequencing/vozivivo/AlignmentPath.h"

enum ALIGNMENT_ERROR_TYPE : int32_t {
    ALIGNERR_MISMATCH = 1,
    ALIGNERR_INSERTION = 2,
    ALIGNERR_DELETION = 3,
    ALIGNERR_AMBIGUITY = 4,
    ALIGNERR_NOCALL = 5,
};

struct AlignmentErrorRecord {
    int32_t nTemplatePos = 0;
    int32_t nSequencePos = 0;
    int32_t nColumn = 0;
    int32_t eType = 0;
    // 1 for the first record of a run of one type in consecutive columns, then 2, 3, ...
    int32_t nRunLength = 0;
};

struct SeqAlignmentErrors {
    int32_t nTemplateLength = 0;
    int32_t nSequenceLength = 0;
    int32_t nFirstTemplateBase = 0;
    int32_t nFirstSequenceBase = 0;
    int32_t nStartColumn = 0;
    int32_t nLastTemplateBase = 0;
    int32_t nLastSequenceBase = 0;
    int32_t nEndColumn = 0;
    std::vector<AlignmentErrorRecord> arrErrors;

    SeqAlignmentErrors() { SetDefaultValues(); }
    virtual ~SeqAlignmentErrors() = default;
    SeqAlignmentErrors(const SeqAlignmentErrors&) = default;
    SeqAlignmentErrors& operator=(const SeqAlignmentErrors&) = default;

    void SetDefaultValues();
    // The 0-based called position up to which the cumulative error rate from the first aligned
    // base stays within 100 - accuracyPct percent, N calls counting only beyond allowedNPct
    // percent; -1 when none. Callers show the result + 1.
    int GetCutoffAccyPctBaseNumber(double accuracyPct, double allowedNPct) const;
};

class CAlignmentResult : public AlignmentPath {
public:
    std::string strTemplateName;
    std::string strTemplate;
    std::string strSequence;

    CAlignmentResult() = default;
    explicit CAlignmentResult(int capacity) : AlignmentPath(capacity) {}
    CAlignmentResult(const CAlignmentResult&) = default;
    CAlignmentResult& operator=(const CAlignmentResult&) = default;

    void Destroy();
    void SetDefaultValues() { Destroy(); }
    void GetAlignmentErrors(SeqAlignmentErrors& errors) const;
};
