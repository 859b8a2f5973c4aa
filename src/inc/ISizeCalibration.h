#pragma once
// A size calibration: the selected standard peaks, their times and the curve from time to size.
#include <cstdint>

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

protected:
    ~ISizeCalibration2() = default;
};
