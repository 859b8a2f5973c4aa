#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/OutValue.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "fragment/sizingmodel/SizeStandard.h"
#include "platform/com/SafeArray.h"

namespace {

constexpr const char* ModelNames[] = {"Linear", "Quadratic", "Cubic", "Quartic", "Local Southern"};
constexpr std::int16_t ModelCounts[] = {2, 3, 4, 5, 0};
constexpr const char* SizeSpaceNames[] = {"Fragment Size (nt)", "Log10 (fragment size)"};
constexpr const char* TimeSpaceNames[] = {"Migration time", "Mobility"};

// The name of a table entry; E_INVALIDARG outside the table.
template <std::size_t N>
HRESULT NameOf(const char* const (&names)[N], std::int32_t index, std::string* name)
{
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return E_INVALIDARG;
    return Answer(name, std::string(names[index]));
}

// One of the values 0 to last; E_INVALIDARG for any other.
HRESULT PutChoice(std::int32_t& field, std::int32_t value, std::int32_t last)
{
    if (value < 0 || value > last)
        return E_INVALIDARG;
    field = value;
    return S_OK;
}

bool IsDye(std::int16_t dye)
{
    return dye >= 0 && dye < 4;
}

LONG ObjectTypeOf(SIZE_CALIBRATION_TYPE type)
{
    switch (type) {
    case SIZE_CALIBRATION_REFERENCE:
        return 11006;
    case SIZE_CALIBRATION_EXTERNAL:
        return 11005;
    default:
        return 11007;
    }
}

// A one-dimensional array of the values, lower bound 0.
template <class T>
HRESULT ArrayVariant(platform::VARTYPE type, const std::vector<T>& values, platform::Variant* out)
{
    std::optional<platform::SafeArray> array;
    if (FAILED(platform::SafeArray::Create(type, 0, static_cast<ULONG>(values.size()), &array)))
        return E_OUTOFMEMORY;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const HRESULT put = array->Put(static_cast<LONG>(index), platform::Variant(values[index]));
        if (FAILED(put))
            return put;
    }
    *out = platform::Variant(std::move(*array));
    return S_OK;
}

// The held values as such an array in a cleared VARIANT; E_FAIL when none are held.
template <class T>
HRESULT HeldArray(platform::VARTYPE type, const std::vector<T>& values, platform::Variant* out)
{
    if (out == nullptr)
        return E_POINTER;
    out->Clear();
    if (values.empty())
        return E_FAIL;
    return ArrayVariant(type, values, out);
}

// Copies the first min(count, held) values out.
template <class T>
HRESULT CopyHeld(const std::vector<T>& values, std::int16_t count, T* out)
{
    if (out == nullptr)
        return E_POINTER;
    if (values.empty())
        return E_FAIL;
    if (count <= 0)
        return E_INVALIDARG;
    std::copy_n(values.begin(), std::min<std::size_t>(static_cast<std::size_t>(count), values.size()), out);
    return S_OK;
}

// The floats of a one-dimensional array of at least one VT_R4 or VT_R8 element; nullopt otherwise.
std::optional<std::vector<float>> FloatsOf(const platform::Variant& value)
{
    const platform::SafeArray* array = value.Array();
    if ((value.Type() & platform::VT_ARRAY) == 0 || array == nullptr || array->Dimensions() != 1 || array->Count() < 1)
        return std::nullopt;
    const platform::VARTYPE type = array->ElementType();
    if (type != platform::VT_R4 && type != platform::VT_R8)
        return std::nullopt;
    std::vector<float> floats;
    for (ULONG index = 0; index < array->Count(); ++index) {
        platform::Variant element;
        if (FAILED(array->Get(array->LowerBound() + static_cast<LONG>(index), &element)))
            return std::nullopt;
        floats.push_back(type == platform::VT_R4 ? element.R4() : static_cast<float>(element.R8()));
    }
    return floats;
}

// A count that fits the 16-bit members.
std::int16_t CountOf(std::size_t count)
{
    return static_cast<std::int16_t>(std::min<std::size_t>(count, 32767));
}

} // namespace

SizeCalibration::SizeCalibration() : PersistentObject(SizeCalibrationType)
{
    texts_.fill(" ");
}

float SizeCalibration::EvaluatePolynomial(const float* coefficients, int count, float x)
{
    if (count <= 0)
        return 0.0f;
    float result = coefficients[0];
    for (int index = 1; index < count; ++index) {
        result = x * result;
        result = result + coefficients[index];
    }
    return result;
}

int SizeCalibration::ModelCoefficientCount(std::int32_t model)
{
    return model >= 0 && model <= SIZE_CALIB_MODEL_LOCAL_SOUTHERN ? ModelCounts[model] : 0;
}

bool SizeCalibration::IsPolynomialModel() const
{
    return model_ >= SIZE_CALIB_MODEL_LEAST_SQUARES_1 && model_ <= SIZE_CALIB_MODEL_LEAST_SQUARES_4;
}

int SizeCalibration::TimeToSizeCountOfModel() const
{
    return model_ == SIZE_CALIB_MODEL_LOCAL_SOUTHERN ? 4 : ModelCoefficientCount(model_);
}

// --- Type, model and spaces ---

HRESULT SizeCalibration::get_CalibrationType(SIZE_CALIBRATION_TYPE* type)
{
    return Answer(type, calibrationType_);
}

HRESULT SizeCalibration::put_CalibrationType(SIZE_CALIBRATION_TYPE type)
{
    if (type < SIZE_CALIBRATION_REFERENCE || type > SIZE_CALIBRATION_INTERNAL)
        return E_INVALIDARG;
    calibrationType_ = type;
    return put_Type(ObjectTypeOf(type));
}

HRESULT SizeCalibration::get_CalibrationModel(SIZE_CALIB_MODEL_TYPE* model)
{
    return Answer(model, static_cast<SIZE_CALIB_MODEL_TYPE>(model_));
}

HRESULT SizeCalibration::put_CalibrationModel(SIZE_CALIB_MODEL_TYPE model)
{
    if (model < SIZE_CALIB_MODEL_LEAST_SQUARES_1 || model > SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
        return E_INVALIDARG;
    model_ = model;
    timeToSizeCount_ = static_cast<std::int16_t>(TimeToSizeCountOfModel());
    return S_OK;
}

HRESULT SizeCalibration::get_CalibrationModelName(SIZE_CALIB_MODEL_TYPE model, std::string* name)
{
    return NameOf(ModelNames, model, name);
}

HRESULT SizeCalibration::get_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE* space)
{
    return Answer(space, static_cast<SIZE_CALIB_SIZE_SPACE_TYPE>(sizeSpace_));
}

HRESULT SizeCalibration::put_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE space)
{
    return PutChoice(sizeSpace_, space, SIZE_CALIB_SIZE_SPACE_LAST_VALUE);
}

HRESULT SizeCalibration::get_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE* space)
{
    return Answer(space, static_cast<SIZE_CALIB_TIME_SPACE_TYPE>(timeSpace_));
}

HRESULT SizeCalibration::put_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE space)
{
    return PutChoice(timeSpace_, space, SIZE_CALIB_TIME_SPACE_LAST_VALUE);
}

HRESULT SizeCalibration::get_SizeSpaceName(SIZE_CALIB_SIZE_SPACE_TYPE space, std::string* name)
{
    return NameOf(SizeSpaceNames, space, name);
}

HRESULT SizeCalibration::get_TimeSpaceName(SIZE_CALIB_TIME_SPACE_TYPE space, std::string* name)
{
    return NameOf(TimeSpaceNames, space, name);
}

// --- The standard and the selection ---

void SizeCalibration::DropStandard()
{
    standard_ = nullptr;
    standardFragments_ = 0;
}

HRESULT SizeCalibration::get_Standard(ISizeStandard** standard)
{
    if (standard == nullptr)
        return E_POINTER;
    *standard = nullptr;
    if (!standard_)
        return S_OK;
    return standard_->QueryInterface(ISizeStandard::Iid(), reinterpret_cast<void**>(standard));
}

HRESULT SizeCalibration::put_Standard(ISizeStandard* standard)
{
    platform::ComPtr<ISizeStandard> held;
    if (standard != nullptr && FAILED(standard->QueryInterface(ISizeStandard::Iid(), reinterpret_cast<void**>(held.ReleaseAndGetAddressOf()))))
        return E_INVALIDARG;
    standard_ = held;
    selected_.clear();
    times_.clear();
    standardFragments_ = 0;
    if (!standard_)
        return S_OK;
    standard_->get_NumFragments(&standardFragments_);
    if (standardFragments_ <= 0)
        return E_INVALIDARG;
    for (std::int16_t index = 0; index < standardFragments_; ++index)
        selected_.push_back(index);
    times_.assign(selected_.size(), 0.0f);
    return S_OK;
}

HRESULT SizeCalibration::get_NumSelectedPeaks(std::int16_t* count)
{
    return Answer(count, CountOf(selected_.size()));
}

HRESULT SizeCalibration::GetSelectedPeaks(std::int16_t count, std::int16_t* positions)
{
    return CopyHeld(selected_, count, positions);
}

HRESULT SizeCalibration::PutSelectedPeaks(std::int16_t count, const std::int16_t* positions)
{
    if (positions == nullptr)
        return E_POINTER;
    if (!standard_)
        return E_FAIL;
    if (count < 0 || count > standardFragments_)
        return E_INVALIDARG;
    for (std::int16_t index = 0; index < count; ++index)
        if (positions[index] < 0 || positions[index] >= standardFragments_)
            return E_INVALIDARG;
    selected_.assign(positions, positions + count);
    times_.assign(selected_.size(), 0.0f);
    return S_OK;
}

HRESULT SizeCalibration::get_SelectedPeaks(platform::Variant* positions)
{
    return HeldArray(platform::VT_I2, selected_, positions);
}

HRESULT SizeCalibration::put_SelectedPeaks(const platform::Variant& positions)
{
    // 16-bit elements only: a narrower array would be read past its end.
    const platform::SafeArray* array = positions.Array();
    if ((positions.Type() & platform::VT_ARRAY) == 0 || array == nullptr || array->Dimensions() != 1 ||
        array->Count() < 1 || array->ElementType() != platform::VT_I2 || array->Count() > 32767)
        return E_INVALIDARG;
    std::vector<std::int16_t> indexes;
    for (ULONG index = 0; index < array->Count(); ++index) {
        platform::Variant element;
        if (FAILED(array->Get(array->LowerBound() + static_cast<LONG>(index), &element)))
            return E_INVALIDARG;
        indexes.push_back(element.I2());
    }
    return PutSelectedPeaks(static_cast<std::int16_t>(indexes.size()), indexes.data());
}

HRESULT SizeCalibration::PutStandardPeakTimes(std::int16_t count, const float* times)
{
    if (times == nullptr)
        return E_POINTER;
    if (!standard_)
        return E_FAIL;
    if (count < 0 || static_cast<std::size_t>(count) > selected_.size())
        return E_INVALIDARG;
    std::copy_n(times, count, times_.begin());
    return S_OK;
}

HRESULT SizeCalibration::GetStandardPeakTimes(std::int16_t count, float* times)
{
    return CopyHeld(times_, count, times);
}

HRESULT SizeCalibration::get_StandardPeakTimes(platform::Variant* times)
{
    return HeldArray(platform::VT_R4, times_, times);
}

HRESULT SizeCalibration::put_StandardPeakTimes(const platform::Variant& times)
{
    const std::optional<std::vector<float>> floats = FloatsOf(times);
    if (!floats || floats->size() > 32767)
        return E_INVALIDARG;
    return PutStandardPeakTimes(static_cast<std::int16_t>(floats->size()), floats->data());
}

// --- Calibration polynomial and local Southern parameters ---

HRESULT SizeCalibration::get_NumCoefficients(std::int16_t* count)
{
    if (count == nullptr)
        return E_POINTER;
    if (IsPolynomialModel())
        *count = static_cast<std::int16_t>(ModelCoefficientCount(model_));
    else if (model_ == SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
        *count = CountOf(localSouthern_.size());
    else
        return E_UNEXPECTED;
    return S_OK;
}

HRESULT SizeCalibration::GetPolynomialCoefficients(std::int16_t count, float* coefficients)
{
    if (coefficients_.empty() || !IsPolynomialModel())
        return E_FAIL;
    if (coefficients == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    const std::size_t copied = std::min<std::size_t>({static_cast<std::size_t>(count),
                                                      static_cast<std::size_t>(ModelCoefficientCount(model_)),
                                                      coefficients_.size()});
    std::copy_n(coefficients_.begin(), copied, coefficients);
    return S_OK;
}

HRESULT SizeCalibration::PutPolynomialCoefficients(std::int16_t count, const float* coefficients)
{
    if (!IsPolynomialModel())
        return E_FAIL;
    if (coefficients == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    const int modelCount = ModelCoefficientCount(model_);
    coefficients_.resize(static_cast<std::size_t>(modelCount), 0.0f);
    std::copy_n(coefficients, std::min<int>(count, modelCount), coefficients_.begin());
    return S_OK;
}

HRESULT SizeCalibration::get_PolynomialCoefficients(platform::Variant* coefficients)
{
    if (coefficients == nullptr)
        return E_POINTER;
    coefficients->Clear();
    std::int16_t count = 0;
    const HRESULT counted = get_NumCoefficients(&count);
    if (FAILED(counted))
        return counted;
    std::vector<float> values(static_cast<std::size_t>(std::max<std::int16_t>(count, 1)), 0.0f);
    const HRESULT got = GetPolynomialCoefficients(count, values.data());
    if (FAILED(got))
        return got;
    values.resize(static_cast<std::size_t>(count));
    return ArrayVariant(platform::VT_R4, values, coefficients);
}

HRESULT SizeCalibration::put_PolynomialCoefficients(const platform::Variant& coefficients)
{
    const std::optional<std::vector<float>> floats = FloatsOf(coefficients);
    if (!floats || floats->size() > 32767)
        return E_INVALIDARG;
    return PutPolynomialCoefficients(static_cast<std::int16_t>(floats->size()), floats->data());
}

HRESULT SizeCalibration::GetLocalSouthernCoefficients(std::int16_t count, LocalSouthernParam* parameters)
{
    if (localSouthern_.empty() || model_ != SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
        return E_FAIL;
    if (parameters == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    std::copy_n(localSouthern_.begin(), std::min<std::size_t>(count, localSouthern_.size()), parameters);
    return S_OK;
}

HRESULT SizeCalibration::PutLocalSouthernCoefficients(std::int16_t count, const LocalSouthernParam* parameters)
{
    if (model_ != SIZE_CALIB_MODEL_LOCAL_SOUTHERN || selected_.size() <= 2)
        return E_FAIL;
    if (parameters == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    const std::size_t kept = std::min<std::size_t>(count, selected_.size() - 2);
    localSouthern_.assign(parameters, parameters + kept);
    return S_OK;
}

HRESULT SizeCalibration::get_CalibrationAtX(float x, float* y)
{
    if (y == nullptr)
        return E_POINTER;
    if (coefficients_.empty() || !IsPolynomialModel())
        return E_FAIL;
    const int count = std::min<int>(ModelCoefficientCount(model_), static_cast<int>(coefficients_.size()));
    *y = EvaluatePolynomial(coefficients_.data(), count, x);
    return S_OK;
}

// --- Time-to-size polynomials ---

HRESULT SizeCalibration::get_NumTimeToSizeCoefficients(std::int16_t* count)
{
    return Answer(count, timeToSizeCount_);
}

HRESULT SizeCalibration::GetTimeToSizePolynomialCoefficients(std::int16_t dye, std::int16_t count, float* coefficients)
{
    if (!IsDye(dye))
        return E_INVALIDARG;
    if (timeToSizeCount_ == 0)
        return E_FAIL;
    if (coefficients == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    std::copy_n(timeToSize_[dye], std::min<int>(count, timeToSizeCount_), coefficients);
    return S_OK;
}

HRESULT SizeCalibration::PutTimeToSizePolynomialCoefficients(std::int16_t dye, std::int16_t count,
                                                            const float* coefficients)
{
    if (!IsDye(dye))
        return E_INVALIDARG;
    if (coefficients == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    timeToSizeCount_ = static_cast<std::int16_t>(TimeToSizeCountOfModel());
    if (count != timeToSizeCount_)
        std::fill(std::begin(timeToSize_[dye]), std::end(timeToSize_[dye]), 0.0f);
    std::copy_n(coefficients, std::min<int>(count, timeToSizeCount_), timeToSize_[dye]);
    return S_OK;
}

HRESULT SizeCalibration::get_TimeToSizePolynomialCoefficients(std::int16_t dye, platform::Variant* coefficients)
{
    if (coefficients == nullptr)
        return E_POINTER;
    if (!IsDye(dye))
        return E_INVALIDARG;
    coefficients->Clear();
    if (timeToSizeCount_ == 0)
        return E_FAIL;
    return ArrayVariant(platform::VT_R4, std::vector<float>(timeToSize_[dye], timeToSize_[dye] + timeToSizeCount_),
                        coefficients);
}

HRESULT SizeCalibration::put_TimeToSizePolynomialCoefficients(std::int16_t dye, const platform::Variant& coefficients)
{
    if (!IsDye(dye))
        return E_INVALIDARG;
    const std::optional<std::vector<float>> floats = FloatsOf(coefficients);
    if (!floats || floats->size() > 32767)
        return E_INVALIDARG;
    return PutTimeToSizePolynomialCoefficients(dye, static_cast<std::int16_t>(floats->size()), floats->data());
}

HRESULT SizeCalibration::get_SizeAtT(std::int16_t dye, float t, float* size)
{
    if (size == nullptr)
        return E_POINTER;
    if (!IsDye(dye))
        return E_INVALIDARG;
    if (timeToSizeCount_ == 0)
        return E_FAIL;
    *size = EvaluatePolynomial(timeToSize_[dye], timeToSizeCount_, t);
    return S_OK;
}

HRESULT SizeCalibration::SizeAtTime(std::int16_t dye, std::int32_t count, float* timesInSizesOut)
{
    if (!IsDye(dye))
        return E_INVALIDARG;
    if (timeToSizeCount_ == 0)
        return E_FAIL;
    if (timesInSizesOut == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    for (std::int32_t index = 0; index < count; ++index)
        timesInSizesOut[index] = EvaluatePolynomial(timeToSize_[dye], timeToSizeCount_, timesInSizesOut[index]);
    return S_OK;
}

HRESULT SizeCalibration::SizeVector(std::int16_t dye, std::int32_t minimum, std::int32_t maximum,
                                    platform::Variant* sizes)
{
    if (sizes == nullptr)
        return E_POINTER;
    if (minimum < 0 || maximum < 1 || minimum >= maximum || !IsDye(dye))
        return E_INVALIDARG;
    sizes->Clear();
    // With no polynomial every element is the dye's first slot.
    const int count = std::max<int>(timeToSizeCount_, 1);
    std::vector<float> values;
    values.reserve(static_cast<std::size_t>(maximum - minimum) + 1);
    float t = static_cast<float>(minimum);
    for (std::int32_t point = minimum; point <= maximum; ++point) {
        values.push_back(EvaluatePolynomial(timeToSize_[dye], count, t));
        t = t + 1.0f;
    }
    return ArrayVariant(platform::VT_R4, values, sizes);
}

HRESULT SizeCalibration::get_TimeAtSize(float /*size*/, float* /*time*/)
{
    return E_NOTIMPL;
}

// --- Run conditions, fit quality and texts ---

HRESULT SizeCalibration::PutMeasure(float& field, float value)
{
    if (std::isnan(value) || value < 0.0f)
        return E_INVALIDARG;
    field = value;
    return S_OK;
}

HRESULT SizeCalibration::GetMeasure(float field, float* value)
{
    return Answer(value, field);
}

HRESULT SizeCalibration::put_SeparationVoltage(float voltage) { return PutMeasure(separationVoltage_, voltage); }
HRESULT SizeCalibration::get_SeparationVoltage(float* voltage) { return GetMeasure(separationVoltage_, voltage); }
HRESULT SizeCalibration::put_Temperature(float temperature) { return PutMeasure(temperature_, temperature); }
HRESULT SizeCalibration::get_Temperature(float* temperature) { return GetMeasure(temperature_, temperature); }
HRESULT SizeCalibration::put_CapillaryTotalLength(float length) { return PutMeasure(totalLength_, length); }
HRESULT SizeCalibration::get_CapillaryTotalLength(float* length) { return GetMeasure(totalLength_, length); }
HRESULT SizeCalibration::put_CapillaryEffectiveLength(float length) { return PutMeasure(effectiveLength_, length); }
HRESULT SizeCalibration::get_CapillaryEffectiveLength(float* length) { return GetMeasure(effectiveLength_, length); }
HRESULT SizeCalibration::put_CapillaryInternalDiameter(float diameter) { return PutMeasure(internalDiameter_, diameter); }
HRESULT SizeCalibration::get_CapillaryInternalDiameter(float* diameter) { return GetMeasure(internalDiameter_, diameter); }
HRESULT SizeCalibration::put_DataRate(float rate) { return PutMeasure(dataRate_, rate); }
HRESULT SizeCalibration::get_DataRate(float* rate) { return GetMeasure(dataRate_, rate); }
HRESULT SizeCalibration::put_CalibrationRangeMin(float point) { return PutMeasure(rangeMin_, point); }
HRESULT SizeCalibration::get_CalibrationRangeMin(float* point) { return GetMeasure(rangeMin_, point); }
HRESULT SizeCalibration::put_CalibrationRangeMax(float point) { return PutMeasure(rangeMax_, point); }
HRESULT SizeCalibration::get_CalibrationRangeMax(float* point) { return GetMeasure(rangeMax_, point); }
HRESULT SizeCalibration::put_CorrelationCoefficient(float coefficient) { return PutMeasure(correlation_, coefficient); }
HRESULT SizeCalibration::get_CorrelationCoefficient(float* coefficient) { return GetMeasure(correlation_, coefficient); }
HRESULT SizeCalibration::put_CurveStdDeviation(float deviation) { return PutMeasure(curveDeviation_, deviation); }
HRESULT SizeCalibration::get_CurveStdDeviation(float* deviation) { return GetMeasure(curveDeviation_, deviation); }
HRESULT SizeCalibration::put_ConfidenceLimit(float limit) { return PutMeasure(confidence_, limit); }
HRESULT SizeCalibration::get_ConfidenceLimit(float* limit) { return GetMeasure(confidence_, limit); }

HRESULT SizeCalibration::GetText(TextField field, std::string* text) const
{
    return Answer(text, texts_[field]);
}

HRESULT SizeCalibration::PutText(TextField field, std::string_view text)
{
    texts_[field] = std::string(text);
    return S_OK;
}

HRESULT SizeCalibration::get_GelPartNumber(std::string* text) { return GetText(GelPart, text); }
HRESULT SizeCalibration::put_GelPartNumber(std::string_view text) { return PutText(GelPart, text); }
HRESULT SizeCalibration::get_GelLotNumber(std::string* text) { return GetText(GelLot, text); }
HRESULT SizeCalibration::put_GelLotNumber(std::string_view text) { return PutText(GelLot, text); }
HRESULT SizeCalibration::get_CapillaryArrayPartNumber(std::string* text) { return GetText(ArrayPart, text); }
HRESULT SizeCalibration::put_CapillaryArrayPartNumber(std::string_view text) { return PutText(ArrayPart, text); }
HRESULT SizeCalibration::get_CapillaryArraySerialNumber(std::string* text) { return GetText(ArraySerial, text); }
HRESULT SizeCalibration::put_CapillaryArraySerialNumber(std::string_view text) { return PutText(ArraySerial, text); }
HRESULT SizeCalibration::get_BufferPartNumber(std::string* text) { return GetText(BufferPart, text); }
HRESULT SizeCalibration::put_BufferPartNumber(std::string_view text) { return PutText(BufferPart, text); }
HRESULT SizeCalibration::get_BufferLotNumber(std::string* text) { return GetText(BufferLot, text); }
HRESULT SizeCalibration::put_BufferLotNumber(std::string_view text) { return PutText(BufferLot, text); }

HRESULT SizeCalibration::get_DatabaseOrder(std::int32_t* order)
{
    return Answer(order, databaseOrder_);
}

HRESULT SizeCalibration::put_DatabaseOrder(std::int16_t order)
{
    databaseOrder_ = order;
    return S_OK;
}

// --- Defaults ---

HRESULT SizeCalibration::SetDefaultValues()
{
    put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
    put_CapillaryEffectiveLength(30.0f);
    put_CapillaryInternalDiameter(0.0f);
    put_CapillaryTotalLength(33.0f);
    put_DataRate(2.0f);
    put_SeparationVoltage(5000.0f);
    put_Temperature(0.0f);

    auto standard = platform::MakeComObject<SizeStandard>();
    standard->CloneDatabaseSettings(this);
    standard->put_Name(DefaultStandardName);
    LONG result = 0;
    standard->Load(&result);
    if (result != 0) {
        standard->SetDefaultValues();
        standard->Save(&result);
    }
    put_Standard(standard.Get());

    put_CalibrationModel(SIZE_CALIB_MODEL_LEAST_SQUARES_3);
    PutPolynomialCoefficients(4, DefaultCubic);
    timeToSizeCount_ = 0;
    return S_OK;
}
