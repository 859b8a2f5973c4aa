#include "dbase/storesetup/InstallProgress.h"

#include <sstream>

#include <gtest/gtest.h>

namespace {

TEST(InstallProgressTest, StepsStopAtFullAndFinishingFillsTheBar)
{
    std::ostringstream out;
    InstallProgress progress(out);
    EXPECT_EQ(progress.Steps(), 1) << "the first step shows at once";
    for (int step = 0; step < 12; ++step)
        progress.UpdateProgress(false);
    EXPECT_EQ(progress.Steps(), InstallProgress::FullSteps);

    std::ostringstream again;
    InstallProgress finished(again);
    finished.UpdateProgress(false);
    finished.UpdateProgress(true);
    EXPECT_EQ(finished.Steps(), InstallProgress::FullSteps);
}

TEST(InstallProgressTest, EveryChangeIsOneLineWithLabelAndSteps)
{
    std::ostringstream out;
    InstallProgress progress(out);
    progress.UpdateMessage(InstallProgress::BuildingTemplateLabel);
    progress.Note("a line of its own");
    progress.UpdateProgress(true);
    EXPECT_EQ(out.str(), "Installing New Database... 1/10\n"
                         "Creating Database Template... 1/10\n"
                         "a line of its own\n"
                         "Creating Database Template... 10/10\n");
}

} // namespace
