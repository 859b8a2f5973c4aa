#pragma once
// The class of the pre-analysis step: its step frame, the references it holds and the raw data
// and settings a caller puts into it, directly or through a results object. The run itself
// (DoPreAnalysis) is not part of this build and answers E_NOTIMPL.
#include <cstdint>
#include <string_view>

#include "fragment/sizingcore/numerics/BitVector.h"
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
    // The instrument's default dye spectra as loaded from a results object (column d: dye d),
    // and which rows received a non-zero value.
    const DoubleMatrix& SystemSpectra() const { return systemSpectra_; }
    const BitVector& SystemSpectrumDyes() const { return systemSpectrumDyes_; }
    // Acquisition settings: as loaded from a results object; 0 lengths and voltage stand for the
    // run's defaults.
    float DataRate() const { return dataRate_; }
    float CVMigrationOffset() const { return cvMigrationOffset_; }
    float TotalCapillaryLength() const { return totalCapillaryLength_; }
    float EffectiveCapillaryLength() const { return effectiveCapillaryLength_; }
    float SeparationVoltage() const { return separationVoltage_; }

private:
    template <class T>
    HRESULT StoreChannel(std::string_view member, const LONG (&errorLines)[3], std::int16_t channel,
                           LONG points, const T* data);
    void ReportError(LONG line, const std::string& text);
    HRESULT LoadFromResults();

    std::int32_t pointCount_ = 0;
    std::int16_t channelCount_ = 0;
    DoubleMatrix rawData_;
    DoubleMatrix systemSpectra_ = DoubleMatrix(4, 4);
    BitVector systemSpectrumDyes_ = BitVector(4);
    float dataRate_ = 2.0f;
    float cvMigrationOffset_ = 0.0f;
    float totalCapillaryLength_ = 0.0f;
    float effectiveCapillaryLength_ = 0.0f;
    float separationVoltage_ = 0.0f;
    platform::ComPtr<IPeakdeskElectropherogram> electropherogram_;
    platform::ComPtr<IFragmentAnalysisParameters> parameters_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
};
