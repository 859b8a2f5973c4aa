#pragma once
// A prompter for tests: the test lists the prompts it expects, in order, with the answer to each;
// the prompter records what was shown. A prompt that was not expected, that differs from the
// next expectation, or that is answered with a button the box would not have, is recorded as a
// problem and raised as UnexpectedPrompt, so the test fails where the prompt was shown.
#include "platform/ui/Prompter.h"
#include "platform/ui/UnexpectedPrompt.h"

#include <deque>
#include <mutex>
#include <vector>

namespace platform {

enum class PromptKind { MessageBox, InputBox };

// One prompt as the user would have seen it, and the answer the script gave.
struct ShownPrompt {
    PromptKind kind = PromptKind::MessageBox;
    std::string text; // message or input prompt
    std::string caption;
    UINT style = 0;            // message boxes
    std::string defaultText;   // input boxes
    int answer = 0;            // message boxes: the button id
    std::optional<std::string> input; // input boxes: the text entered, nothing when cancelled
};

class ScriptedPrompter final : public Prompter {
public:
    // Expects a message box showing exactly text (any caption, any style) and presses answer.
    ScriptedPrompter& ExpectMessageBox(std::string text, int answer);
    // The same, and the box must have exactly this style.
    ScriptedPrompter& ExpectMessageBox(std::string text, UINT style, int answer);
    // Expects an input box with exactly this prompt; enters answer, or cancels for nothing.
    ScriptedPrompter& ExpectInputBox(std::string prompt, std::optional<std::string> answer);

    int MessageBox(const std::string& text, const std::string& caption, UINT style) override;
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& defaultText) override;

    std::vector<ShownPrompt> Shown() const;
    // Every unexpected or mismatched prompt, then every expectation that was never met. Empty
    // when the script ran exactly as written.
    std::vector<std::string> Problems() const;

private:
    struct Expectation {
        PromptKind kind;
        std::string text;
        std::optional<UINT> style;
        int answer;
        std::optional<std::string> input;
    };

    // Takes the next expectation for a prompt of this kind and text, or records and raises.
    Expectation Take(PromptKind kind, const std::string& text, const std::string& caption);
    [[noreturn]] void Fail(std::string problem);

    mutable std::mutex mutex_;
    std::deque<Expectation> expected_;
    std::vector<ShownPrompt> shown_;
    std::vector<std::string> failures_;
};

} // namespace platform
