#pragma once
// Change notification of data objects: a client advises its sink on a data object, and the
// object tells the sink what changed.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

enum enumDataChangeType : std::int32_t {
    dctGlobal = 1,
    dctAdd = 2,
    dctDelete = 3,
    dctUpdate = 4,
};

// Custom; implemented by clients.
class IGADataSink : public platform::IUnknown {
public:
    VAZ_INTERFACE(IGADataSink, platform::IUnknown, "{6D0B89DD-E347-48D2-A642-5DC94A43236D}")

    virtual HRESULT OnDataChanged(enumDataChangeType changeType, const platform::Variant& hint) = 0;

protected:
    ~IGADataSink() = default;
};

// Custom; implemented by the data objects.
class IGADataObject : public platform::IUnknown {
public:
    VAZ_INTERFACE(IGADataObject, platform::IUnknown, "{197FFD4F-7908-4317-B89F-03920D5B2D9B}")

    virtual HRESULT Advise(IGADataSink* dataSink) = 0;
    virtual HRESULT Unadvise(IGADataSink* dataSink) = 0;
    virtual HRESULT get_ChangeNotificationPending(VARIANT_BOOL* pending) = 0;
    virtual HRESULT get_IsDirty(VARIANT_BOOL* dirty) = 0;

protected:
    ~IGADataObject() = default;
};
