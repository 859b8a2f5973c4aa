#include "run/simulator/SimDebugSettings.h"

#include <cstdlib>

#include "platform/base/ProfileFile.h"

namespace {

struct DebugKey {
    const char* key;
    const char* defaultValue;
};

constexpr DebugKey kKeys[] = {
    {"DEBUG_OFFLINE_BEGIN", "0"},      {"DEBUG_OFFLINE_DURATION", "0"},
    {"DEBUG_SERVICE_ERROR", "0"},      {"DEBUG_SERVICE_TIME", "0"},
    {"DEBUG_POWER_RESET", "0"},        {"DEBUG_FAIL_OPTICAL_ALIGN", "0"},
    {"DEBUG_SAMPLE_DOOR_OPEN", "0"},   {"DEBUG_CAPILLARY_DOOR_OPEN", "0"},
    {"DEBUG_DATA_OVERFLOW", "0"},      {"DEBUG_DURATION_SETTING", "0"},
    {"DEBUG_LOST_CAPILLARY_DATE", "0"}, {"DEBUG_LEFT_BARCODE", "LeftPlateBarcode"},
    {"DEBUG_RIGHT_BARCODE", "RightPlateBarcode"},
};
static_assert(std::size(kKeys) == CSimDebugSettings::kLastItem - CSimDebugSettings::kFirstItem + 1);

} // namespace

CSimDebugSettings::CSimDebugSettings(std::filesystem::path folder) : folder_(std::move(folder))
{
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        values_[item - kFirstItem] = "0";
    }
}

void CSimDebugSettings::Read(int item)
{
    const DebugKey& key = kKeys[item - kFirstItem];
    char buffer[64] = {};
    const std::string path = (folder_ / kFileName).string();
    GetPrivateProfileString("DEBUG_SIMULATOR", key.key, key.defaultValue, buffer, sizeof buffer, path.c_str());
    values_[item - kFirstItem] = buffer;
}

void CSimDebugSettings::ReadAll()
{
    for (int item = kFirstItem; item <= kLastItem; ++item) {
        Read(item);
    }
}

void CSimDebugSettings::ReadBarcodes()
{
    Read(1011);
    Read(1012);
}

long CSimDebugSettings::Value(int item) const
{
    return Has(item) ? std::atol(Text(item).c_str()) : 0;
}
