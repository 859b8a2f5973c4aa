#include "system/toolbelt/tools/FileStatus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/FixedText.h"
#include "platform/base/Roots.h"

namespace {

CxFileStatus Named(const char* name)
{
    CxFileStatus status;
    platform::CopyToField(status.m_fileName, name);
    return status;
}

TEST(CxFileStatusTest, DefaultIsAllZero)
{
    const CxFileStatus status;
    EXPECT_EQ(status.m_attributes, 0u);
    EXPECT_EQ(status.m_lastWriteTime, 0u);
    EXPECT_EQ(status.m_sizeLow, 0u);
    EXPECT_STREQ(status.GetFilename(), "");
    EXPECT_STREQ(status.Get8_3filename(), "");
}

TEST(CxFileStatusTest, NamePartsSplitAtTheLastDot)
{
    struct Case {
        const char* name;
        const char* base;
        const char* extension;
    };
    const Case cases[] = {
        {"run1.abi", "run1", ".abi"},
        {"trace.scf.phd.1", "trace.scf.phd", ".1"},
        {"README", "README", ""},
        {".hidden", "", ".hidden"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const CxFileStatus status = Named(c.name);
        EXPECT_STREQ(status.GetFilename(), c.name);
        EXPECT_EQ(status.GetBasename(), c.base) << c.name;
        EXPECT_EQ(status.GetExtension(), c.extension) << c.name;
    }
}

TEST(FileExistsTest, FindsFilesFoldersAndWildcards)
{
    const std::filesystem::path folder = platform::WritableRoot() / "file_exists";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "run1.abi") << "x";

    EXPECT_TRUE(FileExists((folder / "run1.abi").string().c_str()));
    EXPECT_TRUE(FileExists((folder / "sub").string().c_str()));
    EXPECT_TRUE(FileExists((folder / "*.abi").string().c_str()));
    EXPECT_TRUE(FileExists((folder / "RUN?.ABI").string().c_str()));
    EXPECT_FALSE(FileExists((folder / "run2.abi").string().c_str()));
    EXPECT_FALSE(FileExists((folder / "missing" / "run1.abi").string().c_str()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(nullptr));
    std::filesystem::remove_all(folder);
}

} // namespace
