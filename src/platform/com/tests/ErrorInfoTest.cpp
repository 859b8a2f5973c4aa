#include "platform/com/ErrorInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/base/LastError.h"
#include "platform/com/ComResults.h"
#include "platform/com/HResultText.h"

namespace platform {
namespace {

constexpr Guid kClass = Guid::FromLiteral("{63E54D4E-2F64-11D3-BBFB-00105A1FADE0}");

ComPtr<IErrorInfo> Take()
{
    ComPtr<IErrorInfo> info;
    GetErrorInfo(info.ReleaseAndGetAddressOf());
    return info;
}

TEST(ErrorInfoTest, ReadingTakesTheErrorOutOfTheThreadSlot)
{
    SetErrorInfo(nullptr);
    EXPECT_EQ(ReportError(E_UNEXPECTED, "Faultinfo.ComErrInfo", "The plate is gone.", kClass), E_UNEXPECTED);

    IErrorInfo* raw = nullptr;
    ASSERT_EQ(GetErrorInfo(&raw), S_OK);
    ComPtr<IErrorInfo> info;
    info.Attach(raw);
    std::string text;
    ASSERT_EQ(info->GetDescription(&text), S_OK);
    EXPECT_EQ(text, "The plate is gone.");
    ASSERT_EQ(info->GetSource(&text), S_OK);
    EXPECT_EQ(text, "Faultinfo.ComErrInfo");
    Guid guid;
    ASSERT_EQ(info->GetGUID(&guid), S_OK);
    EXPECT_EQ(guid, kClass);

    // The slot is empty now.
    raw = reinterpret_cast<IErrorInfo*>(1);
    EXPECT_EQ(GetErrorInfo(&raw), S_FALSE);
    EXPECT_EQ(raw, nullptr);

    // Posting it again keeps it for the next reader, and the slot holds its own reference.
    SetErrorInfo(info.Get());
    info = nullptr;
    ComPtr<IErrorInfo> again = Take();
    ASSERT_TRUE(again);
    ASSERT_EQ(again->GetDescription(&text), S_OK);
    EXPECT_EQ(text, "The plate is gone.");
}

TEST(ErrorInfoTest, PostingReplacesAndNullClears)
{
    ReportError(E_FAIL, "first", "one");
    ReportError(E_FAIL, "second", "two");
    ComPtr<IErrorInfo> info = Take();
    std::string source;
    info->GetSource(&source);
    EXPECT_EQ(source, "second");

    ReportError(E_FAIL, "third", "three");
    SetErrorInfo(nullptr);
    EXPECT_FALSE(Take());
}

TEST(ErrorInfoTest, EveryThreadHasItsOwnSlot)
{
    ReportError(E_FAIL, "main", "main thread");
    bool otherSawNone = false;
    std::thread other([&] {
        otherSawNone = !Take();
        ReportError(E_FAIL, "other", "left behind when the thread ends");
    });
    other.join();
    EXPECT_TRUE(otherSawNone);
    ComPtr<IErrorInfo> info = Take();
    ASSERT_TRUE(info);
    std::string source;
    info->GetSource(&source);
    EXPECT_EQ(source, "main");
}

TEST(ErrorInfoTest, ObjectFieldsAndNullOutArguments)
{
    ComPtr<ICreateErrorInfo> creator;
    ASSERT_EQ(CreateErrorInfo(creator.ReleaseAndGetAddressOf()), S_OK);
    creator->SetHelpFile("vaz.hlp");
    creator->SetHelpContext(1234);
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(creator.QueryInterface(info), S_OK);
    std::string helpFile;
    DWORD context = 0;
    info->GetHelpFile(&helpFile);
    info->GetHelpContext(&context);
    EXPECT_EQ(helpFile, "vaz.hlp");
    EXPECT_EQ(context, 1234u);
    EXPECT_EQ(info->GetDescription(nullptr), E_POINTER);
    EXPECT_EQ(info->GetGUID(nullptr), E_POINTER);
    EXPECT_EQ(GetErrorInfo(nullptr), E_POINTER);
}

TEST(HResultTextTest, GivesTheWindowsTexts)
{
    const struct {
        HRESULT result;
        const char* text;
    } cases[] = {
        {E_FAIL, "Unspecified error"},
        {E_NOINTERFACE, "No such interface supported"},
        {E_POINTER, "Invalid pointer"},
        {E_UNEXPECTED, "Catastrophic failure"},
        {DISP_E_TYPEMISMATCH, "Type mismatch."},
        {DISP_E_OVERFLOW, "Out of present range."},
        {DISP_E_BADINDEX, "Invalid index."},
        {REGDB_E_CLASSNOTREG, "Class not registered"},
        {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
        {CO_E_SERVER_EXEC_FAILURE, "Server execution failed"},
        {MakeHResult(0x80040205u), "IDispatch error #5"},
        {CONNECT_E_NOCONNECTION, "Unknown error 0x80040200"},
        {MakeHResult(0x8123ABCDu), "Unknown error 0x8123ABCD"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(HResultMessage(entry.result), entry.text) << std::hex << entry.result;
    }
    EXPECT_FALSE(FindHResultMessage(MakeHResult(0x80040205u)).has_value());
    // The Win32 family carries the Win32 text of its low word.
    EXPECT_EQ(FindHResultMessage(E_ACCESSDENIED), Win32ErrorMessage(ERROR_ACCESS_DENIED));
}

} // namespace
} // namespace platform
