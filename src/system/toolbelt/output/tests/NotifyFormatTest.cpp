#include "system/toolbelt/output/NotifyFormat.h"

#include <memory>

#include <gtest/gtest.h>

#include "inc/ErrorReport.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/tests/ArchiveBytes.h"

namespace toolbelt_test {
namespace {

std::vector<BYTE> Saved(CNotifyFormat& format)
{
    CMemArchive archive(platform::Archive::store);
    EXPECT_EQ(format.Save(archive), 0);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

DWORD LoadFrom(CNotifyFormat& format, const std::vector<BYTE>& bytes)
{
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    EXPECT_EQ(format.Load(archive), 0);
    return archive.GetDataSize() - archive.GetSizeOfDataRemaining();
}

CNotifyFormat Filled()
{
    CNotifyFormat format;
    format.m_entries[0].name = "first";
    format.m_entries[0].options = {1, 2, 3, 4, 5, -6};
    format.m_entries[0].firstSet[0] = 11;
    format.m_entries[0].firstSet[11] = 22;
    format.m_entries[0].secondSet[5] = -33;
    format.m_entries[49].name = "last";
    format.m_entries[49].secondSet[11] = 0x7FFF;
    return format;
}

TEST(NotifyFormatTest, SavedFormBytes)
{
    CNotifyFormat format = Filled();
    std::vector<BYTE> expected;
    Put32(expected, 21002);
    for (const CNotifyFormat::Entry& entry : format.m_entries) {
        PutText(expected, entry.name);
        for (std::int16_t v : entry.options) Put16(expected, static_cast<WORD>(v));
        for (std::int16_t v : entry.firstSet) Put16(expected, static_cast<WORD>(v));
        for (std::int16_t v : entry.secondSet) Put16(expected, static_cast<WORD>(v));
    }
    const std::vector<BYTE> bytes = Saved(format);
    EXPECT_EQ(bytes, expected);
    // A default format: 50 empty names and 30 zero values each.
    CNotifyFormat empty;
    EXPECT_EQ(Saved(empty).size(), 4u + 50u * (1u + 30u * 2u));

    CNotifyFormat read = Filled();
    read.m_entries[0].name = "stale";
    EXPECT_EQ(LoadFrom(read, bytes), bytes.size());
    EXPECT_EQ(read.m_entries, format.m_entries);
}

TEST(NotifyFormatTest, OlderFormDropsTwoValuesAndLeavesSecondSetZero)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 21001);
    for (int e = 0; e < CNotifyFormat::EntryCount; ++e) {
        PutText(bytes, e == 3 ? "entry" : "");
        for (DWORD v = 1; v <= 8; ++v) Put32(bytes, e == 3 ? v : 0);
        for (WORD v = 0; v < 12; ++v) Put16(bytes, e == 3 ? static_cast<WORD>(100 + v) : 0);
    }
    CNotifyFormat read = Filled();
    EXPECT_EQ(LoadFrom(read, bytes), bytes.size());
    const CNotifyFormat::Entry& entry = read.m_entries[3];
    EXPECT_EQ(entry.name, "entry");
    EXPECT_EQ(entry.options, (std::array<std::int16_t, 6>{1, 3, 4, 5, 7, 8}));
    EXPECT_EQ(entry.firstSet[0], 100);
    EXPECT_EQ(entry.firstSet[11], 111);
    EXPECT_EQ(entry.secondSet, (std::array<std::int16_t, 12>{}));
    // Load starts from the defaults: what the old form does not hold is gone.
    EXPECT_EQ(read.m_entries[0], CNotifyFormat::Entry());
    EXPECT_EQ(read.m_entries[49], CNotifyFormat::Entry());
}

TEST(NotifyFormatTest, UnknownVersionRaisesAndLeavesDefaults)
{
    std::vector<BYTE> bytes;
    Put32(bytes, 21003);
    PutText(bytes, "x");
    CNotifyFormat read = Filled();
    CMemArchive archive(platform::Archive::load);
    archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
    try {
        read.Load(archive);
        ADD_FAILURE() << "no exception";
    } catch (const YxeException& error) {
        EXPECT_NE(error.GetErrorMessage().find("Unexpected version in CNotifyFormat::Load"), std::string::npos);
    }
    YxErr.Flush();
    for (const CNotifyFormat::Entry& entry : read.m_entries) {
        EXPECT_EQ(entry, CNotifyFormat::Entry());
    }
}

TEST(NotifyFormatTest, CopiesClonesAndClassInfo)
{
    CNotifyFormat format = Filled();
    CNotifyFormat assigned;
    assigned = format;
    EXPECT_EQ(assigned.m_entries, format.m_entries);
    assigned = assigned;
    EXPECT_EQ(assigned.m_entries, format.m_entries);

    const std::unique_ptr<COutputFormat> clone(format.CreateClone());
    const auto* notify = dynamic_cast<const CNotifyFormat*>(clone.get());
    ASSERT_NE(notify, nullptr);
    EXPECT_EQ(notify->m_entries, format.m_entries);
    EXPECT_EQ(clone->GetRuntimeClass().name, "CNotifyFormat");

    clone->SetDefaultValues();
    EXPECT_EQ(notify->m_entries[0], CNotifyFormat::Entry());
    EXPECT_EQ(format.m_entries[0].name, "first");
}

TEST(OutputFormatBaseTest, BaseDoesNothingAndValidates)
{
    COutputFormat base;
    EXPECT_EQ(base.GetRuntimeClass().name, "COutputFormat");
    CMemArchive archive(platform::Archive::store);
    EXPECT_EQ(base.Save(archive), 0);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    EXPECT_TRUE(bytes.empty());
    std::string message = "old";
    int code = 7;
    EXPECT_TRUE(base.Validate(message, code, TRUE, TRUE, nullptr));
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(code, 0);
    const std::unique_ptr<COutputFormat> clone(base.CreateClone());
    EXPECT_EQ(clone->GetRuntimeClass().name, "COutputFormat");
    EXPECT_EQ(&base.SetDefaultValues(), &base);
}

} // namespace
} // namespace toolbelt_test
