#include "system/toolbelt/tools/TimeStub.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/DebugTrace.h"

namespace {

TEST(CTimeStubTest, NestedScopesRaiseAndLowerTheDepth)
{
    platform::ScopedDebugTraceSink sink;
    ASSERT_EQ(CTimeStub::GetNestLevel(), 0);
    {
        CTimeStub outer("load %s (%d rows)", "plate", 96);
        EXPECT_EQ(outer.GetLabel(), "load plate (96 rows)");
        EXPECT_EQ(CTimeStub::GetNestLevel(), 1);
        EXPECT_EQ(CTimeStub::GetLevel0Start(), outer.GetStartTick());
        EXPECT_EQ(CTimeStub::GetIndent(), "");
        {
            CTimeStub inner("inner");
            EXPECT_EQ(CTimeStub::GetNestLevel(), 2);
            EXPECT_EQ(CTimeStub::GetIndent(), "    ");
            EXPECT_EQ(CTimeStub::GetLastMark(), inner.GetStartTick());
            EXPECT_EQ(CTimeStub::GetLevel0Start(), outer.GetStartTick()) << "only the outermost sets it";
            {
                const CTimeStub copy(inner);
                EXPECT_EQ(copy.GetLabel(), "inner");
                EXPECT_EQ(copy.GetStartTick(), inner.GetStartTick());
            }
            EXPECT_EQ(CTimeStub::GetNestLevel(), 2) << "a copy is not a scope";
        }
        EXPECT_EQ(CTimeStub::GetNestLevel(), 1);
        EXPECT_EQ(CTimeStub::GetIndent(), "    ") << "an ending scope indents for the depth left";
    }
    EXPECT_EQ(CTimeStub::GetNestLevel(), 0);
    EXPECT_TRUE(sink.Texts().empty()) << "a timing scope writes nothing";
}

TEST(CTimeStubTest, IndentStopsAt63Blanks)
{
    CTimeStub unnamed;
    EXPECT_EQ(unnamed.GetLabel(), "");
    std::string indent;
    {
        CTimeStub s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17;
        indent = CTimeStub::GetIndent();
    }
    EXPECT_EQ(indent, std::string(63, ' '));
    EXPECT_EQ(CTimeStub::GetNestLevel(), 1);
}

} // namespace
