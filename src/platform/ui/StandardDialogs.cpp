#include "platform/ui/StandardDialogs.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

UnattendedStandardDialogs& Unattended()
{
    static UnattendedStandardDialogs dialogs;
    return dialogs;
}

std::atomic<StandardDialogs*> current{nullptr};

void ReportCancelled(const char* dialog, const std::string& title)
{
    std::fprintf(stderr, "%s \"%s\" cancelled unattended\n", dialog, title.c_str());
}

} // namespace

StandardDialogs& CurrentStandardDialogs()
{
    StandardDialogs* dialogs = current.load();
    return dialogs != nullptr ? *dialogs : Unattended();
}

StandardDialogs* SetCurrentStandardDialogs(StandardDialogs* dialogs)
{
    StandardDialogs* previous = current.exchange(dialogs);
    return previous != nullptr ? previous : &Unattended();
}

ScopedStandardDialogs::ScopedStandardDialogs(StandardDialogs& dialogs)
    : previous_(SetCurrentStandardDialogs(&dialogs))
{
}

ScopedStandardDialogs::~ScopedStandardDialogs()
{
    SetCurrentStandardDialogs(previous_);
}

std::optional<FileDialogResult> UnattendedStandardDialogs::ChooseFile(const FileDialogRequest& request)
{
    ReportCancelled(request.mode == FileDialogMode::Save ? "save dialog" : "open dialog", request.title);
    return std::nullopt;
}

std::optional<std::string> UnattendedStandardDialogs::ChooseFolder(const FolderDialogRequest& request)
{
    ReportCancelled("folder dialog", request.title);
    return std::nullopt;
}

std::optional<PrintSetupResult> UnattendedStandardDialogs::SetUpPrint(const PrintSetupRequest& request)
{
    ReportCancelled("print dialog", request.printerName);
    return std::nullopt;
}

} // namespace platform
