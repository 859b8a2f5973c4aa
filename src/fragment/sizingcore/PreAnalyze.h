#pragma once
// The class of the pre-analysis step: its step frame, the references it holds and the raw data
// a caller puts into it. The run itself (DoPreAnalysis) and the loading of a results object are
// not part of this build: DoPreAnalysis answers E_NOTIMPL and a results object is only held.
#include <cstdint>
#include <string_view>

#include "fragment/sizingcore/numerics/NumericArrays.h"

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

    std::int32_t PointCount() const { return pointCount_; }
    std::int16_t ChannelCount() const { return channelCount_; }
    // PointCount x ChannelCount; channels never put hold 0.
    const DoubleMatrix& RawData() const { return rawData_; }

private:
    template <class T>
    HRESULT StoreChannel(std::string_view member, const LONG (&errorLines)[3], std::int16_t channel,
                           LONG points, const T* data);
    void ReportError(LONG line, const std::string& text);

    std::int32_t pointCount_ = 0;
    std::int16_t channelCount_ = 0;
    DoubleMatrix rawData_;
    platform::ComPtr<IPeakdeskElectropherogram> electropherogram_;
    platform::ComPtr<IFragmentAnalysisParameters> parameters_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
};
