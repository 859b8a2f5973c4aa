// The main of every test executable. Each test process gets a private writable root and suite
// instance, and a pinned time zone, before any test runs; the root is removed afterwards unless
// VAZ_KEEP_TESTHOME is set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::filesystem::path MakePrivateFolder(const std::filesystem::path& parent, const char* prefix)
{
    std::error_code error;
    std::filesystem::create_directories(parent, error);
    std::string pattern = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    // Child processes started by multi-process tests inherit the parent's settings.
    const bool isChild = std::getenv("VAZ_TEST_CHILD") != nullptr;
    std::filesystem::path home;
    std::filesystem::path runtime;
    if (!isChild) {
        home = MakePrivateFolder(std::filesystem::path(VAZ_BINARY_DIR) / "testhome", "run-");
        // Socket paths are limited to 108 bytes, so the runtime folder stays short.
        runtime = MakePrivateFolder("/tmp", "vaz-rt-");
        if (home.empty() || runtime.empty()) {
            return 2;
        }
        setenv("VAZ_HOME", home.c_str(), 1);
        setenv("VAZ_INSTANCE", ("test-" + std::to_string(getpid())).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        setenv("TZ", "America/New_York", 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!isChild && std::getenv("VAZ_KEEP_TESTHOME") == nullptr) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
        std::filesystem::remove_all(runtime, ignored);
    }
    return result;
}
