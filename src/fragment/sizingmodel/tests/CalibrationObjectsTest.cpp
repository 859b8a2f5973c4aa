// The calibration objects: their members, their defaults, and their state kept whole through the
// database (on each engine), a linear copy into a database of the other engine, and an archive.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SizingmodelTestSupport.h"
#include "fragment/sizingmodel/DyeSpectrumSet.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "inc/SystemProfile.h"
#include "platform/com/SafeArray.h"
#include "system/sysmaster/SystemManager.h"

namespace {

using platform::ComPtr;
using platform::MakeComObject;
using sizingmodeltest::LoadAs;
using sizingmodeltest::SaveAs;

platform::Variant ArrayOf(platform::VARTYPE type, const std::vector<platform::Variant>& values)
{
    std::optional<platform::SafeArray> array;
    EXPECT_EQ(platform::SafeArray::Create(type, 0, static_cast<ULONG>(values.size()), &array), S_OK);
    for (std::size_t index = 0; index < values.size(); ++index)
        EXPECT_EQ(array->Put(static_cast<LONG>(index), values[index]), S_OK);
    return platform::Variant(std::move(*array));
}

TEST(DyeSpectraTest, MatricesAreReachedByChannelAndDye)
{
    auto spectra = MakeComObject<DyeSpectra>();
    float value = -1;
    VARIANT_BOOL present = VARIANT_TRUE;
    EXPECT_EQ(spectra->get_SpectraMatrix(3, 3, &value), S_OK);
    EXPECT_EQ(value, 0.0f);
    for (std::int16_t dye = 0; dye < 4; ++dye) {
        EXPECT_EQ(spectra->get_DyePresent(dye, &present), S_OK);
        EXPECT_EQ(present, VARIANT_FALSE);
    }
    EXPECT_EQ(spectra->get_SpectraMatrix(4, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(spectra->get_SpectraMatrix(0, -1, nullptr), E_INVALIDARG);
    EXPECT_EQ(spectra->put_ElectropherogramToDyeTraceMatrix(0, 4, 1.0f), E_INVALIDARG);
    EXPECT_EQ(spectra->get_DyePresent(9, nullptr), E_POINTER);
    EXPECT_EQ(spectra->get_DyePresent(9, &present), E_INVALIDARG);

    SMatrix counting = {};
    for (int element = 0; element < 16; ++element)
        (&counting[0][0])[element] = static_cast<float>(element + 1);
    EXPECT_EQ(spectra->PutWholeSpectraMatrix(counting), S_OK);
    EXPECT_EQ(spectra->get_SpectraMatrix(1, 2, &value), S_OK);
    EXPECT_EQ(value, 7.0f); // channel x 4 + dye, counted from 1

    // Only the dye's column of the weights counts.
    EXPECT_EQ(spectra->get_DyePresent(2, &present), S_OK);
    EXPECT_EQ(present, VARIANT_FALSE);
    spectra->put_ElectropherogramToDyeTraceMatrix(3, 2, -0.5f);
    EXPECT_EQ(spectra->get_DyePresent(2, &present), S_OK);
    EXPECT_EQ(present, VARIANT_TRUE);
}

TEST(DyeSpectraTest, TheSpectraBecomeTheSystemDefault)
{
    auto spectra = MakeComObject<DyeSpectra>();
    spectra->put_SpectraMatrix(1, 2, 0.125f);
    spectra->put_ElectropherogramToDyeTraceMatrix(1, 2, 9.0f);
    ASSERT_EQ(spectra->SetAsSystemDyeSpectra(), S_OK);
    float stored[16] = {};
    ASSERT_TRUE(CSystemManager().GetDyeSpectraInfo(stored));
    EXPECT_EQ(stored[1 * 4 + 2], 0.125f);
    EXPECT_EQ(SystemProfile::ReadString("DefaultDyeSpectra", "Dye2_Ch1", ""), "0.125");
    EXPECT_EQ(SystemProfile::ReadString("DefaultDyeSpectra", "Dye1_Ch2", ""), "0");
}

TEST(MobilityCalibrationTest, ANewCalibrationHoldsTheDefaultMatrix)
{
    auto calibration = MakeComObject<MobilityCalibration>();
    float value = 0;
    EXPECT_EQ(calibration->get_MobilityMatrix(0, 3, &value), S_OK);
    EXPECT_EQ(value, 1.3f);
    EXPECT_EQ(calibration->get_MobilityMatrix(1, 0, &value), S_OK);
    EXPECT_EQ(value, 0.013f);
    EXPECT_EQ(calibration->get_MobilityMatrix(3, 3, &value), S_OK);
    EXPECT_EQ(value, 0.0f);
    for (auto [channel, dye] : {std::pair<std::int16_t, std::int16_t>{4, 0}, {0, 4}, {-1, 2}}) {
        EXPECT_EQ(calibration->get_MobilityMatrix(channel, dye, &value), E_INVALIDARG);
        EXPECT_EQ(calibration->put_MobilityMatrix(channel, dye, 1.0f), E_INVALIDARG);
    }
}

TEST(SizeStandardTest, FragmentsKeepTheirLimitsOnEveryPath)
{
    auto standard = MakeComObject<SizeStandard>();
    std::int16_t count = -1;
    std::int16_t buffer[30] = {};
    platform::Variant fragments;
    EXPECT_EQ(standard->get_FragmentsVAR(&fragments), E_FAIL);
    EXPECT_EQ(standard->GetFragments(5, buffer), E_FAIL);
    standard->get_NumFragments(&count);
    EXPECT_EQ(count, 0);

    ASSERT_EQ(standard->SetDefaultValues(), S_OK);
    standard->get_NumFragments(&count);
    EXPECT_EQ(count, 21);
    EXPECT_EQ(standard->GetFragments(5, buffer), S_OK);
    EXPECT_EQ(std::vector<std::int16_t>(buffer, buffer + 6), (std::vector<std::int16_t>{70, 80, 90, 100, 120, 0}));

    const std::int16_t withZero[] = {0, 100};
    EXPECT_EQ(standard->PutFragments(2, withZero), E_INVALIDARG);
    EXPECT_EQ(standard->put_FragmentsVAR(ArrayOf(platform::VT_I2, {std::int16_t{0}, std::int16_t{100}})), S_OK);
    EXPECT_EQ(standard->put_FragmentsVAR(ArrayOf(platform::VT_I4, {platform::Variant::Int(300)})), S_OK);
    standard->get_NumFragments(&count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(standard->put_FragmentsVAR(ArrayOf(platform::VT_R8, {platform::Variant(1.0)})), E_INVALIDARG);
    EXPECT_EQ(standard->put_FragmentsVAR(ArrayOf(platform::VT_I2, std::vector<platform::Variant>(
                                                                      501, platform::Variant(std::int16_t{5})))),
              E_INVALIDARG);
    EXPECT_EQ(standard->put_FragmentsVAR(ArrayOf(platform::VT_I4, {platform::Variant::Int(30001)})), E_INVALIDARG);
    standard->get_NumFragments(&count);
    EXPECT_EQ(count, 1);

    EXPECT_EQ(standard->put_StdDevApparentVTrueSize(-0.5f), E_INVALIDARG);
    EXPECT_EQ(standard->put_StdDevApparentVTrueSize(NAN), E_INVALIDARG);
    EXPECT_EQ(standard->put_StdDevApparentVTrueSize(0.0f), S_OK);
}

TEST(SizeCalibrationTest, TypeModelAndSelectionFollowTheirRules)
{
    auto calibration = MakeComObject<SizeCalibration>();
    EXPECT_EQ(calibration->GetObjType(), 11007);
    std::int16_t count = -1;
    calibration->get_NumSelectedPeaks(&count);
    EXPECT_EQ(count, 0);
    std::string text;
    calibration->get_GelLotNumber(&text);
    EXPECT_EQ(text, " ");
    std::int16_t positions[25] = {};
    EXPECT_EQ(calibration->GetSelectedPeaks(5, positions), E_FAIL);

    EXPECT_EQ(calibration->put_CalibrationType(SIZE_CALIBRATION_EXTERNAL), S_OK);
    EXPECT_EQ(calibration->GetObjType(), 11005);
    EXPECT_EQ(calibration->put_CalibrationType(static_cast<SIZE_CALIBRATION_TYPE>(3)), E_INVALIDARG);
    EXPECT_EQ(calibration->GetObjType(), 11005);

    EXPECT_EQ(calibration->PutSelectedPeaks(1, positions), E_FAIL); // no standard
    auto standard = MakeComObject<SizeStandard>();
    standard->SetDefaultValues();
    ASSERT_EQ(calibration->put_Standard(standard.Get()), S_OK);
    calibration->get_NumSelectedPeaks(&count);
    EXPECT_EQ(count, 21);
    EXPECT_EQ(calibration->GetSelectedPeaks(25, positions), S_OK);
    EXPECT_EQ(positions[20], 20);

    const float times[] = {1.5f, 2.5f};
    EXPECT_EQ(calibration->PutStandardPeakTimes(2, times), S_OK);
    const std::int16_t chosen[] = {3, 5, 7};
    EXPECT_EQ(calibration->PutSelectedPeaks(3, chosen), S_OK);
    float readTimes[3] = {-1, -1, -1};
    EXPECT_EQ(calibration->GetStandardPeakTimes(3, readTimes), S_OK);
    EXPECT_EQ(readTimes[0], 0.0f); // a new selection resets the times
    EXPECT_EQ(calibration->PutStandardPeakTimes(4, times), E_INVALIDARG);
    std::vector<std::int16_t> tooMany(22, 1);
    EXPECT_EQ(calibration->PutSelectedPeaks(22, tooMany.data()), E_INVALIDARG);
    const std::int16_t pastEnd[] = {21};
    EXPECT_EQ(calibration->PutSelectedPeaks(1, pastEnd), E_INVALIDARG);

    EXPECT_EQ(calibration->put_SelectedPeaks(platform::Variant(std::int16_t{3})), E_INVALIDARG);
    EXPECT_EQ(calibration->put_SelectedPeaks(ArrayOf(platform::VT_I4, {platform::Variant::Int(1)})), E_INVALIDARG);
    EXPECT_EQ(calibration->put_SelectedPeaks(ArrayOf(platform::VT_I1, {platform::Variant(std::int16_t{1})})),
              E_INVALIDARG);
    EXPECT_EQ(calibration->put_StandardPeakTimes(ArrayOf(platform::VT_R8, {platform::Variant(0.1)})), S_OK);
    calibration->GetStandardPeakTimes(1, readTimes);
    EXPECT_EQ(readTimes[0], 0.1f);

    EXPECT_EQ(calibration->put_SeparationVoltage(-1.0f), E_INVALIDARG);
    EXPECT_EQ(calibration->put_SeparationVoltage(NAN), E_INVALIDARG);
    EXPECT_EQ(calibration->put_SeparationVoltage(0.0f), S_OK);
    EXPECT_EQ(calibration->put_Standard(nullptr), S_OK);
    calibration->get_NumSelectedPeaks(&count);
    EXPECT_EQ(count, 0);
}

TEST(SizeCalibrationTest, ModelsCountAndEvaluateTheirCoefficients)
{
    auto calibration = MakeComObject<SizeCalibration>();
    for (int model = 0; model < 4; ++model) {
        ASSERT_EQ(calibration->put_CalibrationModel(static_cast<SIZE_CALIB_MODEL_TYPE>(model)), S_OK);
        std::int16_t count = 0;
        calibration->get_NumCoefficients(&count);
        EXPECT_EQ(count, model + 2);
    }
    EXPECT_EQ(calibration->put_CalibrationModel(static_cast<SIZE_CALIB_MODEL_TYPE>(5)), E_INVALIDARG);

    calibration->put_CalibrationModel(SIZE_CALIB_MODEL_LEAST_SQUARES_1);
    const float linear[] = {2.0f, 3.0f};
    ASSERT_EQ(calibration->PutPolynomialCoefficients(2, linear), S_OK);
    float y = 0;
    EXPECT_EQ(calibration->get_CalibrationAtX(10.0f, &y), S_OK);
    EXPECT_EQ(y, 23.0f);

    calibration->put_CalibrationModel(SIZE_CALIB_MODEL_LEAST_SQUARES_3);
    calibration->PutPolynomialCoefficients(4, SizeCalibration::DefaultCubic);
    float copied[10] = {};
    EXPECT_EQ(calibration->GetPolynomialCoefficients(10, copied), S_OK);
    EXPECT_EQ(copied[3], SizeCalibration::DefaultCubic[3]);
    EXPECT_EQ(copied[4], 0.0f);

    const float two[] = {1.0f, 2.0f};
    ASSERT_EQ(calibration->PutTimeToSizePolynomialCoefficients(0, 2, two), S_OK);
    std::int16_t timeToSize = 0;
    calibration->get_NumTimeToSizeCoefficients(&timeToSize);
    EXPECT_EQ(timeToSize, 4);
    EXPECT_EQ(calibration->get_SizeAtT(0, 2.0f, &y), S_OK);
    EXPECT_EQ(y, 16.0f); // 1 * 8 + 2 * 4
    EXPECT_EQ(calibration->get_SizeAtT(4, 2.0f, &y), E_INVALIDARG);
    platform::Variant sizes;
    EXPECT_EQ(calibration->SizeVector(0, 10, 12, &sizes), S_OK);
    ASSERT_NE(sizes.Array(), nullptr);
    EXPECT_EQ(sizes.Array()->Count(), 3u);
    EXPECT_EQ(calibration->SizeVector(0, 12, 12, &sizes), E_INVALIDARG);
    EXPECT_EQ(calibration->get_TimeAtSize(100.0f, &y), E_NOTIMPL);

    calibration->put_CalibrationModel(SIZE_CALIB_MODEL_LOCAL_SOUTHERN);
    calibration->get_NumTimeToSizeCoefficients(&timeToSize);
    EXPECT_EQ(timeToSize, 4);
    EXPECT_EQ(calibration->get_CalibrationAtX(10.0f, &y), E_FAIL);
    auto standard = MakeComObject<SizeStandard>();
    const std::int16_t six[] = {100, 200, 300, 400, 500, 600};
    standard->PutFragments(6, six);
    calibration->put_Standard(standard.Get());
    const LocalSouthernParam records[5] = {};
    EXPECT_EQ(calibration->PutLocalSouthernCoefficients(5, records), S_OK);
    std::int16_t kept = 0;
    calibration->get_NumCoefficients(&kept);
    EXPECT_EQ(kept, 4);
}

TEST(SizeCalibrationTest, TimeToSizeWithoutPolynomialsFails)
{
    auto calibration = MakeComObject<SizeCalibration>();
    calibration->SetDefaultValues(); // no time-to-size polynomials
    float y = 0;
    EXPECT_EQ(calibration->get_SizeAtT(0, 10.0f, &y), E_FAIL);
    SIZE_CALIBRATION_TYPE type = SIZE_CALIBRATION_INTERNAL;
    calibration->get_CalibrationType(&type);
    EXPECT_EQ(type, SIZE_CALIBRATION_REFERENCE);
    EXPECT_EQ(calibration->GetObjType(), 11006);
}

// --- State kept whole through the database, a linear copy and an archive ---

// The object's class state: its archive after the generic header (type, name, version, time),
// written with an empty name so that the pad byte of an odd archive always falls the same way.
std::string ClassState(IPersistence& object)
{
    std::string name;
    object.get_Name(&name);
    object.put_Name("");
    std::string bytes;
    LONG result = 1;
    EXPECT_EQ(object.StoreCOMtoArchive(&bytes, &result), S_OK);
    EXPECT_EQ(result, 0);
    object.put_Name(name);
    return bytes.substr(std::min<std::size_t>(bytes.size(), 16));
}

struct ObjectKind {
    const char* name;
    std::function<ComPtr<IPersistence>()> make;   // a new object of the class
    std::function<void(IPersistence&)> fill;      // values other than the defaults
};

template <class T>
ComPtr<IPersistence> New()
{
    return ComPtr<IPersistence>(MakeComObject<T>());
}

template <class T>
T& As(IPersistence& object)
{
    return static_cast<T&>(object);
}

const std::vector<ObjectKind>& Kinds()
{
    static const std::vector<ObjectKind> kinds = {
        {"DyeSpectra", New<DyeSpectra>,
         [](IPersistence& object) {
             for (std::int16_t channel = 0; channel < 4; ++channel)
                 for (std::int16_t dye = 0; dye < 4; ++dye) {
                     As<DyeSpectra>(object).put_SpectraMatrix(channel, dye, 0.1f * static_cast<float>(channel * 4 + dye));
                     As<DyeSpectra>(object).put_ElectropherogramToDyeTraceMatrix(channel, dye, -1.5f * dye + channel);
                 }
         }},
        {"MobilityCalibration", New<MobilityCalibration>,
         [](IPersistence& object) { As<MobilityCalibration>(object).put_MobilityMatrix(2, 1, 0.5f); }},
        {"SizeStandard", New<SizeStandard>,
         [](IPersistence& object) {
             auto& standard = As<SizeStandard>(object);
             const std::int16_t sizes[] = {35, 50, 75, 100, 139, 150, 160, 200, 250, 300, 340, 350, 400, 450, 490, 500};
             standard.PutFragments(16, sizes);
             standard.put_Dye(3);
             standard.put_StdDevApparentVTrueSize(0.75f);
         }},
    };
    return kinds;
}

class CalibrationStorageTest : public sizingmodeltest::ObjectDatabaseTest {
protected:
    // Save, load by name into a new object, copy as a linear form into the other engine and load
    // it there, archive and restore: every step keeps the class state.
    void KeepsItsState(const std::function<ComPtr<IPersistence>()>& make,
                       const std::function<void(IPersistence&)>& fill, const std::string& name)
    {
        ComPtr<IPersistence> original = make();
        fill(*original);
        const std::string state = ClassState(*original);
        ASSERT_EQ(SaveAs(*original, name), 0);

        ComPtr<IPersistence> loaded = make();
        ASSERT_EQ(LoadAs(*loaded, name), 0);
        EXPECT_EQ(ClassState(*loaded), state) << "load";

        std::string form;
        LONG result = 1;
        ASSERT_EQ(loaded->LoadLinear(&form, &result), S_OK);
        ASSERT_EQ(result, 0);
        ComPtr<IPersistence> copy = make();
        copy->put_DatabaseID(otherId_);
        ASSERT_EQ(copy->SaveLinear(form, 1, &result), S_OK);
        ASSERT_EQ(result, 0);
        ComPtr<IPersistence> there = make();
        there->put_DatabaseID(otherId_);
        ASSERT_EQ(LoadAs(*there, name), 0);
        EXPECT_EQ(ClassState(*there), state) << "linear copy";

        std::string archive;
        ASSERT_EQ(there->StoreCOMtoArchive(&archive, &result), S_OK);
        ComPtr<IPersistence> restored = make();
        ASSERT_EQ(restored->LoadArchivetoCOM(archive, &result), S_OK);
        ASSERT_EQ(result, 0);
        EXPECT_EQ(ClassState(*restored), state) << "archive";
        std::string restoredName;
        restored->get_Name(&restoredName);
        EXPECT_EQ(restoredName, name);
    }
};

TEST_P(CalibrationStorageTest, EveryClassKeepsItsStateThroughEveryForm)
{
    const int otherDatabase = OpenOtherEngine();
    if (IsSkipped())
        return; // the other engine's server is not there
    ASSERT_NE(otherDatabase, 0);
    for (const ObjectKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        KeepsItsState(kind.make, kind.fill, std::string(kind.name) + " copy");
    }
}

TEST_P(CalibrationStorageTest, EverySizeCalibrationModelAndSpaceKeepsItsState)
{
    const int otherDatabase = OpenOtherEngine();
    if (IsSkipped())
        return; // the other engine's server is not there
    ASSERT_NE(otherDatabase, 0);
    for (int model = 0; model <= 4; ++model) {
        for (int space = 0; space < 2; ++space) {
            SCOPED_TRACE("model " + std::to_string(model) + ", space " + std::to_string(space));
            const std::string ladder = "Ladder " + std::to_string(model * 2 + space);
            auto fill = [model, space, ladder](IPersistence& object) {
                auto& calibration = As<SizeCalibration>(object);
                // A standard of its own per case: a second linear copy of one standard into the
                // same database would rightly be stored under a new name.
                auto standard = MakeComObject<SizeStandard>();
                standard->SetDefaultValues();
                ASSERT_EQ(SaveAs(*standard, ladder), 0);
                calibration.put_Standard(standard.Get());
                calibration.put_CalibrationModel(static_cast<SIZE_CALIB_MODEL_TYPE>(model));
                calibration.put_SizeSpace(static_cast<SIZE_CALIB_SIZE_SPACE_TYPE>(space));
                calibration.put_TimeSpace(static_cast<SIZE_CALIB_TIME_SPACE_TYPE>(1 - space));
                const float coefficients[] = {1e-9f, -2e-6f, 3e-3f, 0.5f, 17.0f};
                calibration.PutPolynomialCoefficients(5, coefficients);
                const std::int16_t chosen[] = {0, 2, 4, 6, 8, 10};
                calibration.PutSelectedPeaks(6, chosen);
                const float times[] = {1000.5f, 1200.25f, 1400.0f, 1650.75f, 1900.0f, 2300.5f};
                calibration.PutStandardPeakTimes(6, times);
                const LocalSouthernParam records[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
                calibration.PutLocalSouthernCoefficients(4, records);
                const float dye2[] = {2e-8f, -1e-4f, 0.2f, -40.0f};
                calibration.PutTimeToSizePolynomialCoefficients(2, 4, dye2);
                calibration.put_CalibrationRangeMin(900.0f);
                calibration.put_CalibrationRangeMax(2400.0f);
                calibration.put_CurveStdDeviation(0.3f);
                calibration.put_CorrelationCoefficient(0.999f);
                calibration.put_ConfidenceLimit(0.95f);
                calibration.put_Temperature(60.0f);
                // Stored texts lose trailing blanks, as every text column does: the blank
                // defaults are replaced.
                calibration.put_GelLotNumber("Lot Ω-7");
                calibration.put_GelPartNumber("G-1");
                calibration.put_CapillaryArrayPartNumber("CA-2");
                calibration.put_CapillaryArraySerialNumber("S 3");
                calibration.put_BufferPartNumber("B4");
                calibration.put_BufferLotNumber("L5");
            };
            KeepsItsState(New<SizeCalibration>, fill, "Calibration " + std::to_string(model * 2 + space));
        }
    }
}

TEST_P(CalibrationStorageTest, TheDefaultCalibrationMakesAndKeepsTheDefaultStandard)
{
    auto calibration = MakeComObject<SizeCalibration>();
    calibration->SetDefaultValues();
    ASSERT_EQ(SaveAs(*calibration, "Reference"), 0);

    auto standard = MakeComObject<SizeStandard>();
    ASSERT_EQ(LoadAs(*standard, "SizeStandard-400"), 0);
    std::int16_t count = 0;
    standard->get_NumFragments(&count);
    EXPECT_EQ(count, 21);

    auto loaded = MakeComObject<SizeCalibration>();
    loaded->put_CalibrationType(SIZE_CALIBRATION_REFERENCE);
    ASSERT_EQ(LoadAs(*loaded, "Reference"), 0);
    float coefficients[4] = {};
    ASSERT_EQ(loaded->GetPolynomialCoefficients(4, coefficients), S_OK);
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(coefficients[index], SizeCalibration::DefaultCubic[index]);
    loaded->get_NumSelectedPeaks(&count);
    EXPECT_EQ(count, 21);
    std::int16_t timeToSize = -1;
    loaded->get_NumTimeToSizeCoefficients(&timeToSize);
    EXPECT_EQ(timeToSize, 0);

    // Saved again, the lists keep their keys and no stale rows stay.
    const std::vector<std::string> before = Rows("SELECT COUNT(*) FROM tblValueList");
    const std::vector<std::string> floats = Rows("SELECT COUNT(*) FROM tblFloatValueList");
    ASSERT_EQ(SaveAs(*loaded, "Reference"), 0);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblValueList"), before);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tblFloatValueList"), floats);
}

TEST_P(CalibrationStorageTest, ShortCoefficientListsLoadWhatTheyHold)
{
    auto calibration = MakeComObject<SizeCalibration>();
    calibration->SetDefaultValues();
    calibration->put_CalibrationType(SIZE_CALIBRATION_INTERNAL);
    ASSERT_EQ(SaveAs(*calibration, "Cubic"), 0);
    const std::string key = std::to_string(calibration->ObjectKey());
    const std::string list = Rows("SELECT nVKeyCoeffs FROM tblFragSizeCalib WHERE nIdfObHeader = " + key)[0];
    Rows("DELETE FROM tblFloatValueList WHERE nIdValueList = " + list + " AND nOrder = 3");

    auto loaded = MakeComObject<SizeCalibration>();
    EXPECT_EQ(LoadAs(*loaded, "Cubic"), -30920);
    float coefficients[4] = {9, 9, 9, 9};
    ASSERT_EQ(loaded->GetPolynomialCoefficients(4, coefficients), S_OK);
    EXPECT_EQ(coefficients[3], 9.0f); // only the three stored values are copied
    float y = 0;
    EXPECT_EQ(loaded->get_CalibrationAtX(100.0f, &y), S_OK);

    // A model beyond the table fails the load.
    Rows("UPDATE tblFragSizeCalib SET nModelType = 7 WHERE nIdfObHeader = " + key);
    EXPECT_EQ(LoadAs(*loaded, "Cubic"), PERSIST_NOT_FOUND);
}

TEST_P(CalibrationStorageTest, ACutLocalSouthernListKeepsItsWholeRecords)
{
    struct CutCase {
        int valuesKept;
        std::int16_t records;
        LONG result;
    };
    for (const CutCase& cut : {CutCase{24, 8, 0}, CutCase{22, 8, -30920}, CutCase{21, 7, 0}}) {
        SCOPED_TRACE(cut.valuesKept);
        const std::string name = "Southern " + std::to_string(cut.valuesKept);
        auto standard = MakeComObject<SizeStandard>();
        const std::int16_t sizes[] = {50, 75, 100, 150, 200, 250, 300, 350, 400, 450};
        standard->PutFragments(10, sizes);
        ASSERT_EQ(SaveAs(*standard, name), 0);
        auto calibration = MakeComObject<SizeCalibration>();
        calibration->put_CalibrationModel(SIZE_CALIB_MODEL_LOCAL_SOUTHERN);
        calibration->put_Standard(standard.Get());
        std::vector<LocalSouthernParam> records;
        for (int index = 0; index < 8; ++index)
            records.push_back({static_cast<float>(index), 0.5f, -1.0f});
        ASSERT_EQ(calibration->PutLocalSouthernCoefficients(8, records.data()), S_OK);
        ASSERT_EQ(SaveAs(*calibration, name), 0);
        const std::string list = Rows("SELECT nVKeyCoeffs FROM tblFragSizeCalib WHERE nIdfObHeader = " +
                                      std::to_string(calibration->ObjectKey()))[0];
        Rows("DELETE FROM tblFloatValueList WHERE nIdValueList = " + list + " AND nOrder >= " +
             std::to_string(cut.valuesKept));

        auto loaded = MakeComObject<SizeCalibration>();
        EXPECT_EQ(LoadAs(*loaded, name), cut.result);
        std::int16_t count = 0;
        loaded->get_NumCoefficients(&count);
        EXPECT_EQ(count, cut.records);
        LocalSouthernParam last = {};
        std::vector<LocalSouthernParam> read(static_cast<std::size_t>(cut.records));
        ASSERT_EQ(loaded->GetLocalSouthernCoefficients(cut.records, read.data()), S_OK);
        last = read.back();
        EXPECT_EQ(last.x0, static_cast<float>(cut.records - 1));
    }
}

TEST_P(CalibrationStorageTest, AnEmptyStandardStoresNoList)
{
    auto standard = MakeComObject<SizeStandard>();
    ASSERT_EQ(SaveAs(*standard, "Empty"), 0);
    EXPECT_EQ(Rows("SELECT nIdfValueList FROM tblFragSizeStandard WHERE nIdfObHeader = " +
                   std::to_string(standard->ObjectKey())),
              std::vector<std::string>{"0"});
    auto loaded = MakeComObject<SizeStandard>();
    loaded->SetDefaultValues();
    ASSERT_EQ(LoadAs(*loaded, "Empty"), 0);
    std::int16_t count = -1;
    loaded->get_NumFragments(&count);
    EXPECT_EQ(count, 0);

    // A header whose class row is missing reports and keeps the values.
    auto spectra = MakeComObject<DyeSpectra>();
    spectra->put_SpectraMatrix(0, 0, 4.0f);
    ASSERT_EQ(SaveAs(*spectra, "Spectra"), 0);
    Rows("DELETE FROM tblDyeSpectraCalib WHERE nIdfObHeader = " + std::to_string(spectra->ObjectKey()));
    auto missing = MakeComObject<DyeSpectra>();
    missing->put_SpectraMatrix(0, 0, 2.0f);
    EXPECT_EQ(LoadAs(*missing, "Spectra"), PERSIST_NOT_FOUND);
    float value = 0;
    missing->get_SpectraMatrix(0, 0, &value);
    EXPECT_EQ(value, 2.0f);
}

ON_EACH_ENGINE(CalibrationStorageTest);

} // namespace
