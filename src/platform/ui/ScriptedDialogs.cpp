#include "platform/ui/ScriptedDialogs.h"

#include "platform/ui/FileFilter.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Names by the index of the kinds in DialogRequest and in ScriptedDialogs' choices.
const char* const kDialogNames[] = {"file dialog", "folder dialog", "print set-up dialog"};

} // namespace

ScriptedDialogs& ScriptedDialogs::ExpectFileDialog(FileDialogMode mode, std::optional<FileDialogResult> choice)
{
    std::lock_guard lock(mutex_);
    expected_.emplace_back(FileChoice{mode, std::move(choice)});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectFolderDialog(std::optional<std::string> choice)
{
    std::lock_guard lock(mutex_);
    expected_.emplace_back(std::in_place_index<1>, std::move(choice));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::ExpectPrintSetup(std::optional<PrintSetupResult> choice)
{
    std::lock_guard lock(mutex_);
    expected_.emplace_back(std::in_place_index<2>, std::move(choice));
    return *this;
}

void ScriptedDialogs::Fail(std::string problem)
{
    failures_.push_back(problem);
    throw UnexpectedPrompt(problem);
}

template <typename T>
T ScriptedDialogs::Take(const DialogRequest& request)
{
    shown_.push_back(request);
    const char* shownName = kDialogNames[request.index()];
    if (expected_.empty()) {
        Fail(std::string("unexpected ") + shownName + ": no more dialogs were expected");
    }
    // A mismatch uses up the expectation, so that one wrong dialog is one problem.
    Choice next = std::move(expected_.front());
    expected_.pop_front();
    if (!std::holds_alternative<T>(next)) {
        Fail(std::string("unexpected ") + shownName + ": expected a " + kDialogNames[next.index()]);
    }
    return std::get<T>(std::move(next));
}

std::optional<FileDialogResult> ScriptedDialogs::ChooseFile(const FileDialogRequest& request)
{
    const std::size_t filterCount = ParseMfcFileFilter(request.filter).size();
    std::lock_guard lock(mutex_);
    FileChoice choice = Take<FileChoice>(request);
    const bool save = request.mode == FileDialogMode::Save;
    if (choice.mode != request.mode) {
        Fail(std::string("unexpected ") + (save ? "save" : "open") + " dialog \"" + request.title + "\"");
    }
    if (!choice.result) {
        return std::nullopt;
    }
    FileDialogResult& result = *choice.result;
    const bool several = request.multipleSelection && !save;
    if (result.paths.empty() || (result.paths.size() > 1 && !several)) {
        Fail("file dialog \"" + request.title + "\" cannot return " + std::to_string(result.paths.size()) +
             " files");
    }
    if (result.filterIndex < 1 || static_cast<std::size_t>(result.filterIndex) > std::max<std::size_t>(filterCount, 1)) {
        Fail("file dialog \"" + request.title + "\" has no filter " + std::to_string(result.filterIndex));
    }
    if (save) {
        for (std::string& path : result.paths) {
            path = ApplyDefaultExtension(path, request.defaultExtension);
        }
    }
    return result;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const FolderDialogRequest& request)
{
    std::lock_guard lock(mutex_);
    return Take<std::optional<std::string>>(request);
}

std::optional<PrintSetupResult> ScriptedDialogs::SetUpPrint(const PrintSetupRequest& request)
{
    std::lock_guard lock(mutex_);
    std::optional<PrintSetupResult> choice = Take<std::optional<PrintSetupResult>>(request);
    if (choice && !choice->allPages &&
        (!request.allowPageRange || choice->fromPage < request.minPage || choice->toPage > request.maxPage ||
         choice->fromPage > choice->toPage)) {
        Fail("print set-up dialog cannot return pages " + std::to_string(choice->fromPage) + " to " +
             std::to_string(choice->toPage));
    }
    return choice;
}

std::vector<DialogRequest> ScriptedDialogs::Shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<std::string> ScriptedDialogs::Problems() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems = failures_;
    for (const Choice& missed : expected_) {
        problems.push_back(std::string("expected ") + kDialogNames[missed.index()] + " was never shown");
    }
    return problems;
}

} // namespace platform
