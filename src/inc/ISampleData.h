#pragma once
// The raw data of one sample with its acquisition settings.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class ISampleData : public platform::IDispatch {
public:
    VAZ_INTERFACE(ISampleData, platform::IDispatch, "{42B4D589-2493-11D5-92FC-0010B5524994}")

protected:
    ~ISampleData() = default;
};
