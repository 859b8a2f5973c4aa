#pragma once
// SizeCalibration: how migration time relates to fragment size for one run. It holds the size
// standard used, the selected fragments with their peak times, the fitted model (a least-squares
// polynomial of degree 1 to 4, or local Southern parameters), the fit's quality, the run
// conditions, and per dye a polynomial from a time in data points to a size.
//
// The calibration type goes with the object type: reference 11006, external 11005, internal
// 11007, all in the system database. Stored as one row of tblFragSizeCalib under (header key,
// database order) with its arrays in value lists and its standard as an object of its own.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fragment/sizingmodel/PersistentObject.h"
#include "inc/FragmentTypes.h"
#include "inc/ISizeCalibration.h"
#include "platform/com/ComPtr.h"

class FragSizeCalib;

class SizeCalibration final : public PersistentObject<SizeCalibration, ISizeCalibration2, false> {
public:
    // The per-dye time-to-size polynomials have this many slots.
    static constexpr int TimeToSizeSlots = 5;
    // Highest power first: the reference cubic of a new default calibration.
    static constexpr float DefaultCubic[4] = {-6.80904985e-13f, 1.14312004e-09f, -7.80987023e-07f, 2.69851007e-04f};
    static constexpr const char* DefaultStandardName = "SizeStandard-400";

    SizeCalibration();

    // --- ISizeCalibration ---
    HRESULT get_CalibrationType(SIZE_CALIBRATION_TYPE* type) override;
    HRESULT put_CalibrationType(SIZE_CALIBRATION_TYPE type) override;
    HRESULT get_CalibrationModel(SIZE_CALIB_MODEL_TYPE* model) override;
    HRESULT put_CalibrationModel(SIZE_CALIB_MODEL_TYPE model) override;
    HRESULT get_NumCoefficients(std::int16_t* count) override;
    HRESULT GetPolynomialCoefficients(std::int16_t count, float* coefficients) override;
    HRESULT PutPolynomialCoefficients(std::int16_t count, const float* coefficients) override;
    HRESULT GetLocalSouthernCoefficients(std::int16_t count, LocalSouthernParam* parameters) override;
    HRESULT PutLocalSouthernCoefficients(std::int16_t count, const LocalSouthernParam* parameters) override;
    HRESULT put_CapillaryEffectiveLength(float length) override;
    HRESULT put_CapillaryTotalLength(float length) override;
    HRESULT put_SeparationVoltage(float voltage) override;
    HRESULT put_DataRate(float rate) override;
    HRESULT get_NumSelectedPeaks(std::int16_t* count) override;
    HRESULT GetSelectedPeaks(std::int16_t count, std::int16_t* positions) override;
    HRESULT GetStandardPeakTimes(std::int16_t count, float* times) override;
    HRESULT PutStandardPeakTimes(std::int16_t count, const float* times) override;
    HRESULT get_Standard(ISizeStandard** standard) override;
    HRESULT put_Standard(ISizeStandard* standard) override;
    HRESULT put_DatabaseOrder(std::int16_t order) override;
    HRESULT PutSelectedPeaks(std::int16_t count, const std::int16_t* positions) override;
    HRESULT get_CalibrationModelName(SIZE_CALIB_MODEL_TYPE model, std::string* name) override;
    HRESULT get_SeparationVoltage(float* voltage) override;
    HRESULT get_Temperature(float* temperature) override;
    HRESULT put_Temperature(float temperature) override;
    HRESULT get_CapillaryTotalLength(float* length) override;
    HRESULT get_CapillaryEffectiveLength(float* length) override;
    HRESULT get_CapillaryInternalDiameter(float* diameter) override;
    HRESULT put_CapillaryInternalDiameter(float diameter) override;
    HRESULT get_GelPartNumber(std::string* text) override;
    HRESULT put_GelPartNumber(std::string_view text) override;
    HRESULT get_GelLotNumber(std::string* text) override;
    HRESULT put_GelLotNumber(std::string_view text) override;
    HRESULT get_CapillaryArrayPartNumber(std::string* text) override;
    HRESULT put_CapillaryArrayPartNumber(std::string_view text) override;
    HRESULT get_CapillaryArraySerialNumber(std::string* text) override;
    HRESULT put_CapillaryArraySerialNumber(std::string_view text) override;
    HRESULT get_BufferPartNumber(std::string* text) override;
    HRESULT put_BufferPartNumber(std::string_view text) override;
    HRESULT get_BufferLotNumber(std::string* text) override;
    HRESULT put_BufferLotNumber(std::string_view text) override;
    HRESULT get_DataRate(float* rate) override;
    HRESULT get_CalibrationAtX(float x, float* y) override;
    HRESULT get_DatabaseOrder(std::int32_t* order) override;
    HRESULT SetDefaultValues() override;

    // --- ISizeCalibration2 ---
    HRESULT get_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE* space) override;
    HRESULT put_SizeSpace(SIZE_CALIB_SIZE_SPACE_TYPE space) override;
    HRESULT get_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE* space) override;
    HRESULT put_TimeSpace(SIZE_CALIB_TIME_SPACE_TYPE space) override;
    HRESULT put_CorrelationCoefficient(float coefficient) override;
    HRESULT put_CurveStdDeviation(float deviation) override;
    HRESULT put_CalibrationRangeMin(float point) override;
    HRESULT put_CalibrationRangeMax(float point) override;
    HRESULT PutTimeToSizePolynomialCoefficients(std::int16_t dye, std::int16_t count, const float* coefficients) override;
    HRESULT get_StandardPeakTimes(platform::Variant* times) override;
    HRESULT GetTimeToSizePolynomialCoefficients(std::int16_t dye, std::int16_t count, float* coefficients) override;
    HRESULT get_SizeAtT(std::int16_t dye, float t, float* size) override;
    HRESULT get_NumTimeToSizeCoefficients(std::int16_t* count) override;
    HRESULT get_CalibrationRangeMin(float* point) override;
    HRESULT get_CalibrationRangeMax(float* point) override;
    HRESULT get_CorrelationCoefficient(float* coefficient) override;
    HRESULT get_CurveStdDeviation(float* deviation) override;
    HRESULT get_ConfidenceLimit(float* limit) override;
    HRESULT put_ConfidenceLimit(float limit) override;
    HRESULT SizeAtTime(std::int16_t dye, std::int32_t count, float* timesInSizesOut) override;
    HRESULT get_SelectedPeaks(platform::Variant* positions) override;
    HRESULT put_SelectedPeaks(const platform::Variant& positions) override;
    HRESULT get_PolynomialCoefficients(platform::Variant* coefficients) override;
    HRESULT put_PolynomialCoefficients(const platform::Variant& coefficients) override;
    HRESULT put_StandardPeakTimes(const platform::Variant& times) override;
    HRESULT get_TimeToSizePolynomialCoefficients(std::int16_t dye, platform::Variant* coefficients) override;
    HRESULT put_TimeToSizePolynomialCoefficients(std::int16_t dye, const platform::Variant& coefficients) override;
    HRESULT SizeVector(std::int16_t dye, std::int32_t minimum, std::int32_t maximum, platform::Variant* sizes) override;
    HRESULT get_SizeSpaceName(SIZE_CALIB_SIZE_SPACE_TYPE space, std::string* name) override;
    HRESULT get_TimeSpaceName(SIZE_CALIB_TIME_SPACE_TYPE space, std::string* name) override;
    HRESULT get_TimeAtSize(float size, float* time) override;

    // --- Storage (SizeCalibrationStorage.cpp) ---
    HRESULT Load(LONG* result) override;
    HRESULT Save(LONG* result) override;
    // Whether tblFragSizeCalib holds the row of (header key, database order).
    bool CalibrationRowExists();

    // c0 x^(n-1) + ... + c(n-1), every product and sum rounded to single precision.
    static float EvaluatePolynomial(const float* coefficients, int count, float x);
    // The number of polynomial coefficients of a model (0 for local Southern).
    static int ModelCoefficientCount(std::int32_t model);

protected:
    LONG WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override;
    LONG ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override;
    void WriteClassData(CMemArchive& archive) override;
    LONG ReadClassData(CMemArchive& archive) override;

private:
    enum TextField { GelPart, GelLot, ArrayPart, ArraySerial, BufferPart, BufferLot, TextFieldCount };

    HRESULT GetText(TextField field, std::string* text) const;
    HRESULT PutText(TextField field, std::string_view text);
    // A negative or NaN value is refused.
    static HRESULT PutMeasure(float& field, float value);
    static HRESULT GetMeasure(float field, float* value);
    bool IsPolynomialModel() const;
    int TimeToSizeCountOfModel() const;
    void DropStandard();
    // The values of the arrays as the value lists keep them.
    std::vector<float> CoefficientValues() const;
    // The row's columns from the object, and the object's plain fields from the row.
    void ToRow(FragSizeCalib& row) const;
    void FromRow(FragSizeCalib& row);
    // The held standard loaded by key from the calibration's database; dropped when it is not there.
    void LoadStandard(std::int32_t key);

    std::int32_t databaseOrder_ = 0;
    SIZE_CALIBRATION_TYPE calibrationType_ = SIZE_CALIBRATION_INTERNAL;
    std::int32_t model_ = SIZE_CALIB_MODEL_LEAST_SQUARES_3;
    std::int32_t sizeSpace_ = SIZE_CALIB_SIZE_SPACE_FRAGMENT_SIZE;
    std::int32_t timeSpace_ = SIZE_CALIB_TIME_SPACE_MIGRATION_TIME;
    platform::ComPtr<ISizeStandard> standard_;
    std::vector<std::int16_t> selected_;
    std::vector<float> times_; // as many as selected_
    float separationVoltage_ = 0.0f;
    float temperature_ = 0.0f;
    float totalLength_ = 0.0f;
    float effectiveLength_ = 0.0f;
    float internalDiameter_ = 0.0f;
    float dataRate_ = 0.0f;
    float rangeMax_ = 0.0f;
    float rangeMin_ = 0.0f;
    float curveDeviation_ = 0.0f;
    float correlation_ = 0.0f;
    float confidence_ = 0.0f;
    std::array<std::string, TextFieldCount> texts_;
    std::vector<float> coefficients_; // empty: none stored
    float timeToSize_[4][TimeToSizeSlots] = {};
    std::int16_t timeToSizeCount_ = 4;
    std::vector<LocalSouthernParam> localSouthern_;
    std::int16_t standardFragments_ = 0;
};
