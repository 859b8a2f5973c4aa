#pragma once
// The values of one data channel over a run-time range, as a data object (BaseOgramData.h) hands
// them out: the points in a buffer of the value type, the range and rate that give each point its
// run time, and the scaling used while the values were produced.
//
// The data object fills the members directly; the buffer is attached with SetDataPointer. An
// owned buffer must be allocated with new BYTE[] (the array releases it with delete[]); a lent
// buffer stays the lender's.
//
// Copies take every member and the buffer address but never the buffer's ownership: the source
// keeps it, and the copy reads the buffer only while the source holds it.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/DataScaleInfo.h"
#include "system/toolbelt/sequence/DataValueType.h"

// The kind of array asked of a data object; its values are the sample-data component's and are
// carried unchanged.
enum EDATAARRAYTYPE : std::int32_t {
    DATAARRAY_DEFAULT = 0,
};

class CDataArray {
public:
    // Default values, no buffer, owning.
    CDataArray();
    CDataArray(const CDataArray& other);
    // Releases an owned buffer first.
    CDataArray& operator=(const CDataArray& other);
    // Releases an owned buffer. Not virtual.
    ~CDataArray();

    // The index of a run time: 0 before the start time, the number of points after the end time,
    // otherwise (time - start) x rate + 1e-8, truncated.
    virtual LONG RunIndex(double runTime) const;
    // The run time of an index: 0 when the rate is not positive, otherwise index / rate + start,
    // limited to start time and end time.
    virtual double RunTime(LONG index) const;
    // Every member from the value type to the store index; the buffer and its flags stay.
    virtual void SetDefaultValues();
    // Start, end, rate and 1 / rate (0 when the rate is not positive); the number of points.
    virtual LONG GetAxisLimits(double& start, double& end, double& rate, double& increment) const;
    // Writes the run times RunTime(first), then steps of increment x step (increment when step
    // is not above 1) while not above RunTime(last) nor the end time, and answers how many;
    // nothing (0) without points, without a positive rate or increment, or into a null array.
    // The caller's array must hold them all.
    virtual LONG GetAxisValues(LONG step, LONG firstIndex, LONG lastIndex, double* values) const;
    // The same between RunIndex of the two times.
    virtual LONG GetAxisValues(LONG step, double startTime, double endTime, double* values) const;
    virtual double GetArrayRate() const;
    // 1 / GetArrayRate() when that is positive, else 0.
    virtual double GetArrayIncrement() const;
    // Sets the rate, then the two-argument form.
    virtual void SetAxisLimits(double start, double end, double rate);
    // Sets start and end time and keeps the current index inside 0..number of points; the
    // current time becomes its run time.
    virtual void SetAxisLimits(double start, double end);

    // Sums of the buffer's points first..last (counted from the buffer's start, inclusive), added
    // in the value type: 32-bit integer sums (types 1 and 5) are answered as they are, float and
    // double sums by LSumDataPoint rounded (plus 0.5, truncated). Only the points the buffer
    // holds (GetDataSize) are added; without a buffer or points in range the sum is 0.
    LONG LSumDataPoint(LONG firstIndex, LONG lastIndex) const;
    float FSumDataPoint(LONG firstIndex, LONG lastIndex) const;
    double DSumDataPoint(LONG firstIndex, LONG lastIndex) const;
    // The same between RunIndex of the two times.
    LONG LSumDataPoint(double startTime, double endTime) const;
    float FSumDataPoint(double startTime, double endTime) const;
    double DSumDataPoint(double startTime, double endTime) const;

    // Releases an owned buffer (unless it is the one attached again), then attaches buffer: a
    // buffer clears the no-buffer flag and takes the owns flag given; null sets the no-buffer
    // flag and the owns flag whatever was given.
    void SetDataPointer(void* buffer, BOOL owns);
    void* GetDataPointer() const { return m_buffer; }
    BOOL HasNoBuffer() const { return m_noBuffer; }
    BOOL OwnsBuffer() const { return m_ownsBuffer; }
    // 0 without a buffer, otherwise (last index - first index + 1) x bytes per point.
    LONG GetDataSize() const;

    EDATAVALUETYPE m_valueType = DATAVALUE_DOUBLE;
    LONG m_channel = -1; // sequential channel index
    EDATAARRAYTYPE m_arrayType = DATAARRAY_DEFAULT;
    LONG m_storeValue = 0;
    float m_arrayParameter = 0.0f;
    double m_startTime = 0.0;
    double m_endTime = 0.0;
    double m_rate = 0.0; // points per unit of run time
    double m_storeValues[3] = {};
    CDataScaleInfo m_scale;
    LONG m_numberOfPoints = 0;
    LONG m_firstIndex = 0; // of the first and last point in the buffer
    LONG m_lastIndex = 0;
    LONG m_currentIndex = 0;
    double m_currentTime = 0.0;
    LONG m_storeFlag = 0; // set by the store when its count is positive
    LONG m_storeCount = 0;
    LONG m_storeIndex = -1;

protected:
    // The raw sums in the accumulator of each kind: 32-bit integers (types 1 and 5, wrapping as
    // 32-bit integers do), floats (type 2), doubles (any other type).
    LONG intLSumDataPoint(LONG firstIndex, LONG lastIndex) const;
    float intFSumDataPoint(LONG firstIndex, LONG lastIndex) const;
    double intDSumDataPoint(LONG firstIndex, LONG lastIndex) const;

    // Frees an owned buffer; the buffer pointer is null afterwards (the flags stay).
    void ReleaseMemory();

private:
    void CopyFrom(const CDataArray& other);
    // Narrows first..last to the elements of elementBytes each that the buffer holds; false
    // when none is left.
    bool ClampToBuffer(LONG& firstIndex, LONG& lastIndex, LONG elementBytes) const;
    // The sum of the buffer's points first..last read and added as T.
    template <class T>
    T SumPoints(LONG firstIndex, LONG lastIndex) const;

    void* m_buffer = nullptr;
    BOOL m_noBuffer = TRUE;
    BOOL m_ownsBuffer = TRUE;
};
