#include "platform/ui/ScriptedPrompter.h"

#include "platform/ui/MessageBoxStyle.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

const char* KindName(PromptKind kind)
{
    return kind == PromptKind::MessageBox ? "message box" : "input box";
}

std::string Describe(PromptKind kind, const std::string& text, const std::string& caption)
{
    return std::string(KindName(kind)) + " \"" + text + "\" (caption \"" + caption + "\")";
}

std::string Hex(UINT value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

} // namespace

ScriptedPrompter& ScriptedPrompter::ExpectMessageBox(std::string text, int answer)
{
    std::lock_guard lock(mutex_);
    expected_.push_back({PromptKind::MessageBox, std::move(text), std::nullopt, answer, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectMessageBox(std::string text, UINT style, int answer)
{
    std::lock_guard lock(mutex_);
    expected_.push_back({PromptKind::MessageBox, std::move(text), style, answer, std::nullopt});
    return *this;
}

ScriptedPrompter& ScriptedPrompter::ExpectInputBox(std::string prompt, std::optional<std::string> answer)
{
    std::lock_guard lock(mutex_);
    expected_.push_back({PromptKind::InputBox, std::move(prompt), std::nullopt, 0, std::move(answer)});
    return *this;
}

void ScriptedPrompter::Fail(std::string problem)
{
    failures_.push_back(problem);
    throw UnexpectedPrompt(problem);
}

ScriptedPrompter::Expectation ScriptedPrompter::Take(PromptKind kind, const std::string& text,
                                                     const std::string& caption)
{
    if (expected_.empty()) {
        Fail("unexpected " + Describe(kind, text, caption) + ": no more prompts were expected");
    }
    // A mismatch uses up the expectation, so that one wrong prompt is one problem.
    Expectation next = expected_.front();
    expected_.pop_front();
    if (next.kind != kind || next.text != text) {
        Fail("unexpected " + Describe(kind, text, caption) + ": expected " + KindName(next.kind) + " \"" +
             next.text + "\"");
    }
    return next;
}

int ScriptedPrompter::MessageBox(const std::string& text, const std::string& caption, UINT style)
{
    std::lock_guard lock(mutex_);
    const Expectation expectation = Take(PromptKind::MessageBox, text, caption);
    if (expectation.style && *expectation.style != style) {
        Fail(Describe(PromptKind::MessageBox, text, caption) + " has style " + Hex(style) + ", expected " +
             Hex(*expectation.style));
    }
    const std::vector<int> buttons = MessageBoxButtons(style);
    if (std::find(buttons.begin(), buttons.end(), expectation.answer) == buttons.end()) {
        Fail(Describe(PromptKind::MessageBox, text, caption) + " has no button for the scripted answer " +
             MessageBoxAnswerName(expectation.answer) + " (" + std::to_string(expectation.answer) + ")");
    }
    shown_.push_back({PromptKind::MessageBox, text, caption, style, {}, expectation.answer, std::nullopt});
    return expectation.answer;
}

std::optional<std::string> ScriptedPrompter::InputBox(const std::string& prompt, const std::string& caption,
                                                      const std::string& defaultText)
{
    std::lock_guard lock(mutex_);
    const Expectation expectation = Take(PromptKind::InputBox, prompt, caption);
    shown_.push_back({PromptKind::InputBox, prompt, caption, 0, defaultText, 0, expectation.input});
    return expectation.input;
}

std::vector<ShownPrompt> ScriptedPrompter::Shown() const
{
    std::lock_guard lock(mutex_);
    return shown_;
}

std::vector<std::string> ScriptedPrompter::Problems() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems = failures_;
    for (const Expectation& missed : expected_) {
        problems.push_back(std::string("expected ") + KindName(missed.kind) + " \"" + missed.text +
                           "\" was never shown");
    }
    return problems;
}

} // namespace platform
