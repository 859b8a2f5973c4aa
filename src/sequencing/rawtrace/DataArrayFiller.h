#pragma once
// Fills display arrays (CDataArray) from a trace: maps a time window onto the trace's data sets,
// reduces the stored points to the requested rate without losing peaks (each window of 2 x step
// records gives two points, its minimum and maximum where they are local extremes), scales every
// value and writes the points in the array's value type. Readers hold the trace's lock shared
// while a fill runs, so a fill during a run never sees half a block.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/DataArray.h"

class CComOgramData;

// Array kinds: a line of scaled zeros, a line of the scaled constant; any other kind is data.
constexpr EDATAARRAYTYPE DATAARRAY_ZERO_LINE = static_cast<EDATAARRAYTYPE>(2);
constexpr EDATAARRAYTYPE DATAARRAY_CONSTANT_LINE = static_cast<EDATAARRAYTYPE>(3);

// The window cannot be mapped onto the data sets, or a stretch is empty.
constexpr LONG DATAARRAY_FILL_FAILED = -28998;

class CDataArrayFiller {
public:
    explicit CDataArrayFiller(CComOgramData& ogram) : ogram_(ogram) {}

    // Fills the array for [start, stop] at `rate` from the container's selected channel, the data
    // sets of `collectionType`. 0, or -28998.
    LONG Fill(EDATAVALUETYPE valueType, EDATAARRAYTYPE arrayType, float constant, double rate, CDataArray& array,
              double start, double stop, CDataScaleInfo& scale, LONG collectionType);
    // Refills the array for a new window with its own type, kind, constant, rate and scale (the
    // points of the old window are produced again, not kept).
    LONG UpdateDataArray(CDataArray& array, double start, double stop, LONG collectionType);

private:
    CComOgramData& ogram_;
};

// The channel's data for a window (channel outside 0-128: the selected one); scale mode 3 reads
// the values with scale factor 1. Takes the trace's lock.
LONG GetChanDataArray(CComOgramData& ogram, EDATAVALUETYPE valueType, EDATAARRAYTYPE arrayType, float constant,
                      double rate, CDataArray& array, double start, double stop, CDataScaleInfo& scale, int channel);
