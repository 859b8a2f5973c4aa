// What the step and calculator classes answer before their algorithms run: property rules,
// argument checks, start values and the interfaces they report errors for.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/com/SafeArray.h"
#include "fragment/sizingcore/Analyze.h"
#include "fragment/sizingcore/ComputeStdMobilityRef.h"
#include "fragment/sizingcore/CurrentTraceAnalyze.h"
#include "fragment/sizingcore/DyeMobilityCalibrator.h"
#include "fragment/sizingcore/PeakDetect.h"
#include "fragment/sizingcore/PeakList0.h"
#include "fragment/sizingcore/PeakList1.h"
#include "fragment/sizingcore/PreAnalyze.h"
#include "inc/ComClassFactory.h"

namespace {

using platform::ComPtr;
using platform::Variant;

// A class built as its class object builds it, held by its concrete type.
template <class T>
ComPtr<T> New()
{
    ComPtr<T> object(new T());
    if constexpr (requires(T& instance) { instance.FinalConstruct(); }) {
        EXPECT_EQ(object->FinalConstruct(), S_OK);
    }
    return object;
}

TEST(StepClassesTest, DetectedDyesTakeTheFourDyeBitsOnly)
{
    const ComPtr<PeakList0> first = New<PeakList0>();
    const ComPtr<PeakList1> second = New<PeakList1>();
    struct Case {
        LONG put;
        HRESULT result;
        LONG held;
    };
    const Case cases[] = {{15, S_OK, 15}, {16, E_INVALIDARG, 15}, {-1, E_INVALIDARG, 15}, {0, S_OK, 0}, {5, S_OK, 5}};
    LONG dyes = -1;
    EXPECT_EQ(first->get_DetectedDyes(&dyes), S_OK);
    EXPECT_EQ(dyes, 0);
    EXPECT_EQ(second->get_DetectedDyes(&dyes), S_OK);
    EXPECT_EQ(dyes, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(first->put_DetectedDyes(c.put), c.result) << c.put;
        EXPECT_EQ(second->put_DetectedDyes(c.put), c.result) << c.put;
        first->get_DetectedDyes(&dyes);
        EXPECT_EQ(dyes, c.held) << c.put;
        second->get_DetectedDyes(&dyes);
        EXPECT_EQ(dyes, c.held) << c.put;
    }
    EXPECT_EQ(first->get_DetectedDyes(nullptr), E_POINTER);
}

TEST(StepClassesTest, PerDyeValuesTakeDyesZeroToThreeAndNoNegativeValue)
{
    const ComPtr<PeakList1> step = New<PeakList1>();
    struct Case {
        std::int16_t dye;
        float value;
        HRESULT put;
    };
    const Case cases[] = {{0, 1.5f, S_OK}, {3, 0.0f, S_OK}, {4, 1.0f, E_INVALIDARG}, {-1, 1.0f, E_INVALIDARG},
                          {2, -0.5f, E_INVALIDARG}};
    for (const Case& c : cases) {
        EXPECT_EQ(step->put_QuantitationPeakAmount(c.dye, c.value), c.put) << c.dye;
        EXPECT_EQ(step->put_DyeEstNoise(c.dye, c.value), c.put) << c.dye;
    }
    float value = -1.0f;
    EXPECT_EQ(step->get_QuantitationPeakAmount(0, &value), S_OK);
    EXPECT_EQ(value, 1.5f);
    EXPECT_EQ(step->get_DyeEstNoise(2, &value), S_OK);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(step->get_QuantitationPeakAmount(4, &value), E_INVALIDARG);
    EXPECT_EQ(step->get_QuantitationPeakAmount(-1, &value), E_INVALIDARG);
    EXPECT_EQ(step->get_DyeEstNoise(0, nullptr), E_POINTER);
}

TEST(StepClassesTest, TheQuantitationWindowOfPeakList0IsNotImplemented)
{
    const ComPtr<PeakList0> step = New<PeakList0>();
    float value = 0.0f;
    EXPECT_EQ(step->get_QuantitationPeakStart(0, &value), E_NOTIMPL);
    EXPECT_EQ(step->put_QuantitationPeakStart(0, 1.0f), E_NOTIMPL);
    EXPECT_EQ(step->get_QuantitationPeakStop(0, &value), E_NOTIMPL);
    EXPECT_EQ(step->put_QuantitationPeakStop(0, 1.0f), E_NOTIMPL);
}

TEST(StepClassesTest, HeldReferencesStartEmpty)
{
    const ComPtr<Analyze> step = New<Analyze>();
    ComPtr<IPeakList> peaks;
    EXPECT_EQ(step->get_PeakList(peaks.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(peaks, nullptr);
    EXPECT_EQ(step->get_PeakList(nullptr), E_POINTER);
    float value = -1.0f;
    EXPECT_EQ(step->get_SeparationVoltage(&value), S_OK);
    EXPECT_EQ(value, 0.0f);
    ASSERT_EQ(step->put_SeparationVoltage(15000.0f), S_OK);
    step->get_SeparationVoltage(&value);
    EXPECT_EQ(value, 15000.0f);

    const ComPtr<DyeMobilityCalibrator> calibrator = New<DyeMobilityCalibrator>();
    ComPtr<IMobilityCalibration> calibration;
    EXPECT_EQ(calibrator->get_MobilityCalibration(calibration.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(calibration, nullptr);
}

TEST(StepClassesTest, RunMethodsCheckWhatTheyCanBeforeTheirAlgorithm)
{
    const ComPtr<CurrentTraceAnalyze> current = New<CurrentTraceAnalyze>();
    EXPECT_EQ(current->DoAnalysis(), E_FAIL);
    const ComPtr<DyeMobilityCalibrator> calibrator = New<DyeMobilityCalibrator>();
    EXPECT_EQ(calibrator->ComputeDyeMobilityCalibration(nullptr, 0, 15), E_INVALIDARG);
    const ComPtr<ComputeStdMobilityRef> reference = New<ComputeStdMobilityRef>();
    Variant out;
    EXPECT_EQ(reference->ComputeSMR(nullptr, nullptr), E_POINTER);
    EXPECT_EQ(reference->ComputeSMR(nullptr, &out), E_INVALIDARG);
}

TEST(StepClassesTest, EachStepReportsErrorsForItsOwnInterface)
{
    struct Case {
        ComPtr<platform::ISupportErrorInfo> support;
        platform::Guid yes;
        platform::Guid no;
    };
    const Case cases[] = {
        {New<PreAnalyze>().Get(), platform::IidOf<IPreAnalyzeA>(), platform::IidOf<IPreAnalyze>()},
        {New<Analyze>().Get(), platform::IidOf<IAnalyzeA>(), platform::IidOf<IAnalysisStep>()},
        {New<PeakList0>().Get(), platform::IidOf<IPeakList0A>(), platform::IidOf<IPeakList0>()},
        {New<PeakList1>().Get(), platform::IidOf<IPeakList1>(), platform::IidOf<IPeakList1A>()},
        {New<DyeMobilityCalibrator>().Get(), platform::IidOf<IDyeMobilityCalibrator>(), platform::IID_IDispatch},
        {New<CurrentTraceAnalyze>().Get(), platform::IidOf<ICurrentTraceAnalyze>(), platform::IID_IUnknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.support->InterfaceSupportsErrorInfo(c.yes), S_OK) << c.yes.ToString();
        EXPECT_EQ(c.support->InterfaceSupportsErrorInfo(c.no), S_FALSE) << c.no.ToString();
    }
}

TEST(StepClassesTest, ThePeakDetectorStartsWithItsDefaultsAndChecksItsInputs)
{
    const ComPtr<PeakDetect> detector = New<PeakDetect>();
    EXPECT_EQ(detector->FilterWidth(), 2.0);
    EXPECT_EQ(detector->NoiseMultiplier(), 3.0);

    struct Case {
        double width;
        HRESULT result;
        double held;
    };
    const Case widths[] = {{2.7, S_OK, 2.7}, {0.5, E_INVALIDARG, 2.7}, {25.0, E_INVALIDARG, 2.7}, {20.0, S_OK, 20.0},
                           {std::nan(""), E_INVALIDARG, 20.0}, {1.0, S_OK, 1.0}};
    for (const Case& c : widths) {
        EXPECT_EQ(detector->put_FilterWidth(c.width), c.result) << c.width;
        EXPECT_EQ(detector->FilterWidth(), c.held) << c.width;
    }

    EXPECT_EQ(detector->put_Data(Variant(1.0)), E_INVALIDARG);
    std::optional<platform::SafeArray> singles;
    ASSERT_EQ(platform::SafeArray::Create(platform::VT_R4, 0, 3, &singles), S_OK);
    EXPECT_EQ(detector->put_Data(Variant(*singles)), E_INVALIDARG);
    std::optional<platform::SafeArray> empty;
    ASSERT_EQ(platform::SafeArray::Create(platform::VT_R8, 0, 0, &empty), S_OK);
    EXPECT_EQ(detector->put_Data(Variant(*empty)), E_INVALIDARG);
    std::optional<platform::SafeArray> trace;
    ASSERT_EQ(platform::SafeArray::Create(platform::VT_R8, 0, 3, &trace), S_OK);
    EXPECT_EQ(detector->put_Data(Variant(*trace)), S_OK);

    Variant heights;
    EXPECT_EQ(detector->get_Heights(&heights), E_FAIL);
    EXPECT_EQ(detector->get_Events(nullptr), E_POINTER);
}

} // namespace

extern "C" int Sizingcore_autoRegister();

TEST(SizingcoreLibraryTest, TheSelfRegistrationHookAlwaysSucceeds)
{
    EXPECT_EQ(Sizingcore_autoRegister(), 1);
    EXPECT_EQ(Sizingcore_autoRegister(), 1);
}
