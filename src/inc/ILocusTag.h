#pragma once
// An STR locus tag with its allele list, and the list of locus tags an analysis method holds.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual.
class ILocusTag : public platform::IDispatch {
public:
    VAZ_INTERFACE(ILocusTag, platform::IDispatch, "{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}")

protected:
    ~ILocusTag() = default;
};

// Dual.
class ILocusTag2 : public ILocusTag {
public:
    VAZ_INTERFACE(ILocusTag2, ILocusTag, "{CA3B84CB-6075-4518-B204-9611A13B8BB4}")

protected:
    ~ILocusTag2() = default;
};
