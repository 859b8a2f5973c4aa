#include "sequencing/rawtrace/AdvDataContainer.h"

#include <algorithm>
#include <cstring>

#include "sequencing/rawtrace/RawSampleRecords.h"
#include "system/toolbelt/sequence/ChannelDef.h"

CChannelDef& CreateDefaultAdvChannelDef(CChannelDef& definition)
{
    static constexpr int Physical[11] = {0, 1, 2, 0, 6, 5, 8, 6, 6, 5, 6};
    CBitVector channels;
    int table[CChannelDef::TableSize];
    std::fill(std::begin(table), std::end(table), -1);
    for (int channel = 0; channel < 11; ++channel) {
        channels += channel;
        table[channel] = Physical[channel];
    }
    definition = CChannelDef(SEQCHANNEL_TYPE_DEFAULT, channels, 11, table, 8003);
    return definition;
}

bool CAdvDataContainer::DecodeValue(const BYTE* bytes, LONG physical, double& value) const
{
    ADV_SAMPLEDATA record;
    std::memcpy(&record, bytes, sizeof record);
    switch (physical) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        value = record.Absorbance[physical] / 268435456.0;
        return true;
    case 5:
        value = record.Voltage;
        return true;
    case 6:
        value = record.Current;
        return true;
    case 7:
        value = static_cast<double>(record.Voltage) * record.Current;
        return true;
    case 8:
        value = record.CapTemperature;
        return true;
    case 9:
        value = record.SecondTemperature;
        return true;
    case 10:
        value = record.Pressure;
        return true;
    default:
        value = 0.0;
        return false;
    }
}

double CAdvDataContainer::GetValue(LONG record, LONG physical) const
{
    const BYTE* bytes = GetRecordPtr(record);
    double value = 0.0;
    if (bytes != nullptr)
        DecodeValue(bytes, physical == -1 ? GetCurrentChannel() : physical, value);
    return value;
}

void CAdvDataContainer::GetValues(LONG record, double* out, LONG count) const
{
    static constexpr int Channels[4] = {0, 1, 2, 4};
    const BYTE* bytes = GetRecordPtr(record);
    for (LONG i = 0; i < count; ++i)
        out[i] = 0.0;
    if (bytes == nullptr)
        return;
    ADV_SAMPLEDATA stored;
    std::memcpy(&stored, bytes, sizeof stored);
    for (LONG i = 0; i < std::min(count, LONG{4}); ++i)
        out[i] = stored.Absorbance[Channels[i]];
}

void CAdvDataContainer::GetYAxisLabels(LONG logical, std::string& label, std::string& unit) const
{
    static const char* const Labels[6][2] = {{"Voltage", "kV"}, {"Current", "microA"}, {"Power", "watts"},
                                             {"Cap Temp", "C"},  {"Gar Temp", "C"},     {"Pressure", "PSI"}};
    const LONG physical = GetPhysChannel(logical);
    if (physical >= 5 && physical <= 10) {
        label = Labels[physical - 5][0];
        unit = Labels[physical - 5][1];
    } else {
        label = "Absorbance";
        unit = "AU";
    }
}
