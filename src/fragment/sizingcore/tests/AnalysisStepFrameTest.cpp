// The step frame that every analysis step shares: its IAnalysisStep members, the log writer
// with its level filter, announcement and cancel polling, and the guard of a step's entry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/DebugTrace.h"
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComError.h"
#include "fragment/sizingcore/Analyze.h"
#include "fragment/sizingcore/tests/RecordingStatusSink.h"
#include "inc/ComClassFactory.h"
#include "workstation/keybag/PropertyMap.h"

namespace {

using platform::ComPtr;
using platform::Variant;
using sizingcore::testing::RecordingStatusSink;

ComPtr<Analyze> NewStep()
{
    ComPtr<IAnalyzeA> step;
    EXPECT_EQ(CreateComponentInstance<Analyze>(nullptr, platform::IidOf<IAnalyzeA>(),
                                               reinterpret_cast<void**>(step.ReleaseAndGetAddressOf())),
              S_OK);
    return ComPtr<Analyze>(static_cast<Analyze*>(step.Get()));
}

struct Attached {
    ComPtr<Analyze> step = NewStep();
    ComPtr<RecordingStatusSink> sink{new RecordingStatusSink};

    explicit Attached(std::int16_t filter)
    {
        step->put_StatusSink(sink.Get());
        std::int16_t old = 0;
        step->SetLogFilterLevel(filter, &old);
    }
};

TEST(AnalysisStepFrameTest, ANewStepHasItsNameAndAVersionedMapAndNoSink)
{
    const ComPtr<Analyze> step = NewStep();
    std::string name;
    ASSERT_EQ(step->get_Name(&name), S_OK);
    EXPECT_EQ(name, "Analyze");

    ComPtr<IPropertyMap> map;
    ASSERT_EQ(step->get_Properties(map.ReleaseAndGetAddressOf()), S_OK);
    ASSERT_TRUE(map);
    LONG count = 0;
    map->get_Count(&count);
    EXPECT_EQ(count, 1);
    Variant version;
    ASSERT_EQ(map->get_Item(Variant("AlgorithmVersion"), &version), S_OK);
    EXPECT_EQ(version.Type(), platform::VT_BSTR);
    EXPECT_EQ(version.Bstr(), "version");

    ComPtr<IStdStatusSink> sink(new RecordingStatusSink);
    ASSERT_EQ(step->get_StatusSink(sink.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(sink, nullptr);
    std::int16_t old = -1;
    EXPECT_EQ(step->SetLogFilterLevel(1, &old), S_OK);
    EXPECT_EQ(old, 0);
}

TEST(AnalysisStepFrameTest, TheFilterLevelIsClampedAndTheOldOneReturned)
{
    const ComPtr<Analyze> step = NewStep();
    struct Case {
        std::int16_t set;
        std::int16_t stored;
    };
    const Case cases[] = {{5, 2}, {-3, 0}, {1, 1}, {2, 2}, {0, 0}, {32767, 2}, {-32768, 0}};
    std::int16_t held = 0;
    for (const Case& c : cases) {
        std::int16_t old = -99;
        EXPECT_EQ(step->SetLogFilterLevel(c.set, &old), S_OK);
        EXPECT_EQ(old, held) << c.set;
        held = c.stored;
        EXPECT_EQ(step->LogFilterLevel(), c.stored) << c.set;
    }
    EXPECT_EQ(step->SetLogFilterLevel(1, nullptr), E_POINTER);
    EXPECT_EQ(step->LogFilterLevel(), held);
}

TEST(AnalysisStepFrameTest, NullOutputsAndReservedMembers)
{
    const ComPtr<Analyze> step = NewStep();
    EXPECT_EQ(step->get_Name(nullptr), E_POINTER);
    EXPECT_EQ(step->get_Properties(nullptr), E_POINTER);
    EXPECT_EQ(step->get_StatusSink(nullptr), E_POINTER);
    EXPECT_EQ(step->reserved_2(), E_NOTIMPL);
    EXPECT_EQ(step->reserved_6(), E_NOTIMPL);
}

TEST(AnalysisStepFrameTest, ANullMapCanBePutAndReadBack)
{
    const ComPtr<Analyze> step = NewStep();
    ASSERT_EQ(step->put_Properties(nullptr), S_OK);
    ComPtr<IPropertyMap> map;
    EXPECT_EQ(step->get_Properties(map.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(map, nullptr);
}

// One line of each level against each filter: where it goes.
TEST(AnalysisStepFrameTest, LinesGoWhereTheirLevelAndTheFilterSay)
{
    struct Case {
        std::int16_t filter;
        std::int32_t level;
        std::vector<std::string> sinkCalls; // after the announcement
        std::vector<std::string> trace;
    };
    const std::vector<Case> cases = {
        {2, 0, {"yield", "cancel?"}, {}},
        {2, 1, {"yield", "cancel?"}, {}},
        {2, 2, {"minor L", "log L\r\n", "yield", "cancel?"}, {"L\n"}},
        {2, 3, {"major L", "log L\r\n", "yield", "cancel?"}, {"L", "\n"}},
        {2, 4, {"minor L", "log L\r\n", "yield", "cancel?"}, {"L\n"}},
        {2, 7, {"minor L", "log L\r\n", "yield", "cancel?"}, {"L\n"}},
        {0, 0, {"minor L", "log L\r\n", "yield", "cancel?"}, {"L\n"}},
        {1, 0, {"yield", "cancel?"}, {}},
        {1, 1, {"minor L", "log L\r\n", "yield", "cancel?"}, {"L\n"}},
        {0, 3, {"major L", "log L\r\n", "yield", "cancel?"}, {"L", "\n"}},
    };
    for (const Case& c : cases) {
        Attached attached(c.filter);
        platform::ScopedDebugTraceSink trace;
        StepLogPrintf(*attached.step, c.level, "%s", "L");
        std::vector<std::string> expected = {"start 58"};
        expected.insert(expected.end(), c.sinkCalls.begin(), c.sinkCalls.end());
        EXPECT_EQ(attached.sink->Take(), expected) << "filter " << c.filter << " level " << c.level;
        EXPECT_EQ(trace.Texts(), c.trace) << "filter " << c.filter << " level " << c.level;
    }
}

TEST(AnalysisStepFrameTest, WithoutASinkOnlyTheTraceIsWritten)
{
    const ComPtr<Analyze> step = NewStep();
    std::int16_t old = 0;
    step->SetLogFilterLevel(2, &old);
    platform::ScopedDebugTraceSink trace;
    StepLogPrintf(*step, 3, "Analyze: Locating peaks in dye %d", 2);
    StepLogPrintf(*step, 1, "Analyze: %d raw peaks found.", 12);
    EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Analyze: Locating peaks in dye 2", "\n"}));
    EXPECT_FALSE(step->OperationStarted());
}

TEST(AnalysisStepFrameTest, TheOperationIsAnnouncedOncePerStepObject)
{
    Attached attached(0);
    StepLogPrintf(*attached.step, 0, "first");
    StepLogPrintf(*attached.step, 0, "second");
    // A new sink, and a second run of the same object: no second announcement.
    ComPtr<RecordingStatusSink> next(new RecordingStatusSink);
    attached.step->put_StatusSink(next.Get());
    StepLogPrintf(*attached.step, 0, "third");

    const std::vector<std::string> first = attached.sink->Take();
    EXPECT_EQ(std::count(first.begin(), first.end(), "start 58"), 1);
    EXPECT_EQ(first.front(), "start 58");
    for (const std::string& call : next->Take()) {
        EXPECT_NE(call.rfind("start", 0), 0u) << call;
    }
}

TEST(AnalysisStepFrameTest, ACancelIsAcknowledgedOnceAndNeverPolledAgain)
{
    Attached attached(0);
    attached.sink->cancelRequested = true;
    StepLogPrintf(*attached.step, 0, "one");
    EXPECT_EQ(attached.sink->Take(), (std::vector<std::string>{"start 58", "minor one", "log one\r\n", "yield", "cancel?",
                                                                "minor Cancel request acknowledged, please wait..."}));
    EXPECT_TRUE(attached.step->CancelAcknowledged());

    StepLogPrintf(*attached.step, 0, "two");
    StepLogPrintf(*attached.step, 1, "three");
    EXPECT_EQ(attached.sink->Take(), (std::vector<std::string>{"minor two", "log two\r\n", "yield", "minor three",
                                                                "log three\r\n", "yield"}));
    // A new sink does not clear the acknowledgement.
    attached.step->put_StatusSink(nullptr);
    EXPECT_TRUE(attached.step->CancelAcknowledged());
}

TEST(AnalysisStepFrameTest, FailingSinkCallsAreIgnored)
{
    Attached attached(0);
    attached.sink->answer = E_FAIL;
    StepLogPrintf(*attached.step, 0, "still logged");
    EXPECT_EQ(attached.sink->Take().size(), 5u);
    EXPECT_FALSE(attached.step->CancelAcknowledged());
}

TEST(AnalysisStepFrameTest, ALongLineIsCutTo16383Characters)
{
    Attached attached(0);
    const std::string line(20000, 'x');
    platform::ScopedDebugTraceSink trace;
    StepLogPrintf(*attached.step, 1, "%s", line);
    const std::vector<std::string> calls = attached.sink->Take();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[1], "minor " + std::string(16383, 'x'));
    EXPECT_EQ(calls[2], "log " + std::string(16383, 'x') + "\r\n");
    EXPECT_EQ(trace.Texts(), std::vector<std::string>{std::string(16383, 'x') + "\n"});

    // A character is never split: the cut falls before a two-byte letter that would straddle it.
    const std::string accented = std::string(16382, 'x') + "\xC3\xA9";
    StepLogPrintf(*attached.step, 1, "%s", accented);
    EXPECT_EQ(attached.sink->Take()[0], "minor " + std::string(16382, 'x'));
}

TEST(AnalysisStepFrameTest, ATextWithPercentSignsIsAnArgumentNotAFormat)
{
    Attached attached(0);
    StepLogPrintf(*attached.step, 0, "Analyze: %s", "100% %d %s");
    EXPECT_EQ(attached.sink->Take()[1], "minor Analyze: 100% %d %s");
}

TEST(AnalysisStepFrameTest, TheEntryGuardTurnsWhatABodyThrowsIntoItsResult)
{
    const ComPtr<Analyze> step = NewStep();
    int cancelsRecorded = 0;
    const auto record = [&] { ++cancelsRecorded; };
    EXPECT_EQ(step->RunEntry([] { return S_OK; }, record), S_OK);
    EXPECT_EQ(step->RunEntry([]() -> HRESULT { throw Analyze::CUserIntervention(); }, record), S_FALSE);
    EXPECT_EQ(cancelsRecorded, 1);
    EXPECT_EQ(step->RunEntry([]() -> HRESULT { throw std::bad_alloc(); }, record), E_OUTOFMEMORY);
    EXPECT_EQ(step->RunEntry([]() -> HRESULT { throw ComError(DISP_E_OVERFLOW); }, record), DISP_E_OVERFLOW);
    EXPECT_EQ(step->RunEntry([]() -> HRESULT { throw std::runtime_error("Insufficient points"); }, record), E_FAIL);
    EXPECT_EQ(cancelsRecorded, 1);
}

TEST(AnalysisStepFrameTest, ACancelCheckPointThrowsOnlyOnceACancelIsAcknowledged)
{
    Attached attached(0);
    EXPECT_NO_THROW(attached.step->ThrowIfCancelled());
    attached.sink->cancelRequested = true;
    StepLogPrintf(*attached.step, 3, "Analyze: Locating peaks in dye %d", 0);
    EXPECT_THROW(attached.step->ThrowIfCancelled(), Analyze::CUserIntervention);
}

TEST(AnalysisStepFrameTest, AStepWhoseMapCannotBeCreatedIsNotCreated)
{
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    ASSERT_EQ(registry.RegisterFactory(CLSID_PropertyMap, {}, [](const platform::Guid&, void**) { return E_OUTOFMEMORY; }),
              S_OK);
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateComponentInstance<Analyze>(nullptr, platform::IidOf<IAnalyzeA>(), &object), E_OUTOFMEMORY);
    EXPECT_EQ(object, nullptr);
    // Back to the library's own class for the tests that follow in this process.
    registry.RegisterFactory(CLSID_PropertyMap, {"Keybag.PropertyMap.1", "Keybag.PropertyMap"},
                             [](const platform::Guid& iid, void** created) {
                                 return CreateComponentInstance<keybag::PropertyMap>(nullptr, iid, created);
                             });
}

TEST(AnalysisStepFrameTest, AnOuterObjectIsRefused)
{
    const ComPtr<Analyze> outer = NewStep();
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(CreateComponentInstance<Analyze>(outer->GetUnknown(), platform::IID_IUnknown, &object),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
}

} // namespace
