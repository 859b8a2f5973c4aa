#include "system/channelkit/ComOutputWrapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/print/RecordingPrintDevice.h"
#include "system/channelkit/VazComOutput.h"
#include "system/toolbelt/output/PrinterAccess.h"
#include "system/toolbelt/output/tests/ReportObject.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

TEST(ComOutputWrapperTest, CallsReachTheOutputObject)
{
    ComOutputWrapper wrapper;
    VazComOutput* output = ComOutputWrapper::Output();
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->GetAllowUI(), 0);

    EXPECT_EQ(wrapper.AppendPrintMsg("\nFirst"), 1);
    EXPECT_EQ(wrapper.AppendPrintMsg(nullptr), 1); // an empty record
    EXPECT_EQ(wrapper.SetSubTitle("Left", "Right"), 1);
    EXPECT_EQ(wrapper.SetNewPage(), 1);
    EXPECT_EQ(output->GetMsgCount(), 5);

    wrapper.SetProjectName("Project");
    wrapper.SetSystemName(nullptr);
    wrapper.SetOperatorName("Operator");
    wrapper.SetDBaseName("Database");
    EXPECT_EQ(output->GetProjectName(), "Project");
    EXPECT_EQ(output->GetSystemName(), "");
    EXPECT_EQ(output->GetOperatorName(), "Operator");
    EXPECT_EQ(output->GetDBaseName(), "Database");
    char list[] = "system=Bench,project=Other";
    wrapper.SetSystemInfo(list);
    EXPECT_EQ(output->GetSystemName(), "Bench");
    EXPECT_EQ(output->GetProjectName(), "Other");

    wrapper.SetDestination("Plotter");
    wrapper.SetLandscape(1);
    wrapper.SetAllowUI(1);
    wrapper.SetObjectTime(1000000000, 1000000060);
    EXPECT_EQ(output->GetDestination(), "Plotter");
    EXPECT_EQ(output->GetLandscape(), 1);
    EXPECT_EQ(output->GetAllowUI(), 1);
    EXPECT_EQ(output->GetCreatedTime(), 1000000000);
    EXPECT_EQ(output->GetModifiedTime(), 1000000060);

    EXPECT_STREQ(wrapper.GetDyeName(0), output->GetDyeName(0));
    EXPECT_EQ(wrapper.GetDyeName(4), nullptr);
}

TEST(ComOutputWrapperTest, WrappersShareOneObjectThatAnyDestructionDeletes)
{
    {
        ComOutputWrapper first;
        VazComOutput* output = ComOutputWrapper::Output();
        ASSERT_NE(output, nullptr);
        {
            ComOutputWrapper second;
            EXPECT_EQ(ComOutputWrapper::Output(), output);
            EXPECT_EQ(second.AppendPrintMsg("shared"), 1);
            EXPECT_EQ(output->GetMsgCount(), 1);
        }
        EXPECT_EQ(ComOutputWrapper::Output(), nullptr);
        // Without an object the remaining wrapper does nothing and answers 0 or null.
        EXPECT_EQ(first.AppendPrintMsg("lost"), 0);
        EXPECT_EQ(first.SetSubTitle("a", "b"), 0);
        EXPECT_EQ(first.SetNewPage(), 0);
        EXPECT_EQ(first.DoPrinting(), 0);
        EXPECT_EQ(first.GetDyeName(0), nullptr);
        first.SetTitle("t", "s");
        first.SetDestination("x");
    }
    EXPECT_EQ(ComOutputWrapper::Output(), nullptr);
    ComOutputWrapper next;
    ASSERT_NE(ComOutputWrapper::Output(), nullptr);
    EXPECT_EQ(ComOutputWrapper::Output()->GetMsgCount(), 0);
}

TEST(ComOutputWrapperTest, PrintsOnTheDestinationAndRemovesTheFile)
{
    platform::RecordingPrintDevice printer;
    toolbelt_test::OnePrinter access(printer);
    ScopedPrinterAccess scoped(access);

    ComOutputWrapper wrapper;
    wrapper.SetTitle("Parameters", "Default");
    wrapper.SetDestination(printer.DeviceName());
    wrapper.SetTabSize(1.0);
    ASSERT_EQ(wrapper.AppendPrintMsg("Window\t5"), 1);
    const std::string path = ComOutputWrapper::Output()->GetTempFilePath();
    ASSERT_TRUE(std::filesystem::exists(path));

    EXPECT_EQ(wrapper.DoPrinting(), 1);
    EXPECT_THAT(printer.Calls(), Contains(HasSubstr("\"Parameters: \"")));
    EXPECT_THAT(printer.Calls(), Contains(HasSubstr("\"Window\"")));
    EXPECT_THAT(printer.Calls(), Contains(HasSubstr("\"5\"")));
    EXPECT_EQ(printer.Calls().back(), "EndDoc");
    EXPECT_FALSE(std::filesystem::exists(path));
    // The object has printed; the next printout needs a new wrapper.
    EXPECT_EQ(wrapper.AppendPrintMsg("late"), 0);
}

} // namespace
