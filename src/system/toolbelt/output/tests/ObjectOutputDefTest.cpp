#include "system/toolbelt/output/ObjectOutputDef.h"

#include <memory>

#include <gtest/gtest.h>

#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace toolbelt_test {
namespace {

TEST(ObjectOutputDefTest, StoredAsVersion240WithTwoOptions)
{
    CObjectOutputDef definition;
    EXPECT_EQ(Archived(definition), (std::vector<BYTE>{0xF0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
    definition.m_option1 = 7;
    definition.m_option2 = -2;
    const std::vector<BYTE> bytes = Archived(definition);
    EXPECT_EQ(bytes, (std::vector<BYTE>{0xF0, 0, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    CObjectOutputDef read;
    ReadFrom(read, bytes);
    EXPECT_EQ(read.m_option1, 7);
    EXPECT_EQ(read.m_option2, -2);
}

TEST(ObjectOutputDefTest, OtherVersionKeepsOptionsAndCloneIsACopy)
{
    CObjectOutputDef read;
    read.m_option1 = 5;
    EXPECT_EQ(ReadFrom(read, {0xF1, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0}), 4u);
    EXPECT_EQ(read.m_option1, 5);
    EXPECT_EQ(read.m_option2, 1);
    const std::unique_ptr<CObjectOutputDef> clone(read.CreateClone());
    EXPECT_EQ(clone->m_option1, 5);
    EXPECT_NE(clone.get(), &read);
}

} // namespace
} // namespace toolbelt_test
