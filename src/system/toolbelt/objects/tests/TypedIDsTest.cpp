#include "system/toolbelt/objects/TypedIDs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/ArchiveException.h"
#include "system/toolbelt/objects/InstrumentID.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace {

std::vector<BYTE> Archived(CObSeqID& id)
{
    CMemArchive archive(platform::Archive::store);
    id.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

std::unique_ptr<CObSeqID> ReadBack(const std::vector<BYTE>& bytes, DWORD* consumed = nullptr)
{
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    auto id = CObSeqID::CreateNewID(archive);
    if (consumed != nullptr) {
        *consumed = archive.GetDataSize() - archive.GetSizeOfDataRemaining();
    }
    return id;
}

// --- factories ---

TEST(TypedIDsTest, TypeFactoryCreatesTheClassOfEachType)
{
    struct Case {
        LONG type;
        const std::type_info& expected;
        const char* name;
    };
    const std::vector<Case> cases = {
        {1002, typeid(CAnalysisParametersID), "DefaultSequenceAnalysisParameters"},
        {1007, typeid(CTemplateID), ""},
        {3001, typeid(CMethodID), "Default"},
        {10000, typeid(CSampleID), ""},
        {10001, typeid(CSampleDataID), ""},
        {10002, typeid(CSequenceResultID), ""},
        {10006, typeid(CGalvoScanDataID), ""},
        {10008, typeid(CSequenceResultID), ""}, // follows the copy factory
        {11001, typeid(CColorCalibID), "DefaultColorCalibration"},
        {11002, typeid(CMobilityCalibID), "DefaultMobilityCalibration"},
        {14000, typeid(CSampleTableID), "Default"},
        {14010, typeid(CSampleTableResultID), "Default"},
        {41001, typeid(CProjectID), ""},
        {8000, typeid(CInstrumentID), "Default"},
        {8123, typeid(CInstrumentID), "Default"},
        {12345, typeid(CObSeqID), ""},
        {16001, typeid(CObSeqID), ""}, // the property set has no row in the factory
        {5006, typeid(CObSeqID), ""},
    };
    for (const Case& c : cases) {
        const auto id = CObSeqID::CreateNewID(c.type);
        ASSERT_NE(id, nullptr);
        EXPECT_EQ(typeid(*id), c.expected) << c.type;
        EXPECT_EQ(id->GetObType(), c.type);
        EXPECT_EQ(id->GetObName(), c.name) << c.type;
    }
}

TEST(TypedIDsTest, CopyFactoryKeepsTypeAndFields)
{
    CObSeqID fragment("Frag", 4, 10008, 0);
    const auto fromFragment = CObSeqID::CreateNewID(&fragment);
    EXPECT_EQ(typeid(*fromFragment), typeid(CSequenceResultID));
    EXPECT_EQ(fromFragment->GetObType(), 10008);
    EXPECT_EQ(*fromFragment, fragment);

    CObSeqID unknown("Odd", 4, 12345, 2, "BC", "SUB");
    const auto fromUnknown = CObSeqID::CreateNewID(&unknown);
    EXPECT_EQ(typeid(*fromUnknown), typeid(CObSeqID));
    EXPECT_EQ(*fromUnknown, unknown);

    CInstrumentID instrument(8002, "Cap");
    instrument.SetSerialNumber("SN-1");
    const auto fromInstrument = CObSeqID::CreateNewID(&instrument);
    ASSERT_EQ(typeid(*fromInstrument), typeid(CInstrumentID));
    EXPECT_EQ(static_cast<const CInstrumentID&>(*fromInstrument).GetSerialNumber(), "SN-1");

    EXPECT_EQ(CObSeqID::CreateNewID(static_cast<const CObSeqID*>(nullptr)), nullptr);
}

TEST(TypedIDsTest, TokenFactoryReadsTypeAndName)
{
    const auto project = CObSeqID::CreateNewID(std::string_view("41001 Project A"));
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(typeid(*project), typeid(CProjectID));
    EXPECT_EQ(project->GetObName(), "Project A");
    for (const char* text : {"abc", "0 Zero", "", "99999999999 Big"}) {
        EXPECT_EQ(CObSeqID::CreateNewID(std::string_view(text)), nullptr) << text;
    }
}

TEST(TypedIDsTest, CloneKeepsTheTypedClass)
{
    const CColorCalibID calibration("Cal");
    const auto clone = calibration.CloneID();
    EXPECT_EQ(typeid(*clone), typeid(CColorCalibID));
    EXPECT_EQ(*clone, calibration);
}

// --- archive form ---

TEST(TypedIDsTest, MethodIdGoldenBytes)
{
    CMethodID method("Default");
    method.SetObToken(17);
    const std::vector<BYTE> expected = {0xB9, 0x0B, 0x00, 0x00, 0x07, 'D', 'e', 'f', 'a', 'u', 'l',
                                        't',  0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(Archived(method), expected);
    const auto back = ReadBack(expected);
    ASSERT_EQ(typeid(*back), typeid(CMethodID));
    EXPECT_EQ(*back, method);
    EXPECT_EQ(back->GetObToken(), 17);
}

TEST(TypedIDsTest, SampleResultIdsAppendSampleAndRepeatNumber)
{
    CSampleDataID data("S1");
    data.SetObToken(2);
    data.SetSampleNumber(5);
    data.SetRepeatNumber(0x0102);
    const std::vector<BYTE> expected = {0x11, 0x27, 0x00, 0x00, 0x02, 'S',  '1',  0x02, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x02, 0x01, 0x00, 0x00};
    EXPECT_EQ(Archived(data), expected);
}

TEST(TypedIDsTest, EveryArchivedIdTypeRoundTripsThroughTheFactory)
{
    std::vector<std::unique_ptr<CObSeqID>> ids;
    ids.push_back(std::make_unique<CAnalysisParametersID>("Params"));
    ids.push_back(std::make_unique<CTemplateID>("Tpl"));
    ids.push_back(std::make_unique<CMethodID>("Meth"));
    ids.push_back(std::make_unique<CColorCalibID>("Col"));
    ids.push_back(std::make_unique<CMobilityCalibID>("Mob"));
    ids.push_back(std::make_unique<CSampleTableID>("Tab"));
    ids.push_back(std::make_unique<CSampleTableResultID>("TabRes"));
    ids.push_back(std::make_unique<CProjectID>("Proj"));
    ids.push_back(std::make_unique<CInstrumentID>(8003, "Inst"));
    ids.push_back(std::make_unique<CObSeqID>("Plain", 1, 12345, 0));
    auto addResult = [&ids](std::unique_ptr<CSampleResultID> id) {
        id->SetSampleNumber(7);
        id->SetRepeatNumber(2);
        ids.push_back(std::move(id));
    };
    addResult(std::make_unique<CSampleDataID>("Data"));
    addResult(std::make_unique<CSequenceResultID>("Seq"));
    addResult(std::make_unique<CGalvoScanDataID>("Scan"));
    addResult(std::make_unique<CSampleID>("Sample"));
    {
        auto fragment = std::make_unique<CSequenceResultID>("Frag");
        fragment->SetObType(10008);
        addResult(std::move(fragment));
    }
    LONG token = 100;
    for (auto& id : ids) {
        id->SetObToken(++token);
        id->SetAttrFlags(0x1000004);
        const std::vector<BYTE> bytes = Archived(*id);
        DWORD consumed = 0;
        const auto back = ReadBack(bytes, &consumed);
        const std::string label = id->GetObName();
        EXPECT_EQ(consumed, bytes.size()) << label;
        EXPECT_EQ(typeid(*back), typeid(*id)) << label;
        EXPECT_EQ(*back, *id) << label;
        EXPECT_EQ(back->GetObType(), id->GetObType()) << label;
        EXPECT_EQ(back->GetObToken(), token) << label;
        EXPECT_EQ(back->GetAttrFlags(), 0x1000004u) << label;
        if (const auto* result = dynamic_cast<const CSampleResultID*>(back.get())) {
            EXPECT_EQ(result->GetSampleNumber(), 7) << label;
            EXPECT_EQ(result->GetRepeatNumber(), 2) << label;
        }
    }
}

TEST(TypedIDsTest, ArchivedSampleAndInstrumentKeepOnlyTheBaseForm)
{
    CSampleID sample("S");
    sample.SetResultType(10002);
    sample.GetSampleDataID().SetObName("Data");
    const auto sampleBack = ReadBack(Archived(sample));
    const auto& restored = dynamic_cast<const CSampleID&>(*sampleBack);
    EXPECT_EQ(restored.GetResultType(), 0);
    EXPECT_EQ(restored.GetSampleDataID().GetObName(), "");

    CInstrumentID instrument(8001, "Inst");
    instrument.SetSerialNumber("SN-9");
    const auto instrumentBack = ReadBack(Archived(instrument));
    EXPECT_EQ(dynamic_cast<const CInstrumentID&>(*instrumentBack).GetSerialNumber(), "N/A");
}

TEST(TypedIDsTest, TruncatedTypedArchivesRaiseEndOfFile)
{
    CSequenceResultID result("Seq");
    result.SetSampleNumber(3);
    const std::vector<BYTE> whole = Archived(result);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const std::vector<BYTE> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        try {
            ReadBack(part);
            ADD_FAILURE() << "no exception at length " << length;
        } catch (const platform::ArchiveException& error) {
            EXPECT_EQ(error.GetCause(), platform::ArchiveException::endOfFile) << length;
        }
    }
}

TEST(TypedIDsTest, StoringArchiveGivesPlainIdAndWritesNothing)
{
    CMemArchive archive(platform::Archive::store);
    const auto id = CObSeqID::CreateNewID(archive);
    EXPECT_EQ(typeid(*id), typeid(CObSeqID));
    EXPECT_EQ(archive.GetDataSize(), 0u);
}

// --- typed copies ---

TEST(TypedIDsTest, SequenceResultKeepsTheTypeItWasMadeFrom)
{
    CSampleDataID source("Frag");
    source.SetObType(10008);
    const CSequenceResultID result(source);
    EXPECT_EQ(result.GetObType(), 10008);
    EXPECT_EQ(result.CloneID()->GetObType(), 10008);
    CSequenceResultID target;
    result.CopyID(target);
    EXPECT_EQ(target.GetObType(), 10008);
}

TEST(TypedIDsTest, SampleCopyIdCopiesSampleFieldsOnlyIntoSamples)
{
    CSampleDataID data("Data");
    data.SetSampleNumber(4);
    CSampleID sample(data);
    EXPECT_EQ(sample.GetObType(), 10000);
    EXPECT_EQ(sample.GetResultType(), 10001);

    CObSeqID plain;
    sample.CopyID(plain);
    EXPECT_EQ(typeid(plain), typeid(CObSeqID));
    EXPECT_EQ(plain.GetObName(), "Data");
    EXPECT_EQ(plain.GetObType(), 10000);

    CSampleID other;
    sample.CopyID(other);
    EXPECT_EQ(other.GetResultType(), 10001);
    EXPECT_EQ(other.GetSampleDataID(), data);
    EXPECT_EQ(other.GetSampleNumber(), 4);
}

TEST(TypedIDsTest, SampleFromSequenceResultDerivesItsDataId)
{
    CSequenceResultID result("Res", "BC", "SUB");
    result.SetObToken(8);
    result.SetSampleNumber(3);
    const CSampleID sample(result);
    EXPECT_EQ(sample.GetObType(), 10000);
    EXPECT_EQ(sample.GetResultType(), 10002);
    EXPECT_EQ(sample.GetSampleDataID().GetObType(), 10001);
    EXPECT_EQ(sample.GetSampleDataID().GetObName(), "Res");
    EXPECT_EQ(sample.GetSampleDataID().GetObBarCode(), "BC");
    EXPECT_EQ(sample.GetSampleDataID().GetSampleNumber(), 3);
    EXPECT_EQ(sample.CreateSequenceResultID()->GetObType(), 10000);
    EXPECT_EQ(sample.CreateSampleDataID()->GetObName(), "Res");

    // Assigning a sample its own data id must not read a half-written copy.
    CSampleID self(result);
    self = self.GetSampleDataID();
    EXPECT_EQ(self.GetResultType(), 10001);
    EXPECT_EQ(self.GetObName(), "Res");
}

TEST(TypedIDsTest, SampleTableResultFromTableTakesItsOwnType)
{
    CSampleTableID table("Plate", 3, "BC", "SUB");
    const CSampleTableResultID result(table);
    EXPECT_EQ(result.GetObType(), 14010);
    EXPECT_EQ(result.GetObName(), "Plate");
    EXPECT_EQ(result.GetDatabaseID(), 3);
    EXPECT_EQ(result.GetObSubjectID(), "SUB");
}

TEST(TypedIDsTest, SetDefaultValuesOfTypedIds)
{
    CColorCalibID calibration("Cal", 5);
    calibration.SetObToken(3);
    calibration.SetDefaultValues();
    EXPECT_EQ(calibration.GetObName(), "DefaultColorCalibration");
    EXPECT_EQ(calibration.GetObToken(), -1);
    EXPECT_EQ(calibration.GetDatabaseID(), 5); // stays

    CTemplateID templ("T");
    templ.SetObType(1);
    templ.SetDefaultValues();
    EXPECT_EQ(templ.GetObType(), 1007);
    EXPECT_EQ(templ.GetObName(), "");

    CSampleID sample("S", 4);
    EXPECT_EQ(sample.GetSampleDataID().GetDatabaseID(), 4);
    sample.SetResultType(10002);
    sample.SetObType(1);
    sample.SetDefaultValues();
    EXPECT_EQ(sample.GetObType(), 10000);
    EXPECT_EQ(sample.GetResultType(), 0);
    EXPECT_EQ(sample.GetSampleDataID().GetDatabaseID(), 0);
}

// --- typed orderings ---

TEST(TypedIDsTest, SampleResultsOfOneIdentityOrderBySampleThenRepeat)
{
    auto make = [](LONG sample, LONG repeat) {
        CSampleDataID id("Data");
        id.SetSampleNumber(sample);
        id.SetRepeatNumber(repeat);
        return id;
    };
    EXPECT_TRUE(make(1, 9) < make(2, 0));
    EXPECT_TRUE(make(2, 0) < make(2, 1));
    EXPECT_TRUE(make(2, 1) <= make(2, 1));
    EXPECT_FALSE(make(2, 1) < make(2, 1));
    // A different identity: the id ordering decides, whatever the numbers.
    CSampleDataID zeta("Zeta");
    EXPECT_TRUE(make(9, 9) < zeta);
}

TEST(TypedIDsTest, SamplesOrderForDisplay)
{
    CSampleDataID data("Data");
    CSampleID carrier(data); // named as its data: heads its samples
    CSequenceResultID seq("Seq");
    CSampleID analysed(seq);
    analysed.GetSampleDataID() = data;
    CSequenceResultID scanned("Scan");
    scanned.SetObType(10006);
    CSampleID scan(scanned);
    scan.GetSampleDataID() = data;

    EXPECT_TRUE(carrier < analysed);
    EXPECT_TRUE(carrier < scan);
    EXPECT_FALSE(carrier >= analysed);
    // Equal data ids, own names differ from the data's: the larger result type comes first.
    EXPECT_TRUE(scan < analysed);
    EXPECT_TRUE(analysed > scan);
    // Against a result: by result type, descending.
    EXPECT_TRUE(analysed >= seq);  // result type 10002 <= 10002
    EXPECT_TRUE(analysed > CGalvoScanDataID("X")); // a lower result type counts as greater
    EXPECT_FALSE(analysed < seq);
    // Against an id outside 10xxx: the id ordering.
    EXPECT_TRUE(analysed > CMethodID("Zzz"));
}

// --- instrument ---

TEST(TypedIDsTest, InstrumentIdCarriesItsOwnType)
{
    const CInstrumentID instrument(8002, "Cap A");
    EXPECT_EQ(instrument.GetObToken(), 8002);
    EXPECT_EQ(instrument.GetObType(), 8002);
    EXPECT_EQ(instrument.GetObName(), "Cap A");
    EXPECT_EQ(instrument.GetFirmwareVersion(), "N/A");
    CInstrumentID other(8002, "Cap A");
    other.SetSerialNumber("different");
    other.SetObToken(1);
    EXPECT_EQ(instrument, other);
    EXPECT_NE(instrument, CInstrumentID(8003, "Cap A"));
    const CInstrumentID byDefault;
    EXPECT_EQ(byDefault.GetObType(), 8000);
    EXPECT_EQ(byDefault.GetObName(), "Default");
}

TEST(TypedIDsTest, FirmwareVersionNumber)
{
    struct Case {
        const char* firmware;
        const char* number;
        int simulator;
    };
    const std::vector<Case> cases = {
        {"Ver 1.23 build", "1.23", 0},
        {"Rev 2.10.4a", "2.10.4", 0},
        {"V1.0", "1.0", 0},
        {"ab12", "", 0},
        {"7.x", "", 0},
        {"12 then 3.4", "3.4", 0},
        {"1. then 5.6", "5.6", 0},
        {"Simulated 4.5", "4.5", 1},
        {"SIMULATE", "", 1},
        {"", "", 0},
        {"v9.", "", 0},
    };
    for (const Case& c : cases) {
        CInstrumentID instrument;
        instrument.SetFirmwareVersion(c.firmware);
        std::string number = "junk";
        int simulator = 0;
        instrument.GetFirmwareVersionNumber(number, &simulator);
        EXPECT_EQ(number, c.number) << c.firmware;
        EXPECT_EQ(simulator, c.simulator) << c.firmware;
        instrument.GetFirmwareVersionNumber(number, nullptr);
        EXPECT_EQ(number, c.number) << c.firmware;
    }
}

} // namespace
