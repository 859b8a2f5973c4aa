// How the pre-analysis step loads a sample through a results object, against small in-test objects
// that answer the results and sample-data interfaces.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/SafeArray.h"
#include "fragment/sizingcore/PreAnalyze.h"
#include "fragment/sizingcore/tests/RecordingStatusSink.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/ISampleData.h"

namespace {

using platform::ComPtr;
using platform::Variant;

Variant Singles(const std::vector<float>& values)
{
    std::optional<platform::SafeArray> array;
    EXPECT_EQ(platform::SafeArray::Create(platform::VT_R4, 0, static_cast<ULONG>(values.size()), &array), S_OK);
    for (std::size_t i = 0; i < values.size(); ++i)
        array->Put(static_cast<LONG>(i), Variant(values[i]));
    return Variant(std::move(*array));
}

class TestSampleData final : public platform::DispatchObject<TestSampleData, ISampleData> {
public:
    static const platform::DispatchTableOf<TestSampleData>& DispatchMembers()
    {
        static const platform::DispatchTableOf<TestSampleData> none;
        return none;
    }
    HRESULT get_DataRate(float* v) override { return *v = rate, S_OK; }
    HRESULT get_CVDelay(float* v) override { return *v = delay, S_OK; }
    HRESULT get_TargetVoltage(float* v) override { return *v = voltage, S_OK; }
    HRESULT get_CapLengthToDetector(double* v) override { return *v = effective, S_OK; }
    HRESULT get_CapTotalLength(double* v) override { return *v = total, S_OK; }
    HRESULT get_SystemDyeSpectraVAR(Variant* v) override
    {
        *v = Singles(spectra);
        return S_OK;
    }
    HRESULT get_ChannelData(eYXDATATYPE channel, Variant* v) override
    {
        if (static_cast<std::size_t>(channel) == failingChannel)
            return E_ACCESSDENIED;
        *v = Singles(channels.at(static_cast<std::size_t>(channel)));
        return S_OK;
    }
    HRESULT put_RawDataHandle(std::uintptr_t) override { return E_NOTIMPL; }
    HRESULT get_SeparateStage1Ramp(double*) override { return E_NOTIMPL; }
    HRESULT get_SeparateStage2Ramp(double*) override { return E_NOTIMPL; }
    HRESULT get_SeparateStage2StartTime(double*) override { return E_NOTIMPL; }

    float rate = 4.0f, delay = 120.0f, voltage = 15000.0f;
    double effective = 36.0, total = 0.0;
    std::vector<float> spectra = std::vector<float>(16, 0.0f);
    std::vector<std::vector<float>> channels;
    std::size_t failingChannel = 99;
};

class TestResults final : public platform::DispatchObject<TestResults, IFragmentAnalysisResults2> {
public:
    static const platform::DispatchTableOf<TestResults>& DispatchMembers()
    {
        static const platform::DispatchTableOf<TestResults> none;
        return none;
    }
    HRESULT get_PeakdeskElectropherogram(IPeakdeskElectropherogram** e) override { return *e = nullptr, S_OK; }
    HRESULT get_FragmentAnalysisParameters(IFragmentAnalysisParameters** p) override { return *p = nullptr, S_OK; }
    HRESULT put_FragmentAnalysisParameters(IFragmentAnalysisParameters*) override { return E_NOTIMPL; }
    HRESULT get_PeakList(IPeakList**) override { return E_NOTIMPL; }
    HRESULT put_PeakList(IPeakList*) override { return E_NOTIMPL; }
    HRESULT get_DataRate(float*) override { return E_NOTIMPL; }
    HRESULT put_CVMigrationOffset(float offset) override { return migrationOffset = offset, S_OK; }
    HRESULT put_DyeSpectra(IDyeSpectra*) override { return E_NOTIMPL; }
    HRESULT put_OverrangeSignal(std::int16_t, VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT put_AvgBaselineLevel(std::int16_t, float) override { return E_NOTIMPL; }
    HRESULT put_RawDataRMSNoise(std::int16_t, float) override { return E_NOTIMPL; }
    HRESULT put_UsedSystemDyeSpectra(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT put_DyeSpectraEstimatedFromData(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_RawDataHandle(std::uintptr_t*) override { return E_NOTIMPL; }
    HRESULT put_RawDataHandle(std::uintptr_t) override { return E_NOTIMPL; }
    HRESULT get_AnalysisStatus(FRAG_RESULT_STATUS_TYPE* s) override { return *s = status, S_OK; }
    HRESULT put_AnalysisStatus(FRAG_RESULT_STATUS_TYPE s) override { return status = s, S_OK; }
    HRESULT get_SampleData(ISampleData** sample) override { return sampleData.CopyTo(sample); }

    ComPtr<ISampleData> sampleData;
    float migrationOffset = -1.0f;
    FRAG_RESULT_STATUS_TYPE status = FRAG_RESULT_STATUS_SUCCESS;
};

struct Fixture {
    Fixture()
    {
        EXPECT_EQ(step->FinalConstruct(), S_OK);
        results->sampleData = sample.Get();
        sample->channels = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    }

    ComPtr<PreAnalyze> step{new PreAnalyze()};
    ComPtr<TestResults> results = platform::MakeComObject<TestResults>();
    ComPtr<TestSampleData> sample = platform::MakeComObject<TestSampleData>();
};

TEST(PreAnalyzeResultsInputTest, SettingsSpectraAndChannelsComeFromTheSample)
{
    Fixture f;
    f.sample->spectra = {0.9f, 0.1f, 0, 0, 0.2f, 0.8f, 0, 0, 0, 0, 0, 0, 0, 0, 0.3f, 1.0f, 7.0f};
    ASSERT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), S_OK);
    EXPECT_EQ(f.step->DataRate(), 4.0f);
    EXPECT_EQ(f.step->CVMigrationOffset(), 120.0f);
    EXPECT_EQ(f.step->SeparationVoltage(), 15000.0f);
    EXPECT_EQ(f.step->EffectiveCapillaryLength(), 36.0f);
    // A zero total length stays 0; the run puts its default in.
    EXPECT_EQ(f.step->TotalCapillaryLength(), 0.0f);
    EXPECT_EQ(f.results->migrationOffset, 120.0f);
    // Values 8 to 11 are zero: row 2 has no spectrum; the seventeenth value is not part of it.
    EXPECT_EQ(f.step->SystemSpectrumDyes(), (BitVector{1, 1, 0, 1}));
    EXPECT_EQ(f.step->SystemSpectra()(0, 1), 0.1f);
    EXPECT_EQ(f.step->SystemSpectra()(3, 3), 1.0f);
    const DoubleMatrix expected{{1, 5, 9, 13}, {2, 6, 10, 14}, {3, 7, 11, 15}, {4, 8, 12, 16}};
    EXPECT_EQ(f.step->RawData(), expected);
}

TEST(PreAnalyzeResultsInputTest, ShorterChannelsCutTheRun)
{
    Fixture f;
    f.sample->channels[2] = {9, 10};
    ASSERT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), S_OK);
    EXPECT_EQ(f.step->PointCount(), 2);
    EXPECT_EQ(f.step->RawData(), (DoubleMatrix{{1, 5, 9, 13}, {2, 6, 10, 14}}));
}

TEST(PreAnalyzeResultsInputTest, FailuresAreInternalErrors)
{
    {
        Fixture f;
        f.sample->failingChannel = 1;
        EXPECT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), E_ACCESSDENIED);
        EXPECT_EQ(f.results->status, FRAG_RESULT_STATUS_INTERNAL_ERROR);
        // The settings loaded before the failure stay.
        EXPECT_EQ(f.step->DataRate(), 4.0f);
    }
    {
        Fixture f;
        f.sample->spectra.clear();
        EXPECT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), E_FAIL);
        EXPECT_EQ(f.results->status, FRAG_RESULT_STATUS_INTERNAL_ERROR);
    }
    {
        Fixture f;
        f.results->sampleData = nullptr;
        EXPECT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), E_UNEXPECTED);
        EXPECT_EQ(f.results->status, FRAG_RESULT_STATUS_SUCCESS);
    }
}

TEST(PreAnalyzeResultsInputTest, ANullResultsObjectEmptiesTheMemberAndKeepsTheData)
{
    Fixture f;
    ASSERT_EQ(f.step->put_FragmentAnalysisResults(f.results.Get()), S_OK);
    ASSERT_EQ(f.step->put_FragmentAnalysisResults(nullptr), S_OK);
    IFragmentAnalysisResults2* held = nullptr;
    EXPECT_EQ(f.step->get_FragmentAnalysisResults(&held), S_OK);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(f.step->PointCount(), 4);
    EXPECT_EQ(f.step->DataRate(), 4.0f);
    EXPECT_EQ(f.step->put_FragmentAnalysisParameters(nullptr), E_INVALIDARG);
}

} // namespace
