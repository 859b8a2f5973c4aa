#include "platform/com/ComponentRegistry.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "component/Greeter.h"
#include "platform/base/Roots.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/ServerRegistration.h"

namespace platform {
namespace {

constexpr const char* kGreeterLibrary = "libplatform_com_test_component.so";

std::string TakeErrorDescription()
{
    ComPtr<IErrorInfo> info;
    if (GetErrorInfo(info.ReleaseAndGetAddressOf()) != S_OK) {
        return "(no error information)";
    }
    std::string description;
    info->GetDescription(&description);
    return description;
}

bool IsLoadedInProcess(const std::filesystem::path& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return false;
    }
    dlclose(handle); // only drops the reference RTLD_NOLOAD added
    return true;
}

// The only test that uses the build's components folder: it must see the library unloaded first.
TEST(ComponentRegistryTest, LoadsTheLibraryOfAProgIdOnFirstUse)
{
    const std::filesystem::path folder = DefaultComponentsFolder();
    ASSERT_TRUE(std::filesystem::exists(folder / "platform_com_test_component.manifest")) << folder;
    const std::filesystem::path library = folder.parent_path() / kGreeterLibrary;
    ASSERT_TRUE(std::filesystem::exists(library));
    ASSERT_FALSE(IsLoadedInProcess(library)) << "the test executable must not link the component";

    ComponentRegistry& registry = ComponentRegistry::Global();
    ComPtr<comtest::IGreeter> greeter;
    ASSERT_EQ(registry.CreateInstance("vaztest.GREETER", greeter), S_OK) << TakeErrorDescription();
    EXPECT_TRUE(IsLoadedInProcess(library));
    EXPECT_TRUE(registry.HasLoaded(kGreeterLibrary));
    std::string greeting;
    ASSERT_EQ(greeter->Greet("plate", &greeting), S_OK);
    EXPECT_EQ(greeting, "Hello, plate");

    // Late binding reaches the same object by member name.
    Variant arguments[] = {Variant(42)};
    Variant result;
    ASSERT_EQ(CallByName(greeter.Get(), "greet", DISPATCH_METHOD, arguments, &result), S_OK);
    EXPECT_EQ(result.Bstr(), "Hello, 42");

    // Further objects come from the factory the library registered, by either name or its CLSID.
    Guid clsid;
    ASSERT_EQ(registry.CLSIDFromProgID("VazTest.Greeter.1", &clsid), S_OK);
    EXPECT_EQ(clsid, comtest::CLSID_Greeter);
    ComPtr<comtest::IGreeter> another;
    ASSERT_EQ(registry.CreateInstance(comtest::CLSID_Greeter.ToString(), another), S_OK);
    EXPECT_NE(another, greeter);
    std::string progId;
    ASSERT_EQ(ProgIDFromCLSID(comtest::CLSID_Greeter, &progId), S_OK);
    EXPECT_EQ(progId, "VazTest.Greeter");
}

class ComponentRegistryFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = WritableRoot() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(root_ / "lib" / "components");
        std::filesystem::create_directories(root_ / "user");
        SetErrorInfo(nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void Write(const std::filesystem::path& file, const std::string& text)
    {
        std::ofstream(root_ / file, std::ios::binary) << text;
    }

    ComponentRegistry::Locations Locations() const { return {root_ / "lib" / "components", root_ / "user"}; }

    std::filesystem::path root_;
};

class Widget final : public ComObject<IDispatch> {
public:
    HRESULT GetIDsOfNames(std::span<const std::string>, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, std::uint16_t, std::span<Variant>, Variant*) override { return DISP_E_MEMBERNOTFOUND; }
};

constexpr Guid kWidget = Guid::FromLiteral("{4B0D1E6A-9C2F-4A37-8E15-6F0A2B3C4D5E}");

TEST_F(ComponentRegistryFolderTest, UnknownNamesAndClassesGiveTheirOwnErrors)
{
    ComponentRegistry registry(Locations());
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry.CreateInstance("Vaz.NoSuchThing", IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_NE(TakeErrorDescription().find("Vaz.NoSuchThing"), std::string::npos);
    EXPECT_EQ(registry.CreateInstance(kWidget, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    EXPECT_NE(TakeErrorDescription().find(kWidget.ToString()), std::string::npos);
    EXPECT_EQ(registry.CreateInstance("{not-a-guid}", IID_IUnknown, &object), CO_E_CLASSSTRING);
    Guid clsid;
    EXPECT_EQ(registry.CLSIDFromProgID("Vaz.NoSuchThing", &clsid), CO_E_CLASSSTRING);
    std::string progId;
    EXPECT_EQ(registry.ProgIDFromCLSID(kWidget, &progId), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(registry.CreateInstance("Vaz.NoSuchThing", IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComponentRegistryFolderTest, InProcessFactoriesAnswerByClsidAndProgIdInAnyCase)
{
    ComponentRegistry registry(Locations());
    ASSERT_EQ(registry.RegisterClass<Widget>(kWidget, {"Vaz.Widget", "Vaz.Widget.1"}), S_OK);
    ComPtr<IDispatch> widget;
    ASSERT_EQ(registry.CreateInstance("VAZ.widget.1", widget), S_OK);
    void* object = nullptr;
    EXPECT_EQ(registry.CreateInstance(kWidget, IidOf<IErrorInfo>(), &object), E_NOINTERFACE);
    const std::optional<ComponentEntry> entry = registry.Find("vaz.widget");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->kind, ComponentEntry::Kind::InProcess);
    EXPECT_EQ(entry->progIds, (std::vector<std::string>{"Vaz.Widget", "Vaz.Widget.1"}));

    registry.UnregisterFactory(kWidget);
    EXPECT_EQ(registry.CreateInstance("Vaz.Widget", widget), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(registry.RegisterClass<Widget>(GUID_NULL, {"Vaz.Widget"}), E_INVALIDARG);
    EXPECT_EQ(registry.RegisterClass<Widget>(kWidget, {"has space"}), E_INVALIDARG);
}

TEST_F(ComponentRegistryFolderTest, ManifestsNeverLeadOutsideTheLibraryFolder)
{
    // A library manifest that names a path is refused, as is a library manifest in the writable
    // user folder.
    Write("lib/components/escape.manifest",
          "library ../" + std::string(kGreeterLibrary) + "\nclass " + kWidget.ToString() + " Vaz.Escape\n");
    Write("user/planted.manifest", "library " + std::string(kGreeterLibrary) + "\nclass " +
                                       comtest::CLSID_Greeter.ToString() + " Vaz.Planted\n");
    ComponentRegistry registry(Locations());
    void* object = nullptr;
    EXPECT_EQ(registry.CreateInstance(kWidget, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
    const std::string description = TakeErrorDescription();
    EXPECT_NE(description.find("escape.manifest"), std::string::npos) << description;
    EXPECT_NE(description.find("file name only"), std::string::npos) << description;
    EXPECT_EQ(registry.CreateInstance("Vaz.Planted", IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(registry.HasLoaded(kGreeterLibrary));

    // A library missing from the folder is reported as such.
    Write("lib/components/missing.manifest", "library libmissing.so\nclass " + kWidget.ToString() + " Vaz.Missing\n");
    ComponentRegistry again(Locations());
    EXPECT_EQ(again.CreateInstance("Vaz.Missing", IID_IUnknown, &object), CO_E_DLLNOTFOUND);
    EXPECT_NE(TakeErrorDescription().find("libmissing.so"), std::string::npos);
}

TEST_F(ComponentRegistryFolderTest, ServerProgramsRegisterPerUserAndAreReportedNotStarted)
{
    const ServerClass classes[] = {{kWidget, "Vaz.RemoteWidget"}};
    const char* registerArguments[] = {"runpilot", "/embedding", "-REGSERVER"};
    const ServerSwitchOutcome registered = HandleServerSwitches(3, registerArguments, "runpilot", classes);
    EXPECT_TRUE(registered.handled);
    ASSERT_EQ(registered.result, S_OK) << TakeErrorDescription();
    EXPECT_TRUE(std::filesystem::exists(UserComponentsFolder() / "runpilot.manifest"));

    ComponentRegistry registry({root_ / "lib" / "components", UserComponentsFolder()});
    const std::optional<ComponentEntry> entry = registry.Find("vaz.remotewidget");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->kind, ComponentEntry::Kind::Program);
    EXPECT_EQ(entry->clsid, kWidget);
    EXPECT_EQ(std::filesystem::path(entry->server), std::filesystem::read_symlink("/proc/self/exe"));
    ComPtr<IDispatch> widget;
    EXPECT_EQ(registry.CreateInstance("Vaz.RemoteWidget", widget), CO_E_SERVER_EXEC_FAILURE);
    EXPECT_NE(TakeErrorDescription().find("program"), std::string::npos);

    const char* unregisterArguments[] = {"runpilot", "/UnregServer"};
    const ServerSwitchOutcome unregistered = HandleServerSwitches(2, unregisterArguments, "runpilot", classes);
    EXPECT_TRUE(unregistered.handled);
    EXPECT_EQ(unregistered.result, S_OK);
    EXPECT_FALSE(registry.Find("Vaz.RemoteWidget").has_value());

    const char* plainArguments[] = {"runpilot", "RegServer", "--regserver"};
    EXPECT_FALSE(HandleServerSwitches(3, plainArguments, "runpilot", classes).handled);
    EXPECT_EQ(RegisterServer("../runpilot", classes), E_INVALIDARG);
}

TEST(ComponentManifestTest, ReadsOnlyWellFormedManifests)
{
    std::string error;
    const std::optional<ComponentManifest> manifest = ParseComponentManifest(
        "# comment\r\nlibrary libmakerhub.so\r\n\nclass {b109a270-1848-11d3-b66e-080009c16b5c}  VazMk1.Makerhub\n", &error);
    ASSERT_TRUE(manifest.has_value()) << error;
    EXPECT_EQ(manifest->server, "libmakerhub.so");
    ASSERT_EQ(manifest->classes.size(), 1u);
    EXPECT_EQ(manifest->classes[0].progId, "VazMk1.Makerhub");
    EXPECT_EQ(FormatComponentManifest(*manifest),
              "library libmakerhub.so\nclass {B109A270-1848-11D3-B66E-080009C16B5C} VazMk1.Makerhub\n");

    const struct {
        const char* text;
        const char* fault;
    } bad[] = {
        {"class {B109A270-1848-11D3-B66E-080009C16B5C} A.B\n", "no library or program line"},
        {"library /usr/lib/libx.so\n", "line 1: a library is named by its file name only"},
        {"library ..\n", "line 1: a library is named by its file name only"},
        {"library a.so\nprogram /bin/x\n", "line 2: a second server line"},
        {"library a.so\nclass {nope} A.B\n", "line 2: not a class id: {nope}"},
        {"library a.so\nclass {B109A270-1848-11D3-B66E-080009C16B5C} 1abc\n", "line 2: not a ProgID: 1abc"},
        {"library a.so\nclass {00000000-0000-0000-0000-000000000000} A.B\n", "line 2: not a class id: {00000000-0000-0000-0000-000000000000}"},
        {"library a.so\nloadpath /tmp\n", "line 2: unknown entry: loadpath"},
    };
    for (const auto& entry : bad) {
        EXPECT_FALSE(ParseComponentManifest(entry.text, &error).has_value()) << entry.text;
        EXPECT_EQ(error, entry.fault);
    }
}

} // namespace
} // namespace platform
