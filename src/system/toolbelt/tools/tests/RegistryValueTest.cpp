#include "system/toolbelt/tools/RegistryValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Registry.h"

namespace {

constexpr const char* ColorKey = "Software\\Vaz\\ToolbeltTest\\Colors";

bool KeyExists(const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != static_cast<LONG>(ERROR_SUCCESS)) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// A value of raw bytes that records what the hooks see.
class RecordingValue : public CRegistryValue {
public:
    using CRegistryValue::CRegistryValue;

    std::vector<BYTE> toSave;
    DWORD readSize = 0; // 0: read what is stored
    BOOL keepBuffer = FALSE;
    std::vector<BYTE> received;
    int readCalls = 0;
    int releaseCalls = 0;
    BYTE* kept = nullptr;

    ~RecordingValue() override { std::free(kept); }

protected:
    const BYTE* getData(DWORD& count) override
    {
        count = static_cast<DWORD>(toSave.size());
        return toSave.empty() ? nullptr : toSave.data();
    }
    void releaseData() override { ++releaseCalls; }
    DWORD onAllocRead(DWORD storedSize) override { return readSize == 0 ? storedSize : readSize; }
    BOOL onReadData(BYTE* data, DWORD count) override
    {
        ++readCalls;
        received.assign(data, data + count);
        if (keepBuffer) {
            kept = data;
        }
        return keepBuffer;
    }
};

TEST(CRegistryValueTest, ReadingAMissingValueFailsWithoutCreatingTheKey)
{
    RecordingValue value("Software\\Vaz\\ToolbeltTest\\Missing", "Nothing");
    EXPECT_FALSE(value.Read());
    EXPECT_EQ(value.readCalls, 0);
    EXPECT_FALSE(KeyExists("Software\\Vaz\\ToolbeltTest\\Missing"));
}

TEST(CRegistryValueTest, DwordSavesFourBytesAndReadsThemBack)
{
    CRegistryDword saved(ColorKey, "Background", HKEY_CURRENT_USER, REG_BINARY);
    saved.SetValue(0x00C0FFEE);
    ASSERT_TRUE(saved.Save());
    EXPECT_TRUE(KeyExists(ColorKey));

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, ColorKey, 0, KEY_READ, &key), static_cast<LONG>(ERROR_SUCCESS));
    DWORD type = 0;
    BYTE bytes[8] = {};
    DWORD size = sizeof bytes;
    ASSERT_EQ(RegQueryValueEx(key, "Background", nullptr, &type, bytes, &size), static_cast<LONG>(ERROR_SUCCESS));
    RegCloseKey(key);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, 4u);
    EXPECT_EQ(std::vector<BYTE>(bytes, bytes + 4), (std::vector<BYTE>{0xEE, 0xFF, 0xC0, 0x00}));

    CRegistryDword read(ColorKey, "Background", HKEY_CURRENT_USER, REG_DWORD);
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(*read.GetValuePtr(), 0x00C0FFEEu);
    EXPECT_EQ(read.GetValueType(), REG_BINARY) << "the stored type replaces the one given";
}

TEST(CRegistryValueTest, ReadingIntoAShorterBufferFails)
{
    RecordingValue writer(ColorKey, "Palette");
    writer.toSave = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(writer.releaseCalls, 1);

    RecordingValue shortReader(ColorKey, "Palette", HKEY_CURRENT_USER, REG_SZ);
    shortReader.readSize = 4;
    EXPECT_FALSE(shortReader.Read());
    EXPECT_EQ(shortReader.readCalls, 0);
    EXPECT_EQ(shortReader.GetValueType(), REG_SZ) << "a failed read changes nothing";

    RecordingValue tooLarge(ColorKey, "Palette");
    tooLarge.readSize = 7;
    EXPECT_FALSE(tooLarge.Read());

    RecordingValue reader(ColorKey, "Palette");
    reader.keepBuffer = TRUE;
    ASSERT_TRUE(reader.Read());
    EXPECT_EQ(reader.received, writer.toSave);
    ASSERT_NE(reader.kept, nullptr) << "the subclass took the buffer and frees it";
}

TEST(CRegistryValueTest, NothingToSaveOrNoKeyNameFails)
{
    RecordingValue empty(ColorKey, "Empty");
    EXPECT_FALSE(empty.Save());
    EXPECT_EQ(empty.releaseCalls, 0);

    RecordingValue unnamed;
    unnamed.toSave = {1};
    EXPECT_FALSE(unnamed.Save());
    EXPECT_FALSE(unnamed.Read());
    EXPECT_EQ(unnamed.GetRootKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(unnamed.GetValueType(), REG_BINARY);

    unnamed.SetKeyName(ColorKey).SetValueName("Late");
    EXPECT_TRUE(unnamed.Save());
}

TEST(CRegistryValueTest, CopyOpensTheKeyWhenTheSourceHasItOpen)
{
    CRegistryDword source("Software\\Vaz\\ToolbeltTest\\Copied", "Value");
    source.SetValue(7);
    ASSERT_TRUE(source.Save());
    ASSERT_TRUE(source.IsKeyOpen());

    CRegistryDword copy(source);
    EXPECT_TRUE(copy.IsKeyOpen());
    EXPECT_EQ(copy.GetKeyName(), source.GetKeyName());
    ASSERT_TRUE(copy.Read());
    EXPECT_EQ(*copy.GetValuePtr(), 7u);

    CRegistryDword closed("Software\\Vaz\\ToolbeltTest\\Other", "Value");
    CRegistryValue& assigned = closed;
    assigned = CRegistryDword("Software\\Vaz\\ToolbeltTest\\Never", "Value");
    EXPECT_FALSE(closed.IsKeyOpen());
    EXPECT_FALSE(KeyExists("Software\\Vaz\\ToolbeltTest\\Never"));
}

} // namespace
