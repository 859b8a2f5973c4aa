// How a caller without a results object loads raw data into the pre-analysis step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/ErrorInfo.h"
#include "fragment/sizingcore/PreAnalyze.h"
#include "fragment/sizingcore/tests/RecordingStatusSink.h"

namespace {

using platform::ComPtr;

struct Step {
    Step() : step(new PreAnalyze()), sink(new sizingcore::testing::RecordingStatusSink())
    {
        EXPECT_EQ(step->FinalConstruct(), S_OK);
        step->put_StatusSink(sink.Get());
    }

    // The log lines written since the last call.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        for (const std::string& call : sink->Take())
            if (call.rfind("log ", 0) == 0)
                lines.push_back(call.substr(4, call.size() - 6));
        return lines;
    }

    ComPtr<PreAnalyze> step;
    ComPtr<sizingcore::testing::RecordingStatusSink> sink;
};

// The text of the error record the step published (after the record's own code prefix).
std::string TakeErrorDescription()
{
    ComPtr<platform::IErrorInfo> info;
    if (platform::GetErrorInfo(info.ReleaseAndGetAddressOf()) != S_OK || !info)
        return {};
    std::string description;
    info->GetDescription(&description);
    const std::size_t prefix = description.find("} ");
    return prefix == std::string::npos ? description : description.substr(prefix + 2);
}

TEST(PreAnalyzeInputTest, InvalidDimensionsAreRefusedAndLogged)
{
    struct Case {
        LONG points;
        std::int16_t channels;
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {1000, 0, "PreProcessing: Invalid DataDimensions (1000 x 0)", "Invalid DataDimensions in PreAnalyze (1000 x 0)"},
        {0, 4, "PreProcessing: Invalid DataDimensions (0 x 4)", "Invalid DataDimensions in PreAnalyze (0 x 4)"},
        {-5, 4, "PreProcessing: Invalid DataDimensions (-5 x 4)", "Invalid DataDimensions in PreAnalyze (-5 x 4)"}};
    for (const Case& c : cases) {
        Step s;
        EXPECT_EQ(s.step->SetDataDimensions(c.points, c.channels), E_INVALIDARG);
        EXPECT_EQ(s.Lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(TakeErrorDescription(), c.error);
        EXPECT_EQ(s.step->PointCount(), 0);
        EXPECT_EQ(s.step->ChannelCount(), 0);
    }
}

TEST(PreAnalyzeInputTest, ChannelPutsAreCheckedInOrder)
{
    Step s;
    const LONG values[3] = {0, 1, -7};
    EXPECT_EQ(s.step->PutChannelDataInt(0, 3, values), E_UNEXPECTED);
    EXPECT_EQ(s.Lines(), std::vector<std::string>{"PreProcessing: PutChannelDataInt: data dimensions invalid (uninitialized)"});
    EXPECT_EQ(TakeErrorDescription(), "PutChannelDataInt: data dimensions invalid (uninitialized)");

    ASSERT_EQ(s.step->SetDataDimensions(3, 4), S_OK);
    EXPECT_EQ(s.step->PutChannelDataInt(4, 3, values), E_INVALIDARG);
    EXPECT_EQ(s.Lines(), std::vector<std::string>{"PreProcessing: PutChannelDataInt: invalid Channel: 5"});
    EXPECT_EQ(TakeErrorDescription(), "PutChannelDataInt: invalid Channel: 0 <= 4 < 4");

    const float floats[2] = {1.5f, 2.5f};
    EXPECT_EQ(s.step->PutChannelDataFloat(1, 2, floats), E_INVALIDARG);
    EXPECT_EQ(s.Lines(),
              std::vector<std::string>{"PreProcessing: PutChannelDataFloat: numPoints doesn't match dimension: 2 != 3"});
    EXPECT_EQ(TakeErrorDescription(), "PutChannelDataFloat: numPoints doesn't match dimension: 2 != 3");
    EXPECT_EQ(s.step->PutChannelDataFloat(-1, 3, floats), E_INVALIDARG);
}

TEST(PreAnalyzeInputTest, ValuesLandAsDoublesAndChannelsNeverPutAreZero)
{
    Step s;
    ASSERT_EQ(s.step->SetDataDimensions(3, 4), S_OK);
    const LONG ints[3] = {0, 1, -7};
    const float floats[3] = {0.5f, 131070.0f, -2.25f};
    ASSERT_EQ(s.step->PutChannelDataInt(0, 3, ints), S_OK);
    ASSERT_EQ(s.step->PutChannelDataFloat(2, 3, floats), S_OK);
    const DoubleMatrix& raw = s.step->RawData();
    ASSERT_EQ(raw.rows(), 3u);
    ASSERT_EQ(raw.cols(), 4u);
    const DoubleMatrix expected{{0.0, 0.0, 0.5, 0.0}, {1.0, 0.0, 131070.0, 0.0}, {-7.0, 0.0, -2.25, 0.0}};
    EXPECT_EQ(raw, expected);

    // New dimensions discard the data.
    ASSERT_EQ(s.step->SetDataDimensions(2, 4), S_OK);
    EXPECT_EQ(s.step->RawData(), DoubleMatrix(2, 4));
    EXPECT_TRUE(s.Lines().empty());
}

TEST(PreAnalyzeInputTest, NoElectropherogramBeforeARun)
{
    Step s;
    IPeakdeskElectropherogram* electropherogram = reinterpret_cast<IPeakdeskElectropherogram*>(1);
    EXPECT_EQ(s.step->get_PeakdeskElectropherogram(&electropherogram), S_OK);
    EXPECT_EQ(electropherogram, nullptr);
}

} // namespace
