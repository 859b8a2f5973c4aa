#include "platform/ui/Prompter.h"

#include "platform/ui/MessageBoxStyle.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

UnattendedPrompter& Unattended()
{
    static UnattendedPrompter prompter;
    return prompter;
}

std::atomic<Prompter*> current{nullptr};

} // namespace

Prompter& CurrentPrompter()
{
    Prompter* prompter = current.load();
    return prompter != nullptr ? *prompter : Unattended();
}

Prompter* SetCurrentPrompter(Prompter* prompter)
{
    Prompter* previous = current.exchange(prompter);
    return previous != nullptr ? previous : &Unattended();
}

ScopedPrompter::ScopedPrompter(Prompter& prompter) : previous_(SetCurrentPrompter(&prompter)) {}

ScopedPrompter::~ScopedPrompter()
{
    SetCurrentPrompter(previous_);
}

int UnattendedPrompter::MessageBox(const std::string& text, const std::string& caption, UINT style)
{
    const int answer = MessageBoxDefaultButton(style);
    std::fprintf(stderr, "[%s] %s (answered %s unattended)\n", caption.c_str(), text.c_str(),
                 MessageBoxAnswerName(answer));
    return answer;
}

std::optional<std::string> UnattendedPrompter::InputBox(const std::string& prompt, const std::string& caption,
                                                        const std::string& /*defaultText*/)
{
    std::fprintf(stderr, "[%s] %s (input cancelled unattended)\n", caption.c_str(), prompt.c_str());
    return std::nullopt;
}

} // namespace platform
