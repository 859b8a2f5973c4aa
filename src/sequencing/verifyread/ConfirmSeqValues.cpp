#include "sequencing/verifyread/ConfirmSeqValues.h"

#include <algorithm>
#include <cstddef>

void ConfirmSeqAlignValues::SetDefaultValues()
{
    const LONG count = nSequenceCount;
    *this = ConfirmSeqAlignValues();
    nSequenceCount = count;
}

int ConfirmSeqAlignValues::CalculateMaxSize() const
{
    const std::string* counted[] = {&strCodonNumbers, &strReference,  &strSequence1,
                                    &strSequence2,    &strConsensus,  &strConsensusAATranslation,
                                    &strReferenceAATranslation};
    std::size_t longest = 0;
    for (const std::string* line : counted)
        longest = std::max(longest, line->size());
    return static_cast<int>(longest);
}

namespace {

// The members of one group, in counter order; the after group lies the same way behind it.
constexpr LONG ConfirmSeqStatValues::* BeforeCounters[] = {
    &ConfirmSeqStatValues::nKnownBaseMutationsBefore,  &ConfirmSeqStatValues::nKnownAAMutationsBefore,
    &ConfirmSeqStatValues::nNovelBaseMutationsBefore,  &ConfirmSeqStatValues::nNovelAAMutationsBefore,
    &ConfirmSeqStatValues::nDisagreementsBefore,       &ConfirmSeqStatValues::nAmbiguitiesBefore,
    &ConfirmSeqStatValues::nMismatchesBefore,          &ConfirmSeqStatValues::nInsertionsBefore,
    &ConfirmSeqStatValues::nDeletionsBefore,           &ConfirmSeqStatValues::nSingleCoverageBasesBefore,
    &ConfirmSeqStatValues::nLowQualityBasesBefore,     &ConfirmSeqStatValues::nManualEditBasesBefore,
};
constexpr LONG ConfirmSeqStatValues::* AfterCounters[] = {
    &ConfirmSeqStatValues::nKnownBaseMutationsAfter,  &ConfirmSeqStatValues::nKnownAAMutationsAfter,
    &ConfirmSeqStatValues::nNovelBaseMutationsAfter,  &ConfirmSeqStatValues::nNovelAAMutationsAfter,
    &ConfirmSeqStatValues::nDisagreementsAfter,       &ConfirmSeqStatValues::nAmbiguitiesAfter,
    &ConfirmSeqStatValues::nMismatchesAfter,          &ConfirmSeqStatValues::nInsertionsAfter,
    &ConfirmSeqStatValues::nDeletionsAfter,           &ConfirmSeqStatValues::nSingleCoverageBasesAfter,
    &ConfirmSeqStatValues::nLowQualityBasesAfter,     &ConfirmSeqStatValues::nManualEditBasesAfter,
};
static_assert(std::size(BeforeCounters) == ConfirmSeqStatValues::CountersPerGroup);
static_assert(std::size(AfterCounters) == ConfirmSeqStatValues::CountersPerGroup);

} // namespace

LONG& ConfirmSeqStatValues::At(bool afterEditing, Counter counter)
{
    return this->*(afterEditing ? AfterCounters : BeforeCounters)[counter];
}

LONG ConfirmSeqStatValues::At(bool afterEditing, Counter counter) const
{
    return this->*(afterEditing ? AfterCounters : BeforeCounters)[counter];
}
