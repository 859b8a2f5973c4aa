#include "fragsim/AbifOutput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "system/toolbelt/traces/Abi.h"

namespace fragsim {

unsigned short AbifValue(double value)
{
    return static_cast<unsigned short>(std::clamp(std::lround(value), 0L, 65535L));
}

int WriteAbif(const Run& run, const std::string& path)
{
    if (run.channels != 4)
        return 0;
    const auto scans = static_cast<unsigned>(run.settings.scans);
    CAbi abi;
    abi.SetFragmentFile(1);
    abi.InitialFragFlagRecords();
    abi.SetTraceOrder("ACGT");
    abi.SetSampleName("fragsim");
    abi.SetScanRate(static_cast<LONG>(std::lround(run.settings.dataRate * 1000.0)));
    if (!abi.InitRawDataSizeAndArray(scans) || !abi.InitVcptDataSizeAndArray(scans))
        return 0;
    for (unsigned t = 0; t < scans; ++t) {
        abi.SetRawData(static_cast<int>(t), AbifValue(run.data[0][t]), AbifValue(run.data[1][t]),
                       AbifValue(run.data[2][t]), AbifValue(run.data[3][t]));
        abi.SetVcptData(static_cast<int>(t), AbifValue(run.voltage[t]), AbifValue(run.current[t] * 100.0),
                        AbifValue(run.power[t]), AbifValue(run.temperature[t] * 10.0));
    }
    std::array<std::vector<const TruePeak*>, 4> byDye;
    for (const TruePeak& peak : run.peaks)
        if (peak.dye >= 0 && peak.dye < 4)
            byDye[static_cast<std::size_t>(peak.dye)].push_back(&peak);
    if (!abi.InitPeakInfoArray(static_cast<int>(byDye[0].size()), static_cast<int>(byDye[1].size()),
                               static_cast<int>(byDye[2].size()), static_cast<int>(byDye[3].size())))
        return 0;
    int index = 0;
    for (const auto& peaks : byDye)
        for (const TruePeak* peak : peaks) {
            AbiPeak_parameters entry;
            entry.position = static_cast<std::int32_t>(std::lround(peak->scan));
            entry.height = AbifValue(peak->height);
            const auto half = static_cast<std::int32_t>(std::lround(run.Phi0At(peak->scan) + run.Phi1At(peak->scan)));
            entry.startScan = entry.position - half;
            entry.endScan = entry.position + half;
            entry.fragmentSize = static_cast<float>(peak->size);
            abi.SetPeakInfo(index++, entry);
        }
    return abi.Write(path);
}

} // namespace fragsim
