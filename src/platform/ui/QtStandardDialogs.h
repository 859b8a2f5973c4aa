#pragma once
// The standard dialogs of programs with windows: QFileDialog for files and folders, QPrintDialog
// for the print set-up. Each runs modally over the active window, on the user-interface thread,
// and raises the modal-loop depth while it is up. Without a QApplication every dialog is
// cancelled as the unattended dialogs cancel them.
#include "platform/ui/StandardDialogs.h"

namespace platform {

class QtStandardDialogs final : public StandardDialogs {
public:
    // Throws std::invalid_argument for a filter that ParseMfcFileFilter refuses.
    std::optional<FileDialogResult> ChooseFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseFolder(const FolderDialogRequest& request) override;
    std::optional<PrintSetupResult> SetUpPrint(const PrintSetupRequest& request) override;
};

} // namespace platform
