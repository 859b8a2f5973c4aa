#pragma once
// The class of the pre-analysis step: its step frame and the references it holds. The
// pre-analysis itself (data input, DoPreAnalysis) is not part of this build: those members
// answer E_NOTIMPL.
#include <cstdint>

#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/IPreAnalyze.h"

class PreAnalyze final : public IAnalysisStepImpl<IPreAnalyzeA, PreAnalyze> {
public:
    PreAnalyze();

    // IPreAnalyze
    HRESULT SetDataDimensions(LONG dataPoints, std::int16_t channels) override;
    HRESULT PutChannelDataFloat(std::int16_t channel, LONG points, const float* data) override;
    HRESULT PutChannelDataInt(std::int16_t channel, LONG points, const LONG* data) override;
    HRESULT DoPreAnalysis() override;
    HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram) override;
    HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) override;
    HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) override;
    // IPreAnalyzeA
    HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) override;
    HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) override;

    static const platform::DispatchTableOf<PreAnalyze>& DispatchMembers();

private:
    platform::ComPtr<IPeakdeskElectropherogram> electropherogram_;
    platform::ComPtr<IFragmentAnalysisParameters> parameters_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
};
