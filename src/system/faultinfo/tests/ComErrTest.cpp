#include "system/faultinfo/ComErr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/base/HResult.h"
#include "platform/com/ComResults.h"
#include "platform/com/ErrorInfo.h"
#include "system/faultinfo/ComError.h"

namespace {

using platform::ComPtr;
using platform::IErrorInfo;

constexpr platform::Guid kInterface = platform::Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}");

ComPtr<IComErrInfo> TakeEntry()
{
    ComPtr<IErrorInfo> info;
    platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
    ComPtr<IComErrInfo> entry;
    if (info) {
        info.QueryInterface(entry);
    }
    return entry;
}

ComPtr<IComErrInfo> PreviousEntry(IComErrInfo& entry)
{
    ComPtr<IErrorInfo> previous;
    entry.get_PrevErrorInfo(previous.ReleaseAndGetAddressOf());
    ComPtr<IComErrInfo> older;
    if (previous) {
        previous.QueryInterface(older);
    }
    return older;
}

std::string OwnText(IComErrInfo& entry)
{
    std::string text;
    entry.GetMessageText(0, ComErr_NoAddresses, &text);
    return text;
}

LONG Depth(IComErrInfo& entry)
{
    LONG depth = 0;
    entry.get_ChainDepth(&depth);
    return depth;
}

class ComErrTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetErrorInfo(nullptr); }
    void TearDown() override { platform::SetErrorInfo(nullptr); }
};

TEST_F(ComErrTest, PostsEveryFieldWhenItGoesOutOfScope)
{
    {
        ComErr error;
        error.SetSource("Sizingcore.PeakList")
            .SetSourceFile("PeakList.cpp")
            .SetLineNumber(117)
            .SetHRESULT(E_UNEXPECTED)
            .SetLastError(5)
            .SetExceptionCode(0xC0000005u)
            .SetGUID(kInterface)
            .SetHelpFile("vaz.chm")
            .SetHelpContext(42)
            << "Peak " << LONG{3} << " is gone";
        DWORD lastError = 0;
        error.GetLastError(&lastError);
        EXPECT_EQ(lastError, 5u);
        error.GetLastError(nullptr);
        EXPECT_FALSE(TakeEntry()) << "nothing is posted before the record ends";
    }
    ComPtr<IComErrInfo> entry = TakeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(OwnText(*entry), "Peak 3 is gone");
    LONG number = 0;
    DWORD code = 0;
    std::string text;
    entry->get_HResult(&number);
    EXPECT_EQ(number, E_UNEXPECTED);
    entry->get_LineNumber(&number);
    EXPECT_EQ(number, 117);
    entry->get_LastError(&code);
    EXPECT_EQ(code, 5u);
    entry->get_ExceptionCode(&code);
    EXPECT_EQ(code, 0xC0000005u);
    entry->get_SourceFilename(&text);
    EXPECT_EQ(text, "PeakList.cpp");

    ComPtr<IErrorInfo> info;
    ASSERT_EQ(entry.QueryInterface(info), S_OK);
    platform::Guid guid;
    info->GetGUID(&guid);
    EXPECT_EQ(guid, kInterface);
    info->GetSource(&text);
    EXPECT_EQ(text, "Sizingcore.PeakList");
    info->GetHelpFile(&text);
    EXPECT_EQ(text, "vaz.chm");
    info->GetHelpContext(&code);
    EXPECT_EQ(code, 42u);
}

TEST_F(ComErrTest, TwoRecordsInTurnFormAChainNewestFirst)
{
    ComErr() << "inner";
    ComErr() << "outer";

    ComPtr<IComErrInfo> newest = TakeEntry();
    ASSERT_TRUE(newest);
    EXPECT_EQ(OwnText(*newest), "outer");
    EXPECT_EQ(Depth(*newest), 2);
    ComPtr<IComErrInfo> older = PreviousEntry(*newest);
    ASSERT_TRUE(older);
    EXPECT_EQ(OwnText(*older), "inner");
    EXPECT_EQ(Depth(*older), 1);
}

TEST_F(ComErrTest, AnExplicitPostIsNotRepeatedByTheDestructorButASecondOneChains)
{
    {
        ComErr error;
        error << "once";
        error.SetErrorInfo();
    }
    ComPtr<IComErrInfo> entry = TakeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(Depth(*entry), 1);

    {
        ComErr error;
        error << "twice";
        error.SetErrorInfo();
        error.SetErrorInfo();
    }
    entry = TakeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(Depth(*entry), 2);
    std::string text;
    entry->GetMessageText(10, ComErr_NoAddresses, &text);
    EXPECT_EQ(text, "twice -> twice");
}

TEST_F(ComErrTest, AppendsTextsAndNumbersWithoutSeparators)
{
    ComErr error;
    error << "a" << std::string("b") << u"\u00e9" << LONG{-7} << std::int16_t{-2} << 2.5 << static_cast<const char*>(nullptr);
    error.Printf("[%ld|%s|%#8lX]", 0xFFFFFFFFu, "x", 0x2Au);
    EXPECT_EQ(error.Message(), "ab\xC3\xA9-7-22.500000[-1|x|    0X2A]");
}

TEST_F(ComErrTest, TheFormattingConstructorStartsTheMessage)
{
    {
        ComErr error("Plate %s has %d wells", "P1", 96);
        error << ".";
        EXPECT_EQ(error.Message(), "Plate P1 has 96 wells.");
    }
    ComPtr<IComErrInfo> entry = TakeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(OwnText(*entry), "Plate P1 has 96 wells.");
}

TEST_F(ComErrTest, AFormattedPieceIsCutAt32767Bytes)
{
    ComErr error;
    error.SetErrorInfo();
    error.Printf("%s", std::string(40000, 'x'));
    EXPECT_EQ(error.Message().size(), ComErr::MaxFormattedLength);
    error << "!";
    EXPECT_EQ(error.Message().size(), ComErr::MaxFormattedLength + 1);
}

TEST_F(ComErrTest, TheSourceAddressNamesTheReportingPlace)
{
    std::set<std::uint32_t> addresses;
    for (int i = 0; i < 3; ++i) {
        ComErr error;
        error.SetErrorInfo();
        addresses.insert(error.SourceAddress());
    }
    ASSERT_EQ(addresses.size(), 1u) << "one place gives one address";
    ComErr other;
    other.SetErrorInfo();
    EXPECT_NE(other.SourceAddress(), 0u);
    EXPECT_NE(other.SourceAddress(), *addresses.begin());
    ComErr formatted("%d", 1);
    formatted.SetErrorInfo();
    EXPECT_NE(formatted.SourceAddress(), other.SourceAddress());

    ComPtr<IComErrInfo> entry = TakeEntry();
    LONG address = 0;
    entry->get_SourceAddress(&address);
    EXPECT_EQ(static_cast<std::uint32_t>(address), formatted.SourceAddress());
}

TEST_F(ComErrTest, AComErrorWithErrorInformationIsRepostedAsThePredecessor)
{
    platform::ReportError(E_FAIL, "Other.Component", "disk on fire", kInterface);
    ComPtr<IErrorInfo> carried;
    platform::GetErrorInfo(carried.ReleaseAndGetAddressOf());
    const ComError exception(E_FAIL, carried);

    {
        ComErr error(exception);
        EXPECT_EQ(error.Message(), "") << "the record's own message stays empty";
        error << "while saving";
    }
    ComPtr<IComErrInfo> newest = TakeEntry();
    ASSERT_TRUE(newest);
    LONG result = 1;
    newest->get_HResult(&result);
    EXPECT_EQ(result, 0) << "the exception's HRESULT is not copied";
    EXPECT_EQ(OwnText(*newest), "while saving");
    ComPtr<IComErrInfo> reposted = PreviousEntry(*newest);
    ASSERT_TRUE(reposted);
    EXPECT_EQ(OwnText(*reposted), "disk on fire");
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(reposted.QueryInterface(info), S_OK);
    platform::Guid guid;
    std::string source;
    info->GetGUID(&guid);
    info->GetSource(&source);
    EXPECT_EQ(guid, kInterface);
    EXPECT_EQ(source, "Other.Component");
}

TEST_F(ComErrTest, AComErrorWithoutErrorInformationStartsWithTheStandardText)
{
    struct Case {
        HRESULT code;
        const char* text;
    };
    const Case cases[] = {
        {MakeHResult(0x80040205u), "IDispatch error #5"},
        {MakeHResult(0x8004FFFFu), "IDispatch error #65023"},
        {MakeHResult(0x80040200u), "Unknown error 0x80040200"},
        {E_FAIL, "Unspecified error"},
        {E_ACCESSDENIED, "Access is denied."},
    };
    for (const Case& c : cases) {
        ComErr error{ComError(c.code)};
        error << "; more";
        EXPECT_EQ(error.Message(), std::string(c.text) + "; more");
    }
    platform::SetErrorInfo(nullptr);
}

TEST_F(ComErrTest, ThrowIfFailedCarriesTheThreadsErrorInformation)
{
    platform::ReportError(E_FAIL, "Other.Component", "no such well");
    try {
        ThrowIfFailed(E_FAIL);
        FAIL() << "a failed result throws";
    } catch (const ComError& error) {
        EXPECT_EQ(error.Error(), E_FAIL);
        ASSERT_TRUE(error.ErrorInfo());
        std::string description;
        error.ErrorInfo()->GetDescription(&description);
        EXPECT_EQ(description, "no such well");
    }
    EXPECT_NO_THROW(ThrowIfFailed(S_FALSE));
}

TEST_F(ComErrTest, ATrappedExceptionNotesItsCode)
{
    ComErr(0xC0000094u, nullptr);
    ComPtr<IComErrInfo> entry = TakeEntry();
    ASSERT_TRUE(entry);
    EXPECT_EQ(OwnText(*entry), "Win32 exception trapped");
    DWORD code = 0;
    entry->get_ExceptionCode(&code);
    EXPECT_EQ(code, 0xC0000094u);
}

TEST_F(ComErrTest, GetMessageTextTakesTheThreadsError)
{
    EXPECT_EQ(ComErr::GetMessageText(ComErr_NoAddresses, false), "");

    ComErr() << "inner";
    ComErr() << "outer";
    EXPECT_EQ(ComErr::GetMessageText(static_cast<eComErrOptions>(ComErr_NoAddresses | ComErr_UseLinefeeds), false),
              "outer\r\n-> inner");
    EXPECT_FALSE(TakeEntry()) << "reading took the error";

    ComErr() << "again";
    char buffer[4];
    EXPECT_EQ(ComErr::GetMessageText(buffer, sizeof buffer, ComErr_NoAddresses, true), 3);
    EXPECT_STREQ(buffer, "aga");

    platform::ReportError(E_FAIL, "Other", "plain text");
    EXPECT_EQ(ComErr::GetMessageText(ComErr_Default, true), "plain text");
}

} // namespace
