#pragma once
// Events: a source keeps one connection point per event interface; clients Advise a sink and
// get a cookie back, and Unadvise with that cookie. Firing calls every sink synchronously, in
// the order they were advised, over the sinks connected when the fire began: a sink may
// unadvise itself or others (or advise new ones) while an event fires; those changes count
// from the next fire on.
#include <functional>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComResults.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

namespace platform {

class IConnectionPoint : public IUnknown {
public:
    VAZ_INTERFACE(IConnectionPoint, IUnknown, "{B196B286-BAB4-101A-B69C-00AA00341D07}")

    virtual HRESULT GetConnectionInterface(Guid* iid) = 0;
    // Asks the sink for the event interface (CONNECT_E_CANNOTCONNECT when it has none) and
    // keeps it; the cookie is never 0.
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    // CONNECT_E_NOCONNECTION for a cookie that is not connected.
    virtual HRESULT Unadvise(DWORD cookie) = 0;
};

class IConnectionPointContainer : public IUnknown {
public:
    VAZ_INTERFACE(IConnectionPointContainer, IUnknown, "{B196B284-BAB4-101A-B69C-00AA00341D07}")

    // CONNECT_E_NOCONNECTION when the object fires no such events.
    virtual HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** point) = 0;
};

class ConnectionPoint final : public ComObject<IConnectionPoint> {
public:
    explicit ConnectionPoint(const Guid& eventIid) : eventIid_(eventIid) {}

    HRESULT GetConnectionInterface(Guid* iid) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;

    std::size_t SinkCount() const;

    // The connected sinks (each the event interface, as an IUnknown pointer), held for the
    // duration of a fire.
    std::vector<ComPtr<IUnknown>> Snapshot() const;

    // Calls `call(Sink&)` on every sink of the snapshot; a sink's failure does not stop the others.
    template <ComInterface Sink, class Call>
    void Fire(Call&& call) const
    {
        for (const ComPtr<IUnknown>& sink : Snapshot()) {
            // Advise stored what QueryInterface gave for the event interface.
            call(*static_cast<Sink*>(sink.Get()));
        }
    }

    // For dispatch event interfaces: Invoke(member, DISPATCH_METHOD, arguments) on every sink.
    void FireDispatch(DISPID member, std::span<Variant> arguments) const;

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink;
    };

    const Guid eventIid_;
    mutable std::mutex mutex_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
};

// The connection points of one source object, for its IConnectionPointContainer.
class ConnectionPoints {
public:
    // The connection point for the event interface, made on first use.
    ConnectionPoint& For(const Guid& eventIid);
    HRESULT FindConnectionPoint(const Guid& iid, IConnectionPoint** point) const;

private:
    mutable std::mutex mutex_;
    std::vector<ComPtr<ConnectionPoint>> points_;
};

// A client's side: finds the source's connection point for `eventIid` and advises the sink.
HRESULT AdviseSink(IUnknown* source, const Guid& eventIid, IUnknown* sink, DWORD* cookie);
HRESULT UnadviseSink(IUnknown* source, const Guid& eventIid, DWORD cookie);

} // namespace platform
