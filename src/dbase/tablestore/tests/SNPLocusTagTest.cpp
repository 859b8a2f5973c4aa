#include "dbase/tablestore/SNPLocusTag.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/ComparisonReport.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/RowArchives.h"
#include "dbase/rowbase/tests/StatementProbe.h"

namespace {

using fragtest::FragEngineTest;

TEST(SNPLocusTagStatementTest, LoadingAnArchiveRaisesTheFlagsOfTheTextsOnly)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<SNPLocusTag> source(recording.Connection());
    source.SetPrimaryKey(5);
    source.SetfApparentExtSize(21.5f);
    source.SetnPloidy(2);
    source.SetszAccession("rs12'34");
    source.SetszDye1Label("A");
    source.SetszDye2Label("C");
    source.SetszDye3Label("G");
    source.SetszDye4Label("T");
    source.SetszLocus("SNP-1");
    source.SetszPrimerSeq("ACGT");
    dbtest::StatementProbe<SNPLocusTag> target(recording.Connection());
    target.ClearFilter();
    dbtest::LoadSerialized(target, dbtest::Serialized(source, 0), 0);
    EXPECT_EQ(target.GetnIdfObHeader(), 0);
    EXPECT_EQ(target.GetfApparentExtSize(), 21.5f);
    EXPECT_EQ(target.GetnPloidy(), 2);
    EXPECT_STREQ(target.GetszAccession(), "rs12'34");
    EXPECT_STREQ(target.GetszDye4Label(), "T");
    // Exactly the seven texts are now set for an update of the filtered columns.
    EXPECT_EQ(target.UpdateClause(1).Text(), "szAccession = 'rs12''34', szDye1Label = 'A', szDye2Label = 'C', "
                                             "szDye3Label = 'G', szDye4Label = 'T', szLocus = 'SNP-1', "
                                             "szPrimerSeq = 'ACGT'");
}

TEST(SNPLocusTagStatementTest, TextsAreCutToTheirWidths)
{
    dbtest::RecordingConnection recording;
    SNPLocusTag tag(recording.Connection());
    tag.SetszDye1Label("FAM-12345");
    tag.SetszDye2Label("VIC");
    tag.SetszPrimerSeq(std::string(200, 'C').c_str());
    EXPECT_STREQ(tag.GetszDye1Label(), "FAM-1234");
    EXPECT_STREQ(tag.GetszDye2Label(), "VIC");
    EXPECT_EQ(std::string(tag.GetszPrimerSeq()), std::string(128, 'C'));
    tag.ClearRow();
    EXPECT_STREQ(tag.GetszLocus(), " ");
    EXPECT_EQ(tag.GetnPloidy(), 0);
}

class SNPLocusTagTest : public FragEngineTest {};

TEST_P(SNPLocusTagTest, StoredTagReadsBackAndOnlyItsDatabaseIsReported)
{
    SNPLocusTag tags(*connection_);
    Create(tags);
    tags.ClearRow();
    tags.SetPrimaryKey(8);
    tags.SetfApparentExtSize(std::nanf(""));
    tags.SetszLocus("rs-8");
    ASSERT_EQ(tags.AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(tags.GetfApparentExtSize(), 0.0f);

    SNPLocusTag reader(*connection_);
    ASSERT_EQ(reader.GetRow(8), DBERR_SUCCESS);
    EXPECT_EQ(reader.GetfApparentExtSize(), 0.0f);
    EXPECT_STREQ(reader.GetszLocus(), "rs-8");
    EXPECT_STREQ(reader.GetszPrimerSeq(), "");
    EXPECT_EQ(reader.GetRow(9), DBERR_NO_MORE_ROWS);

    auto other = ConnectOther();
    SNPLocusTag theirs(*other);
    Create(theirs, other.get());
    theirs.ClearRow();
    theirs.SetPrimaryKey(99);
    ASSERT_EQ(theirs.AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(dbtest::ComparisonReport(tags, *other), "********* SNPLocusTag *********\n"
                                                       "Row 8 --------------------------------\n"
                                                       "tblSNPLocusTag(8) Row Not Exist.\n");
}

ON_EACH_ENGINE(SNPLocusTagTest);

} // namespace
