#pragma once
// The calculator class of the raw-peak detector: it keeps the trace and the detector settings
// it is given and hands out the per-point results of a run. The detector itself is not part of
// this build: DoPeakDetect answers E_NOTIMPL, so no results become valid.
#include <vector>

#include "platform/com/DispatchTable.h"
#include "inc/IPeakDetect.h"

class PeakDetect final : public platform::DispatchObject<PeakDetect, IPeakDetect> {
public:
    HRESULT put_Data(const platform::Variant& data) override;
    HRESULT put_NoiseMultiplier(double multiplier) override;
    // 1 to 20; anything else (or not a number) is refused and the width kept.
    HRESULT put_FilterWidth(double width) override;
    HRESULT put_ThresholdMultiplier(double multiplier) override;
    // -1 asks for a noise estimate from the trace.
    HRESULT put_InputNoise(double noise) override;
    HRESULT DoPeakDetect() override;
    // E_FAIL while no valid results are held (always, in this build).
    HRESULT get_Heights(platform::Variant* heights) override;
    HRESULT get_Slopes(platform::Variant* slopes) override;
    HRESULT get_States(platform::Variant* states) override;
    HRESULT get_Events(platform::Variant* events) override;

    double FilterWidth() const { return filterWidth_; }
    double NoiseMultiplier() const { return noiseMultiplier_; }

    static const platform::DispatchTableOf<PeakDetect>& DispatchMembers();

private:
    HRESULT ResultColumn(platform::Variant* column) const;

    std::vector<float> trace_;
    double inputNoise_ = 0.0;
    double thresholdMultiplier_ = 0.0;
    double filterWidth_ = 2.0;
    double noiseMultiplier_ = 3.0;
};
