#include "sequencing/vozivivo/AlignmentResult.h"

#include <algorithm>

#include "system/toolbelt/sequence/IUBCode.h"

namespace {

char CharAt(const std::string& text, int position)
{
    return position >= 0 && position < static_cast<int>(text.size()) ? text[static_cast<size_t>(position)] : '\0';
}

bool IsCalledN(char letter)
{
    return letter == 'N' || letter == 'n';
}

} // namespace

void SeqAlignmentErrors::SetDefaultValues()
{
    nTemplateLength = 0;
    nSequenceLength = 0;
    nFirstTemplateBase = 0;
    nFirstSequenceBase = 0;
    nStartColumn = 0;
    nLastTemplateBase = 0;
    nLastSequenceBase = 0;
    nEndColumn = 0;
    arrErrors.clear();
}

int SeqAlignmentErrors::GetCutoffAccyPctBaseNumber(double accuracyPct, double allowedNPct) const
{
    const double maxError = 1.0 - accuracyPct / 100.0;
    const double nFraction = allowedNPct / 100.0;
    const int first = nFirstSequenceBase;
    int errors = 0;
    int noCalls = 0;
    int result = -1;
    const auto excessOf = [&](double h) {
        const int allowed = static_cast<int>(nFraction * h);
        return std::max(noCalls - allowed, 0);
    };
    for (const AlignmentErrorRecord& record : arrErrors) {
        const int p = record.nSequencePos;
        if (p < first) {
            continue;
        }
        int weight = 1;
        switch (record.eType) {
        case ALIGNERR_MISMATCH:
        case ALIGNERR_INSERTION:
            ++errors;
            break;
        case ALIGNERR_DELETION:
            if (p == first) {
                continue;
            }
            ++errors;
            weight = record.nRunLength;
            break;
        case ALIGNERR_NOCALL:
            ++noCalls;
            break;
        default:
            continue;
        }
        const double h = p - first + 1;
        const int excess = excessOf(h);
        if ((errors + excess) / h <= maxError) {
            result = nSequenceLength - 1;
        } else if (p > first && (errors + excess - weight) / (h - 1) <= maxError) {
            result = p - 1;
        }
    }
    if (nSequenceLength > first) {
        const double h = nSequenceLength - first;
        if ((errors + excessOf(h)) / h <= maxError) {
            result = nSequenceLength - 1;
        }
    }
    return result;
}

void CAlignmentResult::Destroy()
{
    AlignmentPath::Destroy();
    strTemplateName.clear();
    strTemplate.clear();
    strSequence.clear();
}

void CAlignmentResult::GetAlignmentErrors(SeqAlignmentErrors& errors) const
{
    errors.arrErrors.clear();
    errors.arrErrors.reserve(static_cast<size_t>(nCount) + 1);
    errors.nTemplateLength = static_cast<int32_t>(strTemplate.size());
    errors.nSequenceLength = static_cast<int32_t>(strSequence.size());
    int i = 0, j = 0, column = 0;
    int firstTemplate = -1, firstSequence = -1, startColumn = -1;
    int lastTemplate = 0, lastSequence = 0;
    int lastPairOrDeletion = 0, lastPairOrInsertion = 0;
    const auto add = [&](int type) {
        AlignmentErrorRecord record;
        record.nTemplatePos = i;
        record.nSequencePos = j;
        record.nColumn = column;
        record.eType = type;
        record.nRunLength = 1;
        if (!errors.arrErrors.empty()) {
            const AlignmentErrorRecord& previous = errors.arrErrors.back();
            if (previous.eType == type && previous.nColumn == column - 1) {
                record.nRunLength = previous.nRunLength + 1;
            }
        }
        errors.arrErrors.push_back(record);
    };
    for (int index = 0; index < nCount; ++index) {
        const int step = steps[static_cast<size_t>(index)];
        if (IsPairStep(step)) {
            if (firstTemplate < 0) {
                firstTemplate = i;
            }
            if (firstSequence < 0) {
                firstSequence = j;
            }
            if (startColumn < 0) {
                startColumn = column;
            }
            lastTemplate = i;
            lastSequence = j;
            lastPairOrDeletion = column;
            lastPairOrInsertion = column;
            const char called = CharAt(strSequence, j);
            if (step == STEP_MISMATCH) {
                add(ALIGNERR_MISMATCH);
            } else if (IsCalledN(called)) {
                add(ALIGNERR_NOCALL);
            } else if (IUBCODE::IsHetroCode(called) || IUBCODE::IsHetroCode(CharAt(strTemplate, i))) {
                add(ALIGNERR_AMBIGUITY);
            }
            ++i;
            ++j;
            ++column;
        } else if (IsInsertionStep(step)) {
            add(ALIGNERR_INSERTION);
            if (firstSequence < 0 && i > 0) {
                firstSequence = j;
                if (startColumn < 0) {
                    startColumn = column;
                }
            }
            lastPairOrInsertion = column;
            lastTemplate = i - 1;
            ++j;
            ++column;
        } else if (IsDeletionStep(step)) {
            add(ALIGNERR_DELETION);
            if (firstTemplate < 0 && j > 0) {
                firstTemplate = i;
                if (startColumn < 0) {
                    startColumn = column;
                }
            }
            lastPairOrDeletion = column;
            lastSequence = j - 1;
            ++i;
            ++column;
        }
    }
    errors.nFirstTemplateBase = std::max(firstTemplate, 0);
    errors.nFirstSequenceBase = std::max(firstSequence, 0);
    errors.nStartColumn = std::max(startColumn, 0);
    errors.nLastTemplateBase = lastTemplate;
    errors.nLastSequenceBase = lastSequence;
    errors.nEndColumn = std::min(lastPairOrDeletion, lastPairOrInsertion);
}
