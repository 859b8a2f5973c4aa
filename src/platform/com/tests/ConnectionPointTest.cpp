#include "platform/com/ConnectionPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

class IRunEvents : public IUnknown {
public:
    VAZ_INTERFACE(IRunEvents, IUnknown, "{7C1E4F20-3B5A-4D6C-9E8F-1A2B3C4D5E6F}")
    virtual void RunFinished(int run) = 0;
};

// A run source that fires RunFinished to its sinks.
class RunSource final : public ComObject<IConnectionPointContainer> {
public:
    RunSource() { points_.For(IidOf<IRunEvents>()); }
    HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** point) override
    {
        return points_.FindConnectionPoint(iid, point);
    }
    void Finish(int run)
    {
        points_.For(IidOf<IRunEvents>()).Fire<IRunEvents>([run](IRunEvents& sink) { sink.RunFinished(run); });
    }

private:
    ConnectionPoints points_;
};

class Sink final : public ComObject<IRunEvents> {
public:
    Sink(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void RunFinished(int run) override
    {
        log_->push_back(name_ + ":" + std::to_string(run));
        if (onEvent) {
            onEvent();
        }
    }
    std::function<void()> onEvent;

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class NotASink final : public ComObject<IConnectionPointContainer> {
public:
    HRESULT FindConnectionPoint(const Guid&, IConnectionPoint**) override { return E_NOTIMPL; }
};

TEST(ConnectionPointTest, AdviseFiresInOrderAndUnadviseStops)
{
    std::vector<std::string> log;
    ComPtr<RunSource> source = MakeComObject<RunSource>();
    ComPtr<Sink> first = MakeComObject<Sink>("first", &log);
    ComPtr<Sink> second = MakeComObject<Sink>("second", &log);
    DWORD firstCookie = 0;
    DWORD secondCookie = 0;
    ASSERT_EQ(AdviseSink(source->GetUnknown(), IidOf<IRunEvents>(), first->GetUnknown(), &firstCookie), S_OK);
    ASSERT_EQ(AdviseSink(source->GetUnknown(), IidOf<IRunEvents>(), second->GetUnknown(), &secondCookie), S_OK);
    EXPECT_NE(firstCookie, 0u);
    EXPECT_NE(firstCookie, secondCookie);

    source->Finish(1);
    ASSERT_EQ(UnadviseSink(source->GetUnknown(), IidOf<IRunEvents>(), firstCookie), S_OK);
    source->Finish(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1", "second:2"}));

    EXPECT_EQ(UnadviseSink(source->GetUnknown(), IidOf<IRunEvents>(), firstCookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(UnadviseSink(source->GetUnknown(), IidOf<IRunEvents>(), 12345), CONNECT_E_NOCONNECTION);
}

TEST(ConnectionPointTest, SinksMayUnadviseThemselvesAndOthersWhileAnEventFires)
{
    std::vector<std::string> log;
    ComPtr<RunSource> source = MakeComObject<RunSource>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(source->FindConnectionPoint(IidOf<IRunEvents>(), point.ReleaseAndGetAddressOf()), S_OK);

    DWORD cookies[3] = {};
    ComPtr<Sink> sinks[3] = {MakeComObject<Sink>("a", &log), MakeComObject<Sink>("b", &log),
                             MakeComObject<Sink>("c", &log)};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(point->Advise(sinks[i]->GetUnknown(), &cookies[i]), S_OK);
    }
    // "a" removes itself and "c"; the sinks then let go of their own references, so only the
    // fire's snapshot keeps "a" and "c" alive.
    sinks[0]->onEvent = [&] {
        EXPECT_EQ(point->Unadvise(cookies[0]), S_OK);
        EXPECT_EQ(point->Unadvise(cookies[2]), S_OK);
    };
    sinks[0] = nullptr;
    sinks[2] = nullptr;

    source->Finish(1); // the snapshot taken at the start still calls "c"
    source->Finish(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "c:1", "b:2"}));
}

TEST(ConnectionPointTest, RefusesSinksWithoutTheEventInterface)
{
    ComPtr<RunSource> source = MakeComObject<RunSource>();
    ComPtr<NotASink> other = MakeComObject<NotASink>();
    DWORD cookie = 99;
    EXPECT_EQ(AdviseSink(source->GetUnknown(), IidOf<IRunEvents>(), other->GetUnknown(), &cookie),
              CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);
    EXPECT_EQ(AdviseSink(source->GetUnknown(), IidOf<IConnectionPoint>(), other->GetUnknown(), &cookie),
              CONNECT_E_NOCONNECTION);
    EXPECT_EQ(AdviseSink(other->GetUnknown(), IidOf<IRunEvents>(), other->GetUnknown(), &cookie), E_NOTIMPL);
}

} // namespace
} // namespace platform
