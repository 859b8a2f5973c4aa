#include "platform/ipc/NamedObjectPath.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/LastError.h"
#include "platform/base/Roots.h"

namespace {

TEST(NamedObjectPath, NamesBecomeDistinctFilesInTheRuntimeFolder)
{
    struct Case {
        std::string name;
        const char* fileName;
    };
    const Case cases[] = {
        {"SysmasterMutex", "SysmasterMutex.mutex"},
        {"MMF_VazSystemMemory", "MMF_VazSystemMemory.mutex"},
        {"Local\\Run/1", "Local%5CRun%2F1.mutex"},
        {"a%2Fb", "a%252Fb.mutex"},
        {"../up", "%2E.%2Fup.mutex"},
        {".", "%2E.mutex"},
        {"gr\xC3\xBC\xC3\x9F", "gr%C3%BC%C3%9F.mutex"},
    };
    for (const Case& test : cases) {
        const auto path = platform::NamedObjectPath(test.name, "mutex");
        ASSERT_TRUE(path) << test.name;
        EXPECT_EQ(path->parent_path(), platform::RuntimeRoot()) << test.name;
        EXPECT_EQ(path->filename().string(), test.fileName) << test.name;
    }
}

TEST(NamedObjectPath, RefusesEmptyAndOverlongNames)
{
    struct Case {
        std::string name;
        DWORD error;
    };
    const Case cases[] = {
        {"", ERROR_INVALID_NAME},
        {std::string(261, 'a'), ERROR_FILENAME_EXCED_RANGE},
        {std::string(100, '/'), ERROR_FILENAME_EXCED_RANGE}, // fits Windows, not a file name once escaped
    };
    for (const Case& test : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(platform::NamedObjectPath(test.name, "shm")) << test.name.size();
        EXPECT_EQ(GetLastError(), test.error) << test.name.size();
    }
    EXPECT_TRUE(platform::NamedObjectPath(std::string(240, 'a'), "shm"));
}

} // namespace
