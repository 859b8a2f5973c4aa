#pragma once
// The progress windows that the upgrade shows while it works: modeless, opened by a step and
// closed when it returns, each advanced one step at a time with a status text. Programs with
// windows install an UpgradeProgress that makes real windows; without one the upgrade counts its
// steps silently and is never cancelled.
#include <memory>
#include <string>

class UpgradeProgressWindow {
public:
    virtual ~UpgradeProgressWindow() = default; // closes the window

    virtual void SetTotal(int total) = 0;
    virtual int Position() const = 0;
    virtual void Reset() = 0;
    // Counts one step and shows the text.
    virtual void Step(const std::string& text) = 0;
    // Lets the window handle what waits for it; false once the user pressed Cancel and confirmed.
    virtual bool Continue() = 0;
};

class UpgradeProgress {
public:
    virtual ~UpgradeProgress() = default;
    virtual std::unique_ptr<UpgradeProgressWindow> Open(const std::string& title, bool cancelShown) = 0;
};

// Installs the progress of the process (null: silent) and returns the one it replaces. The caller
// keeps it alive while it is installed; installing and upgrading happen on one thread.
UpgradeProgress* SetUpgradeProgress(UpgradeProgress* progress);

// A window of the installed progress, or a silent one; never null.
std::unique_ptr<UpgradeProgressWindow> OpenUpgradeProgress(const std::string& title, int total, bool cancelShown);
