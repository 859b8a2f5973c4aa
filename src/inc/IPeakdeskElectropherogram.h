#pragma once
// The analysed data of a result: channel data, dye traces, noise estimates and the analysis range.
// Positions are data points; channels and dyes count from 0.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/IDyeSpectrumSet.h"

// Dual.
class IPeakdeskElectropherogram : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPeakdeskElectropherogram, platform::IDispatch, "{6C0C3CCE-D736-11D2-877E-00A0C9B6CD6C}")

    // E_INVALIDARG when either is <= 0; one buffer of `points` floats per channel, every noise
    // estimate -1.0, no dye traces.
    virtual HRESULT SetDataDimensions(LONG points, std::int16_t channels) = 0;
    // `count` must equal the point count.
    virtual HRESULT PutChannelData(std::int16_t channel, std::int32_t count, const float* values) = 0;
    virtual HRESULT GetChannelData(std::int16_t channel, std::int32_t count, float* values) = 0;
    // `count` values, 1 to the channel count; the rest become 0.
    virtual HRESULT PutEstNoise(std::int16_t count, const float* values) = 0;
    virtual HRESULT get_NumPoints(LONG* points) = 0;
    virtual HRESULT get_NumChannels(std::int16_t* channels) = 0;
    virtual HRESULT get_AnalysisStartPoint(LONG* point) = 0;
    virtual HRESULT put_AnalysisStartPoint(LONG point) = 0;
    virtual HRESULT put_AnalysisStopPoint(LONG point) = 0;
    virtual HRESULT get_AverageBaseWidth(float* width) = 0;
    virtual HRESULT put_AverageBaseWidth(float width) = 0;
    virtual HRESULT put_DyeSpectra(IDyeSpectra* spectra) = 0;
    // Bit d set for dye d.
    virtual HRESULT get_DetectedDyes(LONG* dyes) = 0;
    virtual HRESULT put_DetectedDyes(LONG dyes) = 0;
    // Dye 0 to 3, else E_INVALIDARG.
    virtual HRESULT get_DyeDetected(std::int16_t dye, VARIANT_BOOL* detected) = 0;
    virtual HRESULT get_DyeEstNoise(std::int16_t dye, float* noise) = 0;
    // Copies min(points, NumPoints) values of the dye's trace.
    virtual HRESULT GetSingleDyeTrace(std::int16_t dye, std::int32_t points, float* trace) = 0;
    // The analysed-data output part of the sample data, which the electropherogram references.
    virtual HRESULT put_DuderDataHandle(std::uintptr_t part) = 0;

protected:
    ~IPeakdeskElectropherogram() = default;
};

// The allele library's type library declares the same interface, unchanged, under this name.
using IFAElectropherogram = IPeakdeskElectropherogram;
