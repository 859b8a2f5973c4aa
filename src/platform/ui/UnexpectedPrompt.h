#pragma once
// Raised by the scripted prompter and dialogs when logic shows something the test did not script.
#include <stdexcept>

namespace platform {

class UnexpectedPrompt : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace platform
