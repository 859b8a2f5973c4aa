#include "fragment/sizingcore/PreAnalyze.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

#include "fragment/sizingcore/StepDispatch.h"
#include "system/faultinfo/ComErr.h"
#include "system/faultinfo/ComError.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/ISampleData.h"

using sizingcore::StepDispatchBuilder;

PreAnalyze::PreAnalyze() : IAnalysisStepImpl("PreAnalyze", "version", platform::IidOf<IPreAnalyzeA>()) {}

namespace {

// Lines of the error records: dimensions invalid, invalid channel, point count mismatch. The
// copy goes into storage that SetDataDimensions allocated, so a put has no memory failure.
constexpr LONG kPutIntLines[3] = {2821, 2828, 2834};
constexpr LONG kPutFloatLines[3] = {2857, 2864, 2870};

} // namespace

void PreAnalyze::ReportError(LONG line, const std::string& text)
{
    ComErr().SetSourceFile("PreAnalyzeImpl").SetLineNumber(line) << std::string_view(text);
}

HRESULT PreAnalyze::SetDataDimensions(LONG dataPoints, std::int16_t channels)
{
    if (channels <= 0 || dataPoints <= 0) {
        StepLogPrintf(*this, 7, "PreProcessing: Invalid DataDimensions (%d x %d)", dataPoints, channels);
        ReportError(1962, platform::Format("Invalid DataDimensions in PreAnalyze (%d x %d)", dataPoints, channels));
        return E_INVALIDARG;
    }
    try {
        rawData_ = DoubleMatrix(static_cast<std::size_t>(dataPoints), static_cast<std::size_t>(channels));
    } catch (const std::bad_alloc&) {
        StepLogPrintf(*this, 7, "PreProcessing: Internal error: Memory allocation failure in SetDataDimensions");
        ReportError(1974, "Memory allocation failure in PreAnalyze SetDataDimensions");
        return E_OUTOFMEMORY;
    }
    pointCount_ = dataPoints;
    channelCount_ = channels;
    return S_OK;
}

template <class T>
HRESULT PreAnalyze::StoreChannel(std::string_view member, const LONG (&errorLines)[3], std::int16_t channel,
                                   LONG points, const T* data)
{
    const std::string name(member);
    if (channelCount_ <= 0 || pointCount_ <= 0) {
        StepLogPrintf(*this, 7, "PreProcessing: %s: data dimensions invalid (uninitialized)", name);
        ReportError(errorLines[0], name + ": data dimensions invalid (uninitialized)");
        return E_UNEXPECTED;
    }
    if (channel < 0 || channel >= channelCount_) {
        StepLogPrintf(*this, 7, "PreProcessing: %s: invalid Channel: %d", name, channel + 1);
        ReportError(errorLines[1], platform::Format("%s: invalid Channel: 0 <= %d < %d", name, channel, channelCount_));
        return E_INVALIDARG;
    }
    if (points != pointCount_) {
        StepLogPrintf(*this, 7, "PreProcessing: %s: numPoints doesn't match dimension: %d != %d", name, points,
                      pointCount_);
        ReportError(errorLines[2],
                    platform::Format("%s: numPoints doesn't match dimension: %d != %d", name, points, pointCount_));
        return E_INVALIDARG;
    }
    if (data == nullptr) {
        return E_POINTER;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(points); ++i) {
        rawData_.At(i, static_cast<std::size_t>(channel)) = static_cast<double>(data[i]);
    }
    return S_OK;
}

HRESULT PreAnalyze::PutChannelDataFloat(std::int16_t channel, LONG points, const float* data)
{
    return StoreChannel("PutChannelDataFloat", kPutFloatLines, channel, points, data);
}

HRESULT PreAnalyze::PutChannelDataInt(std::int16_t channel, LONG points, const LONG* data)
{
    return StoreChannel("PutChannelDataInt", kPutIntLines, channel, points, data);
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
    if (parameters == nullptr) {
        ReportError(2897, "put_FragmentAnalysisParameters result pointer NULL");
        return E_INVALIDARG;
    }
    return PutHeldInterface(parameters_, parameters);
}

HRESULT PreAnalyze::get_FragmentAnalysisResults(IFragmentAnalysisResults2** results)
{
    return GetHeldInterface(results_, results);
}

namespace {

// A failing HRESULT of a call on the results or sample objects.
void Check(HRESULT result)
{
    if (FAILED(result)) {
        throw ComError(result);
    }
}

// The singles of an array the sample data hands over; an array without elements is not one.
std::vector<float> SingleArray(const platform::Variant& variant)
{
    std::vector<float> values;
    Check(sizingcore::ArgumentAsArray(variant, &values));
    if (values.empty()) {
        throw std::runtime_error("array without dimensions");
    }
    return values;
}

} // namespace

HRESULT PreAnalyze::put_FragmentAnalysisResults(IFragmentAnalysisResults2* results)
{
    PutHeldInterface(results_, results);
    if (!results_) {
        return S_OK;
    }
    try {
        return LoadFromResults();
    } catch (const ComError& error) {
        StepLogPrintf(*this, 7, "PreProcessing: Internal error: loading the sample's data failed");
        results_->put_AnalysisStatus(FRAG_RESULT_STATUS_INTERNAL_ERROR);
        return error.Error();
    } catch (...) {
        StepLogPrintf(*this, 7, "PreProcessing: Internal error: loading the sample's data failed");
        results_->put_AnalysisStatus(FRAG_RESULT_STATUS_INTERNAL_ERROR);
        return E_FAIL;
    }
}

HRESULT PreAnalyze::LoadFromResults()
{
    platform::ComPtr<IFragmentAnalysisParameters> parameters;
    Check(results_->get_FragmentAnalysisParameters(parameters.ReleaseAndGetAddressOf()));
    parameters_ = parameters;
    platform::ComPtr<ISampleData> sample;
    Check(results_->get_SampleData(sample.ReleaseAndGetAddressOf()));
    if (!sample) {
        return E_UNEXPECTED;
    }
    double effective = 0.0, total = 0.0;
    Check(sample->get_DataRate(&dataRate_));
    Check(sample->get_CVDelay(&cvMigrationOffset_));
    Check(sample->get_TargetVoltage(&separationVoltage_));
    Check(sample->get_CapLengthToDetector(&effective));
    Check(sample->get_CapTotalLength(&total));
    effectiveCapillaryLength_ = static_cast<float>(effective);
    totalCapillaryLength_ = static_cast<float>(total);
    Check(results_->put_CVMigrationOffset(cvMigrationOffset_));

    platform::Variant spectraVariant;
    Check(sample->get_SystemDyeSpectraVAR(&spectraVariant));
    const std::vector<float> spectra = SingleArray(spectraVariant);
    // Values past the sixteen of a 4 x 4 matrix are not part of it.
    for (std::size_t i = 0; i < std::min<std::size_t>(spectra.size(), 16); ++i) {
        if (spectra[i] != 0.0f) {
            systemSpectrumDyes_.Set(i / 4);
            systemSpectra_.At(i / 4, i % 4) = spectra[i];
        }
    }

    std::vector<std::vector<float>> channels;
    std::size_t points = 0;
    for (int t = eYX_DYE1; t <= eYX_DYE4; ++t) {
        platform::Variant data;
        Check(sample->get_ChannelData(static_cast<eYXDATATYPE>(t), &data));
        channels.push_back(SingleArray(data));
        points = t == eYX_DYE1 ? channels.back().size() : std::min(points, channels.back().size());
    }
    if (points < channels.front().size()) {
        StepLogPrintf(*this, 4, "PreProcessing: WARNING: channel data shorter than channel 1; using %d points",
                      static_cast<LONG>(points));
    }
    Check(SetDataDimensions(static_cast<LONG>(points), 4));
    for (std::size_t t = 0; t < channels.size(); ++t) {
        Check(PutChannelDataFloat(static_cast<std::int16_t>(t), pointCount_, channels[t].data()));
    }
    return S_OK;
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
