// The population names and the allele frequencies per population.
#include "dbase/tablestore/AlleleListPopulations.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "FragTablesFixture.h"
#include "dbase/rowbase/tests/RecordingConnection.h"
#include "dbase/rowbase/tests/StatementProbe.h"
#include "dbase/tablestore/AlleleListPopulationNames.h"

namespace {

using fragtest::FragEngineTest;

TEST(AlleleListPopulationsStatementTest, QueuesKeepOneColumnFewerThanTheTableHas)
{
    dbtest::RecordingConnection recording;
    dbtest::StatementProbe<AlleleListPopulationNames> names(recording.Connection());
    for (auto column : {ALLELELISTPOPULATIONNAMES_nColumnID, ALLELELISTPOPULATIONNAMES_nColumnOrder,
                        ALLELELISTPOPULATIONNAMES_szColumnName})
        names.OrderBy(column);
    SqlText namesOrder;
    names.OrderByClause(namesOrder);
    EXPECT_EQ(namesOrder.Text(), " ORDER BY nColumnOrder, szColumnName");

    dbtest::StatementProbe<AlleleListPopulations> frequencies(recording.Connection());
    for (int column = 0; column < AlleleListPopulations::ColumnCount; ++column)
        frequencies.OrderBy(ALLELELISTPOPULATIONSCOLUMN(column));
    SqlText frequencyOrder;
    frequencies.OrderByClause(frequencyOrder);
    EXPECT_EQ(frequencyOrder.Text(), " ORDER BY nIdfObHeader, nRowNumber, fFrequency");

    names.SetszColumnName(std::string(140, 'p').c_str());
    EXPECT_EQ(std::string(names.GetszColumnName()), std::string(128, 'p'));
    frequencies.SetPrimaryKey(2, 5, 1);
    EXPECT_EQ(frequencies.WherePrimaryKey().Text(), " WHERE nColumnID = 2 AND nIdfObHeader = 5 AND nRowNumber = 1");
}

class AlleleListPopulationsTest : public FragEngineTest {
protected:
    void SetUp() override
    {
        FragEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        names_ = std::make_unique<dbtest::StatementProbe<AlleleListPopulationNames>>(*connection_);
        frequencies_ = std::make_unique<AlleleListPopulations>(*connection_);
        Create(*names_);
        Create(*frequencies_);
    }

    void TearDown() override
    {
        names_.reset();
        frequencies_.reset();
        FragEngineTest::TearDown();
    }

    std::unique_ptr<dbtest::StatementProbe<AlleleListPopulationNames>> names_;
    std::unique_ptr<AlleleListPopulations> frequencies_;
};

TEST_P(AlleleListPopulationsTest, PopulationIdsAreClaimedWithoutAKeyFilter)
{
    names_->ClearFilter();
    EXPECT_EQ(names_->NcAutonumbernColumnID(), 1);
    EXPECT_EQ(Rows("SELECT nColumnID, nColumnOrder, szColumnName FROM tblAlleleListPopulationNames"),
              std::vector<std::string>{"1|0|"});
    // No filter went on: an update of every row through the filters selects them all.
    EXPECT_TRUE(names_->WhereSubset().IsEmpty());

    names_->SetPrimaryKey(5);
    names_->SetnColumnOrder(1);
    names_->SetszColumnName("African American");
    ASSERT_EQ(names_->AddNewRow(), DBERR_SUCCESS);
    EXPECT_EQ(names_->NcAutonumbernColumnID(), 6);
}

TEST_P(AlleleListPopulationsTest, FrequenciesOfOneAlleleReadBackByPopulation)
{
    for (auto [population, allele, frequency] :
         {std::tuple{2, 1, 0.25f}, std::tuple{1, 1, 0.125f}, std::tuple{1, 0, 0.5f}, std::tuple{3, 1, 0.0625f}}) {
        frequencies_->SetPrimaryKey(population, 5, allele);
        frequencies_->SetfFrequency(frequency);
        ASSERT_EQ(frequencies_->AddNewRow(), DBERR_SUCCESS);
    }
    AlleleListPopulations reader(*connection_);
    reader.ClearFilter();
    reader.SetnIdfObHeader(5);
    reader.SetnRowNumber(1);
    reader.OrderBy(ALLELELISTPOPULATIONS_nColumnID);
    std::vector<std::string> read;
    for (DBERR result = reader.GetSubsetRows(); result == DBERR_SUCCESS; result = reader.GetNextRow())
        read.push_back(std::to_string(reader.GetnColumnID()) + ":" + std::to_string(reader.GetfFrequency()));
    EXPECT_EQ(read, (std::vector<std::string>{"1:0.125000", "2:0.250000", "3:0.062500"}));
}

ON_EACH_ENGINE(AlleleListPopulationsTest);

} // namespace
