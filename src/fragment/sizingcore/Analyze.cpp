#include "fragment/sizingcore/Analyze.h"

#include "fragment/sizingcore/StepValues.h"
#include "fragment/sizingcore/StepDispatch.h"

using sizingcore::GetValue;

Analyze::Analyze() : IAnalysisStepImpl("Analyze", "version", platform::IidOf<IAnalyzeA>()) {}

HRESULT Analyze::get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram)
{
    return GetHeldInterface(electropherogram_, electropherogram);
}

HRESULT Analyze::put_PeakdeskElectropherogram(IPeakdeskElectropherogram* electropherogram)
{
    return PutHeldInterface(electropherogram_, electropherogram);
}

HRESULT Analyze::get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters)
{
    return GetHeldInterface(parameters_, parameters);
}

HRESULT Analyze::put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters)
{
    return PutHeldInterface(parameters_, parameters);
}

HRESULT Analyze::get_CVMigrationOffset(float* offset) { return GetValue(cvMigrationOffset_, offset); }

HRESULT Analyze::put_CVMigrationOffset(float offset) { return sizingcore::StoreValue(cvMigrationOffset_, offset); }

HRESULT Analyze::DoAnalysis() { return E_NOTIMPL; }

HRESULT Analyze::get_TotalCapillaryLength(float* length) { return GetValue(totalCapillaryLength_, length); }

HRESULT Analyze::put_TotalCapillaryLength(float length)
{
    return sizingcore::StoreValue(totalCapillaryLength_, length);
}

HRESULT Analyze::get_EffectiveCapillaryLength(float* length) { return GetValue(effectiveCapillaryLength_, length); }

HRESULT Analyze::put_EffectiveCapillaryLength(float length)
{
    return sizingcore::StoreValue(effectiveCapillaryLength_, length);
}

HRESULT Analyze::get_SeparationVoltage(float* voltage) { return GetValue(separationVoltage_, voltage); }

HRESULT Analyze::put_SeparationVoltage(float voltage) { return sizingcore::StoreValue(separationVoltage_, voltage); }

HRESULT Analyze::get_PeakList(IPeakList** peaks) { return GetHeldInterface(peakList_, peaks); }

HRESULT Analyze::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

HRESULT Analyze::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    return PutHeldInterface(results_, results);
}

const platform::DispatchTableOf<Analyze>& Analyze::DispatchMembers()
{
    using Ids = IAnalyzeA::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<Analyze> members;
        AddStepDispatchMembers(members);
        sizingcore::StepDispatchBuilder<Analyze>(members)
            .Interface("PeakdeskElectropherogram", Ids::PeakdeskElectropherogram, &Analyze::get_PeakdeskElectropherogram,
                       &Analyze::put_PeakdeskElectropherogram)
            .Interface("FragmentAnalysisParameters", Ids::FragmentAnalysisParameters,
                       &Analyze::get_FragmentAnalysisParameters, &Analyze::put_FragmentAnalysisParameters)
            .Value("CVMigrationOffset", Ids::CVMigrationOffset, &Analyze::get_CVMigrationOffset,
                   &Analyze::put_CVMigrationOffset)
            .Method("DoAnalysis", Ids::DoAnalysis, &Analyze::DoAnalysis)
            .Value("TotalCapillaryLength", Ids::TotalCapillaryLength, &Analyze::get_TotalCapillaryLength,
                   &Analyze::put_TotalCapillaryLength)
            .Value("EffectiveCapillaryLength", Ids::EffectiveCapillaryLength, &Analyze::get_EffectiveCapillaryLength,
                   &Analyze::put_EffectiveCapillaryLength)
            .Value("SeparationVoltage", Ids::SeparationVoltage, &Analyze::get_SeparationVoltage,
                   &Analyze::put_SeparationVoltage)
            .Interface("PeakList", Ids::PeakList, &Analyze::get_PeakList)
            .Interface("FragmentAnalysisResults", Ids::FragmentAnalysisResults, &Analyze::get_FragmentAnalysisResults,
                       &Analyze::put_FragmentAnalysisResults);
        return members;
    }();
    return table;
}
