#include "sequencing/verifyread/tests/FixedResult.h"

#include "sequencing/verifyread/ConfirmSeqValues.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "sequencing/verifyread/ImpConfirmSequenceOutputObject.h"

namespace verifyread_test {

std::string Columns(char base)
{
    std::string line;
    for (int unit = 0; unit < 20; ++unit)
        line += std::string(9, base) + " ";
    return line;
}

void FillFixedResult(CImpConfirmSequenceOutputObject& report, int count)
{
    report.SetSequenceCount(count);
    report.SetSequenceNames("clone A1", "clone A2");
    report.SetResultProjects("Cloning", "Cloning 2");
    report.SetResultDbases("lab.db", "archive.db");
    report.SetReferenceName("pUC19 MCS");
    report.SetConfirmDocName("A1 against pUC19");
    TComSmartPtr<CImpConfirmSeqResult>& data = report.GetConfirmSequenceOutputData();

    ConfirmSeqAlignValues alignment;
    alignment.nSequenceCount = count;
    alignment.strCodonNumbers = Columns('1');
    alignment.strReferenceAATranslation = Columns('R');
    alignment.strReferenceName = "pUC19 MCS";
    alignment.strReference = Columns('A');
    alignment.strSequenceName1 = "clone A1";
    alignment.strSequenceName2 = "clone A2";
    alignment.strSequence1 = Columns('C');
    alignment.strSequence2 = count == 2 ? Columns('G') : "";
    alignment.strDifference = Columns('*');
    alignment.strConsensus = Columns('T');
    alignment.strConsensusAATranslation = Columns('Q');
    data->SetAlignmentValues(alignment);

    ConfirmSeqMutationValues mutations;
    mutations.strKnownBaseMutations = "A12G C40T";
    mutations.strNovelBaseMutations = "G77A";
    mutations.strKnownAAMutations = "K4R";
    data->SetMutationValues(mutations);

    ConfirmSeqHistoryLogValues log;
    log.m_lines = {"opened A1", "aligned to pUC19 MCS", "edited base 12", "edited base 40", "saved"};
    data->SetHistoryLogValues(log);

    ConfirmSeqStatValues statistics;
    for (int counter = 0; counter < ConfirmSeqStatValues::CountersPerGroup; ++counter) {
        statistics.At(false, static_cast<ConfirmSeqStatValues::Counter>(counter)) = counter + 1;
        statistics.At(true, static_cast<ConfirmSeqStatValues::Counter>(counter)) = counter + 101;
    }
    data->SetStatValues(statistics);
}

} // namespace verifyread_test
