// The error texts of the property maps: placeholders filled from Variants, then the carried
// description and the system's text for a failure code.
#include <gtest/gtest.h>

#include <string>

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/HResultText.h"
#include "system/faultinfo/ComErr.h"
#include "workstation/keybag/ComErrorReport.h"

namespace keybag {
namespace {

using platform::Variant;

std::string TakeReport()
{
    return ComErr::GetMessageText(ComErr_NoAddresses, true);
}

TEST(ComErrorReportTest, ASuccessCodeGivesTheFormattedTextAlone)
{
    ReportComError(S_OK, nullptr, "Invalid property index: %s", {Variant(std::int32_t{7})});
    EXPECT_EQ(TakeReport(), "Invalid property index: 7");
}

TEST(ComErrorReportTest, AFailureCodeAppendsTheSystemText)
{
    ReportComError(E_INVALIDARG, nullptr, "Property '%s' already exists", {Variant("x")});
    EXPECT_EQ(TakeReport(), "Property 'x' already exists -> " + platform::HResultMessage(E_INVALIDARG));
}

TEST(ComErrorReportTest, AnEmptyFormatStartsWithTheCarriedDescription)
{
    platform::ComPtr<platform::ICreateErrorInfo> created;
    ASSERT_EQ(platform::CreateErrorInfo(created.ReleaseAndGetAddressOf()), S_OK);
    created->SetDescription("disk on fire");
    platform::ComPtr<platform::IErrorInfo> carried;
    ASSERT_EQ(created.QueryInterface(carried), S_OK);

    ReportComError(E_FAIL, carried.Get(), "", {});
    EXPECT_EQ(TakeReport(), " -> disk on fire -> " + platform::HResultMessage(E_FAIL));
}

TEST(ComErrorReportTest, TheReportReplacesWhatTheThreadHeld)
{
    platform::ReportError(E_FAIL, "elsewhere", "an older failure");
    ReportComError(S_OK, nullptr, "Invalid property index: %s", {Variant(std::int32_t{-1})});
    EXPECT_EQ(TakeReport(), "Invalid property index: -1");
}

TEST(ComErrorReportTest, AnEmptyTextLeavesTheThreadAlone)
{
    platform::ReportError(E_FAIL, "elsewhere", "kept");
    ReportComError(S_OK, nullptr, "", {});
    EXPECT_EQ(TakeReport(), "kept");
}

// An object without a value of its own cannot become text.
class Opaque final : public platform::ComObject<platform::ISupportErrorInfo> {
public:
    HRESULT InterfaceSupportsErrorInfo(const platform::Guid&) override { return S_FALSE; }
};

TEST(ComErrorReportTest, AnArgumentWithoutTextLeavesItsPlaceholderEmpty)
{
    platform::ComPtr<platform::IUnknown> opaque(static_cast<platform::ISupportErrorInfo*>(new Opaque));
    EXPECT_EQ(FormatVariantArgs("(%s) and (%s)", {Variant(opaque), Variant(2.5)}), "() and (2.5)");
}

TEST(ComErrorReportTest, TextsAreCutAndAtMostTenPlaceholdersFilled)
{
    const std::string long_text(5000, 'y');
    EXPECT_EQ(FormatVariantArgs("%s", {Variant(long_text)}).size(), kReportTextLimit);

    const std::string eleven = "%s%s%s%s%s%s%s%s%s%s|%s";
    const std::string formatted = FormatVariantArgs(
        eleven, {Variant("0"), Variant("1"), Variant("2"), Variant("3"), Variant("4"), Variant("5"), Variant("6"),
                 Variant("7"), Variant("8"), Variant("9"), Variant("10")});
    EXPECT_EQ(formatted.substr(0, 11), "0123456789|");
    EXPECT_EQ(formatted.find("10"), std::string::npos);
}

} // namespace
} // namespace keybag
