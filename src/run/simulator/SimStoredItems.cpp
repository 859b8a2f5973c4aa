#include "run/simulator/SimStoredItems.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/base/AtomicWrite.h"

namespace {

// Our own part numbers for the consumables: the gel by model, the capillary array, the buffer.
constexpr const char* kGelPartLargeModel = "402217";
constexpr const char* kGelPartSmallModel = "402216";
constexpr const char* kCapillaryArrayPart = "402301";
constexpr const char* kBufferPart = "402405";
constexpr const char* kStartDate = "2001 04 17 12:00:00";

bool IsDateItem(int item)
{
    return item == 79 || item == 83 || item == 91 || item == 92;
}

std::string Cut(std::string_view text)
{
    return std::string(text.substr(0, std::min(text.find('\0'), CSimStoredItems::kValueLength)));
}

} // namespace

CSimStoredItems::CSimStoredItems(std::filesystem::path folder, bool largeModel, bool multiInstrument,
                                 std::string constructionTime)
    : folder_(std::move(folder)), largeModel_(largeModel), multiInstrument_(multiInstrument),
      constructionTime_(std::move(constructionTime)),
      rows_{{{79, kStartDate},
             {80, "1"},
             {156, "1"},
             {81, ""},
             {82, "VAZ Sequencing Gel"},
             {83, kStartDate},
             {84, "0"},
             {85, kCapillaryArrayPart},
             {86, "Capillary_Lot_001"},
             {87, "0"},
             {88, "33.0"},
             {89, "30.0"},
             {90, "75.0"},
             {91, kStartDate},
             {92, kStartDate},
             {95, ""},
             {96, kBufferPart},
             {97, "VAZ Sequencing Separation Buffer"},
             {108, "11800"},
             {110, "0"},
             {142, ""},
             {152, "0"},
             {153, "0"},
             {140, "Simulator 0000000001"},
             {157, "2"},
             {158, "0"},
             {35, "1000"},
             {36, "1000"},
             {56, "11800"},
             {100, "100"},
             {101, "100"}}}
{
    if (!multiInstrument_) {
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        OpenFile();
    }
    ApplyModelFixUps();
}

bool CSimStoredItems::OpenFile()
{
    // Opening for update creates a missing file empty and keeps an existing one.
    std::ofstream file(FilePath(), std::ios::binary | std::ios::app);
    if (!file) {
        error_ = 2;
        return false;
    }
    open_ = true;
    return true;
}

void CSimStoredItems::ApplyModelFixUps()
{
    Row* gelVolume = Find(56);
    if (!largeModel_ && std::atol(gelVolume->value.c_str()) > 11800) {
        gelVolume->value = "11800";
    }
    Find(81)->value = largeModel_ ? kGelPartLargeModel : kGelPartSmallModel;
    Find(108)->value = largeModel_ ? "20000" : "11800";
}

bool CSimStoredItems::Load()
{
    if (multiInstrument_) {
        return false;
    }
    // A file this load had to open again (after a save closed it) counts as fresh, whatever it
    // holds: the item model then takes the next date packet into every date item.
    const bool openedNow = !open_;
    if (openedNow && !OpenFile()) {
        ApplyModelFixUps();
        return true;
    }
    std::ifstream file(FilePath(), std::ios::binary);
    std::string bytes(kFileSize, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    return !LoadFrom(bytes) || openedNow;
}

bool CSimStoredItems::LoadFrom(std::string_view bytes)
{
    bytes = bytes.substr(0, std::min(bytes.size(), kFileSize));
    if (bytes.empty()) {
        ApplyModelFixUps();
        return false;
    }
    for (std::size_t row = 0; row < kRows && kRecordSize * (row + 1) <= bytes.size(); ++row) {
        const std::string_view record = bytes.substr(kRecordSize * row, kRecordSize);
        // Like atoi over the first five bytes: leading digits, the NUL ends them.
        int number = 0;
        for (std::size_t i = 0; i < 5 && record[i] >= '0' && record[i] <= '9'; ++i) {
            number = number * 10 + (record[i] - '0');
        }
        if (number == rows_[row].item) {
            rows_[row].value = Cut(record.substr(5, kValueLength));
        }
    }
    ApplyModelFixUps();
    return true;
}

std::string CSimStoredItems::Image() const
{
    std::string image(kFileSize, '\0');
    for (std::size_t row = 0; row < kRows; ++row) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", rows_[row].item % 10000);
        image.replace(kRecordSize * row, 4, number, 4);
        image.replace(kRecordSize * row + 5, rows_[row].value.size(), rows_[row].value);
    }
    return image;
}

bool CSimStoredItems::Save()
{
    if (multiInstrument_) {
        return true;
    }
    if (!open_ && !OpenFile()) {
        return false;
    }
    // A failed write leaves the file open, as the previous content remains.
    if (!platform::WriteFileAtomically(FilePath(), Image())) {
        return false;
    }
    open_ = false;
    return true;
}

CSimStoredItems::Row* CSimStoredItems::Find(int item)
{
    const auto found = std::find_if(rows_.begin(), rows_.end(), [item](const Row& row) { return row.item == item; });
    return found == rows_.end() ? nullptr : &*found;
}

const CSimStoredItems::Row* CSimStoredItems::Find(int item) const
{
    return const_cast<CSimStoredItems*>(this)->Find(item);
}

bool CSimStoredItems::Has(int item) const
{
    return Find(item) != nullptr;
}

std::string CSimStoredItems::Get(int item) const
{
    if (multiInstrument_ && IsDateItem(item) && !constructionTime_.empty() && constructionTime_.size() < 33) {
        return constructionTime_;
    }
    const Row* row = Find(item);
    return row == nullptr ? std::string() : row->value;
}

void CSimStoredItems::Set(int item, std::string_view text)
{
    if (Row* row = Find(item)) {
        row->value = Cut(text);
    }
}
