#pragma once
// A size calibration: the selected standard peaks, their times and the curve from time to size.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "inc/FragmentTypes.h"
#include "inc/ISizeStandard.h"

// Dual.
class ISizeCalibration : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISizeCalibration, platform::IDispatch, "{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}")

    virtual HRESULT get_CalibrationType(SIZE_CALIBRATION_TYPE* type) = 0;
    virtual HRESULT put_CalibrationType(SIZE_CALIBRATION_TYPE type) = 0;
    virtual HRESULT get_CalibrationModel(SIZE_CALIB_MODEL_TYPE* model) = 0;
    virtual HRESULT put_CalibrationModel(SIZE_CALIB_MODEL_TYPE model) = 0;
    // 2 to 5 for the least-squares models, the record count for local Southern.
    virtual HRESULT get_NumCoefficients(std::int16_t* count) = 0;
    // Highest power first.
    virtual HRESULT GetPolynomialCoefficients(std::int16_t count, float* coefficients) = 0;
    virtual HRESULT PutPolynomialCoefficients(std::int16_t count, const float* coefficients) = 0;
    virtual HRESULT GetLocalSouthernCoefficients(std::int16_t count, LocalSouthernParam* parameters) = 0;
    virtual HRESULT PutLocalSouthernCoefficients(std::int16_t count, const LocalSouthernParam* parameters) = 0;
    virtual HRESULT put_CapillaryEffectiveLength(float length) = 0;
    virtual HRESULT put_CapillaryTotalLength(float length) = 0;
    virtual HRESULT put_SeparationVoltage(float voltage) = 0;
    virtual HRESULT put_DataRate(float rate) = 0;
    virtual HRESULT get_NumSelectedPeaks(std::int16_t* count) = 0;
    // Positions into the standard's fragments.
    virtual HRESULT GetSelectedPeaks(std::int16_t count, std::int16_t* positions) = 0;
    // In the order of the selection and in the calibration's time space.
    virtual HRESULT GetStandardPeakTimes(std::int16_t count, float* times) = 0;
    virtual HRESULT PutStandardPeakTimes(std::int16_t count, const float* times) = 0;
    virtual HRESULT get_Standard(ISizeStandard** standard) = 0;
    virtual HRESULT put_Standard(ISizeStandard* standard) = 0;
    // The analysis method under which an internal calibration is stored.
    virtual HRESULT put_DatabaseOrder(std::int16_t order) = 0;
    // Positions into the standard's fragments; every time goes back to 0.
    virtual HRESULT PutSelectedPeaks(std::int16_t /*count*/, const std::int16_t* /*positions*/) { return E_NOTIMPL; }
    virtual HRESULT get_CalibrationModelName(SIZE_CALIB_MODEL_TYPE /*model*/, std::string* /*name*/) { return E_NOTIMPL; }
    virtual HRESULT get_SeparationVoltage(float* /*voltage*/) { return E_NOTIMPL; }
    virtual HRESULT get_Temperature(float* /*temperature*/) { return E_NOTIMPL; }
    virtual HRESULT put_Temperature(float /*temperature*/) { return E_NOTIMPL; }
    virtual HRESULT get_CapillaryTotalLength(float* /*length*/) { return E_NOTIMPL; }
    virtual HRESULT get_CapillaryEffectiveLength(float* /*length*/) { return E_NOTIMPL; }
    virtual HRESULT get_CapillaryInternalDiameter(float* /*diameter*/) { return E_NOTIMPL; }
    virtual HRESULT put_CapillaryInternalDiameter(float /*diameter*/) { return E_NOTIMPL; }
    virtual HRESULT get_GelPartNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_GelPartNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_GelLotNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_GelLotNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_CapillaryArrayPartNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_CapillaryArrayPartNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_CapillaryArraySerialNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_CapillaryArraySerialNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_BufferPartNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_BufferPartNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_BufferLotNumber(std::string* /*text*/) { return E_NOTIMPL; }
    virtual HRESULT put_BufferLotNumber(std::string_view /*text*/) { return E_NOTIMPL; }
    virtual HRESULT get_DataRate(float* /*rate*/) { return E_NOTIMPL; }
    // The calibration polynomial at x; E_FAIL for local Southern.
    virtual HRESULT get_CalibrationAtX(float /*x*/, float* /*y*/) { return E_NOTIMPL; }
    virtual HRESULT get_DatabaseOrder(std::int32_t* /*order*/) { return E_NOTIMPL; }
    // A reference calibration with the default standard and cubic curve.
    virtual HRESULT SetDefaultValues() { return E_NOTIMPL; }

protected:
    ~ISizeCalibration() = default;
};

// Dual.
class ISizeCalibration2 : public ISizeCalibration {
public:
    VAZ_INTERFACE(ISizeCalibration2, ISizeCalibration, "{7BBF8415-18D3-11D5-92F5-0010B5524994}")

    virtual HRESULT get_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE* space) = 0;
    virtual HRESULT put_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE space) = 0;
    virtual HRESULT get_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE* space) = 0;
    virtual HRESULT put_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE space) = 0;
    virtual HRESULT put_CorrelationCoefficient(float coefficient) = 0;
    virtual HRESULT put_CurveStdDeviation(float deviation) = 0;
    // Data points.
    virtual HRESULT put_CalibrationRangeMin(float point) = 0;
    virtual HRESULT put_CalibrationRangeMax(float point) = 0;
    virtual HRESULT PutTimeToSizePolynomialCoefficients(std::int16_t dye, std::int16_t count,
                                                        const float* coefficients) = 0;
    // A one-dimensional array of the standard peaks' times (singles).
    virtual HRESULT get_StandardPeakTimes(platform::Variant* times) = 0;
    virtual HRESULT GetTimeToSizePolynomialCoefficients(std::int16_t /*dye*/, std::int16_t /*count*/,
                                                        float* /*coefficients*/) { return E_NOTIMPL; }
    // The dye's time-to-size polynomial at t data points.
    virtual HRESULT get_SizeAtT(std::int16_t /*dye*/, float /*t*/, float* /*size*/) { return E_NOTIMPL; }
    virtual HRESULT get_NumTimeToSizeCoefficients(std::int16_t* /*count*/) { return E_NOTIMPL; }
    virtual HRESULT get_CalibrationRangeMin(float* /*point*/) { return E_NOTIMPL; }
    virtual HRESULT get_CalibrationRangeMax(float* /*point*/) { return E_NOTIMPL; }
    virtual HRESULT get_CorrelationCoefficient(float* /*coefficient*/) { return E_NOTIMPL; }
    virtual HRESULT get_CurveStdDeviation(float* /*deviation*/) { return E_NOTIMPL; }
    virtual HRESULT get_ConfidenceLimit(float* /*limit*/) { return E_NOTIMPL; }
    virtual HRESULT put_ConfidenceLimit(float /*limit*/) { return E_NOTIMPL; }
    // Replaces each of the count times by its size.
    virtual HRESULT SizeAtTime(std::int16_t /*dye*/, std::int32_t /*count*/, float* /*timesInSizesOut*/) { return E_NOTIMPL; }
    virtual HRESULT get_SelectedPeaks(platform::Variant* /*positions*/) { return E_NOTIMPL; }
    virtual HRESULT put_SelectedPeaks(const platform::Variant& /*positions*/) { return E_NOTIMPL; }
    virtual HRESULT get_PolynomialCoefficients(platform::Variant* /*coefficients*/) { return E_NOTIMPL; }
    virtual HRESULT put_PolynomialCoefficients(const platform::Variant& /*coefficients*/) { return E_NOTIMPL; }
    virtual HRESULT put_StandardPeakTimes(const platform::Variant& /*times*/) { return E_NOTIMPL; }
    virtual HRESULT get_TimeToSizePolynomialCoefficients(std::int16_t /*dye*/, platform::Variant* /*coefficients*/) { return E_NOTIMPL; }
    virtual HRESULT put_TimeToSizePolynomialCoefficients(std::int16_t /*dye*/, const platform::Variant& /*coefficients*/) { return E_NOTIMPL; }
    // The dye's sizes at minimum to maximum data points, one float each.
    virtual HRESULT SizeVector(std::int16_t /*dye*/, std::int32_t /*minimum*/, std::int32_t /*maximum*/,
                               platform::Variant* /*sizes*/) { return E_NOTIMPL; }
    virtual HRESULT get_SizeSpaceName(SIZE_CALIB_SIZE_SPACE_TYPE /*space*/, std::string* /*name*/) { return E_NOTIMPL; }
    virtual HRESULT get_TimeSpaceName(SIZE_CALIB_TIME_SPACE_TYPE /*space*/, std::string* /*name*/) { return E_NOTIMPL; }
    // Deprecated: always E_NOTIMPL.
    virtual HRESULT get_TimeAtSize(float /*size*/, float* /*time*/) { return E_NOTIMPL; }

protected:
    ~ISizeCalibration2() = default;
};
