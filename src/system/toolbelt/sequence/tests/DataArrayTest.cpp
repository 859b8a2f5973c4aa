#include "system/toolbelt/sequence/DataArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// An owned buffer holding values, allocated as the array releases it.
template <class T>
BYTE* OwnedBuffer(const std::vector<T>& values)
{
    BYTE* buffer = new BYTE[values.size() * sizeof(T)];
    std::memcpy(buffer, values.data(), values.size() * sizeof(T));
    return buffer;
}

// Range 10..20 at rate 2 with 21 points.
CDataArray TenToTwenty()
{
    CDataArray array;
    array.m_numberOfPoints = 21;
    array.SetAxisLimits(10.0, 20.0, 2.0);
    return array;
}

TEST(CDataArrayTest, StartsEmptyWithDefaults)
{
    CDataArray array;
    EXPECT_EQ(array.m_valueType, DATAVALUE_DOUBLE);
    EXPECT_EQ(array.m_channel, -1);
    EXPECT_EQ(array.m_arrayType, 0);
    EXPECT_EQ(array.m_storeIndex, -1);
    EXPECT_EQ(array.m_numberOfPoints, 0);
    EXPECT_EQ(array.m_rate, 0.0);
    EXPECT_EQ(array.m_scale.m_factor, 2000000.0f);
    EXPECT_EQ(array.GetDataPointer(), nullptr);
    EXPECT_EQ(array.HasNoBuffer(), TRUE);
    EXPECT_EQ(array.OwnsBuffer(), TRUE);
    EXPECT_EQ(array.GetDataSize(), 0);
}

TEST(CDataArrayTest, SetDefaultValuesKeepsTheBuffer)
{
    double points[4] = {1, 2, 3, 4};
    CDataArray array;
    array.SetDataPointer(points, FALSE);
    array.m_valueType = DATAVALUE_WORD;
    array.m_channel = 12;
    array.m_arrayType = static_cast<EDATAARRAYTYPE>(3);
    array.m_storeValue = 9;
    array.m_arrayParameter = -1.0f;
    array.m_storeValues[2] = 4.5;
    array.m_scale.m_scaleType = 4;
    array.m_firstIndex = 2;
    array.m_lastIndex = 5;
    array.m_currentTime = 3.0;
    array.m_storeFlag = 1;
    array.m_storeCount = 3;
    array.m_storeIndex = 6;
    array.SetAxisLimits(1.0, 2.0, 3.0);

    array.SetDefaultValues();
    const CDataArray fresh;
    EXPECT_EQ(array.m_valueType, fresh.m_valueType);
    EXPECT_EQ(array.m_channel, fresh.m_channel);
    EXPECT_EQ(array.m_arrayType, fresh.m_arrayType);
    EXPECT_EQ(array.m_storeValue, 0);
    EXPECT_EQ(array.m_arrayParameter, 0.0f);
    EXPECT_EQ(array.m_startTime, 0.0);
    EXPECT_EQ(array.m_endTime, 0.0);
    EXPECT_EQ(array.m_rate, 0.0);
    EXPECT_EQ(array.m_storeValues[2], 0.0);
    EXPECT_EQ(array.m_scale.m_scaleType, 0);
    EXPECT_EQ(array.m_firstIndex, 0);
    EXPECT_EQ(array.m_lastIndex, 0);
    EXPECT_EQ(array.m_currentTime, 0.0);
    EXPECT_EQ(array.m_storeFlag, 0);
    EXPECT_EQ(array.m_storeCount, 0);
    EXPECT_EQ(array.m_storeIndex, -1);
    EXPECT_EQ(array.GetDataPointer(), points);
    EXPECT_EQ(array.HasNoBuffer(), FALSE);
    EXPECT_EQ(array.OwnsBuffer(), FALSE);
}

TEST(CDataArrayTest, RunIndexAndRunTime)
{
    const CDataArray array = TenToTwenty();
    EXPECT_EQ(array.RunIndex(9.0), 0);
    EXPECT_EQ(array.RunIndex(21.0), 21);
    EXPECT_EQ(array.RunIndex(12.5), 5);
    EXPECT_EQ(array.RunIndex(10.0), 0);
    EXPECT_EQ(array.RunIndex(20.0), 20);
    // 0.3 - 0.2 falls a hair short of 0.1; the small bias keeps the index from dropping one.
    CDataArray tenths;
    tenths.SetAxisLimits(0.0, 1.0, 10.0);
    EXPECT_EQ(tenths.RunIndex(0.3 - 0.2), 1);

    EXPECT_DOUBLE_EQ(array.RunTime(5), 12.5);
    EXPECT_DOUBLE_EQ(array.RunTime(100), 20.0);
    EXPECT_DOUBLE_EQ(array.RunTime(-4), 10.0);

    CDataArray noRate;
    noRate.SetAxisLimits(10.0, 20.0);
    EXPECT_EQ(noRate.RunTime(5), 0.0);
}

TEST(CDataArrayTest, AxisLimitsAndIncrement)
{
    const CDataArray array = TenToTwenty();
    double start = 0, end = 0, rate = 0, increment = 0;
    EXPECT_EQ(array.GetAxisLimits(start, end, rate, increment), 21);
    EXPECT_EQ(start, 10.0);
    EXPECT_EQ(end, 20.0);
    EXPECT_EQ(rate, 2.0);
    EXPECT_EQ(increment, 0.5);
    EXPECT_EQ(array.GetArrayRate(), 2.0);
    EXPECT_EQ(array.GetArrayIncrement(), 0.5);

    CDataArray noRate;
    noRate.m_numberOfPoints = 5;
    noRate.SetAxisLimits(1.0, 2.0, 0.0);
    EXPECT_EQ(noRate.GetAxisLimits(start, end, rate, increment), 5);
    EXPECT_EQ(increment, 0.0);
    EXPECT_EQ(noRate.GetArrayIncrement(), 0.0);
    noRate.SetAxisLimits(1.0, 2.0, -3.0);
    EXPECT_EQ(noRate.GetArrayIncrement(), 0.0);
}

TEST(CDataArrayTest, SetAxisLimitsKeepsTheCurrentIndexInRange)
{
    struct Case {
        LONG points;
        LONG current;
        LONG expectedIndex;
        double expectedTime;
    };
    const Case cases[] = {
        {21, 4, 4, 12.0},  // inside: kept
        {21, -3, 0, 10.0}, // negative: 0
        {21, 30, 21, 20.0}, // above the number of points: that number (its time limited to the end)
        {-1, 5, 0, 10.0},  // a negative number of points: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "points " << c.points << " current " << c.current);
        CDataArray array;
        array.m_numberOfPoints = c.points;
        array.m_currentIndex = c.current;
        array.SetAxisLimits(10.0, 20.0, 2.0);
        EXPECT_EQ(array.m_startTime, 10.0);
        EXPECT_EQ(array.m_endTime, 20.0);
        EXPECT_EQ(array.m_rate, 2.0);
        EXPECT_EQ(array.m_currentIndex, c.expectedIndex);
        EXPECT_DOUBLE_EQ(array.m_currentTime, c.expectedTime);
    }
}

TEST(CDataArrayTest, AxisValuesStepThroughTheRange)
{
    const CDataArray array = TenToTwenty();
    std::vector<double> values(32, -1.0);

    EXPECT_EQ(array.GetAxisValues(1, 2, 6, values.data()), 5);
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 6),
              (std::vector<double>{11.0, 11.5, 12.0, 12.5, 13.0, -1.0}));

    std::fill(values.begin(), values.end(), -1.0);
    EXPECT_EQ(array.GetAxisValues(3, 0, 7, values.data()), 3); // step 1.5: 10, 11.5, 13
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4),
              (std::vector<double>{10.0, 11.5, 13.0, -1.0}));

    // A step not above 1 means every point; the last index is limited to the end time.
    std::fill(values.begin(), values.end(), -1.0);
    EXPECT_EQ(array.GetAxisValues(0, 18, 90, values.data()), 3);
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 4),
              (std::vector<double>{19.0, 19.5, 20.0, -1.0}));

    // By times: RunIndex of both.
    std::fill(values.begin(), values.end(), -1.0);
    EXPECT_EQ(array.GetAxisValues(2, 12.5, 14.0, values.data()), 2); // indexes 5..8, step 1.0
    EXPECT_EQ(std::vector<double>(values.begin(), values.begin() + 3), (std::vector<double>{12.5, 13.5, -1.0}));

    // The first index after the last: nothing.
    EXPECT_EQ(array.GetAxisValues(1, 8, 4, values.data()), 0);
}

TEST(CDataArrayTest, AxisValuesNeedPointsAndARate)
{
    double values[4] = {-1, -1, -1, -1};
    CDataArray noRate;
    noRate.m_numberOfPoints = 4;
    noRate.SetAxisLimits(0.0, 3.0, 0.0);
    EXPECT_EQ(noRate.GetAxisValues(1, 0, 3, values), 0);

    CDataArray noPoints;
    noPoints.SetAxisLimits(0.0, 3.0, 1.0);
    EXPECT_EQ(noPoints.GetAxisValues(1, 0, 3, values), 0);
    EXPECT_EQ(values[0], -1.0);

    const CDataArray array = TenToTwenty();
    EXPECT_EQ(array.GetAxisValues(1, 0, 3, static_cast<double*>(nullptr)), 0);
}

TEST(CDataArrayTest, DataSizeByValueType)
{
    struct Case {
        EDATAVALUETYPE type;
        LONG expected;
    };
    const Case cases[] = {
        {DATAVALUE_LONG, 40}, {DATAVALUE_FLOAT, 40}, {DATAVALUE_DOUBLE, 80},
        {DATAVALUE_RECORD, 320}, {DATAVALUE_WORD, 20}, {static_cast<EDATAVALUETYPE>(0), 80},
    };
    BYTE buffer[8] = {};
    for (const Case& c : cases) {
        CDataArray array;
        array.m_valueType = c.type;
        array.m_firstIndex = 10;
        array.m_lastIndex = 19;
        EXPECT_EQ(array.GetDataSize(), 0) << "no buffer";
        array.SetDataPointer(buffer, FALSE);
        EXPECT_EQ(array.GetDataSize(), c.expected) << "type " << c.type;
    }

    CDataArray reversed;
    reversed.SetDataPointer(buffer, FALSE);
    reversed.m_firstIndex = 10;
    reversed.m_lastIndex = 3;
    EXPECT_EQ(reversed.GetDataSize(), 0);
}

TEST(CDataArrayTest, SetDataPointerHandsOverOwnership)
{
    CDataArray array;
    BYTE* owned = OwnedBuffer(std::vector<double>{1.0, 2.0});
    array.SetDataPointer(owned, TRUE);
    EXPECT_EQ(array.GetDataPointer(), owned);
    EXPECT_EQ(array.HasNoBuffer(), FALSE);
    EXPECT_EQ(array.OwnsBuffer(), TRUE);

    // Attaching the same buffer again must not free it.
    array.SetDataPointer(owned, TRUE);
    array.m_lastIndex = 1;
    EXPECT_EQ(array.DSumDataPoint(0, 1), 3.0);

    // A lent buffer replaces (and frees) the owned one.
    double lent[2] = {5.0, 6.0};
    array.SetDataPointer(lent, FALSE);
    EXPECT_EQ(array.OwnsBuffer(), FALSE);
    EXPECT_EQ(array.DSumDataPoint(0, 1), 11.0);

    // Null: no buffer and owning again, whatever was asked; the lent buffer is untouched.
    array.SetDataPointer(nullptr, FALSE);
    EXPECT_EQ(array.GetDataPointer(), nullptr);
    EXPECT_EQ(array.HasNoBuffer(), TRUE);
    EXPECT_EQ(array.OwnsBuffer(), TRUE);
    EXPECT_EQ(lent[0], 5.0);
}

TEST(CDataArrayTest, CopiesShareTheBufferButNotItsOwnership)
{
    auto source = std::make_unique<CDataArray>(TenToTwenty());
    source->m_lastIndex = 2;
    source->m_channel = 7;
    source->m_scale.m_offset = 2.0f;
    source->m_storeValues[1] = 8.0;
    source->SetDataPointer(OwnedBuffer(std::vector<double>{1.0, 2.0, 4.0}), TRUE);

    CDataArray copy(*source);
    CDataArray assigned;
    assigned.SetDataPointer(OwnedBuffer(std::vector<double>{9.0}), TRUE); // freed by the assignment
    assigned = *source;
    for (const CDataArray* other : {&copy, &assigned}) {
        EXPECT_EQ(other->m_channel, 7);
        EXPECT_EQ(other->m_numberOfPoints, 21);
        EXPECT_EQ(other->m_endTime, 20.0);
        EXPECT_EQ(other->m_scale.m_offset, 2.0f);
        EXPECT_EQ(other->m_storeValues[1], 8.0);
        EXPECT_EQ(other->GetDataPointer(), source->GetDataPointer());
        EXPECT_EQ(other->HasNoBuffer(), FALSE);
        EXPECT_EQ(other->OwnsBuffer(), FALSE);
        EXPECT_EQ(other->DSumDataPoint(0, 2), 7.0);
    }
    EXPECT_EQ(source->OwnsBuffer(), TRUE);
    source.reset(); // the one owner frees it once (checked by the sanitizer builds)

    const CDataArray empty;
    const CDataArray emptyCopy(empty);
    EXPECT_EQ(emptyCopy.HasNoBuffer(), TRUE);
    EXPECT_EQ(emptyCopy.OwnsBuffer(), TRUE);
}

TEST(CDataArrayTest, SumsAddInTheValueType)
{
    CDataArray longs;
    longs.m_valueType = DATAVALUE_LONG;
    longs.m_lastIndex = 3;
    longs.SetDataPointer(OwnedBuffer(std::vector<LONG>{10, -3, 7, 100}), TRUE);
    EXPECT_EQ(longs.LSumDataPoint(0, 2), 14);
    EXPECT_EQ(longs.FSumDataPoint(1, 3), 104.0f);
    EXPECT_EQ(longs.DSumDataPoint(0, 3), 114.0);

    CDataArray words;
    words.m_valueType = DATAVALUE_WORD;
    words.m_lastIndex = 2;
    words.SetDataPointer(OwnedBuffer(std::vector<WORD>{65535, 65535, 2}), TRUE);
    EXPECT_EQ(words.LSumDataPoint(0, 2), 131072); // unsigned, added as 32-bit integers
    EXPECT_EQ(words.DSumDataPoint(0, 1), 131070.0);

    CDataArray floats;
    floats.m_valueType = DATAVALUE_FLOAT;
    floats.m_lastIndex = 2;
    floats.SetDataPointer(OwnedBuffer(std::vector<float>{1.25f, 2.0f, -0.5f}), TRUE);
    EXPECT_EQ(floats.FSumDataPoint(0, 2), 2.75f);
    EXPECT_EQ(floats.DSumDataPoint(0, 1), 3.25);
    EXPECT_EQ(floats.LSumDataPoint(0, 2), 3); // 2.75 + 0.5, truncated
    EXPECT_EQ(floats.LSumDataPoint(0, 0), 1); // 1.25 + 0.5
    EXPECT_EQ(floats.LSumDataPoint(2, 2), 0); // -0.5 + 0.5

    CDataArray doubles;
    doubles.m_lastIndex = 2;
    doubles.SetDataPointer(OwnedBuffer(std::vector<double>{0.1, 0.2, 1.0e10}), TRUE);
    EXPECT_DOUBLE_EQ(doubles.DSumDataPoint(0, 1), 0.1 + 0.2);
    EXPECT_EQ(doubles.FSumDataPoint(0, 1), static_cast<float>(0.1 + 0.2));
    EXPECT_EQ(doubles.LSumDataPoint(0, 1), 0);
    EXPECT_EQ(doubles.LSumDataPoint(1, 2), std::numeric_limits<LONG>::min()); // no 32-bit value

    // The four-dye records are added as doubles, four per point.
    CDataArray records;
    records.m_valueType = DATAVALUE_RECORD;
    records.m_lastIndex = 0;
    records.SetDataPointer(OwnedBuffer(std::vector<double>{1.0, 2.0, 3.0, 4.0}), TRUE);
    EXPECT_EQ(records.DSumDataPoint(0, 3), 10.0);
}

TEST(CDataArrayTest, IntegerSumsWrapAsThirtyTwoBitSums)
{
    CDataArray longs;
    longs.m_valueType = DATAVALUE_LONG;
    longs.m_lastIndex = 1;
    longs.SetDataPointer(OwnedBuffer(std::vector<LONG>{std::numeric_limits<LONG>::max(), 2}), TRUE);
    EXPECT_EQ(longs.LSumDataPoint(0, 1), std::numeric_limits<LONG>::min() + 1);
}

TEST(CDataArrayTest, SumsStayInsideTheBuffer)
{
    CDataArray doubles;
    doubles.m_lastIndex = 2;
    doubles.SetDataPointer(OwnedBuffer(std::vector<double>{1.0, 2.0, 4.0}), TRUE);
    EXPECT_EQ(doubles.DSumDataPoint(-5, 100), 7.0);
    EXPECT_EQ(doubles.DSumDataPoint(2, 1), 0.0);
    EXPECT_EQ(doubles.DSumDataPoint(3, 9), 0.0);

    const CDataArray none;
    EXPECT_EQ(none.LSumDataPoint(0, 5), 0);
    EXPECT_EQ(none.DSumDataPoint(0, 5), 0.0);
}

TEST(CDataArrayTest, SumsByTimeUseRunIndex)
{
    CDataArray array;
    array.m_valueType = DATAVALUE_LONG;
    array.m_numberOfPoints = 5;
    array.m_lastIndex = 4;
    array.SetAxisLimits(10.0, 12.0, 2.0); // points at 10, 10.5, ... 12
    array.SetDataPointer(OwnedBuffer(std::vector<LONG>{1, 2, 4, 8, 16}), TRUE);
    EXPECT_EQ(array.LSumDataPoint(10.5, 11.5), 14);
    EXPECT_EQ(array.FSumDataPoint(9.0, 10.0), 1.0f);
    // After the end: RunIndex gives the number of points, one past the buffer's last point.
    EXPECT_EQ(array.DSumDataPoint(11.0, 30.0), 28.0);
}

} // namespace
