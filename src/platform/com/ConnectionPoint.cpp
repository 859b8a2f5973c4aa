#include "platform/com/ConnectionPoint.h"

#include <algorithm>

namespace platform {

HRESULT ConnectionPoint::GetConnectionInterface(Guid* iid)
{
    if (iid == nullptr) {
        return E_POINTER;
    }
    *iid = eventIid_;
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie == nullptr) {
        return E_POINTER;
    }
    *cookie = 0;
    if (sink == nullptr) {
        return E_POINTER;
    }
    void* eventInterface = nullptr;
    if (FAILED(sink->QueryInterface(eventIid_, &eventInterface)) || eventInterface == nullptr) {
        return CONNECT_E_CANNOTCONNECT;
    }
    ComPtr<IUnknown> held;
    held.Attach(static_cast<IUnknown*>(eventInterface));
    std::lock_guard lock(mutex_);
    if (nextCookie_ == 0) {
        return CONNECT_E_ADVISELIMIT; // every cookie has been handed out
    }
    *cookie = nextCookie_++;
    connections_.push_back({*cookie, std::move(held)});
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie)
{
    ComPtr<IUnknown> released;
    {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(connections_.begin(), connections_.end(),
                                        [cookie](const Connection& connection) { return connection.cookie == cookie; });
        if (found == connections_.end()) {
            return CONNECT_E_NOCONNECTION;
        }
        released = std::move(found->sink);
        connections_.erase(found);
    }
    // The sink's last reference may go here, and its destructor may call back into this point.
    return S_OK;
}

std::size_t ConnectionPoint::SinkCount() const
{
    std::lock_guard lock(mutex_);
    return connections_.size();
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::Snapshot() const
{
    std::lock_guard lock(mutex_);
    std::vector<ComPtr<IUnknown>> sinks;
    sinks.reserve(connections_.size());
    for (const Connection& connection : connections_) {
        sinks.push_back(connection.sink);
    }
    return sinks;
}

void ConnectionPoint::FireDispatch(DISPID member, std::span<Variant> arguments) const
{
    Fire<IDispatch>([&](IDispatch& sink) {
        // Each sink gets its own copy: a sink may write into by-value arguments.
        std::vector<Variant> copy(arguments.begin(), arguments.end());
        sink.Invoke(member, DISPATCH_METHOD, copy, nullptr);
    });
}

ConnectionPoint& ConnectionPoints::For(const Guid& eventIid)
{
    std::lock_guard lock(mutex_);
    for (const ComPtr<ConnectionPoint>& point : points_) {
        Guid iid;
        point->GetConnectionInterface(&iid);
        if (iid == eventIid) {
            return *point;
        }
    }
    points_.push_back(MakeComObject<ConnectionPoint>(eventIid));
    return *points_.back();
}

HRESULT ConnectionPoints::FindConnectionPoint(const Guid& iid, IConnectionPoint** point) const
{
    if (point == nullptr) {
        return E_POINTER;
    }
    *point = nullptr;
    std::lock_guard lock(mutex_);
    for (const ComPtr<ConnectionPoint>& candidate : points_) {
        Guid candidateIid;
        candidate->GetConnectionInterface(&candidateIid);
        if (candidateIid == iid) {
            *point = candidate.Get();
            (*point)->AddRef();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

namespace {

HRESULT FindPoint(IUnknown* source, const Guid& eventIid, ComPtr<IConnectionPoint>* point)
{
    if (source == nullptr) {
        return E_POINTER;
    }
    ComPtr<IConnectionPointContainer> container;
    const HRESULT queried = ComPtr<IUnknown>(source).QueryInterface(container);
    if (FAILED(queried)) {
        return queried;
    }
    return container->FindConnectionPoint(eventIid, point->ReleaseAndGetAddressOf());
}

} // namespace

HRESULT AdviseSink(IUnknown* source, const Guid& eventIid, IUnknown* sink, DWORD* cookie)
{
    ComPtr<IConnectionPoint> point;
    const HRESULT found = FindPoint(source, eventIid, &point);
    return FAILED(found) ? found : point->Advise(sink, cookie);
}

HRESULT UnadviseSink(IUnknown* source, const Guid& eventIid, DWORD cookie)
{
    ComPtr<IConnectionPoint> point;
    const HRESULT found = FindPoint(source, eventIid, &point);
    return FAILED(found) ? found : point->Unadvise(cookie);
}

} // namespace platform
