#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/AtomicWrite.h"
#include "platform/base/Roots.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Line ends are LF here on purpose: reading must accept them, writing turns them into CR LF.
constexpr const char* kFixture = "; system profile\n"
                                 "[Database]\n"
                                 "DBD_DIR = /data/vaz  \n"
                                 "Quoted=\"  spaced value  \"\n"
                                 "Single='x'\n"
                                 "Mismatch=\"abc'\n"
                                 "Lonely=\"\n"
                                 "Empty=\n"
                                 "Negative=-42\n"
                                 "Plus=+17\n"
                                 "Leading=   7  \n"
                                 "Junk=12abc\n"
                                 "Word=abc\n"
                                 "QuotedNumber=\"12\"\n"
                                 "Wrapped=4294967297\n"
                                 "Bare line\n"
                                 "\n"
                                 "[preferences]\r\n"
                                 "SystemName=Lab 7\r\n"
                                 "; the operator\r\n"
                                 "OperatorName=Test Operator\r\n";

class ProfileFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = WritableRoot() / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = (folder_ / "vaz.ini").string();
    }

    void WriteFixture(const std::string& bytes) { ASSERT_TRUE(WriteFileAtomically(file_, bytes)); }

    fs::path folder_;
    std::string file_;
};

struct StringCase {
    const char* section;
    const char* key;
    const char* fallback;
    DWORD size;
    std::string expected;
};

TEST_F(ProfileFileTest, ReadsStringsAsTheWindowsFunctionDid)
{
    WriteFixture(kFixture);
    const StringCase cases[] = {
        {"database", "dbd_dir", "", 64, "/data/vaz"},               // names regardless of case, blanks trimmed
        {"DATABASE", "QUOTED", "", 64, "  spaced value  "},         // quotes removed, blanks inside kept
        {"Database", "Single", "", 64, "x"},                        // single quotes too
        {"Database", "Mismatch", "", 64, "\"abc'"},                 // unmatched quotes stay
        {"Database", "Lonely", "", 64, "\""},                       // one quote is not a pair
        {"Database", "Empty", "unused", 64, ""},                    // present but empty: no default
        {"Database", "Missing", "fallback  \t", 64, "fallback"},    // default without trailing blanks
        {"Absent", "DBD_DIR", "  kept", 64, "  kept"},              // leading blanks of the default stay
        {"Database", "Missing", nullptr, 64, ""},                   // null default
        {"Database", "DBD_DIR", "", 5, "/dat"},                     // size - 1 characters
        {"Database", "DBD_DIR", "", 1, ""},                         // room for the terminator only
        {"Database", "Missing", "long default", 5, "long"},         // defaults are cut the same way
        {"preferences", "SystemName", "", 64, "Lab 7"},             // CR LF lines
        {"Preferences", "OperatorName", "", 64, "Test Operator"},   // after a comment
        {"Database", "Bare line", "none", 64, "none"},              // a line without '=' is no key
    };
    for (const StringCase& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        const DWORD count = GetPrivateProfileString(c.section, c.key, c.fallback, buffer, c.size, file_.c_str());
        EXPECT_EQ(std::string(buffer), c.expected) << c.section << "/" << c.key << " size " << c.size;
        EXPECT_EQ(count, c.expected.size()) << c.section << "/" << c.key << " size " << c.size;
    }
}

TEST_F(ProfileFileTest, ReadsIntegersAsTheWindowsFunctionDid)
{
    WriteFixture(kFixture);
    const struct {
        const char* key;
        int fallback;
        UINT expected;
    } cases[] = {
        {"Negative", 5, static_cast<UINT>(-42)},
        {"Plus", 5, 17},
        {"Leading", 5, 7},
        {"Junk", 5, 12},        // digits up to the first other character
        {"Word", 5, 0},         // not a number
        {"QuotedNumber", 5, 12},
        {"Wrapped", 5, 1},      // modulo 2^32
        {"Empty", 5, 5},        // empty value gives the default
        {"Missing", -1, static_cast<UINT>(-1)},
        {"dbd_dir", 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileInt("DATABASE", c.key, c.fallback, file_.c_str()), c.expected) << c.key;
    }
}

TEST_F(ProfileFileTest, MissingFileReadsAsEmpty)
{
    const std::string missing = (folder_ / "absent.ini").string();
    char buffer[16] = "garbage";
    EXPECT_EQ(GetPrivateProfileString("DATABASE", "DBD_DIR", "none ", buffer, sizeof buffer, missing.c_str()), 4u);
    EXPECT_STREQ(buffer, "none");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileInt("RUNPILOT", "TotalInstruments", 1, missing.c_str()), 1u);
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, nullptr, buffer, sizeof buffer, missing.c_str()), 0u);
    EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
    EXPECT_TRUE(ProfileFile(missing).Sections().empty());
    EXPECT_FALSE(fs::exists(missing));
}

struct ListCase {
    const char* section; // null: the section names
    DWORD size;
    std::string expected; // the buffer's first `size` bytes
    DWORD count;
};

TEST_F(ProfileFileTest, ListsSectionAndKeyNamesInTheNulSeparatedLayout)
{
    WriteFixture(kFixture);
    using namespace std::string_literals;
    const ListCase cases[] = {
        {nullptr, 32, "Database\0preferences\0\0"s, 21},
        {nullptr, 22, "Database\0preferences\0\0"s, 21},        // exactly fits
        {nullptr, 21, "Database\0preference\0\0"s, 19},         // one short: last name cut, size - 2
        {nullptr, 12, "Database\0p\0\0"s, 10},
        {nullptr, 10, "Database\0\0"s, 8},
        {nullptr, 2, "\0\0"s, 0},
        {nullptr, 1, "\0"s, 0},
        {"PREFERENCES", 32, "SystemName\0OperatorName\0\0"s, 24},
        {"preferences", 15, "SystemName\0Op\0\0"s, 13},
        {"nowhere", 8, "\0\0"s, 0},
    };
    for (const ListCase& c : cases) {
        char buffer[64];
        std::memset(buffer, '#', sizeof buffer);
        const DWORD count = GetPrivateProfileString(c.section, nullptr, "unused", buffer, c.size, file_.c_str());
        const std::string label = std::string(c.section != nullptr ? c.section : "(sections)") + " size " +
                                  std::to_string(c.size);
        EXPECT_EQ(count, c.count) << label;
        EXPECT_EQ(std::string(buffer, c.expected.size()), c.expected) << label;
        EXPECT_EQ(buffer[c.size], '#') << label << ": wrote past the buffer";
    }
}

TEST_F(ProfileFileTest, KeyListingSkipsCommentsBareLinesAndRepeats)
{
    WriteFixture("[S]\r\n;k=comment\r\nA=1\r\nbare\r\na=2\r\nB=3\r\n");
    char buffer[32];
    EXPECT_EQ(GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, file_.c_str()), 4u);
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));
    char value[8];
    GetPrivateProfileString("S", "a", "", value, sizeof value, file_.c_str());
    EXPECT_STREQ(value, "1"); // the first of repeated keys counts
}

TEST_F(ProfileFileTest, WritesKeepCommentsAndSpellingAndUseCrLf)
{
    WriteFixture("; system profile\n[Database]\nDBD_DIR = /data/vaz\n\n[RUNPILOT]\nLOGS=/logs\n");
    EXPECT_TRUE(WritePrivateProfileString("database", "dbd_dir", "/new", file_.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("DATABASE", "DBD_NAME", "VAZ", file_.c_str()));
    EXPECT_TRUE(WritePrivateProfileString("Preferences", "SystemName", "System 1", file_.c_str()));
    EXPECT_EQ(ReadBytes(file_), "; system profile\r\n"
                                "[Database]\r\n"
                                "DBD_DIR=/new\r\n"
                                "DBD_NAME=VAZ\r\n"
                                "\r\n"
                                "[RUNPILOT]\r\n"
                                "LOGS=/logs\r\n"
                                "\r\n"
                                "[Preferences]\r\n"
                                "SystemName=System 1\r\n");
}

TEST_F(ProfileFileTest, CreatesFileAndSectionAsNeeded)
{
    EXPECT_TRUE(WritePrivateProfileString("RUNPILOT", "LOGS", "/var/vaz/logs", file_.c_str()));
    EXPECT_EQ(ReadBytes(file_), "[RUNPILOT]\r\nLOGS=/var/vaz/logs\r\n");
}

TEST_F(ProfileFileTest, NullValueDeletesKeyAndNullKeyDeletesSection)
{
    WriteFixture("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(WritePrivateProfileString("a", "X", nullptr, file_.c_str()));
    EXPECT_EQ(ReadBytes(file_), "[A]\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, file_.c_str()));
    EXPECT_EQ(ReadBytes(file_), "[B]\r\nz=3\r\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "gone", nullptr, file_.c_str())); // nothing to delete
    EXPECT_EQ(ReadBytes(file_), "[B]\r\nz=3\r\n");
}

TEST_F(ProfileFileTest, SectionsAreReadAndReplacedWhole)
{
    WriteFixture("[Keep]\r\nk=1\r\n[Dyes]\r\nDye1 Name = D1 \r\n;note\r\nraw\r\n\r\n[After]\r\na=1\r\n");
    char buffer[64];
    EXPECT_EQ(GetPrivateProfileSection("dyes", buffer, sizeof buffer, file_.c_str()), 17u);
    EXPECT_EQ(std::string(buffer, 18), std::string("Dye1 Name=D1\0raw\0\0", 18));
    EXPECT_EQ(GetPrivateProfileSection("dyes", buffer, 8, file_.c_str()), 6u);
    EXPECT_EQ(std::string(buffer, 8), std::string("Dye1 N\0\0", 8));

    EXPECT_TRUE(WritePrivateProfileSection("DYES", "Dye1 Name=Blue\0Dye2 Name=Green\0", file_.c_str()));
    EXPECT_EQ(ReadBytes(file_),
              "[Keep]\r\nk=1\r\n[Dyes]\r\nDye1 Name=Blue\r\nDye2 Name=Green\r\n\r\n[After]\r\na=1\r\n");
    EXPECT_TRUE(WritePrivateProfileSection("New", "a=1\0", file_.c_str()));
    EXPECT_EQ(ProfileFile(file_).ReadString("new", "A"), "1");
}

TEST_F(ProfileFileTest, RefusesTextsThatWouldReadBackAsSomethingElse)
{
    WriteFixture("[S]\r\nk=1\r\n");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "a=b", "1"}, {"S", ";k", "1"}, {"S", "[k", "1"}, {"S", "", "1"},
        {"S", "k", "1\r\n[T]"}, {"S\nT", "k", "1"}, {"S", "k\nx", "1"},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file_.c_str())) << c.key;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << c.key;
    }
    EXPECT_EQ(ReadBytes(file_), "[S]\r\nk=1\r\n");
}

TEST_F(ProfileFileTest, UnreadableFileIsNeverOverwritten)
{
    const fs::path occupied = folder_ / "occupied.ini";
    fs::create_directories(occupied / "inside");
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", occupied.c_str()));
    EXPECT_NE(GetLastError(), ERROR_SUCCESS);
    EXPECT_TRUE(fs::is_directory(occupied / "inside"));
}

TEST_F(ProfileFileTest, BareFileNameMeansTheWritableRoot)
{
    const std::string name = "profile-test-" + std::to_string(getpid()) + ".ini";
    EXPECT_TRUE(WritePrivateProfileString("Preferences", "SystemName", "System 1", name.c_str()));
    EXPECT_EQ(ProfileFile(name).Path(), WritableRoot() / name);
    EXPECT_EQ(ReadBytes(WritableRoot() / name), "[Preferences]\r\nSystemName=System 1\r\n");
}

TEST_F(ProfileFileTest, ClassGivesNamesAndValues)
{
    WriteFixture(kFixture);
    ProfileFile profile(file_);
    EXPECT_EQ(profile.Sections(), (std::vector<std::string>{"Database", "preferences"}));
    EXPECT_EQ(profile.Keys("Preferences"), (std::vector<std::string>{"SystemName", "OperatorName"}));
    EXPECT_EQ(profile.ReadString("Database", "Missing"), std::nullopt);
    EXPECT_EQ(profile.ReadString("Database", "Missing", "d"), "d");
    EXPECT_EQ(profile.ReadInt("Database", "Negative", 0), static_cast<UINT>(-42));
    EXPECT_EQ(profile.WriteString("Preferences", "  AlarmState ", "  Active"), ERROR_SUCCESS);
    EXPECT_EQ(profile.ReadString("preferences", "alarmstate"), "Active");
    EXPECT_EQ(profile.DeleteKey("PREFERENCES", "ALARMSTATE"), ERROR_SUCCESS);
    EXPECT_EQ(profile.ReadString("preferences", "alarmstate"), std::nullopt);
    EXPECT_EQ(profile.DeleteSection("database"), ERROR_SUCCESS);
    EXPECT_EQ(profile.Sections(), (std::vector<std::string>{"preferences"}));
}

// Each child writes its own keys of one file while the other does the same; the profile must end
// up with every key of both.
TEST_F(ProfileFileTest, TwoProcessesWritingDifferentKeysLoseNothing)
{
    constexpr int kKeysPerWriter = 200;
    WriteFixture("; shared by two writers\r\n[Shared]\r\nstart=1\r\n");
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = fork();
        ASSERT_GE(children[writer], 0);
        if (children[writer] == 0) {
            close(gate[1]);
            char ignored;
            while (read(gate[0], &ignored, 1) > 0) {
            } // both start when the parent closes the gate
            int failures = 0;
            for (int i = 0; i < kKeysPerWriter; ++i) {
                const std::string key = "w" + std::to_string(writer) + "_" + std::to_string(i);
                failures += WritePrivateProfileString("Shared", key.c_str(), std::to_string(i * 7).c_str(),
                                                      file_.c_str())
                                ? 0
                                : 1;
            }
            _exit(failures == 0 ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }

    ProfileFile profile(file_);
    EXPECT_EQ(profile.Keys("Shared").size(), 2u * kKeysPerWriter + 1);
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            const std::string key = "w" + std::to_string(writer) + "_" + std::to_string(i);
            EXPECT_EQ(profile.ReadInt("Shared", key, -1), static_cast<UINT>(i * 7)) << key;
        }
    }
    EXPECT_EQ(ReadBytes(file_).substr(0, 25), "; shared by two writers\r\n");
}

} // namespace
} // namespace platform
