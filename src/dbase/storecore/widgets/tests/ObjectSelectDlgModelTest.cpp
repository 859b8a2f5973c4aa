// The batch selection without its window: what it offers from the stored objects, moving objects
// between the lists, the date filter, loaded lists, barcode results, the close, and the settings
// it keeps in the program profile.
#include "dbase/storecore/widgets/ObjectSelectDlgModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ObjectSelectDlgTestDatabase.h"
#include "platform/base/ProfileFile.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"

namespace {

using objectselecttest::Names;
using storecore::ObjectSelectDlgModel;

using Strings = std::vector<std::string>;

const platform::Time32 Today(2024, 3, 20, 15, 30, 0);

class ObjectSelectDlgModelTest : public objectselecttest::StoredObjectsTest {
protected:
    void SetUp() override
    {
        StoredObjectsTest::SetUp();
        model_.m_nSysDatabase = sysId_;
        model_.m_nDataDatabase = dataId_;
    }

    // The candidates of that name, as the list control hands them over.
    std::vector<const CObSeqID*> Chosen(const CObSeqIDList& list, const Strings& names)
    {
        std::vector<const CObSeqID*> chosen;
        for (const std::string& name : names) {
            const POSITION position = list.FindName(name);
            EXPECT_NE(position, nullptr) << name;
            if (position != nullptr)
                chosen.push_back(list.GetAt(position));
        }
        return chosen;
    }

    void Open(LONG type, int selectedList = 0)
    {
        model_.m_nCurrentType = type;
        model_.m_bSelectedListEnabled = selectedList;
        model_.ReadCandidates();
    }

    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter scoped_{prompter_};
    ObjectSelectDlgModel model_{[] { return Today; }};
};

// --- What is offered ---

TEST_F(ObjectSelectDlgModelTest, EachTypeIsReadFromTheDatabaseAndProjectOfItsSide)
{
    Open(OBTYPE_SAMPLE_TABLE);
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate A", "Plate B", "Plate C"}));
    for (POSITION position = model_.Candidates().GetHeadPosition(); position != nullptr;)
        EXPECT_EQ(model_.Candidates().GetNext(position)->GetDatabaseID(), sysId_);

    // Sample data lives in the data database; the system database's stray one is not offered.
    model_.ChangeType(OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Sample 1", "Sample 2", "Sample 3"}));

    // The system project restricts the plates; the data side keeps its own (unnamed) project.
    model_.ChangeType(OBTYPE_SAMPLE_TABLE);
    model_.ChangeProject(CProjectID("Alpha"));
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate A", "Plate C"}));
    CProjectID project;
    model_.GetProjectID(project, 0);
    EXPECT_EQ(project.GetObName(), "Alpha");
    model_.GetProjectID(project, 1);
    EXPECT_EQ(project.GetObName(), "");
    model_.ChangeType(OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(model_.Candidates().GetCount(), 3);
}

TEST_F(ObjectSelectDlgModelTest, DataSideTypesAreThoseOfTheDataDatabase)
{
    for (LONG type : {OBTYPE_SAMPLE, OBTYPE_SAMPLE_DATA, OBTYPE_SEQUENCE_RESULT, OBTYPE_GALVO_SCAN_DATA,
                      OBTYPE_FRAGMENT_RESULT, OBTYPE_SAMPLE_TABLE_RESULT})
        EXPECT_EQ(ObjectSelectDlgModel::GetDatabaseSource(type), 1) << type;
    for (LONG type : {OBTYPE_ANALYSIS_PARAMETERS, OBTYPE_TEMPLATE, OBTYPE_METHOD, OBTYPE_SAMPLE_TABLE,
                      OBTYPE_COLOR_CALIBRATION, OBTYPE_PROJECT})
        EXPECT_EQ(ObjectSelectDlgModel::GetDatabaseSource(type), 0) << type;
}

TEST_F(ObjectSelectDlgModelTest, TheDefaultObjectIsTheFirstOfItsType)
{
    CObSeqID method("Method 2");
    method.SetObType(OBTYPE_METHOD);
    CObSeqID plate("Plate B");
    plate.SetObType(OBTYPE_SAMPLE_TABLE);
    CObSeqID later("Plate C");
    later.SetObType(OBTYPE_SAMPLE_TABLE);
    for (const CObSeqID* id : {&method, &plate, &later})
        model_.m_defaultList.AddTail(id->CloneID().release());
    ASSERT_NE(model_.GetDefaultID(OBTYPE_SAMPLE_TABLE), nullptr);
    EXPECT_EQ(model_.GetDefaultID(OBTYPE_SAMPLE_TABLE)->GetObName(), "Plate B");
    EXPECT_EQ(model_.GetDefaultID(OBTYPE_SAMPLE_DATA), nullptr);
}

// --- Moving objects between the lists ---

TEST_F(ObjectSelectDlgModelTest, ObjectsMoveBetweenCandidatesAndTheSelectedList)
{
    model_.m_selectedList.AddTail(new CObSeqID("Plate B"));
    Open(OBTYPE_SAMPLE_TABLE, 1);
    // Objects already selected are not offered again.
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate A", "Plate C"}));

    model_.Add(Chosen(model_.Candidates(), {"Plate C", "Plate A"}));
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate B", "Plate C", "Plate A"}));
    EXPECT_TRUE(model_.Candidates().IsEmpty());

    // Removed objects go back at their sorted place.
    model_.Remove(Chosen(model_.m_selectedList, {"Plate A", "Plate C"}));
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate A", "Plate C"}));
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate B"}));

    model_.AddAll();
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate B", "Plate A", "Plate C"}));
    EXPECT_TRUE(model_.Candidates().IsEmpty());
    model_.RemoveAll();
    EXPECT_TRUE(model_.m_selectedList.IsEmpty());
    EXPECT_EQ(model_.Candidates().GetCount(), 3);

    // A refresh keeps selected objects out of the candidates as well.
    model_.Add(Chosen(model_.Candidates(), {"Plate A"}));
    model_.ReadCandidates();
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate B", "Plate C"}));
}

TEST_F(ObjectSelectDlgModelTest, ATypeChangeEmptiesTheSelectedList)
{
    Open(OBTYPE_SAMPLE_TABLE, 1);
    model_.AddAll();
    EXPECT_FALSE(model_.ChangeType(OBTYPE_SAMPLE_TABLE));
    EXPECT_EQ(model_.m_selectedList.GetCount(), 3);
    EXPECT_TRUE(model_.ChangeType(OBTYPE_METHOD));
    EXPECT_TRUE(model_.m_selectedList.IsEmpty());
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Method 1", "Method 2"}));
}

// --- Date filter ---

TEST_F(ObjectSelectDlgModelTest, TheFilterKeepsObjectsCreatedWithinTheDates)
{
    Open(OBTYPE_SAMPLE_TABLE);
    // The end date's own objects stay whatever their hour; the next day's leave.
    ASSERT_TRUE(model_.TakeFilter(1, platform::Time32(2024, 3, 2, 0, 0, 0), platform::Time32(2024, 3, 5, 0, 0, 0)));
    model_.ReadCandidates();
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate B"}));

    ASSERT_TRUE(model_.TakeFilter(1, platform::Time32(2024, 3, 1, 0, 0, 0), platform::Time32(2024, 3, 6, 0, 0, 0)));
    model_.ReadCandidates();
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate A", "Plate B", "Plate C"}));

    ASSERT_TRUE(model_.TakeFilter(0, platform::Time32(2024, 3, 4, 0, 0, 0), platform::Time32(2024, 3, 4, 0, 0, 0)));
    model_.ReadCandidates();
    EXPECT_EQ(model_.Candidates().GetCount(), 3);
}

TEST_F(ObjectSelectDlgModelTest, UnreadableFilterDatesAreRefused)
{
    Open(OBTYPE_SAMPLE_TABLE);
    prompter_.ExpectMessageBox("Invalid Start Time", MB_OK | MB_ICONINFORMATION, IDOK)
        .ExpectMessageBox("Invalid End Time", MB_OK | MB_ICONINFORMATION, IDOK);
    EXPECT_FALSE(model_.TakeFilter(1, std::nullopt, platform::Time32(2024, 3, 5, 0, 0, 0)));
    EXPECT_FALSE(model_.TakeFilter(1, platform::Time32(2024, 3, 5, 0, 0, 0), std::nullopt));
    EXPECT_EQ(model_.m_bFilterEnabled, 0);
    // Switched off, the dates do not matter.
    EXPECT_TRUE(model_.TakeFilter(0, std::nullopt, std::nullopt));
    EXPECT_TRUE(prompter_.Problems().empty());
}

// --- A stored list loaded back ---

TEST_F(ObjectSelectDlgModelTest, ALoadedListKeepsTheObjectsThatAreOffered)
{
    Open(OBTYPE_SAMPLE_TABLE, 1);
    model_.Add(Chosen(model_.Candidates(), {"Plate A"}));
    BOOL typeChanged = TRUE;

    CObSeqIDList unknown;
    unknown.AddTail(new CObSeqID("Gone 1"));
    prompter_.ExpectMessageBox("No names in list were found", MB_OK, IDOK);
    EXPECT_FALSE(model_.ApplyLoadedList(unknown, OBTYPE_SAMPLE_TABLE, "Old", typeChanged));
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate A"}));

    auto partly = [] {
        CObSeqIDList list;
        for (const char* name : {"Plate C", "Gone", "Plate A"})
            list.AddTail(new CObSeqID(name));
        return list;
    };
    CObSeqIDList declined = partly();
    prompter_.ExpectMessageBox("Found 2 of 3 names.\nNot all names were found.\nDo you wish to continue?",
                               MB_YESNO | MB_ICONQUESTION, IDNO);
    EXPECT_FALSE(model_.ApplyLoadedList(declined, OBTYPE_SAMPLE_TABLE, "Mine", typeChanged));
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate A"}));

    CObSeqIDList accepted = partly();
    prompter_.ExpectMessageBox("Found 2 of 3 names.\nNot all names were found.\nDo you wish to continue?", IDYES);
    EXPECT_TRUE(model_.ApplyLoadedList(accepted, OBTYPE_SAMPLE_TABLE, "Mine", typeChanged));
    EXPECT_FALSE(typeChanged);
    // Plate A was selected before and is in the list: it is found, not lost.
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Plate C", "Plate A"}));
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Plate B"}));
    EXPECT_EQ(model_.m_lastListName.GetObName(), "Mine");
    // The loaded objects carry what the database knows of them.
    EXPECT_EQ(model_.m_selectedList.GetHead()->GetObBarCode(), "BC-201");
    EXPECT_EQ(model_.m_selectedList.GetHead()->GetDatabaseID(), sysId_);
    EXPECT_TRUE(prompter_.Problems().empty());
}

TEST_F(ObjectSelectDlgModelTest, AListOfAnotherTypeSwitchesToThatType)
{
    Open(OBTYPE_SAMPLE_TABLE, 1);
    CObSeqIDList samples;
    samples.AddTail(new CObSeqID("Sample 2"));
    BOOL typeChanged = FALSE;
    EXPECT_TRUE(model_.ApplyLoadedList(samples, OBTYPE_SAMPLE_DATA, "Samples", typeChanged));
    EXPECT_TRUE(typeChanged);
    EXPECT_EQ(model_.m_nCurrentType, OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(Names(model_.m_selectedList), (Strings{"Sample 2"}));
    EXPECT_EQ(Names(model_.Candidates()), (Strings{"Sample 1", "Sample 3"}));
}

// --- Barcode results and closing ---

TEST_F(ObjectSelectDlgModelTest, ABarcodeResultClosesWithWhatWasFound)
{
    Open(OBTYPE_SAMPLE_TABLE);
    CObSeqIDList found;
    prompter_.ExpectMessageBox("There is no barcode matched with \"XYZ\".", MB_OK, IDOK);
    EXPECT_FALSE(model_.TakeBarcodeResult(0, "XYZ", found));
    EXPECT_FALSE(model_.TakeBarcodeResult(-1, "BC-*", found)); // the chooser was cancelled: nothing
    found.AddTail(model_.Candidates().GetHead()->CloneID().release());
    EXPECT_TRUE(model_.TakeBarcodeResult(1, "BC-100", found));
    EXPECT_EQ(Names(model_.m_resultList), (Strings{"Plate A"}));
    EXPECT_EQ(model_.m_nSelectedCount, 1);
    EXPECT_TRUE(prompter_.Problems().empty());
}

TEST_F(ObjectSelectDlgModelTest, OkNeedsAResultUnlessANewObjectIsAskedFor)
{
    Open(OBTYPE_SAMPLE_TABLE);
    EXPECT_FALSE(model_.FillResult({}));
    EXPECT_TRUE(model_.FillResult(Chosen(model_.Candidates(), {"Plate B"})));

    model_.Close(IDOK, Chosen(model_.Candidates(), {"Plate B", "Plate C"}), CProjectID("Alpha"));
    EXPECT_EQ(Names(model_.m_resultList), (Strings{"Plate B", "Plate C"}));
    EXPECT_EQ(model_.m_nSelectedCount, 2);
    CProjectID project;
    model_.GetProjectID(project, 0);
    EXPECT_EQ(project.GetObName(), "Alpha");

    model_.Close(IDCANCEL, Chosen(model_.Candidates(), {"Plate B"}), CProjectID("Beta"));
    EXPECT_TRUE(model_.m_resultList.IsEmpty());
    EXPECT_EQ(model_.m_nSelectedCount, 0);

    // Special-open mode: New closes without a selection; Open needs one.
    model_.m_bSpecialOpen = 1;
    model_.m_nOpenChoice = 0;
    EXPECT_TRUE(model_.FillResult({}));
    EXPECT_TRUE(model_.IsCreateNew());
    model_.m_nOpenChoice = 1;
    EXPECT_FALSE(model_.FillResult({}));

    // With the selected list on, the result is that list whatever is chosen among candidates.
    model_.m_bSelectedListEnabled = 1;
    model_.m_selectedList.AddTail(new CObSeqID("Plate A"));
    EXPECT_TRUE(model_.FillResult(Chosen(model_.Candidates(), {"Plate C"})));
    EXPECT_EQ(Names(model_.m_resultList), (Strings{"Plate A"}));
}

// --- Program profile ---

TEST_F(ObjectSelectDlgModelTest, FilterSettingsComeBackAndOutOfRangeDatesBecomeNow)
{
    model_.m_filterStart = platform::Time32(2024, 3, 1, 0, 0, 0);
    model_.m_filterEnd = platform::Time32(2024, 3, 6, 0, 0, 0);
    model_.m_bFilterEnabled = 1;
    model_.m_nOpenChoice = 1;
    model_.SaveFilterPersistence();
    model_.SaveOpenChoice();
    platform::ProfileFile profile(ApplicationProfile::Path());
    EXPECT_EQ(profile.ReadString(ObjectSelectDlgModel::ProfileSection, "FilterStartDate", ""),
              std::to_string(platform::Time32(2024, 3, 1, 0, 0, 0).GetTime()));
    EXPECT_EQ(profile.ReadString(ObjectSelectDlgModel::ProfileSection, "EnableFilterChecked", ""), "1");
    EXPECT_EQ(profile.ReadString(ObjectSelectDlgModel::ProfileSection, "OpenSelection", ""), "1");

    ObjectSelectDlgModel reader([] { return Today; });
    reader.LoadFilterPersistence();
    reader.LoadOpenChoice();
    EXPECT_EQ(reader.m_filterStart, platform::Time32(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(reader.m_filterEnd, platform::Time32(2024, 3, 6, 0, 0, 0));
    EXPECT_EQ(reader.m_bFilterEnabled, 1);
    EXPECT_EQ(reader.m_nOpenChoice, 1);

    // 12-31-1971, 1972-01-01 itself and 2038 are out of range; a missing value too.
    for (const platform::Time32 stored : {platform::Time32(1971, 12, 31, 0, 0, 0), platform::Time32(1972, 1, 1, 0, 0, 0),
                                          platform::Time32(2038, 1, 1, 0, 0, 0)}) {
        ASSERT_EQ(profile.WriteString(ObjectSelectDlgModel::ProfileSection, "FilterStartDate",
                                      std::to_string(stored.GetTime())),
                  0u);
        ASSERT_EQ(profile.DeleteKey(ObjectSelectDlgModel::ProfileSection, "FilterEndDate"), 0u);
        reader.LoadFilterPersistence();
        EXPECT_EQ(reader.m_filterStart, Today) << stored.GetTime();
        EXPECT_EQ(reader.m_filterEnd, Today);
    }
}

TEST_F(ObjectSelectDlgModelTest, ColumnWidthsFollowTheStoredShares)
{
    struct Case {
        LONG type;
        std::vector<int> widths; // for a list 400 pixels wide, with nothing stored
    };
    const Case cases[] = {
        {OBTYPE_METHOD, {200, 200}},
        {OBTYPE_COLOR_CALIBRATION, {200, 200}},
        {OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS, {160, 240}},
        {OBTYPE_SAMPLE_DATA, {160, 120, 120}},
        {OBTYPE_SAMPLE_TABLE, {160, 120, 120}},
        {OBTYPE_SAMPLE, {160, 80, 80, 80}},
        {OBTYPE_FRAGMENT_RESULT, {120, 120, 120, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObjectSelectDlgModel::ColumnWidths(c.type, 400), c.widths) << c.type;

    // A stored share of 5 % is read as 10 %.
    platform::ProfileFile profile(ApplicationProfile::Path());
    ASSERT_EQ(profile.WriteString(ObjectSelectDlgModel::ProfileSection, "SeqSampleTableCol1PercentWidth", "5"), 0u);
    EXPECT_EQ(ObjectSelectDlgModel::ColumnWidths(OBTYPE_SAMPLE_TABLE, 400), (std::vector<int>{40, 120, 240}));
}

TEST_F(ObjectSelectDlgModelTest, ColumnSharesAreStoredWithinTheirLimits)
{
    struct Case {
        LONG type;
        std::vector<int> widths; // of a list 1000 pixels wide
        Strings stored;          // the keys of the type, in order
    };
    const Case cases[] = {
        {OBTYPE_SAMPLE_TABLE, {95, 300, 605}, {"20", "30"}},  // 9 %: 20
        {OBTYPE_SAMPLE_TABLE, {950, 20, 30}, {"80", "20"}},   // above 90 %: 80; below 10 %: 20
        {OBTYPE_SAMPLE, {500, 400, 300, 0}, {"40", "20", "20"}}, // 120 % in all
        {OBTYPE_SAMPLE, {300, 250, 150, 300}, {"30", "25", "15"}},
        {OBTYPE_FRAGMENT_RESULT, {500, 300, 250, 0}, {"40", "20"}}, // the third counts, is not stored
        {OBTYPE_METHOD, {333, 667}, {"33"}},
    };
    platform::ProfileFile profile(ApplicationProfile::Path());
    for (const Case& c : cases) {
        ObjectSelectDlgModel::SaveColumnShares(c.type, c.widths, 1000);
        const storecore::ObjectSelectColumnLayout layout = ObjectSelectDlgModel::ColumnLayout(c.type);
        Strings stored;
        for (const char* key : layout.keys) {
            if (key != nullptr)
                stored.push_back(profile.ReadString(ObjectSelectDlgModel::ProfileSection, key, "-"));
        }
        EXPECT_EQ(stored, c.stored) << c.type << " " << c.widths[0];
    }
    // Only the keys of the type are written: types without keys leave the section alone.
    const auto before = profile.Keys(ObjectSelectDlgModel::ProfileSection);
    ObjectSelectDlgModel::SaveColumnShares(OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS, {100, 900}, 1000);
    EXPECT_EQ(profile.Keys(ObjectSelectDlgModel::ProfileSection), before);
}

} // namespace
