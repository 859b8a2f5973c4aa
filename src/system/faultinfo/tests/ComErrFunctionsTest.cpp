#include "system/faultinfo/ComErrFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/DebugTrace.h"
#include "platform/base/Format.h"
#include "platform/com/ErrorInfo.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/ScriptedPrompter.h"
#include "system/faultinfo/ComErr.h"

namespace {

// Posts "outer" chained to "inner" and returns the chain text as the functions show it.
std::string PostChain()
{
    std::uint32_t innerAddress = 0;
    std::uint32_t outerAddress = 0;
    {
        ComErr inner;
        inner << "inner";
        innerAddress = inner.SourceAddress();
    }
    {
        ComErr outer;
        outer << "outer";
        outerAddress = outer.SourceAddress();
    }
    return platform::Format("{0x%08x} outer\r\n-> {0x%08x} inner", outerAddress, innerAddress);
}

bool HasError()
{
    platform::ComPtr<platform::IErrorInfo> info;
    platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
    const bool had = static_cast<bool>(info);
    platform::SetErrorInfo(info.Get());
    return had;
}

class ComErrFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetErrorInfo(nullptr); }
    void TearDown() override { platform::SetErrorInfo(nullptr); }

    platform::ScriptedPrompter prompter_;
    platform::ScopedPrompter installed_{prompter_};
};

TEST_F(ComErrFunctionsTest, ShowMessageShowsTheChainAfterTheCallersText)
{
    const std::string chain = PostChain();
    prompter_.ExpectMessageBox("Saving failed.\r\n" + chain, MB_OKCANCEL | MB_ICONEXCLAMATION, IDCANCEL);

    EXPECT_EQ(ComErr_ShowMessage(nullptr, "Saving failed.", "Plate editor", false, MB_OKCANCEL | MB_ICONEXCLAMATION),
              IDCANCEL);
    EXPECT_TRUE(prompter_.Problems().empty());
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].caption, "Plate editor");
    EXPECT_FALSE(HasError()) << "showing took the error";
}

TEST_F(ComErrFunctionsTest, ShowMessageWithoutAnErrorShowsOnlyAGivenText)
{
    EXPECT_EQ(ComErr_ShowMessage(nullptr, nullptr, nullptr, true, MB_OK), 1);
    EXPECT_EQ(ComErr_ShowMessage(nullptr, "", "Caption", true, MB_OK), 1);
    EXPECT_TRUE(prompter_.Shown().empty());

    prompter_.ExpectMessageBox("Nothing to save.", IDOK);
    EXPECT_EQ(ComErr_ShowMessage(nullptr, "Nothing to save.", nullptr, false, MB_OK), IDOK);
    ASSERT_EQ(prompter_.Shown().size(), 1u);
    EXPECT_EQ(prompter_.Shown()[0].caption, "Error");

    const std::string chain = PostChain();
    prompter_.ExpectMessageBox(chain, IDOK);
    EXPECT_EQ(ComErr_ShowMessage(nullptr, nullptr, nullptr, false, MB_OK), IDOK);
    EXPECT_TRUE(prompter_.Problems().empty());
}

// A user whose answer makes more code fail while the box is open.
class FailingWhileOpen final : public platform::Prompter {
public:
    int MessageBox(const std::string&, const std::string&, UINT) override
    {
        ComErr() << "failed while the box was open";
        return IDOK;
    }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

TEST_F(ComErrFunctionsTest, ClearingAlsoDropsErrorsPostedWhileTheBoxWasOpen)
{
    FailingWhileOpen user;
    platform::ScopedPrompter scope(user);

    ComErr() << "first";
    ComErr_ShowMessage(nullptr, nullptr, nullptr, true, MB_OK);
    EXPECT_FALSE(HasError());

    ComErr() << "first";
    ComErr_ShowMessage(nullptr, nullptr, nullptr, false, MB_OK);
    EXPECT_EQ(ComErr::GetMessageText(ComErr_NoAddresses, true), "failed while the box was open");
}

TEST_F(ComErrFunctionsTest, GetMessageCopiesAndReportsTheFullLength)
{
    const std::string chain = PostChain();
    char buffer[256];
    std::memset(buffer, 'z', sizeof buffer);
    int length = -1;
    EXPECT_EQ(ComErr_GetMessage(buffer, sizeof buffer, &length), buffer);
    EXPECT_EQ(std::string(buffer), chain);
    EXPECT_EQ(length, static_cast<int>(chain.size()));
    EXPECT_FALSE(HasError());

    PostChain();
    char tiny[1] = {'z'};
    EXPECT_EQ(ComErr_GetMessage(tiny, 1, &length), tiny);
    EXPECT_EQ(tiny[0], '\0');
    EXPECT_EQ(length, static_cast<int>(chain.size())) << "the full length, though only the terminator fits";

    PostChain();
    char cut[6];
    EXPECT_STREQ(ComErr_GetMessage(cut, sizeof cut, nullptr), chain.substr(0, 5).c_str());
}

TEST_F(ComErrFunctionsTest, GetMessageRefusesANullBufferOrSizeAndGivesEmptyWithoutError)
{
    int length = -1;
    EXPECT_EQ(ComErr_GetMessage(nullptr, 10, &length), nullptr);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(ComErr_GetMessage(buffer, 0, &length), nullptr);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(ComErr_GetMessage(buffer, sizeof buffer, &length), buffer);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(length, 0);
}

TEST_F(ComErrFunctionsTest, ErrorExistsTakesTheError)
{
    EXPECT_EQ(ComErr_ErrorExists(), FALSE);
    ComErr() << "x";
    EXPECT_EQ(ComErr_ErrorExists(), TRUE);
    char buffer[16];
    int length = -1;
    ComErr_GetMessage(buffer, sizeof buffer, &length);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(length, 0);
}

TEST_F(ComErrFunctionsTest, TheClearingFunctionsClearOnlyWhenAsked)
{
    using ClearFunction = void (*)(bool);
    for (ClearFunction function : {&ComErr_LogMessage, &ComErr_TraceMessage}) {
        ComErr() << "kept";
        function(false);
        EXPECT_TRUE(HasError());
        function(true);
        EXPECT_FALSE(HasError());
    }
    ComErr() << "gone";
    ComErr_Clear();
    EXPECT_FALSE(HasError());
}

TEST_F(ComErrFunctionsTest, TraceSendsTheTextToTheDebuggerOutput)
{
    platform::ScopedDebugTraceSink sink;
    ComErr_Trace("trace me\n");
    ComErr_Trace(nullptr);
    ASSERT_EQ(sink.Texts().size(), 1u);
    EXPECT_EQ(sink.Texts()[0], "trace me\n");
}

TEST_F(ComErrFunctionsTest, ReportExceptionPostsTheTrappedException)
{
    ComErr_ReportException(0xC0000005u, nullptr);
    EXPECT_EQ(ComErr::GetMessageText(ComErr_NoAddresses, true), "Win32 exception trapped");
    EXPECT_EQ(ComErr_autoRegister(), 1);
}

} // namespace
