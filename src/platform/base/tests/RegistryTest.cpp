#include "platform/base/Registry.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <functional>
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
using namespace std::string_literals;

// Registry functions return a LONG; the error numbers are DWORDs.
constexpr LONG Code(DWORD error)
{
    return static_cast<LONG>(error);
}

fs::path UserHive()
{
    return WritableRoot() / "registry" / "user.reg";
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Rewrites the hive file with its own bytes: the file is replaced, so the next call reads it
// again instead of using what this process has in memory.
void ReplaceHiveWithItsOwnBytes()
{
    ASSERT_TRUE(WriteFileAtomically(UserHive(), ReadBytes(UserHive())));
}

class RegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = "Software\\VazTest\\"s + testing::UnitTest::GetInstance()->current_test_info()->name();
        key_ = RegistryKey::Create(HKEY_CURRENT_USER, path_);
        ASSERT_TRUE(key_.IsOpen()) << key_.Error();
    }

    LONG Set(const char* name, DWORD type, const std::string& bytes)
    {
        return RegSetValueEx(key_.Handle(), name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                             static_cast<DWORD>(bytes.size()));
    }

    std::string path_;
    RegistryKey key_;
};

struct TypedCase {
    const char* name;
    DWORD type;
    std::string bytes;
};

const TypedCase kTypedCases[] = {
    {"Text", REG_SZ, "Lab \"7\" \\ ok\0"s},
    {"", REG_SZ, "the default value\0"s},
    {"Expand", REG_EXPAND_SZ, "%VAZ_HOME%/logs\0"s},
    {"List", REG_MULTI_SZ, "one\0two words\0\0"s},
    {"EmptyList", REG_MULTI_SZ, "\0"s},
    {"Count", REG_DWORD, "\x0a\x00\x00\x80"s},
    {"Big", REG_QWORD, "\x01\x02\x03\x04\x05\x06\x07\xf8"s},
    {"Colour", REG_BINARY, "\x00\xff\x10\x20"s},
    {"Nothing", REG_NONE, ""s},
    {"Unended", REG_SZ, "no terminator"s},
    {"Inner\nLine\tname", REG_SZ, "two\0texts\0"s},
    {"ShortDword", REG_DWORD, "\x01\x02"s},
    {"Latin", REG_SZ, "caf\xe9\0"s}, // not UTF-8
    {"Link", 6, "\x01\x02\x03"s},
    {"Utf8 \xc3\xa9t\xc3\xa9", REG_SZ, "\xc3\xa9t\xc3\xa9\0"s},
};

TEST_F(RegistryTest, TypedValuesRoundTripThroughTheFile)
{
    for (const TypedCase& c : kTypedCases) {
        ASSERT_EQ(Set(c.name, c.type, c.bytes), Code(ERROR_SUCCESS)) << c.name;
    }
    ReplaceHiveWithItsOwnBytes();
    for (const TypedCase& c : kTypedCases) {
        DWORD type = 99;
        BYTE data[64];
        DWORD size = sizeof data;
        ASSERT_EQ(RegQueryValueEx(key_.Handle(), c.name, nullptr, &type, data, &size), Code(ERROR_SUCCESS)) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), c.bytes) << c.name;
    }
}

TEST_F(RegistryTest, HiveFileIsReadableText)
{
    fs::remove(UserHive());
    RegistryKey key = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\VazTest\\Golden");
    ASSERT_EQ(key.WriteString("Name", "Lab \"7\""), Code(ERROR_SUCCESS));
    ASSERT_EQ(key.WriteDword("Count", 10), Code(ERROR_SUCCESS));
    const BYTE colour[] = {0x00, 0xff, 0x10, 0x20};
    ASSERT_EQ(key.WriteBinary("Colour", colour), Code(ERROR_SUCCESS));
    const std::string list = "a\0b\0\0"s;
    ASSERT_EQ(RegSetValueEx(key.Handle(), "", 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(list.data()), 5),
              Code(ERROR_SUCCESS));
    ASSERT_EQ(RegSetValueEx(key.Handle(), "Odd", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 1),
              Code(ERROR_SUCCESS));
    RegistryKey::Create(key.Handle(), "Empty Child");
    EXPECT_EQ(ReadBytes(UserHive()),
              "; VAZ registry hive, format 1. Keys in [brackets], one value a line:\n"
              "; \"name\" = string|expand-string \"text\" | multi-string \"a\" \"b\" | dword N | qword N | "
              "binary 0a ff | raw TYPE 0a ff\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\VazTest\\Golden]\n"
              "\"Name\" = string \"Lab \\\"7\\\"\"\n"
              "\"Count\" = dword 10\n"
              "\"Colour\" = binary 00 ff 10 20\n"
              "\"\" = multi-string \"a\" \"b\"\n"
              "\"Odd\" = raw 1 78\n"
              "\n"
              "[HKEY_CURRENT_USER\\Software\\VazTest\\Golden\\Empty Child]\n");
}

TEST_F(RegistryTest, HandWrittenHiveIsRead)
{
    ASSERT_TRUE(WriteFileAtomically(UserHive(), "; edited by hand\r\n"
                                                "[HKEY_CURRENT_USER\\Software\\Hand]   \r\n"
                                                "  \"Path\"   =   string \"C:\\\\vaz\\x09end\"\r\n"
                                                "\"Mask\" = dword 4294967295\r\n"
                                                "\"Bytes\" = binary 0A Ff\r\n"));
    RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, "software\\HAND");
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.ReadString("path"), "C:\\vaz\tend");
    EXPECT_EQ(key.ReadDword("MASK"), 0xFFFFFFFFu);
    EXPECT_EQ(key.ReadBinary("bytes"), (std::vector<BYTE>{0x0a, 0xff}));
}

TEST_F(RegistryTest, DamagedHiveIsRefusedAndLeftAlone)
{
    const std::string damaged = "[HKEY_CURRENT_USER\\Software\\Broken]\n\"Count\" = dword twelve\n";
    const struct {
        std::string bytes;
    } cases[] = {
        {damaged},
        {"\"Orphan\" = dword 1\n"},                                     // a value before any key
        {"[HKEY_CURRENT_USER\\A]\n\"x\" = dword 4294967296\n"},         // too large
        {"[HKEY_CURRENT_USER\\A]\n\"x\" = string \"open\n"},            // unterminated text
        {"[HKEY_CURRENT_USER\\A]\n\"x\" = binary 0g\n"},
        {"[HKEY_CURRENT_USER\\A\\\\B]\n"},                              // empty key name
        {"[HKEY_CURRENT_USER\\A]\n\"x\" = string \"a\" trailing\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileAtomically(UserHive(), c.bytes));
        HKEY opened = nullptr;
        EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &opened), Code(ERROR_INVALID_DATA))
            << c.bytes;
        EXPECT_EQ(RegistryKey::Create(HKEY_CURRENT_USER, "Software\\New").Error(), Code(ERROR_INVALID_DATA));
        EXPECT_EQ(ReadBytes(UserHive()), c.bytes);
    }
    fs::remove(UserHive());
}

TEST_F(RegistryTest, ShortBufferGivesMoreDataWithTheNeededSize)
{
    ASSERT_EQ(Set("Blob", REG_BINARY, "0123456789"), Code(ERROR_SUCCESS));
    DWORD type = 0;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key_.Handle(), "blob", nullptr, &type, nullptr, &size), Code(ERROR_SUCCESS));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(type, REG_BINARY);

    BYTE data[16] = {};
    size = 4;
    EXPECT_EQ(RegQueryValueEx(key_.Handle(), "Blob", nullptr, &type, data, &size), Code(ERROR_MORE_DATA));
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(data[0], 0) << "a short buffer is left alone";
    size = 10;
    EXPECT_EQ(RegQueryValueEx(key_.Handle(), "Blob", nullptr, nullptr, data, &size), Code(ERROR_SUCCESS));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "0123456789");
    EXPECT_EQ(RegQueryValueEx(key_.Handle(), "Blob", nullptr, nullptr, data, nullptr), Code(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegQueryValueEx(key_.Handle(), "Absent", nullptr, nullptr, nullptr, &size), Code(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, AccessRightsOfTheHandleAreChecked)
{
    ASSERT_EQ(key_.WriteDword("Value", 1), Code(ERROR_SUCCESS));
    RegistryKey reader = RegistryKey::Open(HKEY_CURRENT_USER, path_, KEY_READ);
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.WriteDword("Value", 2), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(reader.DeleteValue("Value"), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegistryKey::Create(reader.Handle(), "Child").Error(), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(reader.Handle(), "Child"), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(reader.ReadDword("Value"), 1u);

    RegistryKey writer = RegistryKey::Open(HKEY_CURRENT_USER, path_, KEY_WRITE);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(writer.Handle(), "Value", nullptr, nullptr, nullptr, &size), Code(ERROR_ACCESS_DENIED));
    char name[16];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(writer.Handle(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(writer.WriteDword("Value", 3), Code(ERROR_SUCCESS));
    EXPECT_EQ(reader.ReadDword("Value"), 3u);
}

TEST_F(RegistryTest, EnumeratesKeysByNameAndValuesInOrderOfCreation)
{
    for (const char* name : {"beta", "Alpha", "gamma"}) {
        ASSERT_TRUE(RegistryKey::Create(key_.Handle(), name).IsOpen());
    }
    ASSERT_TRUE(RegistryKey::Create(key_.Handle(), "ALPHA").IsOpen()); // the same key again
    std::vector<std::string> keys;
    char name[32];
    DWORD index = 0;
    for (;; ++index) {
        DWORD nameSize = sizeof name;
        const LONG result = RegEnumKeyEx(key_.Handle(), index, name, &nameSize, nullptr, nullptr, nullptr, nullptr);
        if (result != Code(ERROR_SUCCESS)) {
            EXPECT_EQ(result, Code(ERROR_NO_MORE_ITEMS));
            break;
        }
        EXPECT_EQ(nameSize, std::strlen(name));
        keys.emplace_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    DWORD tooSmall = 5;
    EXPECT_EQ(RegEnumKeyEx(key_.Handle(), 0, name, &tooSmall, nullptr, nullptr, nullptr, nullptr),
              Code(ERROR_MORE_DATA));

    ASSERT_EQ(key_.WriteDword("Zeta", 1), Code(ERROR_SUCCESS));
    ASSERT_EQ(key_.WriteString("alpha", "a"), Code(ERROR_SUCCESS));
    ASSERT_EQ(key_.WriteDword("ZETA", 2), Code(ERROR_SUCCESS)); // replaces, keeps place and spelling
    std::vector<std::string> values;
    for (index = 0;; ++index) {
        DWORD nameSize = sizeof name;
        DWORD type = 0;
        BYTE data[8];
        DWORD dataSize = sizeof data;
        const LONG result = RegEnumValue(key_.Handle(), index, name, &nameSize, nullptr, &type, data, &dataSize);
        if (result != Code(ERROR_SUCCESS)) {
            EXPECT_EQ(result, Code(ERROR_NO_MORE_ITEMS));
            break;
        }
        values.push_back(std::string(name) + ":" + std::to_string(type) + ":" + std::to_string(dataSize));
    }
    EXPECT_EQ(values, (std::vector<std::string>{"Zeta:4:4", "alpha:1:2"}));
    DWORD nameSize = sizeof name;
    BYTE data[1];
    DWORD dataSize = sizeof data;
    EXPECT_EQ(RegEnumValue(key_.Handle(), 0, name, &nameSize, nullptr, nullptr, data, &dataSize),
              Code(ERROR_MORE_DATA));
    EXPECT_EQ(dataSize, 4u);
}

TEST_F(RegistryTest, NamesAreFoundRegardlessOfCaseAndKeepTheirSpelling)
{
    DWORD disposition = 0;
    HKEY created = nullptr;
    ASSERT_EQ(RegCreateKeyEx(key_.Handle(), "MixedCase\\Inner", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &created, &disposition),
              Code(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(created);
    ASSERT_EQ(RegCreateKeyEx(key_.Handle(), "MIXEDCASE\\inner\\", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                             nullptr, &created, &disposition),
              Code(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(created);

    std::string upper = path_ + "\\mixedcase\\INNER";
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, upper);
    ASSERT_TRUE(key.IsOpen()) << key.Error();
    char name[32];
    DWORD nameSize = sizeof name;
    ASSERT_EQ(RegEnumKeyEx(key_.Handle(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), Code(ERROR_SUCCESS));
    EXPECT_STREQ(name, "MixedCase");
}

TEST_F(RegistryTest, OpeningMissingKeyFailsWithoutCreatingIt)
{
    HKEY opened = HKEY_USERS;
    EXPECT_EQ(RegOpenKeyEx(key_.Handle(), "Absent\\Deeper", 0, KEY_READ, &opened), Code(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(opened, nullptr);
    char name[16];
    DWORD nameSize = sizeof name;
    EXPECT_EQ(RegEnumKeyEx(key_.Handle(), 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
              Code(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(RegOpenKeyEx(key_.Handle(), "a\\\\b", 0, KEY_READ, &opened), Code(ERROR_BAD_PATHNAME));
    EXPECT_EQ(RegOpenKeyEx(key_.Handle(), "\\a", 0, KEY_READ, &opened), Code(ERROR_BAD_PATHNAME));
}

TEST_F(RegistryTest, DeletesOnlyKeysWithoutSubkeys)
{
    ASSERT_TRUE(RegistryKey::Create(key_.Handle(), "Parent\\Child").IsOpen());
    RegistryKey child = RegistryKey::Open(key_.Handle(), "Parent\\Child", KEY_READ);
    EXPECT_EQ(RegDeleteKey(key_.Handle(), "Parent"), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(key_.Handle(), "parent\\child"), Code(ERROR_SUCCESS));
    EXPECT_EQ(RegDeleteKey(key_.Handle(), "Parent\\Child"), Code(ERROR_FILE_NOT_FOUND));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(child.Handle(), "", nullptr, nullptr, nullptr, &size), Code(ERROR_KEY_DELETED));
    EXPECT_EQ(RegDeleteKey(key_.Handle(), "Parent"), Code(ERROR_SUCCESS));
    EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), Code(ERROR_ACCESS_DENIED));
    EXPECT_EQ(RegDeleteKey(key_.Handle(), nullptr), Code(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, HivesAreSeparateAndClassesRootIsTheMachineClassesKey)
{
    RegistryKey classes = RegistryKey::Create(HKEY_CLASSES_ROOT, "Vaz.TestClass");
    ASSERT_EQ(classes.WriteString("", "Test class"), Code(ERROR_SUCCESS));
    RegistryKey machine = RegistryKey::Open(HKEY_LOCAL_MACHINE, "software\\classes\\vaz.testclass");
    EXPECT_EQ(machine.ReadString(""), "Test class");
    EXPECT_FALSE(RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Classes\\Vaz.TestClass").IsOpen());
    EXPECT_TRUE(fs::exists(WritableRoot() / "registry" / "machine.reg"));

    RegistryKey users = RegistryKey::Create(HKEY_USERS, "Default\\Settings");
    ASSERT_EQ(users.WriteDword("Flag", 1), Code(ERROR_SUCCESS));
    EXPECT_FALSE(RegistryKey::Open(HKEY_LOCAL_MACHINE, "Default").IsOpen());
}

TEST_F(RegistryTest, ClosedOrUnknownHandlesAreRefused)
{
    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_READ, &opened), Code(ERROR_SUCCESS));
    EXPECT_EQ(RegCloseKey(opened), Code(ERROR_SUCCESS));
    EXPECT_EQ(RegCloseKey(opened), Code(ERROR_INVALID_HANDLE));
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(opened, "x", nullptr, nullptr, nullptr, &size), Code(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegQueryValueEx(nullptr, "x", nullptr, nullptr, nullptr, &size), Code(ERROR_INVALID_HANDLE));
    EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), Code(ERROR_SUCCESS));
}

TEST_F(RegistryTest, TypedWrapperReadsOnlyMatchingTypes)
{
    ASSERT_EQ(key_.WriteString("Name", "Owner"), Code(ERROR_SUCCESS));
    ASSERT_EQ(key_.WriteString("Path", "%HOME%", REG_EXPAND_SZ), Code(ERROR_SUCCESS));
    ASSERT_EQ(key_.WriteDword("Count", 0xDEADBEEF), Code(ERROR_SUCCESS));
    EXPECT_EQ(key_.ReadString("name"), "Owner");
    EXPECT_EQ(key_.ReadString("Path"), "%HOME%");
    EXPECT_EQ(key_.ReadDword("Count"), 0xDEADBEEFu);
    EXPECT_EQ(key_.ReadBinary("Count"), (std::vector<BYTE>{0xEF, 0xBE, 0xAD, 0xDE}));
    EXPECT_EQ(key_.ReadDword("Name"), std::nullopt);
    EXPECT_EQ(key_.ReadString("Count"), std::nullopt);
    EXPECT_EQ(key_.ReadString("Absent"), std::nullopt);

    RegistryKey moved = std::move(key_);
    EXPECT_FALSE(key_.IsOpen());
    EXPECT_EQ(moved.ReadString("Name"), "Owner");
    RegistryKey missing = RegistryKey::Open(HKEY_CURRENT_USER, path_ + "\\Absent");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Error(), Code(ERROR_FILE_NOT_FOUND));
}

// Forks a child that waits until the parent closes both ends of the gate, then does the work.
pid_t RunChild(const std::function<bool()>& work, const int gate[2])
{
    const pid_t child = fork();
    if (child == 0) {
        close(gate[1]);
        char ignored;
        while (read(gate[0], &ignored, 1) > 0) {
        }
        _exit(work() ? 0 : 1);
    }
    return child;
}

bool Succeeded(pid_t child)
{
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(RegistryTest, AnotherProcessSeesTheValuesWritten)
{
    ASSERT_EQ(key_.WriteDword("Counter", 1), Code(ERROR_SUCCESS));
    EXPECT_EQ(key_.ReadDword("Counter"), 1u); // now held in this process's memory

    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t child = RunChild(
        [&] {
            RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, path_, KEY_ALL_ACCESS);
            return key.ReadDword("Counter") == 1u && key.WriteDword("Counter", 2) == Code(ERROR_SUCCESS) &&
                   RegistryKey::Create(key.Handle(), "FromChild").IsOpen();
        },
        gate);
    close(gate[0]);
    close(gate[1]);
    ASSERT_TRUE(Succeeded(child));

    EXPECT_EQ(key_.ReadDword("Counter"), 2u);
    EXPECT_TRUE(RegistryKey::Open(key_.Handle(), "FromChild").IsOpen());
}

TEST_F(RegistryTest, TwoProcessesWritingValuesAtOnceLoseNothing)
{
    constexpr int kValuesPerWriter = 100;
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = RunChild(
            [&, writer] {
                RegistryKey key = RegistryKey::Open(HKEY_CURRENT_USER, path_, KEY_WRITE);
                for (int i = 0; i < kValuesPerWriter; ++i) {
                    const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
                    if (key.WriteDword(name, static_cast<DWORD>(i)) != Code(ERROR_SUCCESS)) {
                        return false;
                    }
                }
                return true;
            },
            gate);
    }
    close(gate[0]);
    close(gate[1]);
    EXPECT_TRUE(Succeeded(children[0]));
    EXPECT_TRUE(Succeeded(children[1]));
    for (int writer = 0; writer < 2; ++writer) {
        for (int i = 0; i < kValuesPerWriter; ++i) {
            const std::string name = "w" + std::to_string(writer) + "_" + std::to_string(i);
            EXPECT_EQ(key_.ReadDword(name), static_cast<DWORD>(i)) << name;
        }
    }
}

} // namespace
} // namespace platform
