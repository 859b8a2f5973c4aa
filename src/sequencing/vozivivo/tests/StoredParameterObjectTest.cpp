// Parameter sets and calibrations stored, loaded, changed and deleted through the object store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/Sample.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "inc/ErrorReport.h"
#include "sequencing/vozivivo/AnalParamRelHandler.h"
#include "sequencing/vozivivo/ParameterArchive.h"
#include "sequencing/vozivivo/tests/RecordBytes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "sequencing/vozivivo/StoredParameterObject.h"
#include "system/sysmaster/SystemManager.h"

namespace {

class StoredParameterTest : public storecoretest::MainDatabaseTest {
protected:
    // The engine test parameters of a loaded set are kept only in a service state.
    void SetUp() override
    {
        MainDatabaseTest::SetUp();
        savedState_ = CSystemManager().SetSystemOperatingState(SYSTEM_OPERATING_STATE_1);
    }
    void TearDown() override
    {
        CSystemManager().SetSystemOperatingState(savedState_);
        MainDatabaseTest::TearDown();
    }

    template <typename Object>
    TComSmartPtr<Object> New(const std::string& name)
    {
        return NewStoredParameterObject<Object>(name, databaseId_);
    }

    template <typename Object>
    LONG Key(const std::string& name)
    {
        return CDbObjectMgr(connection_).FindObject(CObSeqDbID(New<Object>(name)->m_id), nullptr);
    }

    // Stores the two calibrations the set names and the set itself.
    void SaveWithCalibrations(const std::string& name, const CAnalysisParameters& set)
    {
        auto color = New<CComColorCalib>(set.colorCalibID.GetObName());
        ASSERT_EQ(color->Save(connection_), 0);
        auto mobility = New<CComMobilityCalib>(set.mobilityCalibID.GetObName());
        ASSERT_EQ(mobility->Save(connection_), 0);
        auto stored = New<CComAnalysisParameters>(name);
        stored->SetValue(set);
        ASSERT_EQ(stored->Save(connection_), 0);
    }

    // Stored objects of every type.
    int ObjectCount()
    {
        ObHeader header(*connection_);
        header.ClearFilter();
        int count = 0;
        for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow())
            ++count;
        return count;
    }

    CAnalysisParameters Loaded(const std::string& name)
    {
        auto loaded = New<CComAnalysisParameters>(name);
        EXPECT_EQ(loaded->Load(connection_), 0);
        return loaded->m_value;
    }

    // Changes the stored row of the set, as an older program or another tool left it.
    template <typename Change>
    void ChangeRow(const std::string& name, Change change)
    {
        DbAnalysisParameters row(*connection_);
        ASSERT_EQ(row.GetRow(Key<CComAnalysisParameters>(name)), DBERR_SUCCESS);
        change(row);
        ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    }

    ESYSTEM_OPERATING_STATE savedState_ = SYSTEM_OPERATING_STATE_0;
};

TEST_P(StoredParameterTest, CalibrationsStoredLoadedAndUpdated)
{
    auto color = New<CComColorCalib>("Spectral A");
    color->m_value.m_final[1][2] = 0.25;
    color->m_value.m_active.nActive = 3;
    ASSERT_EQ(color->Save(connection_), 0);
    EXPECT_FALSE(color->IsModified());
    EXPECT_TRUE(color->IsLoaded());
    auto colorBack = New<CComColorCalib>("Spectral A");
    ASSERT_EQ(colorBack->Load(connection_), 0);
    EXPECT_EQ(colorBack->m_value.m_final[1][2], 0.25);
    EXPECT_EQ(colorBack->m_value.m_initial[1][0], 0.5);
    EXPECT_EQ(colorBack->m_value.m_active.nActive, 3);

    auto mobility = New<CComMobilityCalib>("Mobility A");
    mobility->m_value.m_curves.m_curves[2].b = 1.75;
    mobility->m_value.m_extraC = 3;
    mobility->m_value.m_fwhm[3][1] = 0.5;
    mobility->m_value.m_setting1 = 44; // not a column: loads as its default
    ASSERT_EQ(mobility->Save(connection_), 0);
    auto mobilityBack = New<CComMobilityCalib>("Mobility A");
    ASSERT_EQ(mobilityBack->Load(connection_), 0);
    EXPECT_EQ(mobilityBack->m_value.m_curves.m_curves[2].b, 1.75);
    EXPECT_EQ(mobilityBack->m_value.m_extraC, 3);
    EXPECT_EQ(mobilityBack->m_value.m_fwhm[3][1], 0.5);
    EXPECT_EQ(mobilityBack->m_value.m_setting1, 10);

    // A second save updates the one row.
    mobilityBack->m_value.m_extraA = 2.5;
    ASSERT_EQ(mobilityBack->Save(connection_), 0);
    auto again = New<CComMobilityCalib>("Mobility A");
    ASSERT_EQ(again->Load(connection_), 0);
    EXPECT_EQ(again->m_value.m_extraA, 2.5);

    EXPECT_EQ(New<CComColorCalib>("not stored")->Load(connection_), -30968);
    EXPECT_EQ(New<CComMobilityCalib>("not stored")->Load(connection_), -30967);
}

TEST_P(StoredParameterTest, OlderCalibrationRowsLoadAsTheirVersionsSay)
{
    auto color = New<CComColorCalib>("Old colour");
    color->m_value.m_final[0][0] = 0.75;
    color->m_value.m_startTime = 500.0;
    ASSERT_EQ(color->Save(connection_), 0);
    {
        DbColorCalib row(*connection_);
        ASSERT_EQ(row.GetRow(Key<CComColorCalib>("Old colour")), DBERR_SUCCESS);
        row.SetnColorCalibVersion(200);
        ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    }
    auto colorBack = New<CComColorCalib>("Old colour");
    ASSERT_EQ(colorBack->Load(connection_), 0);
    EXPECT_EQ(colorBack->m_value.m_final[0][0], 0.75);
    EXPECT_EQ(colorBack->m_value.m_startTime, 360.0); // the version-200 repair

    auto mobility = New<CComMobilityCalib>("Old mobility");
    mobility->m_value.m_curves.m_curves[0].a = 9.0;
    mobility->m_value.m_fwhm[0][0] = 1.0;
    ASSERT_EQ(mobility->Save(connection_), 0);
    {
        DbMobilityCalib row(*connection_);
        ASSERT_EQ(row.GetRow(Key<CComMobilityCalib>("Old mobility")), DBERR_SUCCESS);
        row.SetnMobilityCalibVersion(300);
        ASSERT_EQ(row.UpdateRow(), DBERR_SUCCESS);
    }
    auto mobilityBack = New<CComMobilityCalib>("Old mobility");
    ASSERT_EQ(mobilityBack->Load(connection_), 0);
    EXPECT_EQ(mobilityBack->m_value.m_fwhm[0][0], 1.0);
    EXPECT_EQ(mobilityBack->m_value.m_curves.m_curves[0].a, -1.2);
}

TEST_P(StoredParameterTest, SetStoredWithItsCalibrationsReadsBackEqual)
{
    CAnalysisParameters set;
    set.colorCalibID.SetObName("C");
    set.mobilityCalibID.SetObName("M");
    set.dNThreshold = 0.45;
    set.bPCRProduct = 1;
    set.bPrePeakReduction = 1;
    set.details.dStartDelay = 50.0;
    set.details.bSequenceTrimming = 1;
    set.details.vectorFiles = {"/data/vector one.seq", "pUC.seq"};
    set.details.nDistance3 = 33;
    set.testParameters.maxAnalysisStep = 17;
    set.testParameters.useSuppliedRunConditions = 1;
    set.testParameters.targetTemperature = 45.0F;
    set.testParameters.targetVoltage = 7.5F;
    set.testParameters.effectiveDelay = 720.0F;
    set.bPerformAlignment = 1;
    set.alignment.nWordLength = 21;
    set.versionID.SetFileTime(platform::Time32(2026, 3, 4, 5, 6, 7));
    SaveWithCalibrations("Set A", set);

    const CAnalysisParameters loaded = Loaded("Set A");
    EXPECT_TRUE(loaded == set);
    EXPECT_EQ(loaded.colorCalibID.GetObName(), "C");
    EXPECT_EQ(loaded.colorCalibID.GetDatabaseID(), databaseId_);
    EXPECT_EQ(loaded.mobilityCalibID.GetObName(), "M");
    EXPECT_EQ(loaded.alignment.nWordLength, 21);
    EXPECT_EQ(loaded.bPerformAlignment, 1);
    EXPECT_EQ(loaded.versionID.GetFileTime().GetTime(), set.versionID.GetFileTime().GetTime());
    EXPECT_EQ(loaded.versionID.GetProductName(), set.versionID.GetProductName());
    EXPECT_EQ(loaded.versionID.GetVersionHigh(), set.versionID.GetVersionHigh());
    EXPECT_EQ(loaded.testParameters.maxAnalysisStep, 17);
    EXPECT_EQ(loaded.testParameters.effectiveDelay, 720.0F);
    // In the operating state of a customer's system they come back as their defaults.
    CSystemManager().SetSystemOperatingState(SYSTEM_OPERATING_STATE_0);
    EXPECT_EQ(Loaded("Set A").testParameters.maxAnalysisStep, 0);

    // Deleting the set removes its row and leaves its calibrations.
    const LONG key = Key<CComAnalysisParameters>("Set A");
    EXPECT_EQ(CDbObjectMgr(connection_).DeleteObject(CObSeqDbID(New<CComAnalysisParameters>("Set A")->m_id)), 1);
    DbAnalysisParameters row(*connection_);
    EXPECT_NE(row.GetRow(key), DBERR_SUCCESS);
    EXPECT_EQ(New<CComAnalysisParameters>("Set A")->Load(connection_), -30983);
    EXPECT_EQ(New<CComColorCalib>("C")->Load(connection_), 0);
}

TEST_P(StoredParameterTest, SetWithoutStoredCalibrationsIsRefusedWhole)
{
    auto stored = New<CComAnalysisParameters>("Lonely");
    CAnalysisParameters set;
    set.colorCalibID.SetObName("no such colour calibration");
    stored->SetValue(set);
    EXPECT_EQ(stored->Save(connection_), -30942);
    EXPECT_TRUE(stored->IsModified());
    EXPECT_EQ(Key<CComAnalysisParameters>("Lonely"), 0); // no header left behind

    // An existing set keeps its stored form when a re-save fails.
    SaveWithCalibrations("Kept", CAnalysisParameters());
    auto kept = New<CComAnalysisParameters>("Kept");
    ASSERT_EQ(kept->Load(connection_), 0);
    kept->m_value.dNThreshold = 0.99;
    kept->m_value.mobilityCalibID.SetObName("gone");
    EXPECT_EQ(kept->Save(connection_), -30942);
    EXPECT_EQ(Loaded("Kept").dNThreshold, 0.6);
}

TEST_P(StoredParameterTest, RowsWrittenByOtherProgramsLoadAsSpecified)
{
    CAnalysisParameters set;
    set.details.dStartThreshold = 0.5;
    set.bPrePeakReduction = 1;
    set.bComputeNewColorCalib = 0;
    SaveWithCalibrations("Row", set);

    ChangeRow("Row", [](DbAnalysisParameters& row) { row.SetnStartBase(6); });
    CAnalysisParameters loaded = Loaded("Row");
    EXPECT_EQ(loaded.bPCRProduct, 0);
    EXPECT_EQ(loaded.bShorterThan200, 1);
    EXPECT_EQ(loaded.bUseDefaultMobilityCalib, 1);

    ChangeRow("Row", [](DbAnalysisParameters& row) {
        row.SetnDeechoChannels4(1);
        row.SetnDeechoChannels5(100);
        row.SetnDeechoChannels6(900);
        row.SetnDeechoChannels7(123000);
    });
    loaded = Loaded("Row");
    EXPECT_EQ(loaded.testParameters.useSuppliedRunConditions, 0);
    EXPECT_EQ(loaded.testParameters.targetTemperature, 40.0F);
    EXPECT_EQ(loaded.testParameters.targetVoltage, 8.0F);
    EXPECT_EQ(loaded.testParameters.effectiveDelay, 600.0F);

    ChangeRow("Row", [](DbAnalysisParameters& row) {
        row.SetnDeechoChannels5(4500);
        row.SetnDeechoChannels6(750);
        row.SetnDeechoChannels7(720000);
    });
    loaded = Loaded("Row");
    EXPECT_EQ(loaded.testParameters.useSuppliedRunConditions, 1);
    EXPECT_EQ(loaded.testParameters.targetTemperature, 45.0F);
    EXPECT_EQ(loaded.testParameters.targetVoltage, 7.5F);
    EXPECT_EQ(loaded.testParameters.effectiveDelay, 720.0F);

    EXPECT_EQ(loaded.bPrePeakReduction, 1);
    EXPECT_EQ(loaded.details.dStartThreshold, 0.5);
    ChangeRow("Row", [](DbAnalysisParameters& row) { row.SetnAnalysisParamVersion(550); });
    loaded = Loaded("Row");
    EXPECT_EQ(loaded.bPrePeakReduction, 0);
    EXPECT_EQ(loaded.details.dStartThreshold, 0.4);
    EXPECT_EQ(loaded.bComputeNewColorCalib, 0);
    ChangeRow("Row", [](DbAnalysisParameters& row) { row.SetnAnalysisParamVersion(400); });
    EXPECT_EQ(Loaded("Row").bComputeNewColorCalib, 1);

    // A blob of an unknown alignment version fails the load instead of reading on.
    ChangeRow("Row", [](DbAnalysisParameters& row) {
        const BYTE blob[] = {0x8A, 0x02, 0, 0, 1, 2, 3, 4}; // version 650
        row.SetblobAlignParam(blob, sizeof blob);
    });
    EXPECT_EQ(New<CComAnalysisParameters>("Row")->Load(connection_), -30983);
}

ON_EACH_ENGINE(StoredParameterTest);

} // namespace

namespace {

class ParameterFileTest : public StoredParameterTest {
protected:
    void SetUp() override
    {
        StoredParameterTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() / ("vaz-yxa-" + storecoretest::TestStem());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder_);
        StoredParameterTest::TearDown();
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
};

TEST_P(ParameterFileTest, ExportedSetImportsUnderAFreeName)
{
    CAnalysisParameters set;
    set.colorCalibID.SetObName("C");
    set.mobilityCalibID.SetObName("M");
    set.dNThreshold = 0.35;
    SaveWithCalibrations("A", set);

    std::string path = Path("set.txt");
    ASSERT_EQ(New<CComAnalysisParameters>("A")->ExportToYxFile(path), TRUE);
    EXPECT_EQ(path, Path("set.YXA"));
    ASSERT_TRUE(std::filesystem::exists(Path("set.YXA")));

    std::string importPath = Path("set.txt");
    auto importer = New<CComAnalysisParameters>("anything");
    ASSERT_EQ(importer->ImportFromYxFile(importPath, 0), TRUE);
    EXPECT_EQ(importPath, Path("set.YXA"));
    const CAnalysisParameters imported = Loaded("Import(1) of A");
    EXPECT_EQ(imported.dNThreshold, 0.35);
    EXPECT_EQ(imported.colorCalibID.GetObName(), "Import(1) of C");
    EXPECT_EQ(imported.mobilityCalibID.GetObName(), "Import(1) of M");

    // Restoring against a name list: "A(1)", and the list receives the three new ids.
    CMemArchive archive(platform::Archive::store);
    ASSERT_EQ(ArchiveAnalysisParameters(*connection_, archive, Key<CComAnalysisParameters>("A")), TRUE);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    CObSeqIDList names;
    names.AddTail(new CAnalysisParametersID("A", databaseId_));
    names.AddTail(new CColorCalibID("Other", databaseId_));
    Loading loading(bytes);
    LONG newKey = 0;
    ASSERT_EQ(RestoreAnalysisParameters(*connection_, loading, newKey, 0, &names), TRUE);
    EXPECT_EQ(newKey, Key<CComAnalysisParameters>("A(1)"));
    EXPECT_EQ(storecoretest::Sorted(storecoretest::Names(names)),
              (std::vector<std::string>{"A", "A(1)", "C", "M", "Other"}));
}

TEST_P(ParameterFileTest, FilesOfAnotherTypeOrCutShortStoreNothing)
{
    SaveWithCalibrations("A", CAnalysisParameters());
    std::string path = Path("good");
    ASSERT_EQ(New<CComAnalysisParameters>("A")->ExportToYxFile(path), TRUE);
    std::vector<char> bytes(std::filesystem::file_size(path));
    {
        std::ifstream in(path, std::ios::binary);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const auto write = [&](const std::string& name, std::vector<char> content) {
        std::ofstream out(Path(name), std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
    };
    std::vector<char> otherType = bytes;
    otherType[0] = static_cast<char>(0xB9); // 3001, a run method's object file
    otherType[1] = 0x0B;
    write("method.YXA", otherType);
    write("cut.YXA", std::vector<char>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)));

    const int before = ObjectCount();
    for (const std::string name : {"method.YXA", "cut.YXA", "missing.YXA"}) {
        std::string file = Path(name);
        EXPECT_EQ(New<CComAnalysisParameters>("x")->ImportFromYxFile(file, 0), FALSE) << name;
    }
    EXPECT_EQ(ObjectCount(), before);
}

ON_EACH_ENGINE(ParameterFileTest);

} // namespace

namespace {

class AnalParamRelHandlerTest : public StoredParameterTest {
protected:
    // A sample table with one method set whose samples use the set of header key `setKey`.
    void SampleTableUsing(const std::string& name, LONG setKey, int samples)
    {
        CDbLock lock(connection_);
        const LONG key = CDbObjectMgr(connection_).CreateHeader(name.c_str(), OBTYPE_SAMPLE_TABLE, nullptr, nullptr,
                                                                 nullptr);
        ASSERT_NE(key, 0);
        SampleTable table(*connection_);
        table.ClearRow();
        table.SetPrimaryKey(key);
        ASSERT_EQ(table.AddNewRow(), DBERR_SUCCESS);
        SampleTableMethodSet set(*connection_);
        set.ClearRow();
        set.SetPrimaryKey(++nextSet_);
        set.SetnIdfObHeader(key);
        set.SetnSet(1);
        ASSERT_EQ(set.AddNewRow(), DBERR_SUCCESS);
        for (int column = 1; column <= samples; ++column) {
            Sample sample(*connection_);
            sample.ClearRow();
            sample.SetPrimaryKey(column, nextSet_);
            sample.SetnIdfAnalysisParameters(setKey);
            ASSERT_EQ(sample.AddNewRow(), DBERR_SUCCESS);
        }
    }

    CGenericComSmartPtr NewObject()
    {
        CGenericComSmartPtr object;
        object = New<CComAnalysisParameters>("");
        return object;
    }

    LONG nextSet_ = 0;
};

TEST_P(AnalParamRelHandlerTest, SampleTablesUsingTheSetAreListedOnce)
{
    SaveWithCalibrations("Used", CAnalysisParameters());
    SaveWithCalibrations("Unused", CAnalysisParameters());
    SampleTableUsing("Plate A", Key<CComAnalysisParameters>("Used"), 2);
    SampleTableUsing("Plate B", Key<CComAnalysisParameters>("Unused"), 1);

    CDbObRelHandler* handler = CDbObRelHandler::GetHandler(OBTYPE_ANALYSIS_PARAMETERS);
    ASSERT_EQ(handler, &AnalParamRelHandler());
    CDbObRelationshipList list;
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, list, CAnalysisParametersID("Used"), EREL_DEPENDENT), 1);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0)->GetTargetName(), "Plate A");
    EXPECT_EQ(list.GetAt(0)->GetTargetID()->GetObType(), OBTYPE_SAMPLE_TABLE);

    CDbObRelationshipList untouched;
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, untouched, CAnalysisParametersID("Used"), EREL_PARENT), 0);
    EXPECT_EQ(handler->GetRelatedObjects(databaseId_, untouched, CMethodID("Used"), EREL_DEPENDENT), 0);
    EXPECT_EQ(untouched.GetSize(), 0);

    std::vector<BYTE> options;
    CGenericComSmartPtr object = NewObject();
    handler->PrintObject(databaseId_, object, options);
    EXPECT_EQ(options, std::vector<BYTE>{1});
    CDbObRelHandler::tTypeInfo info;
    handler->GetTypeInfo(info);
    EXPECT_EQ(info.listType, 1);
    EXPECT_EQ(info.canCreateNew, 1);
}

TEST_P(AnalParamRelHandlerTest, NewSetsCopyTheDefaultSet)
{
    CDbObRelHandler& handler = AnalParamRelHandler();
    CGenericComSmartPtr made;
    try {
        handler.CreateNewObject(CAnalysisParametersID("Fresh"), "Ann", made, databaseId_);
        ADD_FAILURE() << "a new set was made without a default set";
    } catch (const YxeException& error) {
        EXPECT_NE(error.GetErrorMessage().find(
                      "Error loading default analysis parameters in CAnalParamRelHandler::CreateNewObject()"),
                  std::string::npos);
    }
    EXPECT_TRUE(handler.CreateNewObject(CAnalysisParametersID(""), "Ann", made, databaseId_));
    EXPECT_TRUE(made.IsEmpty());

    CAnalysisParameters defaults;
    defaults.dNThreshold = 0.55;
    SaveWithCalibrations("DefaultSequenceAnalysisParameters", defaults);
    ASSERT_TRUE(handler.CreateNewObject(CAnalysisParametersID("Fresh"), "Ann", made, databaseId_));
    auto* fresh = dynamic_cast<CComAnalysisParameters*>(made.GetHeld());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_id.GetObName(), "Fresh");
    EXPECT_EQ(fresh->m_value.dNThreshold, 0.55);
    EXPECT_EQ(Key<CComAnalysisParameters>("Fresh"), 0); // not saved
    ASSERT_TRUE(handler.SaveObject(databaseId_, CAnalysisParametersID("Fresh"), "Ann", made));
    CGenericComSmartPtr loaded = NewObject();
    ASSERT_TRUE(handler.LoadObject(databaseId_, CAnalysisParametersID("Fresh"), loaded));
    EXPECT_EQ(dynamic_cast<CComAnalysisParameters*>(loaded.GetHeld())->m_value.dNThreshold, 0.55);
}

TEST_P(AnalParamRelHandlerTest, CopiesTakeNewCalibrationsUnderFreeNames)
{
    CAnalysisParameters set;
    set.colorCalibID.SetObName("C");
    set.mobilityCalibID.SetObName("M");
    set.dNThreshold = 0.42;
    SaveWithCalibrations("A", set);
    auto taken = New<CComColorCalib>("Copy(1) of C");
    ASSERT_EQ(taken->Save(connection_), 0);

    CDbObRelHandler& handler = AnalParamRelHandler();
    const int before = ObjectCount();
    CGenericComSmartPtr object = NewObject();
    EXPECT_TRUE(handler.CopyObject(databaseId_, databaseId_, CAnalysisParametersID(""), CAnalysisParametersID("A"),
                                   "Ann", object));
    EXPECT_EQ(Key<CComAnalysisParameters>(""), 0);

    ASSERT_TRUE(handler.CopyObject(databaseId_, databaseId_, CAnalysisParametersID("B"), CAnalysisParametersID("A"),
                                   "Ann", object));
    const CAnalysisParameters copy = Loaded("B");
    EXPECT_EQ(copy.dNThreshold, 0.42);
    EXPECT_EQ(copy.colorCalibID.GetObName(), "Copy(2) of C");
    EXPECT_EQ(copy.mobilityCalibID.GetObName(), "Copy(1) of M");
    EXPECT_EQ(Loaded("A").colorCalibID.GetObName(), "C");
    EXPECT_EQ(ObjectCount(), before + 3);
}

ON_EACH_ENGINE(AnalParamRelHandlerTest);

} // namespace
