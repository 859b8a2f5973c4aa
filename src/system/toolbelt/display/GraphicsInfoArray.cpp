#include "system/toolbelt/display/GraphicsInfoArray.h"

#include <algorithm>
#include <array>

#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "system/toolbelt/sequence/DataChannelID.h"
#include "system/toolbelt/tools/RegistryValue.h"

namespace {

struct ElementDefault {
    const char* name;
    COLORREF color;
};

constexpr std::array<ElementDefault, DATAID_COUNT> ElementDefaults{{
    {"TITLEID", MakeColorRef(0, 0, 0)},
    {"XLABELID", MakeColorRef(0, 0, 0)},
    {"YLABELID", MakeColorRef(0, 0, 0)},
    {"DESKID", MakeColorRef(192, 192, 192)},
    {"GRAPHID", MakeColorRef(255, 255, 255)},
    {"GRIDID", MakeColorRef(0, 0, 0)},
    {"DYEAID", MakeColorRef(255, 32, 32)},
    {"DYECID", MakeColorRef(0, 0, 0)},
    {"DYEGID", MakeColorRef(0, 160, 0)},
    {"DYETID", MakeColorRef(0, 0, 255)},
    {"IUBID", MakeColorRef(128, 128, 128)},
    {"CURRENT1ID", MakeColorRef(255, 32, 32)},
    {"CURRENT2ID", MakeColorRef(0, 160, 0)},
    {"CURRENT3ID", MakeColorRef(0, 0, 255)},
    {"CURRENT4ID", MakeColorRef(255, 0, 255)},
    {"CURRENT5ID", MakeColorRef(255, 255, 0)},
    {"CURRENT6ID", MakeColorRef(255, 128, 64)},
    {"CURRENT7ID", MakeColorRef(0, 255, 255)},
    {"CURRENT8ID", MakeColorRef(0, 130, 130)},
    {"TOTALCURRENTID", MakeColorRef(128, 128, 128)},
    {"VOLTAGEID", MakeColorRef(0, 0, 255)},
    {"TEMPERATUREID", MakeColorRef(0, 0, 255)},
    {"PRINTDYEAID", MakeColorRef(255, 32, 32)},
    {"PRINTDYECID", MakeColorRef(0, 0, 0)},
    {"PRINTDYEGID", MakeColorRef(0, 160, 0)},
    {"PRINTDYETID", MakeColorRef(0, 0, 255)},
    {"PRINTIUBID", MakeColorRef(128, 128, 128)},
    {"PRINTCURRENTID", MakeColorRef(255, 32, 32)},
    {"PRINTVOLTID", MakeColorRef(0, 0, 255)},
    {"PRINTTEMPID", MakeColorRef(0, 0, 255)},
    {"SCANAID", MakeColorRef(0, 0, 255)},
    {"SCANBID", MakeColorRef(255, 32, 32)},
    {"PRINTTOTALCURRENTID", MakeColorRef(128, 128, 128)},
    {"QUALITYID", MakeColorRef(0, 0, 128)},
}};

using ColorOrder = std::array<int, CGraphicsInfoArray::StandardColorCount>;

constexpr ColorOrder DisplayOrder{6, 7, 8, 9, 11, 20, 21, 19, 11, 20, 19, 10};
constexpr ColorOrder PrintOrder{22, 23, 24, 25, 27, 28, 29, 32, 27, 28, 32, 26};
constexpr ColorOrder ScanPrintOrder{30, 30, 24, 25, 27, 28, 29, 32, 27, 28, 32, 26};

// Display element and its print counterpart.
constexpr std::array<std::pair<int, int>, 9> DisplayPrintPairs{
    {{6, 22}, {7, 23}, {8, 24}, {9, 25}, {11, 27}, {20, 28}, {21, 29}, {10, 26}, {19, 32}}};

constexpr const char* RegistryKeyPrefix = "Software\\Orvane Instruments\\Vedirazo\\";
constexpr const char* SystemDefaultsName = "SystemDefaults";

// Bytes of one archived entry.
constexpr std::uint64_t EntryRecordBytes = 16;

} // namespace

const COLORREF VAZ_DEFAULT_COLORS[12] = {
    MakeColorRef(255, 32, 32),   MakeColorRef(0, 0, 0),       MakeColorRef(0, 160, 0),
    MakeColorRef(0, 0, 255),     MakeColorRef(255, 32, 32),   MakeColorRef(0, 0, 255),
    MakeColorRef(0, 0, 255),     MakeColorRef(128, 128, 128), MakeColorRef(255, 32, 32),
    MakeColorRef(0, 0, 255),     MakeColorRef(128, 128, 128), MakeColorRef(128, 128, 128),
};

CGraphicsInfoArray::CGraphicsInfoArray()
{
    FillArrayWithDefs();
}

CGraphicsInfoArray::CGraphicsInfoArray(const CGraphicsInfoArray& other) : CGraphicsInfoArray()
{
    *this = other;
}

CGraphicsInfoArray& CGraphicsInfoArray::operator=(const CGraphicsInfoArray& other)
{
    if (this != &other) {
        for (int index = 0; index < other.GetSize(); ++index) {
            if (const CColorInfo* source = other.GetAt(index)) {
                EntryAt(index) = *source;
            }
        }
    }
    return *this;
}

CGraphicsInfoArray::~CGraphicsInfoArray()
{
    EmptyArrayInfo();
}

void CGraphicsInfoArray::FillArrayWithDefs()
{
    for (int type = 0; type < DATAID_COUNT; ++type) {
        EntryAt(type) = CColorInfo(static_cast<DataIDType>(type), ElementDefaults[type].color);
    }
}

void CGraphicsInfoArray::EmptyArrayInfo()
{
    m_entries.clear();
}

CColorInfo* CGraphicsInfoArray::GetAt(int index) const
{
    if (index < 0 || index >= GetSize()) {
        return nullptr;
    }
    return m_entries[static_cast<std::size_t>(index)].get();
}

CColorInfo& CGraphicsInfoArray::EntryAt(int index)
{
    if (index >= GetSize()) {
        m_entries.resize(static_cast<std::size_t>(index) + 1);
    }
    std::unique_ptr<CColorInfo>& entry = m_entries[static_cast<std::size_t>(index)];
    if (!entry) {
        entry = std::make_unique<CColorInfo>();
    }
    return *entry;
}

COLORREF CGraphicsInfoArray::ColorOf(int index) const
{
    const CColorInfo* entry = GetAt(index);
    return entry == nullptr ? FallbackGraphicsColor : entry->m_color;
}

void CGraphicsInfoArray::SetColorOf(int index, COLORREF color)
{
    EntryAt(index).m_color = color;
}

void CGraphicsInfoArray::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << Version << HeaderSize << static_cast<std::int32_t>(m_entries.size());
        for (int index = 0; index < GetSize(); ++index) {
            // A table is always full; a hole is stored as a default entry so the indexes hold.
            CColorInfo entry;
            if (const CColorInfo* stored = GetAt(index)) {
                entry = *stored;
            }
            entry.Serialize(archive);
        }
        return;
    }
    EmptyArrayInfo();
    std::int32_t version = 0;
    std::int32_t size = 0;
    archive >> version >> size;
    if (version != Version || size != HeaderSize) {
        return;
    }
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<std::uint64_t>(count) * EntryRecordBytes > archive.GetBytesRemaining()) {
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    m_entries.resize(static_cast<std::size_t>(count));
    for (auto& entry : m_entries) {
        entry = std::make_unique<CColorInfo>();
        entry->Serialize(archive);
    }
}

COLORREF CGraphicsInfoArray::LookUpChannelColor(int channelIndex, int scan) const
{
    const YX_DATACHANNEL_ID channel = SeqToYXChannel(channelIndex);
    if (channel.nDataSource < 0) {
        return FallbackGraphicsColor;
    }
    if (channel.nDataSource <= 7) {
        if (channel.nChannelType == 4 || channel.nChannelType == 8) {
            return GetCurrentGraphicsInfoColor(channel.nDataSource);
        }
        return GetChanGraphicsInfoColor(channel.nChannelType, scan);
    }
    if (channel.nDataSource == 8) {
        return GetChanGraphicsInfoColor(channel.nChannelType, 0);
    }
    return FallbackGraphicsColor;
}

COLORREF CGraphicsInfoArray::GetCurrentGraphicsInfoColor(LONG dataSource) const
{
    if (dataSource < 0 || dataSource > 7) {
        return FallbackGraphicsColor;
    }
    return ColorOf(CURRENT1ID + dataSource);
}

COLORREF CGraphicsInfoArray::GetChanGraphicsInfoColor(LONG dataType, int scan) const
{
    switch (dataType) {
    case 0:
        return ColorOf(scan != 0 ? SCANAID : DYEAID);
    case 1:
        return ColorOf(scan != 0 ? SCANBID : DYECID);
    case 2:
        return ColorOf(DYEGID);
    case 3:
        return ColorOf(DYETID);
    case 5:
    case 9:
        return ColorOf(VOLTAGEID);
    case 6:
        return ColorOf(TEMPERATUREID);
    default:
        return FallbackGraphicsColor;
    }
}

std::string CGraphicsInfoArray::GetDataIDName(DataIDType type)
{
    if (type < 0 || type >= DATAID_COUNT) {
        return {};
    }
    return ElementDefaults[static_cast<std::size_t>(type)].name;
}

namespace {

COLORREF* GetOrderColors(const CGraphicsInfoArray& table, const ColorOrder& order, COLORREF* colors, int count)
{
    for (int position = 0; position < count; ++position) {
        const CColorInfo* entry = table.GetAt(order[static_cast<std::size_t>(position % order.size())]);
        colors[position] = entry == nullptr ? FallbackGraphicsColor : entry->m_color;
    }
    return colors;
}

} // namespace

COLORREF* CGraphicsInfoArray::GetStandardPrintColors(COLORREF* colors, int count) const
{
    return GetOrderColors(*this, PrintOrder, colors, count);
}

COLORREF* CGraphicsInfoArray::GetStandardDisplayColors(COLORREF* colors, int count) const
{
    return GetOrderColors(*this, DisplayOrder, colors, count);
}

COLORREF* CGraphicsInfoArray::GetScanPrintColors(COLORREF* colors, int count) const
{
    return GetOrderColors(*this, ScanPrintOrder, colors, count);
}

void CGraphicsInfoArray::SetStandardPrintColors(const COLORREF* colors, int count)
{
    for (int position = 0; position < std::min(count, StandardColorCount); ++position) {
        SetColorOf(PrintOrder[static_cast<std::size_t>(position)], colors[position]);
    }
}

void CGraphicsInfoArray::SetStandardDisplayColors(const COLORREF* colors, int count)
{
    for (int position = 0; position < std::min(count, StandardColorCount); ++position) {
        SetColorOf(DisplayOrder[static_cast<std::size_t>(position)], colors[position]);
    }
}

void CGraphicsInfoArray::SetScanPrintColors(const COLORREF* colors, int count)
{
    for (int position = 0; position < std::min(count, StandardColorCount); ++position) {
        SetColorOf(ScanPrintOrder[static_cast<std::size_t>(position)], colors[position]);
    }
}

std::string CGraphicsInfoArray::RegistryKeyName(const char* tableName)
{
    return std::string(RegistryKeyPrefix) + (tableName == nullptr ? SystemDefaultsName : tableName) + "\\ColorInfo";
}

BOOL CGraphicsInfoArray::Load(const char* tableName)
{
    FillArrayWithDefs();
    const std::string key = RegistryKeyName(tableName);
    CRegistryDword value(key.c_str(), nullptr, HKEY_CURRENT_USER, REG_BINARY);
    bool complete = true;
    for (int type = 0; type < DATAID_COUNT; ++type) {
        value.SetValueName(ElementDefaults[static_cast<std::size_t>(type)].name);
        if (value.Read()) {
            SetColorOf(type, *value.GetValuePtr());
        } else {
            complete = false;
        }
    }
    if (tableName == nullptr && !complete) {
        Save(nullptr);
    }
    return TRUE;
}

BOOL CGraphicsInfoArray::Save(const char* tableName) const
{
    const std::string key = RegistryKeyName(tableName);
    CRegistryDword value(key.c_str(), nullptr, HKEY_CURRENT_USER, REG_BINARY);
    BOOL allWritten = TRUE;
    for (int type = 0; type < DATAID_COUNT; ++type) {
        value.SetValueName(ElementDefaults[static_cast<std::size_t>(type)].name);
        value.SetValue(ColorOf(type));
        if (!value.Save()) {
            allWritten = FALSE;
        }
    }
    return allWritten;
}

namespace {

BOOL SameColors(const CGraphicsInfoArray& left, const CGraphicsInfoArray& right, const ColorOrder& order)
{
    for (const int index : order) {
        const CColorInfo* a = left.GetAt(index);
        const CColorInfo* b = right.GetAt(index);
        const COLORREF colorA = a == nullptr ? FallbackGraphicsColor : a->m_color;
        const COLORREF colorB = b == nullptr ? FallbackGraphicsColor : b->m_color;
        if (colorA != colorB) {
            return FALSE;
        }
    }
    return TRUE;
}

} // namespace

BOOL CGraphicsInfoArray::AreDisplayColorsEqual(const CGraphicsInfoArray& other) const
{
    return SameColors(*this, other, DisplayOrder);
}

BOOL CGraphicsInfoArray::ArePrintColorsEqual(const CGraphicsInfoArray& other) const
{
    return SameColors(*this, other, PrintOrder);
}

void CGraphicsInfoArray::SetPrintFromDisplay()
{
    for (const auto& [display, print] : DisplayPrintPairs) {
        SetColorOf(print, ColorOf(display));
    }
}

void CGraphicsInfoArray::SetDisplayFromPrint()
{
    for (const auto& [display, print] : DisplayPrintPairs) {
        SetColorOf(display, ColorOf(print));
    }
}
