#include "system/faultinfo/ComErrResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorInfo.h"
#include "system/faultinfo/ComErr.h"

namespace {

using platform::ComPtr;

constexpr platform::Guid kInterface = platform::Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}");

using Row = std::vector<std::string>;

std::vector<Row> Walk(IComErrResult& result)
{
    std::vector<Row> rows;
    result.MoveRoot();
    VARIANT_BOOL end = VARIANT_TRUE;
    while (result.get_End(&end) == S_OK && end == VARIANT_FALSE) {
        Row row;
        for (int column = 0; column < ComErr_COLUMN_ENDMARKER; ++column) {
            std::string value;
            EXPECT_EQ(result.get_Value(static_cast<eComErrColumns>(column), &value), S_OK);
            row.push_back(value);
        }
        rows.push_back(row);
        result.MoveNext();
    }
    return rows;
}

class ComErrResultTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetErrorInfo(nullptr); }
    void TearDown() override { platform::SetErrorInfo(nullptr); }

    ComPtr<ComErrResult> result_ = platform::MakeComObject<ComErrResult>();
};

TEST_F(ComErrResultTest, AChainOfTwoGivesTwoRows)
{
    std::uint32_t innerAddress = 0;
    std::uint32_t outerAddress = 0;
    {
        ComErr inner;
        inner.SetSourceFile("Inner.cpp").SetLineNumber(7).SetHRESULT(E_FAIL).SetLastError(2).SetGUID(kInterface)
            << "inner";
        innerAddress = inner.SourceAddress();
    }
    {
        ComErr outer;
        outer.SetSource("Outer.Component").SetHelpFile("help.chm").SetHelpContext(12).SetExceptionCode(0xC0000005u)
            << "outer";
        outerAddress = outer.SourceAddress();
    }
    const std::string innerText = platform::Format("{0x%08x} inner", innerAddress);
    const std::string outerText = platform::Format("{0x%08x} outer", outerAddress);

    const std::vector<Row> rows = Walk(*result_);
    ASSERT_EQ(rows.size(), 2u);
    const Row expectedOuter = {outerText + "\r\n-> " + innerText,
                               "{00000000-0000-0000-0000-000000000000}",
                               "Outer.Component",
                               "12",
                               "help.chm",
                               "",
                               "0",
                               "0x00000000",
                               "0x00000000",
                               "0xc0000005",
                               platform::Format("0x%08x", outerAddress)};
    const Row expectedInner = {innerText,
                               "{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}",
                               "",
                               "0",
                               "",
                               "Inner.cpp",
                               "7",
                               "0x80004005",
                               "0x00000002",
                               "0x00000000",
                               platform::Format("0x%08x", innerAddress)};
    EXPECT_EQ(rows[0], expectedOuter);
    EXPECT_EQ(rows[1], expectedInner);

    EXPECT_TRUE(Walk(*result_).empty()) << "the first walk took the error information";
}

TEST_F(ComErrResultTest, AnotherComponentsEntryEndsTheWalkWithEmptyChainColumns)
{
    platform::ReportError(E_FAIL, "Other.Component", "plain", kInterface);
    ComErr() << "ours";

    const std::vector<Row> rows = Walk(*result_);
    ASSERT_EQ(rows.size(), 2u);
    const Row expectedPlain = {"plain", "{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}", "Other.Component", "0", "", "", "", "", "",
                               "", ""};
    EXPECT_EQ(rows[1], expectedPlain);
}

TEST_F(ComErrResultTest, AWalkWithoutErrorInformationEndsAtOnce)
{
    VARIANT_BOOL end = VARIANT_FALSE;
    ASSERT_EQ(result_->get_End(&end), S_OK);
    EXPECT_EQ(end, VARIANT_TRUE) << "a new list has ended";
    result_->MoveRoot();
    result_->get_End(&end);
    EXPECT_EQ(end, VARIANT_TRUE);
    EXPECT_EQ(result_->MoveNext(), S_OK);
    std::string value = "x";
    EXPECT_EQ(result_->get_Value(ComErr_Description, &value), S_OK);
    EXPECT_EQ(value, "");
}

TEST_F(ComErrResultTest, NamesElevenColumns)
{
    LONG count = 0;
    ASSERT_EQ(result_->get_ColumnCount(&count), S_OK);
    EXPECT_EQ(count, 11);
    const char* names[] = {"Description", "GUID",    "Source",    "HelpContext",   "HelpFile",     "SourceFile",
                           "LineNumber",  "HRESULT", "LastError", "ExceptionCode", "SourceAddress"};
    for (int column = 0; column < 11; ++column) {
        std::string name;
        ASSERT_EQ(result_->get_ColumnName(static_cast<eComErrColumns>(column), &name), S_OK);
        EXPECT_EQ(name, names[column]);
    }
    for (int column : {-1, 11, 12}) {
        std::string name = "x";
        ASSERT_EQ(result_->get_ColumnName(static_cast<eComErrColumns>(column), &name), S_OK);
        EXPECT_EQ(name, "");
        ComErr() << "entry";
        result_->MoveRoot();
        std::string value = "x";
        EXPECT_EQ(result_->get_Value(static_cast<eComErrColumns>(column), &value), S_OK);
        EXPECT_EQ(value, "");
    }
    EXPECT_EQ(result_->get_ColumnName(ComErr_GUID, nullptr), E_POINTER);
    EXPECT_EQ(result_->get_Value(ComErr_GUID, nullptr), E_POINTER);
    EXPECT_EQ(result_->get_ColumnCount(nullptr), E_POINTER);
    EXPECT_EQ(result_->get_End(nullptr), E_POINTER);
}

TEST_F(ComErrResultTest, ScriptsWalkTheChainByName)
{
    ComPtr<platform::IDispatch> list;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazMk1.ComErrResult", list), S_OK);
    ComErr().SetHRESULT(E_UNEXPECTED) << "late bound";

    ASSERT_EQ(platform::CallByName(list.Get(), "MoveRoot", platform::DISPATCH_METHOD, {}, nullptr), S_OK);
    platform::Variant column(std::int32_t{ComErr_HRESULT});
    platform::Variant value;
    ASSERT_EQ(platform::CallByName(list.Get(), "Value", platform::DISPATCH_PROPERTYGET, std::span(&column, 1), &value),
              S_OK);
    EXPECT_EQ(value.Bstr(), "0x8000ffff");
    ASSERT_EQ(platform::CallByName(list.Get(), "MoveNext", platform::DISPATCH_METHOD, {}, nullptr), S_OK);
    ASSERT_EQ(platform::CallByName(list.Get(), "End", platform::DISPATCH_PROPERTYGET, {}, &value), S_OK);
    EXPECT_EQ(value.Bool(), VARIANT_TRUE);
}

} // namespace
