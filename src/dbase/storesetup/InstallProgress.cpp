#include "dbase/storesetup/InstallProgress.h"

InstallProgress::InstallProgress(std::ostream& out) : out_(out)
{
    UpdateProgress(false);
}

void InstallProgress::UpdateProgress(bool finished)
{
    if (steps_ < FullSteps)
        ++steps_;
    if (finished)
        steps_ = FullSteps;
    Show();
}

void InstallProgress::UpdateMessage(const std::string& message)
{
    message_ = message;
    Show();
}

void InstallProgress::Note(const std::string& line)
{
    out_ << line << std::endl;
}

void InstallProgress::Show()
{
    out_ << message_ << " " << steps_ << "/" << FullSteps << std::endl;
}
