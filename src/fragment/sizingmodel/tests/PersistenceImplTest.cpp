// The persistence every stored fragment object shares: identity, header rows found by name and
// type, linear forms copied between databases, object archives, and the small members.
#include "fragment/sizingmodel/PersistenceImpl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "SizingmodelTestSupport.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "fragment/sizingmodel/DyeSpectrumSet.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "platform/base/OleDate.h"
#include "platform/base/Time32.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

using platform::ComPtr;
using platform::MakeComObject;
using sizingmodeltest::LoadAs;
using sizingmodeltest::SaveAs;

TEST(PersistenceImplTest, EachClassCarriesItsTypeAndItsDatabase)
{
    EXPECT_EQ(MakeComObject<SizeStandard>()->GetObjType(), 1009);
    EXPECT_EQ(MakeComObject<MobilityCalibration>()->GetObjType(), 11003);
    EXPECT_EQ(MakeComObject<DyeSpectra>()->GetObjType(), 11004);
    for (LONG type : {1009, 1010, 1011, 1012, 11003, 11005, 11006, 11007})
        EXPECT_TRUE(PersistenceImpl::InSystemDatabase(type)) << type;
    for (LONG type : {11004, 10001, 10008, -1, 3001})
        EXPECT_FALSE(PersistenceImpl::InSystemDatabase(type)) << type;
}

TEST(PersistenceImplTest, IdentityMembersAnswerAsTheContractSays)
{
    auto object = MakeComObject<MobilityCalibration>();
    std::string text;
    EXPECT_EQ(object->put_SerialNo("X1"), S_OK);
    EXPECT_EQ(object->get_SerialNo(&text), S_OK);
    EXPECT_EQ(text, "Not Applicable");
    EXPECT_EQ(object->get_SerialNo(nullptr), E_POINTER);

    // A name of 200 characters keeps its first 127.
    EXPECT_EQ(object->put_Name(std::string(200, 'n')), S_OK);
    EXPECT_EQ(object->get_Name(&text), S_OK);
    EXPECT_EQ(text, std::string(127, 'n'));

    struct FlagCase {
        LONG flags;
        BOOL reported;
    };
    for (const FlagCase& flagCase : {FlagCase{1, 1}, FlagCase{6, 0}, FlagCase{7, 1}}) {
        object->put_AttrFlags(flagCase.flags);
        object->put_Locked(0);
        object->put_ReadOnly(1);
        object->put_System(1);
        BOOL locked = -5, readOnly = -5, system = -5;
        EXPECT_EQ(object->get_Locked(&locked), S_OK);
        EXPECT_EQ(object->get_ReadOnly(&readOnly), S_OK);
        EXPECT_EQ(object->get_System(&system), S_OK);
        EXPECT_EQ(locked, flagCase.reported) << flagCase.flags;
        EXPECT_EQ(readOnly, flagCase.reported) << flagCase.flags;
        EXPECT_EQ(system, flagCase.reported) << flagCase.flags;
    }

    platform::Variant untouched(std::int16_t{42});
    EXPECT_EQ(object->GetChildObjectList(&untouched), S_OK);
    EXPECT_EQ(object->GetParentObjectList(&untouched), S_OK);
    EXPECT_EQ(untouched.I2(), 42);

    LONG saveHeader = 0;
    EXPECT_EQ(object->get_SaveHeader(&saveHeader), S_OK);
    EXPECT_EQ(saveHeader, 1);
    EXPECT_EQ(object->SetCoCreateInstance(0x1234), S_OK);
}

TEST(PersistenceImplTest, ErrorInformationIsReportedForTheDefaultInterfaces)
{
    struct ErrorInfoCase {
        ComPtr<platform::ISupportErrorInfo> object;
        platform::Guid iid;
        HRESULT expected;
    };
    auto query = [](platform::IUnknown* object) {
        ComPtr<platform::ISupportErrorInfo> info;
        EXPECT_EQ(object->QueryInterface(platform::ISupportErrorInfo::Iid(),
                                         reinterpret_cast<void**>(info.ReleaseAndGetAddressOf())),
                  S_OK);
        return info;
    };
    auto spectra = MakeComObject<DyeSpectra>();
    auto standard = MakeComObject<SizeStandard>();
    auto mobility = MakeComObject<MobilityCalibration>();
    const ErrorInfoCase cases[] = {
        {query(spectra->GetUnknown()), IDyeSpectra2::Iid(), S_OK},
        {query(spectra->GetUnknown()), IPersistence::Iid(), S_OK},
        {query(spectra->GetUnknown()), IDyeSpectra::Iid(), S_FALSE},
        {query(standard->GetUnknown()), ISizeStandard2::Iid(), S_OK},
        {query(standard->GetUnknown()), IPersistence::Iid(), S_FALSE},
        {query(mobility->GetUnknown()), IPersistence::Iid(), S_OK},
    };
    for (const ErrorInfoCase& errorCase : cases)
        EXPECT_EQ(errorCase.object->InterfaceSupportsErrorInfo(errorCase.iid), errorCase.expected);
}

TEST(PersistenceImplTest, MembersAreReachedByName)
{
    auto mobility = MakeComObject<MobilityCalibration>();
    platform::IUnknown* object = mobility->GetUnknown();
    std::vector<platform::Variant> name = {platform::Variant("Late")};
    EXPECT_EQ(platform::CallByName(object, "name", platform::DISPATCH_PROPERTYPUT, name, nullptr), S_OK);
    std::string text;
    mobility->get_Name(&text);
    EXPECT_EQ(text, "Late");

    platform::Variant type;
    EXPECT_EQ(platform::CallByName(object, "GetObjType", platform::DISPATCH_METHOD, {}, &type), S_OK);
    EXPECT_EQ(type.I4(), 11003);

    std::vector<platform::Variant> indexes = {platform::Variant(std::int16_t{0}), platform::Variant(std::int16_t{3})};
    platform::Variant element;
    EXPECT_EQ(platform::CallByName(object, "MobilityMatrix", platform::DISPATCH_PROPERTYGET, indexes, &element), S_OK);
    EXPECT_EQ(element.R4(), 1.3f);

    // nResult comes back through a by-reference argument; no database is needed for a refusal.
    mobility->put_DatabaseID(987003);
    platform::Variant result(std::int32_t{1});
    std::vector<platform::Variant> load = {platform::Variant::ByRef(&result)};
    EXPECT_EQ(platform::CallByName(object, "Load", platform::DISPATCH_METHOD, load, nullptr), S_OK);
    EXPECT_EQ(result.I4(), PERSIST_NO_DATABASE);

    platform::DISPID id = 0;
    const std::string unknown[] = {"NoSuchMember"};
    EXPECT_EQ(mobility->GetIDsOfNames(unknown, &id), DISP_E_UNKNOWNNAME);
    const std::string system[] = {"System"};
    EXPECT_EQ(mobility->GetIDsOfNames(system, &id), S_OK);
    EXPECT_EQ(id, 430);
}

TEST(PersistenceImplTest, SwitchedDatabasesIsSetOnlyByAChangedValue)
{
    auto object = MakeComObject<DyeSpectra>();
    object->put_Database("Main.db");
    EXPECT_TRUE(object->DatabasesSwitched());
    auto cleared = MakeComObject<DyeSpectra>();
    cleared->put_Database("Main.db");
    LONG result = 0;
    cleared->Load(&result); // the header load clears the flag, whatever it finds
    EXPECT_FALSE(cleared->DatabasesSwitched());
    cleared->put_Database("MAIN.DB");
    EXPECT_FALSE(cleared->DatabasesSwitched());
    auto other = MakeComObject<DyeSpectra>();
    other->put_DatabaseID(0);
    EXPECT_FALSE(other->DatabasesSwitched());
    other->put_DatabaseID(5002);
    EXPECT_TRUE(other->DatabasesSwitched());

    auto cased = MakeComObject<DyeSpectra>();
    cased->put_Database("");
    EXPECT_FALSE(cased->DatabasesSwitched());
    std::string shown;
    cased->get_Database(&shown);
    EXPECT_EQ(shown, "");
}

TEST(PersistenceImplTest, DatesConvertInTheProcessTimeZone)
{
    sizingmodeltest::ScopedTimeZone utc("UTC");
    auto object = MakeComObject<SizeStandard>();
    LONG time = 0;
    EXPECT_EQ(object->DATE_to_time_t(platform::OleDate::FromParts(2038, 1, 1, 0, 0, 0).Value(), &time), E_INVALIDARG);
    EXPECT_EQ(object->DATE_to_time_t(platform::OleDate::FromParts(1970, 1, 2, 0, 0, 0).Value(), &time), S_OK);
    EXPECT_EQ(time, 86400);
    EXPECT_EQ(object->DATE_to_time_t(platform::OleDate::FromParts(1969, 6, 1, 0, 0, 0).Value(), &time), S_OK);
    EXPECT_EQ(time, -1);
    EXPECT_EQ(object->DATE_to_time_t(1.0, nullptr), E_POINTER);

    const double date2010 = platform::OleDate::FromParts(2010, 5, 17, 13, 45, 10).Value();
    ASSERT_EQ(object->DATE_to_time_t(date2010, &time), S_OK);
    double back = 0;
    EXPECT_EQ(object->time_t_to_DATE(time, &back), S_OK);
    EXPECT_NEAR(back, date2010, 1e-9);
}

// The class part of a mobility calibration's archive: sixteen floats.
std::string MobilityArchive(std::int32_t version, const std::string& name, bool withTime)
{
    CMemArchive archive(0);
    archive << std::int32_t{11003} << static_cast<std::int32_t>(name.size());
    archive.Write(name.data(), name.size());
    archive << version;
    if (withTime)
        archive << std::int32_t{1000000000};
    for (int i = 0; i < 16; ++i)
        archive << static_cast<float>(i);
    return PersistenceImpl::ArchiveToString(archive);
}

TEST(PersistenceImplTest, ArchivesCarryNameTypeAndEditTimeAcrossVersions)
{
    auto source = MakeComObject<MobilityCalibration>();
    source->put_Name("Archived");
    source->put_Modified(1234567890);
    std::string bytes;
    LONG result = 1;
    ASSERT_EQ(source->StoreCOMtoArchive(&bytes, &result), S_OK);
    ASSERT_EQ(result, 0);
    // type, name length, name, version, time, 16 floats: 4 + 4 + 8 + 4 + 4 + 64.
    EXPECT_EQ(bytes.size(), 88u);

    auto copy = MakeComObject<MobilityCalibration>();
    copy->put_Type(-1);
    EXPECT_EQ(copy->LoadArchivetoCOM(bytes, &result), S_OK);
    EXPECT_EQ(result, 0);
    std::string name;
    std::int32_t modified = 0;
    copy->get_Name(&name);
    copy->get_Modified(&modified);
    EXPECT_EQ(name, "Archived");
    EXPECT_EQ(copy->GetObjType(), 11003);
    EXPECT_EQ(modified, 1234567890);

    // Version 10 carries no time: the object keeps its own.
    auto older = MakeComObject<MobilityCalibration>();
    older->put_Modified(77);
    EXPECT_EQ(older->LoadArchivetoCOM(MobilityArchive(10, "Old", false), &result), S_OK);
    EXPECT_EQ(result, 0);
    older->get_Modified(&modified);
    EXPECT_EQ(modified, 77);
    float value = 0;
    older->get_MobilityMatrix(1, 1, &value);
    EXPECT_EQ(value, 5.0f); // the sixth float is MobilityMatrix(1, 1)
}

TEST(PersistenceImplTest, EmptyOrCutArchivesReportAndChangeNothing)
{
    const std::string whole = MobilityArchive(11, "Whole", true);
    // 85 bytes and a pad byte; 84 bytes cut the last float.
    for (std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{10}, whole.size() - 2}) {
        auto object = MakeComObject<MobilityCalibration>();
        object->put_Name("Kept");
        LONG result = 0;
        EXPECT_EQ(object->LoadArchivetoCOM(std::string_view(whole).substr(0, length), &result), S_OK);
        EXPECT_EQ(result, PERSIST_NOT_FOUND) << length;
        float value = 0;
        object->get_MobilityMatrix(0, 3, &value);
        EXPECT_EQ(value, 1.3f) << length;
    }
    // A name length beyond the bytes is refused before anything is allocated.
    CMemArchive huge(0);
    huge << std::int32_t{11003} << std::int32_t{0x7FFFFFF0};
    LONG result = 0;
    EXPECT_EQ(MakeComObject<MobilityCalibration>()->LoadArchivetoCOM(PersistenceImpl::ArchiveToString(huge), &result),
              S_OK);
    EXPECT_EQ(result, PERSIST_NOT_FOUND);
}

// --- On each engine ---

class PersistenceDatabaseTest : public sizingmodeltest::ObjectDatabaseTest {};

TEST_P(PersistenceDatabaseTest, SavesFindTheStoredObjectByNameAndType)
{
    auto first = MakeComObject<MobilityCalibration>();
    ASSERT_EQ(SaveAs(*first, "Calib"), 0);
    const LONG key = first->ObjectKey();
    ASSERT_NE(key, 0);

    // A new object of the same name and type writes over the stored one.
    auto second = MakeComObject<MobilityCalibration>();
    second->put_MobilityMatrix(2, 1, 0.5f);
    ASSERT_EQ(SaveAs(*second, "Calib"), 0);
    EXPECT_EQ(second->ObjectKey(), key);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE strObName = 'Calib'"), std::vector<std::string>{"1"});

    // Renamed, it is a new object.
    ASSERT_EQ(SaveAs(*second, "Calib 2"), 0);
    EXPECT_NE(second->ObjectKey(), key);

    // A missing name reports and keeps the key the object had.
    auto missing = MakeComObject<MobilityCalibration>();
    ASSERT_EQ(LoadAs(*missing, "Calib"), 0);
    EXPECT_EQ(missing->ObjectKey(), key);
    EXPECT_EQ(LoadAs(*missing, "Nowhere"), PERSIST_NOT_FOUND);
    EXPECT_EQ(missing->ObjectKey(), key);

    LONG reported = 0;
    EXPECT_EQ(missing->GetDatabaseKey(1, &reported), S_OK);
    EXPECT_EQ(reported, key);
}

TEST_P(PersistenceDatabaseTest, SetObjectIDFromDatabaseKeyTakesTheStoredIdentity)
{
    auto stored = MakeComObject<DyeSpectra>();
    stored->put_AttrFlags(8);
    ASSERT_EQ(SaveAs(*stored, "Spectra"), 0);

    auto found = MakeComObject<DyeSpectra>();
    LONG result = 1;
    EXPECT_EQ(found->SetObjectIDFromDatabaseKey(stored->ObjectKey(), &result), S_OK);
    EXPECT_EQ(result, 0);
    std::string name;
    LONG flags = 0;
    found->get_Name(&name);
    found->get_AttrFlags(&flags);
    EXPECT_EQ(name, "Spectra");
    EXPECT_EQ(flags, 8);

    EXPECT_EQ(found->SetObjectIDFromDatabaseKey(987654, &result), S_OK);
    EXPECT_EQ(result, PERSIST_NOT_FOUND);
    EXPECT_EQ(found->ObjectKey(), 987654);
}

TEST_P(PersistenceDatabaseTest, LinearCopiesGetFreeNamesInTheGivenProject)
{
    auto source = MakeComObject<SizeStandard>();
    source->SetDefaultValues();
    source->put_AttrFlags(0x17);
    ASSERT_EQ(SaveAs(*source, "Std"), 0);
    Rows("UPDATE tblObHeader SET dateLastEdit = '2001-02-03 04:05:06' WHERE nIdObHeader = " +
         std::to_string(source->ObjectKey()));
    std::string form;
    LONG result = 1;
    ASSERT_EQ(source->LoadLinear(&form, &result), S_OK);
    ASSERT_EQ(result, 0);
    LONG size = 0;
    source->GetSizeOfLastLinearOperation(&size);
    EXPECT_EQ(form.size(), static_cast<std::size_t>(size + size % 2));

    Rows("INSERT INTO tblProject (nIdProject, strProjectName) VALUES (7, 'Imports')");
    for (const char* expected : {"Std(1)", "Std(2)"}) {
        auto copy = MakeComObject<SizeStandard>();
        ASSERT_EQ(copy->SaveLinear(form, 7, &result), S_OK);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(copy->SourceKey(), source->ObjectKey());
        EXPECT_NE(copy->ObjectKey(), source->ObjectKey());
        LONG consumed = 0;
        copy->GetSizeOfLastLinearOperation(&consumed);
        EXPECT_EQ(consumed, size);
        EXPECT_EQ(Rows("SELECT strObName, nIdfProjectLastEdit, ObAttrFlags FROM tblObHeader WHERE nIdObHeader = " +
                       std::to_string(copy->ObjectKey())),
                  std::vector<std::string>{std::string(expected) + "|7|16"});
        // Stamped with the moment of the import.
        const std::string year = std::to_string(platform::Time32::GetCurrentTime().GetYear());
        const std::vector<std::string> stamp =
            Rows("SELECT dateLastEdit FROM tblObHeader WHERE nIdObHeader = " + std::to_string(copy->ObjectKey()));
        ASSERT_EQ(stamp.size(), 1u);
        EXPECT_EQ(stamp[0].substr(0, 4), year);
    }
}

TEST_P(PersistenceDatabaseTest, ALinearFormOfAnotherTypeIsRefusedAndWritesNothing)
{
    auto source = MakeComObject<MobilityCalibration>();
    ASSERT_EQ(SaveAs(*source, "Mobility"), 0);
    std::string form;
    LONG result = 1;
    ASSERT_EQ(source->LoadLinear(&form, &result), S_OK);
    const std::vector<std::string> headers = Rows("SELECT COUNT(*) FROM tblObHeader");

    auto wrong = MakeComObject<DyeSpectra>();
    EXPECT_EQ(wrong->SaveLinear(form, 1, &result), S_OK);
    EXPECT_EQ(result, PERSIST_WRONG_TYPE);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader"), headers);

    // Cut forms stop at their end and keep nothing.
    for (std::size_t length : {std::size_t{0}, std::size_t{6}, form.size() / 2, form.size() - 6}) {
        auto cut = MakeComObject<MobilityCalibration>();
        EXPECT_EQ(cut->SaveLinear(std::string_view(form).substr(0, length), 1, &result), S_OK);
        EXPECT_NE(result, 0) << length;
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader"), headers) << length;
    }
}

TEST_P(PersistenceDatabaseTest, WithoutSaveHeaderOnlyTheClassRowsAreStoredUnderTheKeyGiven)
{
    auto part = MakeComObject<DyeSpectra>();
    part->put_SaveHeader(0);
    LONG result = 1;
    part->SetObjectIDFromDatabaseKey(4242, &result);
    EXPECT_EQ(result, 0);
    part->put_SpectraMatrix(1, 2, 3.5f);
    ASSERT_EQ(part->Save(&result), S_OK);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblObHeader WHERE nIdObHeader = 4242"), std::vector<std::string>{"0"});

    std::string form;
    ASSERT_EQ(part->LoadLinear(&form, &result), S_OK);
    ASSERT_EQ(result, 0);
    CMemArchive archive(1);
    archive.SetData(reinterpret_cast<const BYTE*>(form.data()), static_cast<DWORD>(form.size()));
    std::int32_t first = 0;
    archive >> first;
    EXPECT_EQ(first, 1); // the class-part version: no header part
}

TEST_P(PersistenceDatabaseTest, WithoutADatabaseTheFallbackIsKeptUntilTheNameIsEmptied)
{
    auto object = MakeComObject<MobilityCalibration>();
    object->put_DatabaseID(987002); // registered nowhere
    LONG result = 0;
    EXPECT_EQ(LoadAs(*object, "Anything"), PERSIST_NO_DATABASE);
    std::string shown;
    object->get_Database(&shown);
    EXPECT_EQ(shown, "VazFallback");
    EXPECT_EQ(shown.find("PWD"), std::string::npos);

    object->put_DatabaseID(0);
    EXPECT_EQ(object->Save(&result), S_OK);
    EXPECT_EQ(result, PERSIST_NO_DATABASE);
    EXPECT_EQ(object->MakeNameUnique(), E_FAIL);

    object->put_Database("");
    EXPECT_EQ(object->Save(&result), S_OK);
    EXPECT_EQ(result, 0);
}

TEST_P(PersistenceDatabaseTest, MakeNameUniqueAddsADatedExtensionEvenToAFreeName)
{
    int waits = 0;
    auto& seam = PersistenceImpl::NameWait();
    const auto saved = seam.sleep;
    seam.sleep = [&](std::chrono::milliseconds) { ++waits; };
    auto object = MakeComObject<SizeStandard>();
    object->put_Name("Calib");
    EXPECT_EQ(object->MakeNameUnique(), S_OK);
    seam.sleep = saved;
    std::string name;
    object->get_Name(&name);
    EXPECT_TRUE(std::regex_match(name, std::regex("Calib_[0-9]{8}[0-9A-Z]{2}"))) << name;
    EXPECT_EQ(waits, 0);
}

TEST_P(PersistenceDatabaseTest, MakeNameUniqueGivesUpWhenEveryNameIsTaken)
{
    // Every name the next tries can make (this extension window and the next) is stored already.
    CDbObjectMgr objects(connection_);
    auto takeNames = [&] {
        const platform::OleDate now = platform::OleDate::GetCurrentTime();
        for (double ahead : {0.0, 3.0 / 86400.0}) {
            const std::string name = "Calib" + CObSeqID::MakeUniqueExtension(now + ahead);
            if (objects.FindObject(name.c_str(), 1009, nullptr) == 0)
                objects.CreateHeader(name.c_str(), 1009, nullptr, nullptr, nullptr);
        }
    };
    int waits = 0;
    auto& seam = PersistenceImpl::NameWait();
    const auto saved = seam.sleep;
    seam.sleep = [&](std::chrono::milliseconds wait) {
        EXPECT_EQ(wait, std::chrono::milliseconds(1000));
        ++waits;
        takeNames();
    };
    takeNames();
    auto object = MakeComObject<SizeStandard>();
    object->put_Name("Calib");
    EXPECT_EQ(object->MakeNameUnique(), E_FAIL);
    seam.sleep = saved;
    EXPECT_EQ(waits, PersistenceImpl::MaxNameTries);
}

TEST_P(PersistenceDatabaseTest, ClientsCreateTheClassesByProgId)
{
    for (const char* progId : {"DyeSpectralResponse.DyeSpectra", "PeakdeskMobilityCalib.MobilityCalibration",
                               "VazMk1Sizing.SizeStandard.1", "VazMk1Sizing.SizeCalibration", "Vaz.DefaultCalibrations"}) {
        ComPtr<platform::IUnknown> object;
        EXPECT_EQ(platform::ComponentRegistry::Global().CreateInstance(progId, object), S_OK) << progId;
    }
    ComPtr<IPersistence> standard;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazMk1Sizing.SizeStandard", standard), S_OK);
    EXPECT_EQ(standard->GetObjType(), 1009);
}

ON_EACH_ENGINE(PersistenceDatabaseTest);

} // namespace
