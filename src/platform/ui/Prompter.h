#pragma once
// Every message box, question and input box that logic code shows goes through the process's
// current Prompter, so that logic never calls a window system itself and tests can script the
// user's answers. Programs with windows install a QtPrompter; until one is installed, prompts are
// answered unattended.
#include "platform/base/WinTypes.h"

#include <optional>
#include <string>

namespace platform {

class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows text under caption with the buttons, icon and default button of style (MB_ bits) and
    // returns the id of the button chosen (IDOK ... IDNO).
    virtual int MessageBox(const std::string& text, const std::string& caption, UINT style) = 0;

    // Asks for one line of text; nothing when the user cancels.
    virtual std::optional<std::string> InputBox(const std::string& prompt, const std::string& caption,
                                                const std::string& defaultText) = 0;
};

// The process-wide prompter. Never null: without an installed one it is the unattended prompter.
Prompter& CurrentPrompter();

// Installs prompter (null puts the unattended one back) and returns the one it replaces. The
// caller keeps the prompter alive while it is installed.
Prompter* SetCurrentPrompter(Prompter* prompter);

// Installs a prompter for the lifetime of the scope and puts the previous one back.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter& prompter);
    ~ScopedPrompter();
    ScopedPrompter(const ScopedPrompter&) = delete;
    ScopedPrompter& operator=(const ScopedPrompter&) = delete;

private:
    Prompter* previous_;
};

// For processes with nobody to answer: writes each prompt to standard error and answers as a user
// pressing Enter would (the default button); input boxes are cancelled.
class UnattendedPrompter final : public Prompter {
public:
    int MessageBox(const std::string& text, const std::string& caption, UINT style) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& defaultText) override;
};

} // namespace platform
