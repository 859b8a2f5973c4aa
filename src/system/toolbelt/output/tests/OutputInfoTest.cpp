#include "system/toolbelt/output/OutputInfo.h"

#include <gtest/gtest.h>

#include "system/toolbelt/output/PrintCancelFlag.h"
#include "system/toolbelt/output/PrintInfo.h"

namespace {

TEST(OutputInfoTest, GeometryInsideMarginsAndIndent)
{
    COutputInfo info(EXPORT_TYPE_NONE);
    info.m_outputRect = {100, 50, 1100, 900};
    info.m_leftMargin = 20;
    info.m_rightMargin = 30;
    info.m_indent = 40;
    EXPECT_EQ(info.GetLeftEdge(FALSE), 120);
    EXPECT_EQ(info.GetLeftEdge(TRUE), 160);
    EXPECT_EQ(info.GetRightEdge(), 1070);
    EXPECT_EQ(info.GetOutputWidth(FALSE), 950);
    EXPECT_EQ(info.GetOutputWidth(TRUE), 910);
    EXPECT_EQ(info.GetOutputRect(TRUE), (platform::PrintRect{160, 50, 1070, 900}));

    // Margins wider than the rectangle: no width, right equal to left, no indent.
    info.m_leftMargin = 700;
    info.m_rightMargin = 400;
    EXPECT_EQ(info.GetOutputWidth(FALSE), 0);
    EXPECT_EQ(info.GetOutputRect(TRUE), (platform::PrintRect{800, 50, 800, 900}));
}

TEST(OutputInfoTest, NewPageTestAndPageRangeWithoutPrintInformation)
{
    COutputInfo info(EXPORT_TYPE_NONE);
    info.m_outputRect = {0, 0, 100, 500};
    EXPECT_TRUE(info.NeedNewPage()); // a new output starts with a page
    info.m_newPageNeeded = FALSE;
    info.m_currentY = 480;
    EXPECT_FALSE(info.NeedNewPage(19));
    EXPECT_TRUE(info.NeedNewPage(20));
    EXPECT_EQ(info.GetFromPage(), 1u);
    EXPECT_EQ(info.GetToPage(), 4294967295u);
    EXPECT_FALSE(info.IsPrintPreview());

    COutputInfo printout(EXPORT_TYPE_PRINTER);
    ASSERT_NE(printout.m_printInfo, nullptr);
    printout.m_printInfo->m_printDialog->m_fromPage = 2;
    printout.m_printInfo->m_printDialog->m_toPage = 3;
    EXPECT_EQ(printout.GetFromPage(), 2u);
    EXPECT_EQ(printout.GetToPage(), 3u);
}

TEST(OutputInfoTest, ErrorMessageKeepsAtMost255Characters)
{
    COutputInfo info(EXPORT_TYPE_NONE);
    info.SetErrorMsg(std::string(300, 'e').c_str(), TRUE);
    EXPECT_TRUE(info.m_error);
    EXPECT_EQ(std::string(info.GetErrorMsg()), std::string(255, 'e'));
    info.SetErrorMsg(FALSE);
    EXPECT_FALSE(info.m_error);
    const std::runtime_error failure("disk full");
    info.SetErrorMsg(&failure, TRUE);
    EXPECT_STREQ(info.GetErrorMsg(), "disk full");
}

TEST(OutputInfoTest, DestroyedInfoResetsTheThreadsCancelFlag)
{
    {
        COutputInfo info(EXPORT_TYPE_NONE);
        EXPECT_EQ(info.m_printInfo, nullptr);
        EXPECT_EQ(info.m_file, nullptr);
        EXPECT_EQ(info.m_cancelFlag, PrintCancelFlagOfThread());
        *info.m_cancelFlag = 1;
    }
    EXPECT_EQ(*PrintCancelFlagOfThread(), 0);
}

} // namespace
