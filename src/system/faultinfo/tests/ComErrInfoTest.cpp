#include "system/faultinfo/ComErrInfo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/com/ComponentRegistry.h"
#include "platform/com/ErrorInfo.h"
#include "system/faultinfo/ComErr.h"

namespace {

using platform::ComPtr;
using platform::IErrorInfo;

ComPtr<ComErrInfo> Entry(LONG address, std::string_view description)
{
    ComPtr<ComErrInfo> entry = platform::MakeComObject<ComErrInfo>();
    entry->put_SourceAddress(address);
    entry->SetDescription(description);
    return entry;
}

// Posts an entry, so that the next entry made takes it as its predecessor.
void Post(const ComPtr<ComErrInfo>& entry) { platform::SetErrorInfo(entry.Get()); }

ComPtr<IErrorInfo> Take()
{
    ComPtr<IErrorInfo> info;
    platform::GetErrorInfo(info.ReleaseAndGetAddressOf());
    return info;
}

std::string Text(ComErrInfo& entry, std::int16_t depth, std::int32_t options)
{
    std::string text;
    EXPECT_EQ(entry.GetMessageText(depth, static_cast<eComErrOptions>(options), &text), S_OK);
    return text;
}

class ComErrInfoTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetErrorInfo(nullptr); }
    void TearDown() override { platform::SetErrorInfo(nullptr); }
};

TEST_F(ComErrInfoTest, ANewEntryTakesTheThreadsErrorAsItsPredecessor)
{
    ComPtr<ComErrInfo> inner = Entry(0x1234, "inner");
    Post(inner);
    ComPtr<ComErrInfo> outer = Entry(1, "outer");

    ComPtr<IErrorInfo> previous;
    ASSERT_EQ(outer->get_PrevErrorInfo(previous.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(previous.Get(), static_cast<IErrorInfo*>(inner.Get()));
    EXPECT_FALSE(Take()) << "making the entry took the error out of the thread's slot";
    LONG depth = 0;
    ASSERT_EQ(outer->get_ChainDepth(&depth), S_OK);
    EXPECT_EQ(depth, 2);
}

TEST_F(ComErrInfoTest, ChainTextFollowsTheOptions)
{
    Post(Entry(0x1234, "inner"));
    ComPtr<ComErrInfo> outer = Entry(static_cast<LONG>(0xABCDEF01u), "outer");

    struct Case {
        std::int16_t depth;
        std::int32_t options;
        const char* expected;
    };
    const Case cases[] = {
        {10, ComErr_UseLinefeeds, "{0xabcdef01} outer\r\n-> {0x00001234} inner"},
        {10, ComErr_Default, "{0xabcdef01} outer -> {0x00001234} inner"},
        {10, ComErr_NoAddresses, "outer -> inner"},
        {10, ComErr_NoAddresses | ComErr_UseLinefeeds, "outer\r\n-> inner"},
        {10, ComErr_Plain | ComErr_NoHeader, "{0xabcdef01} outer -> {0x00001234} inner"},
        {0, ComErr_UseLinefeeds, "{0xabcdef01} outer"},
        {1, ComErr_NoAddresses, "outer -> inner"},
        {-1, ComErr_NoAddresses, "outer -> inner"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(*outer, c.depth, c.options), c.expected) << "depth " << c.depth << " options " << c.options;
    }
    std::string description;
    ASSERT_EQ(outer->GetDescription(&description), S_OK);
    EXPECT_EQ(description, "{0xabcdef01} outer\r\n-> {0x00001234} inner");
}

TEST_F(ComErrInfoTest, DepthCountsTheOlderEntriesShown)
{
    for (const char* text : {"one", "two", "three"}) {
        Post(Entry(0, text));
    }
    ComPtr<ComErrInfo> newest = Entry(0, "four");
    EXPECT_EQ(Text(*newest, 2, ComErr_NoAddresses), "four -> three -> two");
    EXPECT_EQ(Text(*newest, 3, ComErr_NoAddresses), "four -> three -> two -> one");
    EXPECT_EQ(Text(*newest, 15, ComErr_NoAddresses), "four -> three -> two -> one");
}

TEST_F(ComErrInfoTest, AnEntryOfAnotherComponentEndsTheChainWithItsDescription)
{
    platform::ReportError(E_FAIL, "Other.Component", "disk on fire");
    Post(Entry(0, "middle"));
    ComPtr<ComErrInfo> newest = Entry(0, "top");

    EXPECT_EQ(Text(*newest, 10, ComErr_NoAddresses), "top -> middle -> disk on fire");
    LONG depth = 0;
    ASSERT_EQ(newest->get_ChainDepth(&depth), S_OK);
    EXPECT_EQ(depth, 3);
}

TEST_F(ComErrInfoTest, AnEntryCannotBecomeItsOwnPredecessor)
{
    ComPtr<ComErrInfo> older = Entry(0, "older");
    Post(older);
    ComPtr<ComErrInfo> newer = Entry(0, "newer");

    EXPECT_EQ(older->put_PrevErrorInfo(newer.Get()), E_INVALIDARG);
    EXPECT_EQ(newer->put_PrevErrorInfo(newer.Get()), E_INVALIDARG);
    // Replacing the predecessor releases the old one and holds the new one.
    EXPECT_EQ(newer->put_PrevErrorInfo(nullptr), S_OK);
    EXPECT_EQ(Text(*newer, 10, ComErr_NoAddresses), "newer");
    EXPECT_EQ(older->put_PrevErrorInfo(newer.Get()), S_OK);
    EXPECT_EQ(Text(*older, 10, ComErr_NoAddresses), "older -> newer");
}

TEST_F(ComErrInfoTest, EveryGetterRefusesANullResult)
{
    ComPtr<ComErrInfo> entry = Entry(0, "x");
    EXPECT_EQ(entry->GetMessageText(1, ComErr_Default, nullptr), E_POINTER);
    EXPECT_EQ(entry->get_SourceAddress(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_PrevErrorInfo(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_HResult(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_LastError(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_SourceFilename(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_LineNumber(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_ExceptionCode(nullptr), E_POINTER);
    EXPECT_EQ(entry->get_ChainDepth(nullptr), E_POINTER);
    EXPECT_EQ(entry->GetGUID(nullptr), E_POINTER);
    EXPECT_EQ(entry->GetSource(nullptr), E_POINTER);
    EXPECT_EQ(entry->GetDescription(nullptr), E_POINTER);
    EXPECT_EQ(entry->GetHelpFile(nullptr), E_POINTER);
    EXPECT_EQ(entry->GetHelpContext(nullptr), E_POINTER);
}

TEST_F(ComErrInfoTest, AppendMessageTextExtendsTheDescription)
{
    ComPtr<ComErrInfo> entry = Entry(0, "Cannot ");
    entry->AppendMessageText("open");
    EXPECT_EQ(Text(*entry, 0, ComErr_NoAddresses), "Cannot open");
}

TEST_F(ComErrInfoTest, AVeryLongChainIsReleasedWithoutExhaustingTheStack)
{
    constexpr LONG kEntries = 200000;
    for (LONG i = 0; i < kEntries; ++i) {
        ComErr() << i;
    }
    ComPtr<IErrorInfo> newest = Take();
    ComPtr<IComErrInfo> entry;
    ASSERT_EQ(newest.QueryInterface(entry), S_OK);
    LONG depth = 0;
    ASSERT_EQ(entry->get_ChainDepth(&depth), S_OK);
    EXPECT_EQ(depth, kEntries);
    entry.Reset();
    newest.Reset();
}

TEST_F(ComErrInfoTest, IsCreatableByProgIdAndOffersTheErrorInterfaces)
{
    ComPtr<IComErrInfo> entry;
    ASSERT_EQ(platform::ComponentRegistry::Global().CreateInstance("Faultinfo.ComErrInfo", entry), S_OK);
    ComPtr<platform::ICreateErrorInfo> creator;
    ASSERT_EQ(entry.QueryInterface(creator), S_OK);
    creator->SetSource("Faultinfo.ComErrInfo");
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(entry.QueryInterface(info), S_OK);
    std::string source;
    ASSERT_EQ(info->GetSource(&source), S_OK);
    EXPECT_EQ(source, "Faultinfo.ComErrInfo");

    platform::Guid clsid;
    ASSERT_EQ(platform::CLSIDFromProgID("Faultinfo.ComErrInfo.1", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ComErrInfo);
}

} // namespace
