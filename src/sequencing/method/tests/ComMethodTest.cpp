#include "sequencing/method/ComMethod.h"

#include <gtest/gtest.h>

#include "MethodTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "inc/ApplicationProfile.h"
#include "platform/base/TempFile.h"
#include "platform/ui/ScriptedDialogs.h"
#include "sequencing/method/ImpOutputMethod.h"
#include "sequencing/method/ImpPermStgMethod.h"
#include "sequencing/method/MethodProperties.h"
#include "sequencing/method/ProtocolbookModule.h"
#include "sequencing/method/TimePgmError.h"
#include "sequencing/method/VazTimePgmEvents.h"
#include "system/toolbelt/objects/ObjectDialogs.h"
#include "system/toolbelt/objects/TComObject.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/sequence/ChannelDef.h"

namespace {

using methodtest::Ids;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Every kind with a row, and one without (Galvo Temp).
CVazTimePgmEventList EveryRowKind()
{
    CVazTimePgmEventList list;
    for (LONG kind : {4, 5, 3, 6, 9, 11, 7, 2, 1, 18, 14, 15, 17, 19, 20, 16}) {
        CVazTimePgmEvent* event = CreateVazTimePgmEvent(kind);
        event->Time.m_Value = 0;
        list.AddTail(event);
    }
    return list;
}

TEST(ComMethod, AFreshMethodHasAnEmptyProgramAndTheDefaultChannels)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    EXPECT_EQ(method->GetMethodID().GetObName(), "Default");
    EXPECT_EQ(method->GetObjType(), 3001);
    EXPECT_FALSE(method->IsModified());
    EXPECT_FALSE(method->IsLoaded());
    CVazTimePgmEventList list;
    list.AddTail(new CVazPauseEvent);
    EXPECT_EQ(method->GetTimePgmEventList(list), 0);
    EXPECT_TRUE(list.IsEmpty());
    CChannelDef reference;
    CreateDefaultVAZChannelDef(reference);
    CChannelDef definition;
    EXPECT_EQ(method->GetChannelDef(definition), reference.GetChannels().GetNumberOfMembers());
    EXPECT_GT(method->GetChannelDef(definition), 0);
    ASSERT_NE(method->GetStorage(), nullptr);
    EXPECT_EQ(method->GetStorage()->GetMethod(), method.Get());
}

TEST(ComMethod, WithoutATimeProgramEveryOperationSaysSo)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->DeleteTimePgm();
    CVazTimePgmEventList list;
    EXPECT_EQ(method->GetTimePgmEventList(list), METHOD_NO_TIME_PROGRAM);
    EXPECT_EQ(method->SetTimePgmEventList(list), METHOD_NO_TIME_PROGRAM);
    EXPECT_EQ(method->GetTimePgmInitCond(list), METHOD_NO_TIME_PROGRAM);
    EXPECT_EQ(method->SetTimePgmInitCond(list), METHOD_NO_TIME_PROGRAM);
    EXPECT_EQ(method->GetDurationEstimate(), 0.0);
    EXPECT_EQ(method->GetGelEstimate(), 0.0);
    CChannelDef definition;
    CreateDefaultVAZChannelDef(definition);
    EXPECT_EQ(method->GetChannelDef(definition), 0);
    EXPECT_EQ(definition.GetChannels().GetNumberOfMembers(), 0);
    EXPECT_FALSE(method->ValidateMethod(0, nullptr));
    EXPECT_EQ(method->AddDefaultTimePgm(), 0);
    EXPECT_TRUE(method->IsTimePgmPresent());
}

TEST(ComMethod, TheProgramIsCopiedInAndOutAndSorted)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    CVazTimePgmEventList given;
    auto* late = new CVazSeparationEvent;
    late->Time = {1, 100.0, 2, 0};
    given.AddTail(late);
    auto* early = new CVazInjectionEvent;
    early->Time = {1, 0.0, 2, 0};
    given.AddTail(early);
    EXPECT_EQ(method->SetTimePgmEventList(given), 0);
    EXPECT_FALSE(method->IsModified());
    late->m_dValue = 9; // the method holds its own copy
    CVazTimePgmEventList held;
    method->GetTimePgmEventList(held);
    EXPECT_EQ(Ids(held), (std::vector<LONG>{2, 1}));
    EXPECT_EQ(static_cast<CVazSeparationEvent*>(held.GetTail())->m_dValue, 2.0);
    EXPECT_EQ(method->GetDurationEstimate(), 6400.0);

    CVazTimePgmErrorList errors;
    errors.AddError(1, 0, 16, 0, 0);
    EXPECT_TRUE(method->ValidateMethod(0, &errors));
    EXPECT_EQ(errors.GetCount(), 1);
}

TEST(ComMethod, EraseKeepsTheNameAndSetDefaultValuesDoesNot)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetLoaded(TRUE);
    method->SetObjectID(CMethodID("Long run"));
    EXPECT_FALSE(method->IsLoaded());
    CVazTimePgmEventList one;
    one.AddTail(new CVazEndEvent);
    method->SetTimePgmEventList(one);
    method->Erase();
    EXPECT_EQ(method->GetMethodID().GetObName(), "Long run");
    CVazTimePgmEventList held;
    method->GetTimePgmEventList(held);
    EXPECT_TRUE(held.IsEmpty());
    method->SetDefaultValues();
    EXPECT_EQ(method->GetMethodID().GetObName(), "Default");
}

TEST(ComMethod, EachOutputRequestMakesANewPart)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    TComSmartPtr<CImpOutputMethod> first = method->GetOutputPtr();
    TComSmartPtr<CImpOutputMethod> second = method->GetOutputPtr();
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first->GetMethod(), method.Get());
    EXPECT_EQ(first->GetImpKey(), 100);

    // A part never attached has no text.
    TComObject<CImpOutputMethod> loose;
    COutputInfo info(EEXPORT_TEXT);
    std::string text = "x";
    EXPECT_FALSE(loose.GetTextOutput(&info, text));
    EXPECT_EQ(text, "");
    BOOL insert = FALSE;
    EXPECT_EQ(loose.GetDefaultTitle(insert), "Method");
    EXPECT_TRUE(insert);
}

TEST(ComMethod, AnOutputPartMadeFirstGetsAMethodOfItsOwn)
{
    const LONG before = protocolbook::GetLiveObjects();
    {
        TComSmartPtr<CImpOutputMethod> output(new TMethodComObject<CImpOutputMethod>());
        output->Init();
        ASSERT_NE(output->GetMethod(), nullptr);
        EXPECT_EQ(output->GetMethod()->GetMethodID().GetObName(), "Default");
        ASSERT_NE(output->GetPermStgPtr(), nullptr);
        EXPECT_EQ(output->GetPermStgPtr()->GetMethod(), output->GetMethod());
        COutputInfo info(EEXPORT_TEXT);
        std::string text;
        EXPECT_TRUE(output->GetTextOutput(&info, text));
        EXPECT_EQ(text, "Method\tFormat=1");
    }
    EXPECT_EQ(protocolbook::GetLiveObjects(), before);
}

TEST(ComMethod, AStoragePartMadeFirstGetsAMethodOfItsOwn)
{
    const LONG before = protocolbook::GetLiveObjects();
    {
        TComSmartPtr<CImpPermStgMethod> storage(new TMethodComObject<CImpPermStgMethod>());
        storage->Init();
        ASSERT_NE(storage->GetMethod(), nullptr);
        EXPECT_EQ(storage->GetMethod()->GetStorage(), storage.Get());
        EXPECT_EQ(storage->GetMethodPtr().Get(), storage->GetMethod());
        EXPECT_EQ(storage->GetMethod()->GetRefCount(), 1);
    }
    EXPECT_EQ(protocolbook::GetLiveObjects(), before);
}

class MethodFileTest : public testing::Test {
protected:
    void SetUp() override { ApplicationProfile::SetPath(folder_.PathOf("program.ini")); }
    void TearDown() override { ApplicationProfile::SetPath({}); }

    platform::TempFolder folder_{"method-file-"};
};

TEST_F(MethodFileTest, AnExportFollowedByAnImportGivesTheProgramBack)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetTimePgmEventList(EveryRowKind());
    const std::string path = folder_.PathOf("program.txt");
    ASSERT_TRUE(method->GetOutputPtr()->ExportMethods(EEXPORT_TEXT, path.c_str()));
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 17), "Method\tFormat=1\r\n");
    EXPECT_EQ(bytes.find("Galvo"), std::string::npos);
    EXPECT_NE(bytes.find("\r\nDenature\tSeq\t120.0 sec\t\t\t\t\t\t\t\t\r\nPause\tSeq\t60.0 sec\t\t\t\t\t\t\t\t\r\n"),
              std::string::npos);
    EXPECT_TRUE(bytes.ends_with("\r\nMethod End\tSeq\t\t\t\t\t\t\t\t\t\r\n"));
    for (unsigned char c : bytes)
        EXPECT_LT(c, 0x80);

    TComSmartPtr<CComMethod> other = NewComMethod();
    ASSERT_TRUE(other->GetOutputPtr()->DoTabbedImport(path.c_str()));
    CVazTimePgmEventList imported;
    other->GetTimePgmEventList(imported);
    // The Galvo Temp event has no row; the denature's pause comes back as a Pause event.
    EXPECT_EQ(Ids(imported), (std::vector<LONG>{4, 5, 3, 15, 6, 9, 11, 2, 1, 18, 14, 15, 17, 19, 20, 16}));
}

TEST_F(MethodFileTest, TheImportCommandAsksForATabDelimitedFile)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetTimePgmEventList(EveryRowKind());
    const std::string path = folder_.PathOf("program.txt");
    ASSERT_TRUE(method->GetOutputPtr()->ExportMethods(EEXPORT_TEXT, path.c_str()));

    platform::ScriptedDialogs dialogs;
    dialogs.ExpectFileDialog(platform::FileDialogMode::Open, platform::FileDialogResult{{path}, 1})
        .ExpectFileDialog(platform::FileDialogMode::Open, std::nullopt);
    platform::ScopedStandardDialogs scoped(dialogs);
    TComSmartPtr<CComMethod> other = NewComMethod();
    ASSERT_TRUE(other->GetOutputPtr()->Import());
    CVazTimePgmEventList imported;
    other->GetTimePgmEventList(imported);
    EXPECT_EQ(imported.GetCount(), 16);
    EXPECT_FALSE(other->GetOutputPtr()->Import()); // cancelled
    EXPECT_EQ(dialogs.Problems(), std::vector<std::string>{});
    const std::vector<platform::DialogRequest> shown = dialogs.Shown();
    ASSERT_FALSE(shown.empty());
    const auto* request = std::get_if<platform::FileDialogRequest>(&shown.front());
    ASSERT_NE(request, nullptr);
    EXPECT_NE(request->filter.find("Tab Delimited Files"), std::string::npos);
}

TEST_F(MethodFileTest, ARefusedFileLeavesTheMethodAlone)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    method->SetTimePgmEventList(EveryRowKind());
    const std::string path = folder_.PathOf("bad.txt");
    std::ofstream(path, std::ios::binary) << "Method\tFormat=1\r\nEvent\tTime\r\nPause\tSeq\t5 sec\r\n";
    EXPECT_FALSE(method->GetOutputPtr()->DoTabbedImport(path.c_str()));
    EXPECT_FALSE(method->GetOutputPtr()->DoTabbedImport(folder_.PathOf("missing.txt").c_str()));
    CVazTimePgmEventList held;
    method->GetTimePgmEventList(held);
    EXPECT_EQ(held.GetCount(), 16);
    EXPECT_EQ(CImpOutputMethod::GetNumberOfLines(path.c_str()), 2u);
}

TEST_F(MethodFileTest, UnsupportedExportsAndCancelledExports)
{
    TComSmartPtr<CComMethod> method = NewComMethod();
    const std::string path = folder_.PathOf("program.seq");
    EXPECT_FALSE(method->GetOutputPtr()->ExportMethods(EEXPORT_SEQ, path.c_str()));
    // Without dialogs an export counts as cancelled.
    EXPECT_TRUE(method->GetOutputPtr()->Export());
}

// Dialogs a test scripts: it records the properties shown and answers the export dialog.
class ScriptedObjectDialogs : public ObjectDialogs {
public:
    void ShowProperties(const PropPages& pages, BOOL, BOOL, BOOL) override
    {
        shown = pages.pGeneral != nullptr ? *pages.pGeneral : GeneralPage{};
    }
    BOOL ChooseExportFile(LONG objectType, const std::string& proposedName, ExportChoice& choice) override
    {
        askedType = objectType;
        proposed = proposedName;
        choice = answer;
        return answer.path.empty() ? FALSE : TRUE;
    }
    GeneralPage shown;
    LONG askedType = 0;
    std::string proposed;
    ExportChoice answer;
};

TEST_F(MethodFileTest, PropertiesAndTheExportDialogGoThroughTheObjectDialogs)
{
    ScriptedObjectDialogs dialogs;
    ScopedObjectDialogs installed(dialogs);
    TComSmartPtr<CComMethod> method = NewComMethod();
    CMethodID id("Run: 36/50");
    id.SetAttrFlags(1);
    id.SetObBarCode("BC-7");
    method->SetObjectID(id);
    method->SetTimePgmEventList(EveryRowKind());
    method->GetStorage()->DisplayProperties();
    EXPECT_EQ(dialogs.shown.m_strObjectName, "Run: 36/50");
    EXPECT_EQ(dialogs.shown.m_strCapArraySerialNo, "Not Applicable");
    EXPECT_EQ(dialogs.shown.m_nReadOnly, 1);
    EXPECT_EQ(dialogs.shown.m_strSamplePlateBarcode, "BC-7");

    dialogs.answer = {EEXPORT_TEXT, folder_.PathOf("chosen.txt"), FALSE};
    EXPECT_TRUE(method->GetOutputPtr()->Export());
    EXPECT_EQ(dialogs.askedType, 3001);
    EXPECT_EQ(dialogs.proposed.find(':'), std::string::npos);
    EXPECT_EQ(ReadBytes(folder_.PathOf("chosen.txt")).substr(0, 15), "Method\tFormat=1");
}

} // namespace

namespace {

TEST(ProtocolbookModule, LiveMethodsKeepTheLibraryLoadedAndNoClassIsOffered)
{
    const LONG before = protocolbook::GetLiveObjects();
    {
        TComSmartPtr<CComMethod> method = NewComMethod();
        // The method and its storage part.
        EXPECT_EQ(protocolbook::GetLiveObjects(), before + 2);
        {
            TComSmartPtr<CImpOutputMethod> output = method->GetOutputPtr();
            EXPECT_EQ(protocolbook::GetLiveObjects(), before + 3);
        }
        EXPECT_EQ(protocolbook::GetLiveObjects(), before + 2);
        EXPECT_EQ(protocolbook::Server::DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(protocolbook::GetLiveObjects(), before);
    if (before == 0)
        EXPECT_EQ(protocolbook::Server::DllCanUnloadNow(), S_OK);
    void* object = &object;
    EXPECT_EQ(protocolbook::Server::DllGetClassObject(platform::Guid{}, platform::Guid{}, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(protocolbook::Server::DllGetClassObject(platform::Guid{}, platform::Guid{}, nullptr), E_POINTER);
    EXPECT_EQ(protocolbook::Server::DllRegisterServer(), S_OK);
}

} // namespace
