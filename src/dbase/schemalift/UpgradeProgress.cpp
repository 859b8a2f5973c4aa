#include "dbase/schemalift/UpgradeProgress.h"

#include <atomic>

namespace {

std::atomic<UpgradeProgress*> installed{nullptr};

class SilentWindow final : public UpgradeProgressWindow {
public:
    void SetTotal(int) override {}
    int Position() const override { return position_; }
    void Reset() override { position_ = 0; }
    void Step(const std::string&) override { ++position_; }
    bool Continue() override { return true; }

private:
    int position_ = 0;
};

} // namespace

UpgradeProgress* SetUpgradeProgress(UpgradeProgress* progress)
{
    return installed.exchange(progress);
}

std::unique_ptr<UpgradeProgressWindow> OpenUpgradeProgress(const std::string& title, int total, bool cancelShown)
{
    std::unique_ptr<UpgradeProgressWindow> window;
    if (UpgradeProgress* progress = installed.load())
        window = progress->Open(title, cancelShown);
    if (!window)
        window = std::make_unique<SilentWindow>();
    window->SetTotal(total);
    return window;
}
