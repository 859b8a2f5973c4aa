#pragma once
// The analysis result of one sample: its electropherogram, peak list, parameters, sample data,
// per-channel findings and status. Channels count from 0.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/FragmentTypes.h"
#include "inc/IDyeSpectrumSet.h"
#include "inc/IFragmentAnalysisParameters.h"
#include "inc/IPeakdeskElectropherogram.h"
#include "inc/ISampleData.h"

class IPeakList;

// Dual.
class IFragmentAnalysisResults : public platform::IDispatch {
public:
    VAZ_INTERFACE(IFragmentAnalysisResults, platform::IDispatch, "{8287541D-F814-11D2-8789-00A0C9B6CD6C}")

    // Null when there is none.
    virtual HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram) = 0;
    // Null with S_FALSE when the result has none.
    virtual HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) = 0;
    virtual HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) = 0;
    // E_UNEXPECTED when the result holds no peak list container.
    virtual HRESULT get_PeakList(IPeakList** peaks) = 0;
    virtual HRESULT put_PeakList(IPeakList* peaks) = 0;
    // Data points per second.
    virtual HRESULT get_DataRate(float* rate) = 0;
    // Data points.
    virtual HRESULT put_CVMigrationOffset(float offset) = 0;
    virtual HRESULT put_DyeSpectra(IDyeSpectra* spectra) = 0;
    virtual HRESULT put_OverrangeSignal(std::int16_t channel, VARIANT_BOOL overrange) = 0;
    // RFU.
    virtual HRESULT put_AvgBaselineLevel(std::int16_t channel, float level) = 0;
    virtual HRESULT put_RawDataRMSNoise(std::int16_t channel, float noise) = 0;
    // The result's dye spectra include system spectra.
    virtual HRESULT put_UsedSystemDyeSpectra(VARIANT_BOOL used) = 0;
    // At least one dye spectrum was estimated from the sample data.
    virtual HRESULT put_DyeSpectraEstimatedFromData(VARIANT_BOOL estimated) = 0;
    // The raw sample data output part of the result; 0 when none.
    virtual HRESULT get_RawDataHandle(std::uintptr_t* part) = 0;
    virtual HRESULT put_RawDataHandle(std::uintptr_t part) = 0;

protected:
    ~IFragmentAnalysisResults() = default;
};

// Dual.
class IFragmentAnalysisResults2 : public IFragmentAnalysisResults {
public:
    VAZ_INTERFACE(IFragmentAnalysisResults2, IFragmentAnalysisResults, "{F245ECB3-7856-48FC-8B07-0A7185914089}")

    // 0 to 12, else E_INVALIDARG.
    virtual HRESULT get_AnalysisStatus(FRAG_RESULT_STATUS_TYPE* status) = 0;
    virtual HRESULT put_AnalysisStatus(FRAG_RESULT_STATUS_TYPE status) = 0;
    // Null with S_OK when the result holds no sample data.
    virtual HRESULT get_SampleData(ISampleData** sampleData) = 0;

protected:
    ~IFragmentAnalysisResults2() = default;
};
