#include "system/makerhub/Makerhub.h"

#include <gtest/gtest.h>

#include "FakeAccessories.h"
#include "DataInterfaces.h"
#include "inc/IComErrInfo.h"
#include "platform/base/Format.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "system/makerhub/StdAccessories.h"

namespace {

using makerhubtest::CreatedAs;
using makerhubtest::FakeAccessory;
using makerhubtest::FakeDataObject;
using platform::ComPtr;
using platform::Guid;
using namespace makerhubtest;


constexpr Guid kResultsPrint = Guid::FromLiteral("{DDCE2239-5657-11D3-95AE-080009EC7357}");
constexpr Guid kSetupprint = Guid::FromLiteral("{6BC74153-1CF9-11D3-B967-0060B0FBFAD0}");
constexpr Guid kLocusTagPrint = Guid::FromLiteral("{53B486C6-4E82-11D3-9595-080009EC7357}");
constexpr Guid kResultImport = Guid::FromLiteral("{FBC5B991-6693-11D3-94B9-00A0C9975D2C}");
constexpr Guid kSizeStandardImport = Guid::FromLiteral("{F2E9E7BE-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid kSetupin = Guid::FromLiteral("{4FAA7661-2273-11D3-B969-0060B0FBFAD0}");
constexpr Guid kLocusTagImport = Guid::FromLiteral("{5ED23692-61DD-11D3-94B4-00A0C9975D2C}");
constexpr Guid kSnpImport = Guid::FromLiteral("{60E93167-F157-4C40-9338-81EB87ED0E61}");
constexpr Guid kMobilityImport = Guid::FromLiteral("{F2E9E7BC-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid kDyeSpectraImport = Guid::FromLiteral("{F2E9E7BA-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid kResultExport = Guid::FromLiteral("{FBC5B994-6693-11D3-94B9-00A0C9975D2C}");
constexpr Guid kSizeStandardExport = Guid::FromLiteral("{F2E9E7B8-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid kSetupout = Guid::FromLiteral("{BEB4B72C-1F71-11D3-B968-0060B0FBFAD0}");
constexpr Guid kLocusTagExport = Guid::FromLiteral("{6EE0DE06-6112-11D3-94B3-00A0C9975D2C}");
constexpr Guid kSnpExport = Guid::FromLiteral("{A0905EAC-93ED-4764-A45D-4A2D2BE573F6}");
constexpr Guid kMobilityExport = Guid::FromLiteral("{F2E9E7B6-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid kDyeSpectraExport = Guid::FromLiteral("{F2E9E7B2-725E-11D3-94C7-00A0C9975D2C}");

const Guid kAllAccessories[] = {kSetupedit,       kMarkeredit,     kResultsPrint,    kSetupprint,      kLocusTagPrint,
                                kResultImport,    kSizeStandardImport, kSetupin,     kLocusTagImport,  kSnpImport,
                                kMobilityImport,  kDyeSpectraImport, kResultExport,  kSizeStandardExport, kSetupout,
                                kLocusTagExport,  kSnpExport,      kMobilityExport,  kDyeSpectraExport};

void RegisterAccessory(const Guid& clsid)
{
    platform::ComponentRegistry::Global().RegisterFactory(
        clsid, {"MakerhubTest.A" + clsid.ToString().substr(1, 8)},
        [clsid](const Guid& iid, void** object) { return platform::CreateComObject<FakeAccessory>(iid, object, clsid); });
}

// The class of the accessory a function hands out (null: Guid{}), released again.
template <class Accessory>
Guid Created(Accessory* accessory)
{
    const Guid clsid = CreatedAs(accessory);
    if (accessory != nullptr) {
        EXPECT_EQ(accessory->Release(), 0u) << "the caller owned the only reference";
    }
    return clsid;
}

struct Routed {
    Guid editor;
    Guid printer;
    Guid importer;
    Guid exporter;
    friend bool operator==(const Routed&, const Routed&) = default;
};

std::ostream& operator<<(std::ostream& out, const Routed& routed)
{
    return out << routed.editor.ToString() << " " << routed.printer.ToString() << " " << routed.importer.ToString()
               << " " << routed.exporter.ToString();
}

Routed RouteObject(std::initializer_list<Guid> interfaces)
{
    auto object = platform::MakeComObject<FakeDataObject>(interfaces);
    return {Created(GetStdEditor(object.Get(), 0)), Created(GetStdPrinter(object.Get(), 0)),
            Created(GetStdImporter(object.Get(), 0)), Created(GetStdExporter(object.Get(), 0))};
}

Routed RouteInterface(const Guid& id)
{
    return {Created(GetStdEditor2(&id, 0)), Created(GetStdPrinter2(&id, 0)), Created(GetStdImporter2(&id, 0)),
            Created(GetStdExporter2(&id, 0))};
}

bool HasError()
{
    ComPtr<platform::IErrorInfo> info;
    platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
    return static_cast<bool>(info);
}

class MakerhubTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const Guid& clsid : kAllAccessories) {
            RegisterAccessory(clsid);
        }
    }
    void SetUp() override { platform::SetErrorInfo(nullptr); }
    void TearDown() override
    {
        platform::SetErrorInfo(nullptr);
        EXPECT_EQ(FakeAccessory::live, 0) << "every accessory was released";
    }
};

TEST_F(MakerhubTest, EachDataInterfaceGetsItsAccessories)
{
    const Guid none{};
    struct Case {
        std::initializer_list<Guid> interfaces;
        Routed expected;
    };
    const Case cases[] = {
        {{kSizeStandard}, {kSetupedit, kSetupprint, kSizeStandardImport, kSizeStandardExport}},
        {{kPopulations}, {kMarkeredit, none, none, none}},
        {{kSizeCalibration}, {kSetupedit, none, none, none}},
        {{kParameters}, {kSetupedit, kSetupprint, kSetupin, kSetupout}},
        {{kLocusTag}, {kMarkeredit, kLocusTagPrint, kLocusTagImport, kLocusTagExport}},
        {{kResults}, {none, kResultsPrint, kResultImport, kResultExport}},
        {{kMobility}, {none, kSetupprint, kMobilityImport, kMobilityExport}},
        {{kSnpLocusTag}, {none, none, kSnpImport, kSnpExport}},
        {{kDyeSpectra}, {none, none, kDyeSpectraImport, kDyeSpectraExport}},
        {{}, {none, none, none, none}},
        // Several data interfaces: the first in byte order wins.
        {{kParameters, kResults}, {kSetupedit, kResultsPrint, kResultImport, kResultExport}},
        {{kParameters, kSizeStandard}, {kSetupedit, kSetupprint, kSizeStandardImport, kSizeStandardExport}},
        {{kLocusTag, kSizeStandard}, {kSetupedit, kSetupprint, kSizeStandardImport, kSizeStandardExport}},
        {{kDyeSpectra, kSnpLocusTag}, {none, none, kSnpImport, kSnpExport}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteObject(c.interfaces), c.expected);
    }
    EXPECT_FALSE(HasError()) << "an object without accessories gives null and no error";
    EXPECT_EQ(GetStdEditor(nullptr, 0), nullptr);
}

TEST_F(MakerhubTest, TheIdFunctionsRouteExactlyTheTablesIds)
{
    const Guid none{};
    const std::pair<Guid, Routed> cases[] = {
        {kSizeStandard, {kSetupedit, kSetupprint, kSizeStandardImport, kSizeStandardExport}},
        {kPopulations, {kMarkeredit, none, none, none}},
        {kSnpLocusTag, {none, none, kSnpImport, kSnpExport}},
        {kMobility, {none, kSetupprint, kMobilityImport, kMobilityExport}},
        {Guid::FromLiteral("{FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF}"), {none, none, none, none}},
        {Guid{}, {none, none, none, none}},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(RouteInterface(id), expected) << id.ToString();
    }
    EXPECT_EQ(GetStdExporter2(nullptr, 0), nullptr);
    EXPECT_FALSE(HasError());
}

TEST_F(MakerhubTest, AnUnregisteredAccessoryGivesNullAndPostsTheError)
{
    platform::ComponentRegistry::Global().UnregisterFactory(kMarkeredit);
    const Guid id = kLocusTag;
    EXPECT_EQ(GetStdEditor2(&id, 0), nullptr);
    RegisterAccessory(kMarkeredit);

    ComPtr<platform::IErrorInfo> info;
    ASSERT_EQ(platform::GetErrorInfo(info.ReleaseAndGetAddressOf()), S_OK);
    Guid guid;
    info->GetGUID(&guid);
    EXPECT_EQ(guid, kMarkeredit);
    ComPtr<IComErrInfo> entry;
    ASSERT_EQ(info.QueryInterface(entry), S_OK);
    std::string text;
    entry->GetMessageText(0, ComErr_NoAddresses, &text);
    EXPECT_EQ(text, "CreateInstance failed, class not registered?");
    entry->get_SourceFilename(&text);
    EXPECT_EQ(text, "AccessoryRoutes.cpp");
    LONG line = 0;
    entry->get_LineNumber(&line);
    EXPECT_GT(line, 0);
}

TEST_F(MakerhubTest, TheFactoryClassServesItsEntity)
{
    ComPtr<IMakerhub> hub;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazMk1.Makerhub", hub), S_OK);
    const platform::Variant reserved = platform::Variant::Missing();

    IStdEdit* editor = reinterpret_cast<IStdEdit*>(1);
    ASSERT_EQ(hub->get_Editor(reserved, &editor), S_OK);
    EXPECT_EQ(editor, nullptr) << "no entity, no accessory";

    auto object = platform::MakeComObject<FakeDataObject>(std::initializer_list<Guid>{kResults});
    ASSERT_EQ(hub->put_Entity(object.Get()), S_OK);
    platform::IDispatch* entity = nullptr;
    ASSERT_EQ(hub->get_Entity(&entity), S_OK);
    EXPECT_EQ(entity, static_cast<platform::IDispatch*>(object.Get()));
    entity->Release();

    IStdPrint* printer = nullptr;
    ASSERT_EQ(hub->get_Printer(reserved, &printer), S_OK);
    EXPECT_EQ(Created(printer), kResultsPrint);
    IStdImport* importer = nullptr;
    ASSERT_EQ(hub->get_Importer(reserved, &importer), S_OK);
    EXPECT_EQ(Created(importer), kResultImport);
    IStdExport* exporter = nullptr;
    ASSERT_EQ(hub->get_Exporter(reserved, &exporter), S_OK);
    EXPECT_EQ(Created(exporter), kResultExport);
    ASSERT_EQ(hub->get_Editor(reserved, &editor), S_OK);
    EXPECT_EQ(editor, nullptr);

    platform::IDispatch* item = nullptr;
    ASSERT_EQ(hub->get_Item(STD_EXPORTER, reserved, &item), S_OK);
    EXPECT_EQ(Created(static_cast<IStdExport*>(item)), kResultExport);
    for (int type : {0, 5, -1}) {
        item = reinterpret_cast<platform::IDispatch*>(1);
        EXPECT_EQ(hub->get_Item(static_cast<STD_ACCESSORYTYPE>(type), reserved, &item), E_INVALIDARG);
        EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(hub->get_Editor(reserved, nullptr), E_POINTER);
    EXPECT_EQ(hub->get_Item(STD_EDITOR, reserved, nullptr), E_POINTER);
}

TEST_F(MakerhubTest, ScriptsGetAccessoriesByName)
{
    ComPtr<platform::IDispatch> hub;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazMk1.Makerhub.1", hub), S_OK);
    auto object = platform::MakeComObject<FakeDataObject>(std::initializer_list<Guid>{kSizeStandard});
    platform::Variant entity(ComPtr<platform::IDispatch>(object.Get()));
    ASSERT_EQ(platform::CallByName(hub.Get(), "Entity", platform::DISPATCH_PROPERTYPUTREF, std::span(&entity, 1), nullptr),
              S_OK);
    {
        platform::Variant type(std::int32_t{STD_IMPORTER});
        platform::Variant accessory;
        ASSERT_EQ(platform::CallByName(hub.Get(), "Item", platform::DISPATCH_METHOD | platform::DISPATCH_PROPERTYGET,
                                       std::span(&type, 1), &accessory),
                  S_OK);
        EXPECT_EQ(CreatedAs(static_cast<IStdImport*>(accessory.Dispatch())), kSizeStandardImport);
        platform::Variant editor;
        ASSERT_EQ(platform::CallByName(hub.Get(), "Editor", platform::DISPATCH_METHOD | platform::DISPATCH_PROPERTYGET,
                                       {}, &editor),
                  S_OK);
        EXPECT_EQ(CreatedAs(static_cast<IStdEdit*>(editor.Dispatch())), kSetupedit);
    }
    EXPECT_EQ(FakeAccessory::live, 0);
}

} // namespace
