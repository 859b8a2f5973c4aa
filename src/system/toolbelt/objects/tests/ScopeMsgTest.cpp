#include "system/toolbelt/objects/ScopeMsg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScopeMsgTest, MessageIsFormattedAndDepthCountsOpenScopes)
{
    const LONG outside = CScopeMsg::sm_nDepth;
    {
        CScopeMsg run("Run %d", 7);
        EXPECT_STREQ(run.GetMsg(), "Run 7");
        EXPECT_EQ(CScopeMsg::sm_nDepth, outside + 1);
        {
            CScopeMsg step("%s %5.2f", "step", 1.5);
            EXPECT_STREQ(step.GetMsg(), "step  1.50");
            EXPECT_EQ(CScopeMsg::sm_nDepth, outside + 2);
        }
        EXPECT_EQ(CScopeMsg::sm_nDepth, outside + 1);
    }
    EXPECT_EQ(CScopeMsg::sm_nDepth, outside);
}

TEST(ScopeMsgTest, LongTextsAreCutTo511)
{
    const std::string long600(600, 'x');
    CScopeMsg scope("%s!", long600);
    EXPECT_EQ(std::string(scope.GetMsg()), std::string(511, 'x'));

    CScopeMsg empty(nullptr);
    EXPECT_STREQ(empty.GetMsg(), "");
    CScopeMsg missing("%d");
    EXPECT_STREQ(missing.GetMsg(), "%!d(missing)");
}

} // namespace
