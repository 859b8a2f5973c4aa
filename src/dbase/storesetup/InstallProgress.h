#pragma once
// What the installer shows while it works, in place of a progress window: a step counter from 0
// to 10 and a label, each change written as one line. The installer runs without anyone at the
// screen, so the lines go to standard output and failures to the process's Prompter.
#include <cstdint>
#include <ostream>
#include <string>

class InstallProgress {
public:
    static constexpr std::int16_t FullSteps = 10;
    static constexpr const char* InstallingLabel = "Installing New Database...";
    static constexpr const char* BuildingTemplateLabel = "Creating Database Template...";

    // Starts with the installing label and the first step shown.
    explicit InstallProgress(std::ostream& out);

    // One step further, never past full; finished fills the bar.
    void UpdateProgress(bool finished);
    void UpdateMessage(const std::string& message);
    // A line of its own, for what the window never showed; label and steps stay.
    void Note(const std::string& line);

    std::int16_t Steps() const { return steps_; }
    const std::string& Message() const { return message_; }

private:
    void Show();

    std::ostream& out_;
    std::string message_ = InstallingLabel;
    std::int16_t steps_ = 0;
};
