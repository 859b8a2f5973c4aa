#include "fragment/sizingcore/PreAnalyze.h"

#include <vector>

#include "fragment/sizingcore/StepDispatch.h"

using sizingcore::StepDispatchBuilder;

PreAnalyze::PreAnalyze() : IAnalysisStepImpl("PreAnalyze", "version", platform::IidOf<IPreAnalyzeA>()) {}

HRESULT PreAnalyze::SetDataDimensions(LONG /*dataPoints*/, std::int16_t /*channels*/) { return E_NOTIMPL; }
HRESULT PreAnalyze::PutChannelDataFloat(std::int16_t /*channel*/, LONG /*points*/, const float* /*data*/)
{
    return E_NOTIMPL;
}
HRESULT PreAnalyze::PutChannelDataInt(std::int16_t /*channel*/, LONG /*points*/, const LONG* /*data*/)
{
    return E_NOTIMPL;
}
HRESULT PreAnalyze::DoPreAnalysis() { return E_NOTIMPL; }

HRESULT PreAnalyze::get_PeakdeskElectropherogram(IPeakdeskElectropherogram** electropherogram)
{
    return GetHeldInterface(electropherogram_, electropherogram);
}

HRESULT PreAnalyze::get_FragmentAnalysisParameters(IFragmentAnalysisParameters** parameters)
{
    return GetHeldInterface(parameters_, parameters);
}

HRESULT PreAnalyze::put_FragmentAnalysisParameters(IFragmentAnalysisParameters* parameters)
{
    return PutHeldInterface(parameters_, parameters);
}

HRESULT PreAnalyze::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

HRESULT PreAnalyze::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    return PutHeldInterface(results_, results);
}

namespace {

// PutChannelDataFloat and PutChannelDataInt by late binding: (channel, points, array).
template <class T>
HRESULT PutChannelData(PreAnalyze& self, std::span<platform::Variant> arguments,
                       HRESULT (PreAnalyze::*put)(std::int16_t, LONG, const T*))
{
    std::int16_t channel = 0;
    std::int32_t points = 0;
    std::vector<T> values;
    HRESULT result = sizingcore::ArgumentAsShort(arguments[0], &channel);
    if (SUCCEEDED(result)) {
        result = platform::ArgumentAs(arguments[1], &points);
    }
    if (SUCCEEDED(result)) {
        result = sizingcore::ArgumentAsArray(arguments[2], &values);
    }
    if (SUCCEEDED(result) && (points < 0 || static_cast<std::size_t>(points) > values.size())) {
        result = E_INVALIDARG;
    }
    return FAILED(result) ? result : (self.*put)(channel, points, values.data());
}

} // namespace

const platform::DispatchTableOf<PreAnalyze>& PreAnalyze::DispatchMembers()
{
    using Ids = IPreAnalyzeA::DispId;
    static const auto table = [] {
        platform::DispatchTableOf<PreAnalyze> members;
        AddStepDispatchMembers(members);
        StepDispatchBuilder<PreAnalyze>(members)
            .Method("SetDataDimensions", Ids::SetDataDimensions, 2,
                    [](PreAnalyze& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        std::int32_t points = 0;
                        std::int16_t channels = 0;
                        HRESULT result = platform::ArgumentAs(arguments[0], &points);
                        if (SUCCEEDED(result)) {
                            result = sizingcore::ArgumentAsShort(arguments[1], &channels);
                        }
                        return FAILED(result) ? result : self.SetDataDimensions(points, channels);
                    })
            .Method("PutChannelDataFloat", Ids::PutChannelDataFloat, 3,
                    [](PreAnalyze& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        return PutChannelData<float>(self, arguments, &PreAnalyze::PutChannelDataFloat);
                    })
            .Method("PutChannelDataInt", Ids::PutChannelDataInt, 3,
                    [](PreAnalyze& self, std::span<platform::Variant> arguments, platform::Variant*) {
                        return PutChannelData<LONG>(self, arguments, &PreAnalyze::PutChannelDataInt);
                    })
            .Method("DoPreAnalysis", Ids::DoPreAnalysis, &PreAnalyze::DoPreAnalysis)
            .Interface("PeakdeskElectropherogram", Ids::PeakdeskElectropherogram,
                       &PreAnalyze::get_PeakdeskElectropherogram)
            .Interface("FragmentAnalysisParameters", Ids::FragmentAnalysisParameters,
                       &PreAnalyze::get_FragmentAnalysisParameters, &PreAnalyze::put_FragmentAnalysisParameters)
            .Interface("FragmentAnalysisResults", Ids::FragmentAnalysisResults, &PreAnalyze::get_FragmentAnalysisResults,
                       &PreAnalyze::put_FragmentAnalysisResults);
        return members;
    }();
    return table;
}
