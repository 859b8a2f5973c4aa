#pragma once
// Standard dialogs for tests: the test lists the dialogs it expects, in order, with the user's
// choice in each (nothing for Cancel); every request is recorded. A dialog of another kind than
// the next expected one, a dialog nobody expected, or a scripted choice the real dialog could not
// give (several files where one is asked, a filter index beyond the filters) is recorded as a
// problem and raised as UnexpectedPrompt.
#include "platform/ui/StandardDialogs.h"
#include "platform/ui/UnexpectedPrompt.h"

#include <deque>
#include <mutex>
#include <variant>

namespace platform {

using DialogRequest = std::variant<FileDialogRequest, FolderDialogRequest, PrintSetupRequest>;

class ScriptedDialogs final : public StandardDialogs {
public:
    // A saved name without extension gets the request's default extension, as in the real dialog.
    ScriptedDialogs& ExpectFileDialog(FileDialogMode mode, std::optional<FileDialogResult> choice);
    ScriptedDialogs& ExpectFolderDialog(std::optional<std::string> choice);
    ScriptedDialogs& ExpectPrintSetup(std::optional<PrintSetupResult> choice);

    std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
    std::optional<PrintSetupResult> SetUpPrint(const PrintSetupRequest& request) override;

    std::vector<DialogRequest> Shown() const;
    // Every unexpected dialog or impossible choice, then every expected dialog never shown.
    std::vector<std::string> Problems() const;

private:
    struct FileChoice {
        FileDialogMode mode;
        std::optional<FileDialogResult> result;
    };
    using Choice = std::variant<FileChoice, std::optional<std::string>, std::optional<PrintSetupResult>>;

    // Records the request and takes the next choice, which must be of kind T.
    template <typename T>
    T Take(const DialogRequest& request);
    [[noreturn]] void Fail(std::string problem);

    mutable std::mutex mutex_;
    std::deque<Choice> expected_;
    std::vector<DialogRequest> shown_;
    std::vector<std::string> failures_;
};

} // namespace platform
