#include "QtTestApplication.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/QtApplication.h"

namespace platform::testing_support {
namespace {

class QtApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override { application_ = std::make_unique<platform::QtApplication>(argc_, argv_); }
    void TearDown() override { application_.reset(); }
    QApplication& Application() { return *application_; }

private:
    int argc_ = 1;
    char name_[16] = "platform_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

QtApplicationEnvironment* const environment = static_cast<QtApplicationEnvironment*>(
    testing::AddGlobalTestEnvironment(new QtApplicationEnvironment));

} // namespace

QApplication& TestApplication()
{
    return environment->Application();
}

} // namespace platform::testing_support
