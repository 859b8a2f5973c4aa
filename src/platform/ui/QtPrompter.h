#pragma once
// The prompter of programs with windows: message boxes as QMessageBox with the buttons, icon and
// default button of the style, input boxes as QInputDialog. Each runs modally over the active
// window and raises the modal-loop depth while it is up. Prompts from other threads are shown on
// the user-interface thread while the calling thread waits; without a QApplication, prompts are
// answered as the unattended prompter answers them.
#include "platform/ui/Prompter.h"

namespace platform {

class QtPrompter final : public Prompter {
public:
    int MessageBox(const std::string& text, const std::string& caption, UINT style) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& defaultText) override;
};

} // namespace platform
