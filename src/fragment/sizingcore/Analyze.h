#pragma once
// The class of the analysis step: its step frame, the references it holds and the run settings
// it is given. The peak detection itself (DoAnalysis) is not part of this build and answers
// E_NOTIMPL.
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"
#include "inc/AnalysisStepImpl.h"
#include "inc/IAnalyze.h"

class Analyze final : public IAnalysisStepImpl<IAnalyzeA, Analyze> {
public:
    Analyze();

    // IAnalyze
    HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram) override;
    HRESULT put_PeakdeskElectropherogram(IPeakdeskElectropherogram* electropherogram) override;
    HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters) override;
    HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters) override;
    HRESULT get_CVMigrationOffset(float* offset) override;
    HRESULT put_CVMigrationOffset(float offset) override;
    HRESULT DoAnalysis() override;
    HRESULT get_TotalCapillaryLength(float* length) override;
    HRESULT put_TotalCapillaryLength(float length) override;
    HRESULT get_EffectiveCapillaryLength(float* length) override;
    HRESULT put_EffectiveCapillaryLength(float length) override;
    HRESULT get_SeparationVoltage(float* voltage) override;
    HRESULT put_SeparationVoltage(float voltage) override;
    HRESULT get_PeakList(IPeakList** peaks) override;
    // IAnalyzeA
    HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) override;
    HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) override;

    static const platform::DispatchTableOf<Analyze>& DispatchMembers();

private:
    platform::ComPtr<IPeakdeskElectropherogram> electropherogram_;
    platform::ComPtr<IFragmentAnalysisParameters> parameters_;
    platform::ComPtr<IPeakList> peakList_;
    platform::ComPtr<IFragmentAnalysisResults2> results_;
    float cvMigrationOffset_ = 0.0f;
    float totalCapillaryLength_ = 0.0f;
    float effectiveCapillaryLength_ = 0.0f;
    float separationVoltage_ = 0.0f;
};
