#include "platform/base/TempFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/base/FileException.h"
#include "platform/base/Roots.h"

namespace platform {
namespace {

TEST(TempFile, CreatesDistinctEmptyFilesWithThePrefix)
{
    TempFolder folder(WritableRoot().string(), "temp-");
    const std::string first = CreateTempFile(folder.Path(), "vaz");
    const std::string second = CreateTempFile(folder.Path(), "vaz");
    EXPECT_NE(first, second);
    for (const std::string& path : {first, second}) {
        const std::filesystem::path file(path);
        EXPECT_EQ(file.parent_path(), std::filesystem::path(folder.Path()));
        EXPECT_EQ(file.filename().string().rfind("vaz", 0), 0u);
        EXPECT_EQ(file.extension(), ".tmp");
        EXPECT_EQ(std::filesystem::file_size(file), 0u);
    }
}

TEST(TempFile, MissingFolderOrPrefixWithSeparatorIsABadPath)
{
    TempFolder folder(WritableRoot().string(), "temp-");
    for (const auto& [where, prefix] : {std::pair<std::string, std::string>{folder.PathOf("none"), "x"},
                                        std::pair<std::string, std::string>{folder.Path(), "..\\x"}}) {
        try {
            CreateTempFile(where, prefix);
            FAIL() << where << " " << prefix;
        } catch (const FileException& error) {
            EXPECT_EQ(error.GetCause(), FileException::badPath);
        }
    }
}

TEST(TempFile, TempFolderTakesItsContentsWithIt)
{
    std::string path;
    {
        TempFolder folder(WritableRoot().string(), "temp-");
        path = folder.Path();
        std::filesystem::create_directories(folder.PathOf("a/b"));
        CreateTempFile(folder.PathOf("a\\b"), "x");
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace platform
