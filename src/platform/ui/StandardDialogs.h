#pragma once
// The file, folder and print set-up dialogs that logic asks the user through. Logic fills a
// request and gets the user's choice, or nothing when the user cancels; programs with windows
// install QtStandardDialogs, tests install ScriptedDialogs.
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class FileDialogMode { Open, Save };

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;            // empty: the dialog's usual title
    std::string filter;           // in the '|' form of FileFilter.h; empty: every file
    int filterIndex = 1;          // the filter selected first, from 1
    std::string defaultExtension; // added to a saved name typed without extension
    std::string initialFolder;
    std::string initialName;
    bool multipleSelection = false; // open mode only
    bool operator==(const FileDialogRequest&) const = default;
};

struct FileDialogResult {
    std::vector<std::string> paths; // absolute; exactly one unless multiple selection was asked
    int filterIndex = 1;            // the filter selected when the user confirmed, from 1
    bool operator==(const FileDialogResult&) const = default;
};

struct FolderDialogRequest {
    std::string title;
    std::string initialFolder;
    std::string acceptText; // the confirm button's text; empty: the dialog's usual text
    bool operator==(const FolderDialogRequest&) const = default;
};

struct PrintSetupRequest {
    std::string printerName; // empty: the default printer
    int copies = 1;
    bool allowPageRange = false;
    int minPage = 1;
    int maxPage = 9999;
    int fromPage = 1;
    int toPage = 9999;
    bool operator==(const PrintSetupRequest&) const = default;
};

struct PrintSetupResult {
    std::string printerName;
    std::string outputFile; // set when the user chose to print into a file
    int copies = 1;
    bool allPages = true;
    int fromPage = 1; // the chosen range when allPages is false
    int toPage = 1;
    bool operator==(const PrintSetupResult&) const = default;
};

class StandardDialogs {
public:
    virtual ~StandardDialogs() = default;
    virtual std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) = 0;
    virtual std::optional<PrintSetupResult> SetUpPrint(const PrintSetupRequest& request) = 0;
};

// The process-wide dialogs. Never null: without installed ones every dialog is cancelled, with a
// line on standard error.
StandardDialogs& CurrentStandardDialogs();

// Installs dialogs (null puts the unattended ones back) and returns the ones replaced. The caller
// keeps them alive while they are installed.
StandardDialogs* SetCurrentStandardDialogs(StandardDialogs* dialogs);

class ScopedStandardDialogs {
public:
    explicit ScopedStandardDialogs(StandardDialogs& dialogs);
    ~ScopedStandardDialogs();
    ScopedStandardDialogs(const ScopedStandardDialogs&) = delete;
    ScopedStandardDialogs& operator=(const ScopedStandardDialogs&) = delete;

private:
    StandardDialogs* previous_;
};

class UnattendedStandardDialogs final : public StandardDialogs {
public:
    std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
    std::optional<PrintSetupResult> SetUpPrint(const PrintSetupRequest& request) override;
};

} // namespace platform
