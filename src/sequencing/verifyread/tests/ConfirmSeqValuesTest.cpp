#include "sequencing/verifyread/ConfirmSeqValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sequencing/verifyread/ConfirmSeqResultHeader.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/RevisionRecord.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

ConfirmSeqAlignValues FilledAlignment()
{
    ConfirmSeqAlignValues values;
    values.nSequenceCount = 2;
    values.strCodonNumbers = "1  2  3";
    values.strReferenceAATranslation = "M  K  L";
    values.strReferenceName = "M13 reference";
    values.strReference = "ATGAAACTT";
    values.strSequenceName1 = "clone 1";
    values.strSequenceName2 = "clone 2";
    values.strSequence1 = "ATGAAACTA";
    values.strSequence2 = "ATGAAGCTT";
    values.strDifference = "        *";
    values.strConsensus = "ATGAAACTT";
    values.strConsensusAATranslation = "M  K  L";
    return values;
}

struct MaxSizeCase {
    const char* name;
    std::string ConfirmSeqAlignValues::* longest; // made 40 characters long
    int expected;
};

TEST(ConfirmSeqAlignValuesTest, MaxSizeCountsTheSevenLinesOnly)
{
    const MaxSizeCase cases[] = {
        {"codon numbers", &ConfirmSeqAlignValues::strCodonNumbers, 40},
        {"reference", &ConfirmSeqAlignValues::strReference, 40},
        {"sequence 1", &ConfirmSeqAlignValues::strSequence1, 40},
        {"sequence 2", &ConfirmSeqAlignValues::strSequence2, 40},
        {"consensus", &ConfirmSeqAlignValues::strConsensus, 40},
        {"consensus translation", &ConfirmSeqAlignValues::strConsensusAATranslation, 40},
        {"reference translation", &ConfirmSeqAlignValues::strReferenceAATranslation, 40},
        // Not counted: the longest counted line of the fixture has 9 characters.
        {"difference", &ConfirmSeqAlignValues::strDifference, 9},
        {"reference name", &ConfirmSeqAlignValues::strReferenceName, 9},
        {"sequence name 1", &ConfirmSeqAlignValues::strSequenceName1, 9},
        {"sequence name 2", &ConfirmSeqAlignValues::strSequenceName2, 9},
    };
    for (const MaxSizeCase& test : cases) {
        ConfirmSeqAlignValues values = FilledAlignment();
        values.*test.longest = std::string(40, 'N');
        EXPECT_EQ(values.CalculateMaxSize(), test.expected) << test.name;
    }
    EXPECT_EQ(ConfirmSeqAlignValues().CalculateMaxSize(), 0);
}

TEST(ConfirmSeqAlignValuesTest, CopiesAreDeepAndResetKeepsTheCount)
{
    ConfirmSeqAlignValues original = FilledAlignment();
    ConfirmSeqAlignValues copy;
    copy = original;
    EXPECT_EQ(copy.nSequenceCount, 2);
    EXPECT_EQ(copy.strSequence2, "ATGAAGCTT");
    EXPECT_EQ(copy.strConsensusAATranslation, "M  K  L");
    copy.strReference[0] = 'G';
    copy.strSequenceName1 = "changed";
    EXPECT_EQ(original.strReference, "ATGAAACTT");
    EXPECT_EQ(original.strSequenceName1, "clone 1");

    ConfirmSeqAlignValues constructed(original);
    EXPECT_EQ(constructed.strDifference, original.strDifference);

    original.SetDefaultValues();
    EXPECT_EQ(original.nSequenceCount, 2);
    EXPECT_EQ(original.CalculateMaxSize(), 0);
    EXPECT_TRUE(original.strReferenceName.empty());
    EXPECT_TRUE(original.strDifference.empty());
    EXPECT_EQ(ConfirmSeqAlignValues().nSequenceCount, 0);
}

TEST(ConfirmSeqHistoryLogValuesTest, AssignmentReplacesTheLinesInOrder)
{
    ConfirmSeqHistoryLogValues three;
    three.m_lines = {"first", "second", "third"};
    ConfirmSeqHistoryLogValues five;
    five.m_lines = {"a", "b", "c", "d", "e"};
    five = three;
    EXPECT_EQ(five.m_lines, (std::vector<std::string>{"first", "second", "third"}));
    five.m_lines[0] = "edited";
    EXPECT_EQ(three.m_lines[0], "first");
}

TEST(ConfirmSeqMutationValuesTest, AssignmentCopiesTheFourLists)
{
    ConfirmSeqMutationValues source;
    source.strKnownBaseMutations = "A12G";
    source.strNovelBaseMutations = "C40T";
    source.strKnownAAMutations = "K4R";
    source.strNovelAAMutations = "L14F";
    ConfirmSeqMutationValues target;
    target = source;
    target.strNovelAAMutations += " P20S";
    EXPECT_EQ(target.strKnownBaseMutations, "A12G");
    EXPECT_EQ(target.strNovelBaseMutations, "C40T");
    EXPECT_EQ(target.strKnownAAMutations, "K4R");
    EXPECT_EQ(source.strNovelAAMutations, "L14F");
}

TEST(ConfirmSeqStatValuesTest, GroupsAndIndexesReachTheNamedCounters)
{
    ConfirmSeqStatValues fresh;
    for (bool after : {false, true})
        for (int counter = 0; counter < ConfirmSeqStatValues::CountersPerGroup; ++counter)
            EXPECT_EQ(fresh.At(after, static_cast<ConfirmSeqStatValues::Counter>(counter)), 0);

    struct Case {
        bool after;
        ConfirmSeqStatValues::Counter counter;
        LONG ConfirmSeqStatValues::* member;
    };
    const Case cases[] = {
        {false, ConfirmSeqStatValues::KnownBaseMutations, &ConfirmSeqStatValues::nKnownBaseMutationsBefore},
        {false, ConfirmSeqStatValues::KnownAAMutations, &ConfirmSeqStatValues::nKnownAAMutationsBefore},
        {false, ConfirmSeqStatValues::NovelBaseMutations, &ConfirmSeqStatValues::nNovelBaseMutationsBefore},
        {false, ConfirmSeqStatValues::ManualEditBases, &ConfirmSeqStatValues::nManualEditBasesBefore},
        {true, ConfirmSeqStatValues::KnownBaseMutations, &ConfirmSeqStatValues::nKnownBaseMutationsAfter},
        {true, ConfirmSeqStatValues::SingleCoverageBases, &ConfirmSeqStatValues::nSingleCoverageBasesAfter},
        {true, ConfirmSeqStatValues::ManualEditBases, &ConfirmSeqStatValues::nManualEditBasesAfter},
    };
    LONG value = 100;
    for (const Case& test : cases) {
        ConfirmSeqStatValues values;
        values.At(test.after, test.counter) = ++value;
        EXPECT_EQ(values.*test.member, value);
        ConfirmSeqStatValues copy;
        copy = values;
        EXPECT_EQ(copy.*test.member, value);
        copy.*test.member = 0;
        EXPECT_EQ(values.*test.member, value);
    }
}

TEST(ConfirmSeqResultHeaderTest, DefaultsCopiesAndDummyValues)
{
    CConfirmSeqResultHeader header;
    ASSERT_NE(header.GetObjInfoPtr(), nullptr);
    header.SetBarcode("B-17");
    header.GetObjInfoPtr()->SetNote("compared twice");
    CConfirmSeqResultHeader copy(header);
    EXPECT_EQ(copy.GetBarcode(), "B-17");
    EXPECT_EQ(copy.GetObjInfoPtr()->GetNote(), "compared twice");
    copy.SetBarcode("other");
    EXPECT_EQ(header.GetBarcode(), "B-17");

    header.SetDefaultValues();
    EXPECT_EQ(header.GetBarcode(), "");

    const platform::Time32 when(1000000000);
    header.SetDummyValues("ignored", &when);
    const CRevisionRecord& created = header.GetObjInfoPtr()->GetCreateRecord();
    EXPECT_EQ(created.GetTime().GetTime(), when.GetTime());
    CSystemManager manager;
    CSystemID system;
    manager.GetSystemID(system);
    std::string systemText;
    system.GetIDString(systemText);
    EXPECT_EQ(created.GetSystemName(), systemText);
    CProjectID project;
    manager.GetCurrentProjectID(project);
    EXPECT_EQ(created.GetProjectName(), project.GetObName());
}

} // namespace
