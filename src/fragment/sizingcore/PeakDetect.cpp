#include "fragment/sizingcore/PeakDetect.h"

#include <new>
#include <span>
#include <tuple>

#include "platform/com/SafeArray.h"
#include "fragment/sizingcore/StepValues.h"

HRESULT PeakDetect::put_Data(const platform::Variant& data)
{
    const platform::SafeArray* array = data.Array();
    if (data.Type() != (platform::VT_ARRAY | platform::VT_R8) || array == nullptr || array->Count() < 1) {
        return E_INVALIDARG;
    }
    try {
        std::vector<float> trace;
        trace.reserve(array->Count());
        for (LONG index = array->LowerBound(); index <= array->UpperBound(); ++index) {
            platform::Variant element;
            if (FAILED(array->Get(index, &element))) {
                return E_FAIL;
            }
            trace.push_back(static_cast<float>(element.R8()));
        }
        trace_ = std::move(trace);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PeakDetect::put_NoiseMultiplier(double multiplier)
{
    return sizingcore::StoreValue(noiseMultiplier_, multiplier);
}

HRESULT PeakDetect::put_FilterWidth(double width)
{
    if (!(width >= 1.0 && width <= 20.0)) {
        return E_INVALIDARG;
    }
    filterWidth_ = width;
    return S_OK;
}

HRESULT PeakDetect::put_ThresholdMultiplier(double multiplier)
{
    return sizingcore::StoreValue(thresholdMultiplier_, multiplier);
}

HRESULT PeakDetect::put_InputNoise(double noise) { return sizingcore::StoreValue(inputNoise_, noise); }

HRESULT PeakDetect::DoPeakDetect() { return E_NOTIMPL; }

HRESULT PeakDetect::ResultColumn(platform::Variant* column) const
{
    if (column == nullptr) {
        return E_POINTER;
    }
    // Results are valid only after a run of the detector, which this build does not have.
    return E_FAIL;
}

HRESULT PeakDetect::get_Heights(platform::Variant* heights) { return ResultColumn(heights); }
HRESULT PeakDetect::get_Slopes(platform::Variant* slopes) { return ResultColumn(slopes); }
HRESULT PeakDetect::get_States(platform::Variant* states) { return ResultColumn(states); }
HRESULT PeakDetect::get_Events(platform::Variant* events) { return ResultColumn(events); }

const platform::DispatchTableOf<PeakDetect>& PeakDetect::DispatchMembers()
{
    using Ids = IPeakDetect::DispId;
    using platform::Variant;
    static const auto table = [] {
        platform::DispatchTableOf<PeakDetect> members;
        members.Property("Data", Ids::Data, nullptr,
                         [](PeakDetect& self, const Variant& value) { return self.put_Data(value); });
        const std::tuple<const char*, platform::DISPID, HRESULT (PeakDetect::*)(double)> numbers[] = {
            {"NoiseMultiplier", Ids::NoiseMultiplier, &PeakDetect::put_NoiseMultiplier},
            {"FilterWidth", Ids::FilterWidth, &PeakDetect::put_FilterWidth},
            {"ThresholdMultiplier", Ids::ThresholdMultiplier, &PeakDetect::put_ThresholdMultiplier},
            {"InputNoise", Ids::InputNoise, &PeakDetect::put_InputNoise}};
        for (const auto& [name, id, put] : numbers) {
            members.Property(name, id, nullptr, [put](PeakDetect& self, const Variant& value) {
                double number = 0.0;
                const HRESULT converted = platform::ArgumentAs(value, &number);
                return FAILED(converted) ? converted : (self.*put)(number);
            });
        }
        members.Method("DoPeakDetect", Ids::DoPeakDetect, 0, 0,
                       [](PeakDetect& self, std::span<Variant>, Variant*) { return self.DoPeakDetect(); });
        const std::tuple<const char*, platform::DISPID, HRESULT (PeakDetect::*)(Variant*)> columns[] = {
            {"Heights", Ids::Heights, &PeakDetect::get_Heights},
            {"Slopes", Ids::Slopes, &PeakDetect::get_Slopes},
            {"States", Ids::States, &PeakDetect::get_States},
            {"Events", Ids::Events, &PeakDetect::get_Events}};
        for (const auto& [name, id, get] : columns) {
            members.Property(name, id, [get](PeakDetect& self, Variant* value) { return (self.*get)(value); }, nullptr);
        }
        return members;
    }();
    return table;
}
