#include "system/channelkit/VazComBaseTools.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "inc/SystemProfile.h"
#include "platform/base/HResult.h"
#include "platform/base/TempFile.h"
#include "platform/com/SafeArray.h"

namespace {

// Runs a test inside a folder of its own, so a vaz.ini there is the one found first.
class ScopedWorkingFolder {
public:
    ScopedWorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.Path()); }
    ~ScopedWorkingFolder() { std::filesystem::current_path(previous_); }
    std::string PathOf(const char* name) const { return folder_.PathOf(name); }

private:
    platform::TempFolder folder_;
    std::filesystem::path previous_;
};

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class VazComBaseToolsTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::remove(SystemProfile::Path()); }
    void TearDown() override { std::filesystem::remove(SystemProfile::Path()); }
    ScopedWorkingFolder folder_;
};

TEST_F(VazComBaseToolsTest, WithoutProfileKeepsDefaultDyesAndEmptyNames)
{
    VazComBaseTools tools;
    EXPECT_STREQ(tools.GetDyeName(0), "D1");
    EXPECT_STREQ(tools.GetDyeName(3), "D4");
    for (const char* name : {tools.GetSystemName(), tools.GetOperatorName(), tools.GetProjectName(),
                             tools.GetDatabaseName(), tools.GetDataDatabaseName()})
        EXPECT_STREQ(name, "");
}

TEST_F(VazComBaseToolsTest, ProfileWithoutSectionsGivesDefaultNames)
{
    WriteFile(folder_.PathOf("VAZ.INI"), "[Other]\r\nKey=1\r\n");
    VazComBaseTools tools;
    EXPECT_STREQ(tools.GetSystemName(), "Default System");
    EXPECT_STREQ(tools.GetOperatorName(), "Default Operator");
    EXPECT_STREQ(tools.GetProjectName(), "Default");
    EXPECT_STREQ(tools.GetDatabaseName(), "VAZ");
    EXPECT_STREQ(tools.GetDataDatabaseName(), "VAZ");
    EXPECT_STREQ(tools.GetDyeName(1), "D2");
}

TEST_F(VazComBaseToolsTest, ReadsWorkingFolderProfileBeforeSuiteProfile)
{
    WriteFile(SystemProfile::Path(), "[Preferences]\r\nSystemName=Suite\r\n");
    WriteFile(folder_.PathOf("VAZ.INI"),
              "[Preferences]\r\nDye1 Name=FAM\r\nDye3 Name=\r\nSystemName=Bench 7\r\nOperatorName=Ann\r\n"
              "Project=P1\r\n[DATABASE]\r\nDBD_NAME=Lab\r\n");
    VazComBaseTools tools;
    EXPECT_STREQ(tools.GetDyeName(0), "FAM");
    EXPECT_STREQ(tools.GetDyeName(2), "D3"); // an empty value is not taken
    EXPECT_STREQ(tools.GetSystemName(), "Bench 7");
    EXPECT_STREQ(tools.GetOperatorName(), "Ann");
    EXPECT_STREQ(tools.GetProjectName(), "P1");
    EXPECT_STREQ(tools.GetDatabaseName(), "Lab");
    EXPECT_STREQ(tools.GetDataDatabaseName(), "Lab");
}

TEST_F(VazComBaseToolsTest, FallsBackToSuiteProfileAndCutsValuesTo62Bytes)
{
    const std::string longName(80, 'x');
    WriteFile(SystemProfile::Path(), "[preferences]\r\nsystemname=" + longName + "\r\n");
    VazComBaseTools tools;
    EXPECT_EQ(std::string(tools.GetSystemName()), longName.substr(0, 62));
    EXPECT_STREQ(tools.GetDatabaseName(), "VAZ");
}

TEST_F(VazComBaseToolsTest, DyeNameIndexesOutsideRangeAreRefused)
{
    VazComBaseTools tools;
    EXPECT_EQ(tools.GetDyeName(4), nullptr);
    EXPECT_EQ(tools.GetDyeName(-1), nullptr);
    EXPECT_EQ(tools.SetDyeName(4, "X"), 0);
    EXPECT_EQ(tools.SetDyeName(-1, "X"), 0);
    EXPECT_EQ(tools.SetDyeName(0, nullptr), 0);
    EXPECT_EQ(tools.SetDyeName(2, "ROX"), 1);
    EXPECT_STREQ(tools.GetDyeName(2), "ROX");
    EXPECT_EQ(tools.GetDyeIndexFromName("ROX"), 2);
    EXPECT_EQ(tools.GetDyeIndexFromName("rox"), 0); // case matters
    EXPECT_EQ(tools.GetDyeIndexFromName("none"), 0);
    EXPECT_EQ(tools.GetDyeIndexFromName("D4"), 3);
}

TEST_F(VazComBaseToolsTest, CopiesCarryAllNames)
{
    WriteFile(folder_.PathOf("VAZ.INI"), "[Preferences]\r\nOperatorName=Bo\r\n");
    VazComBaseTools tools;
    tools.SetDyeName(1, "JOE");
    VazComBaseTools copy(tools);
    EXPECT_STREQ(copy.GetDyeName(1), "JOE");
    EXPECT_STREQ(copy.GetOperatorName(), "Bo");
    tools.SetDyeName(1, "NED");
    EXPECT_STREQ(copy.GetDyeName(1), "JOE");
}

TEST(VazComBaseToolsTextTest, BstrToTextHandsOutBufferEvenWhenEmpty)
{
    char* text = nullptr;
    EXPECT_EQ(VazComBaseTools::BSTR_to_LPTSTR(&text, "Größe"), S_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "Größe");
    EXPECT_EQ(VazComBaseTools::FreeLPTSTR(text), S_OK);

    text = nullptr;
    EXPECT_EQ(VazComBaseTools::BSTR_to_LPTSTR(&text, {}), E_UNEXPECTED);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    VazComBaseTools::FreeLPTSTR(text);
    EXPECT_EQ(VazComBaseTools::BSTR_to_LPTSTR(nullptr, "x"), E_POINTER);
}

TEST(VazComBaseToolsTextTest, TextToBstr)
{
    std::string out = "old";
    EXPECT_EQ(VazComBaseTools::LPTSTR_to_BSTR(&out, "abc"), S_OK);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(VazComBaseTools::LPTSTR_to_BSTR(&out, ""), E_UNEXPECTED);
    EXPECT_EQ(VazComBaseTools::LPTSTR_to_BSTR(&out, nullptr), E_UNEXPECTED);
    EXPECT_EQ(out, "abc");
}

TEST(VazComBaseToolsBytesTest, RoundTripKeepsBytesAndLength)
{
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x10, 0x80, 0x7F};
    platform::Variant v;
    ASSERT_EQ(VazComBaseTools::LPVOID_to_VARIANT(v, bytes.data(), static_cast<LONG>(bytes.size())), S_OK);
    EXPECT_EQ(v.Type(), platform::VT_ARRAY | platform::VT_UI1);
    ASSERT_NE(v.Array(), nullptr);
    EXPECT_EQ(v.Array()->LowerBound(), 1);

    void* out = nullptr;
    LONG upperBound = -1;
    ASSERT_EQ(VazComBaseTools::VARIANT_to_LPVOID(&out, upperBound, v), S_OK);
    EXPECT_EQ(upperBound, 5);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::memcmp(out, bytes.data(), bytes.size()), 0);
    VazComBaseTools::Release(out);

    VazComBaseTools::Release(v);
    EXPECT_EQ(v.Type(), platform::VT_ARRAY | platform::VT_UI1);
    EXPECT_EQ(v.Array()->Count(), 0u);
}

TEST(VazComBaseToolsBytesTest, RefusalsLeaveEverythingAlone)
{
    const std::uint8_t byte = 7;
    platform::Variant v(std::int32_t{42});
    EXPECT_EQ(VazComBaseTools::LPVOID_to_VARIANT(v, nullptr, 3), S_FALSE);
    EXPECT_EQ(VazComBaseTools::LPVOID_to_VARIANT(v, &byte, 0), S_FALSE);
    EXPECT_EQ(VazComBaseTools::LPVOID_to_VARIANT(v, &byte, -2), E_INVALIDARG);
    EXPECT_EQ(v.Type(), platform::VT_I4);
    EXPECT_EQ(v.I4(), 42);

    LONG upperBound = 0;
    void* out = nullptr;
    EXPECT_EQ(VazComBaseTools::VARIANT_to_LPVOID(&out, upperBound, v), E_INVALIDARG); // no array
    EXPECT_EQ(out, nullptr);

    ASSERT_EQ(VazComBaseTools::LPVOID_to_VARIANT(v, &byte, 1), S_OK);
    void* taken = const_cast<std::uint8_t*>(&byte);
    EXPECT_EQ(VazComBaseTools::VARIANT_to_LPVOID(&taken, upperBound, v), S_FALSE);
    EXPECT_EQ(taken, &byte);
    EXPECT_EQ(upperBound, 0);
}

} // namespace
