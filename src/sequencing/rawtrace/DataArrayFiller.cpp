#include "sequencing/rawtrace/DataArrayFiller.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "sequencing/rawtrace/ComOgramData.h"

namespace {

constexpr LONG EmptyWindowKind = 999;
constexpr LONG DataStretchKind = 1;
// Between two data sets of a constant line: points of the constant.
constexpr LONG GapKind = 0;
constexpr LONG RateDoesNotFit = -29000;

struct Segment {
    LONG first = 0;
    LONG last = 0;
    LONG kind = DataStretchKind;
    LONG step = 1;
    LONG leadIn = 0;
    LONG runOut = 0;
};

// Records per output point of a set of rate `stored` at the requested rate; 0 when no whole
// number fits.
LONG StepFor(double stored, double requested)
{
    if (requested <= 0.0)
        return 0;
    const auto k = static_cast<LONG>(stored / requested + 0.00001);
    return k >= 1 && std::fabs(requested * k - stored) < std::fabs(requested) * 0.000001 ? k : 0;
}

LONG RecordAt(const CDataSetDef& set, double time)
{
    return set.nStartIndex + static_cast<LONG>((time - set.StartTime) * set.TimeSamplingRate + 0.0001);
}

// The segment list of [c, d]; the number of output points, or a negative result.
LONG BuildSegments(const CComOgramData& ogram, LONG collectionType, double c, double d, double rate, float fillValue,
                   bool fourDyes, std::vector<Segment>& segments)
{
    segments.clear();
    std::vector<const CDataSetDef*> sets;
    for (const auto& set : ogram.GetDataSets())
        if (collectionType == ALL_COLLECTION_TYPES || set->nCollectionType == collectionType)
            sets.push_back(set.get());
    if (sets.empty()) {
        const double f0 = ogram.GetSamplingRate() > 0.0 ? ogram.GetSamplingRate() : 2.0;
        Segment empty;
        empty.kind = EmptyWindowKind;
        empty.step = std::max(StepFor(f0, rate), LONG{1});
        empty.runOut = static_cast<LONG>((d - c) * f0 + 0.0001) + 1;
        segments.push_back(empty);
        return empty.runOut / empty.step;
    }
    LONG leadIn = 0;
    LONG runOut = 0;
    const CDataSetDef& firstSet = *sets.front();
    if (c < firstSet.StartTime) {
        leadIn = static_cast<LONG>((firstSet.StartTime - c) * firstSet.TimeSamplingRate);
        c = firstSet.StartTime;
    }
    const CDataSetDef& lastSet = *sets.back();
    if (d > lastSet.StopTime) {
        runOut = static_cast<LONG>((d - lastSet.StopTime) * lastSet.TimeSamplingRate);
        d = lastSet.StopTime;
    }
    const CDataSetDef* previous = nullptr;
    for (const CDataSetDef* set : sets) {
        if (set->StopTime < c)
            continue;
        const LONG step = StepFor(set->TimeSamplingRate, rate);
        if (step == 0)
            return RateDoesNotFit;
        if (previous != nullptr && set->StartTime > previous->StopTime && fillValue > 0.0f) {
            Segment gap;
            gap.kind = GapKind;
            gap.first = gap.last = 1;
            gap.step = step;
            gap.runOut = static_cast<LONG>((set->StartTime - previous->StopTime) * set->TimeSamplingRate);
            segments.push_back(gap);
        }
        Segment stretch;
        stretch.step = fourDyes ? 1 : step;
        stretch.first = previous == nullptr ? RecordAt(*set, std::max(c, set->StartTime)) : set->nStartIndex;
        const bool ends = d <= set->StopTime;
        stretch.last = ends ? std::min(RecordAt(*set, d) + (step > 1 && !fourDyes ? step - 1 : 0), set->nStopIndex)
                            : set->nStopIndex;
        if (stretch.last < stretch.first)
            return RateDoesNotFit;
        segments.push_back(stretch);
        previous = set;
        if (ends)
            break;
    }
    if (segments.empty())
        return RateDoesNotFit;
    segments.front().leadIn = leadIn;
    segments.back().runOut += runOut;
    LONG count = 0;
    for (const Segment& segment : segments) {
        const LONG step = fourDyes ? 1 : segment.step;
        if (segment.kind == DataStretchKind)
            count += (segment.last - segment.first) / step + 1;
        count += segment.leadIn / step + segment.runOut / step;
    }
    return count;
}

// Statistics of one window of 2k records.
struct WindowStats {
    double minimum = 0.0;
    double maximum = 0.0;
    double firstMean = 0.0;
    double secondMean = 0.0;
    bool minimumFirst = true;
};

// Writes scaled points of the array's value type into the buffer.
class PointWriter {
public:
    PointWriter(EDATAVALUETYPE type, const CDataScaleInfo& scale, BYTE* buffer, LONG capacity)
        : type_(type), scale_(scale), buffer_(buffer), capacity_(capacity)
    {
    }

    void Put(double value)
    {
        if (written_ >= capacity_)
            return;
        LONG l = 0;
        float f = 0.0f;
        double d = 0.0;
        WORD w = 0;
        scale_.ScalePoint(type_, value, l, f, d, w);
        BYTE* at = buffer_ + static_cast<std::size_t>(written_) * DataValueBytes(type_);
        switch (type_) {
        case DATAVALUE_LONG: std::memcpy(at, &l, sizeof l); break;
        case DATAVALUE_FLOAT: std::memcpy(at, &f, sizeof f); break;
        case DATAVALUE_WORD: std::memcpy(at, &w, sizeof w); break;
        default: std::memcpy(at, &d, sizeof d); break;
        }
        ++written_;
    }

    void PutDyes(const double* values)
    {
        if (written_ >= capacity_)
            return;
        std::memcpy(buffer_ + static_cast<std::size_t>(written_) * 32, values, 32);
        ++written_;
    }

    // Repeats the mean of the last five points written, n times.
    void RepeatRecentMean(LONG n)
    {
        const LONG from = std::max(LONG{0}, written_ - 5);
        const LONG points = written_ - from;
        if (points == 0)
            return;
        const std::size_t bytes = static_cast<std::size_t>(DataValueBytes(type_));
        std::vector<BYTE> mean(bytes);
        if (type_ == DATAVALUE_RECORD) {
            double sums[4] = {};
            for (LONG i = from; i < written_; ++i)
                for (int dye = 0; dye < 4; ++dye) {
                    double v;
                    std::memcpy(&v, buffer_ + static_cast<std::size_t>(i) * 32 + dye * 8, 8);
                    sums[dye] += v;
                }
            for (double& sum : sums)
                sum /= static_cast<double>(points);
            std::memcpy(mean.data(), sums, 32);
        } else if (type_ == DATAVALUE_LONG || type_ == DATAVALUE_WORD) {
            long long sum = 0;
            for (LONG i = from; i < written_; ++i)
                sum += type_ == DATAVALUE_LONG ? static_cast<long long>(Read<LONG>(i)) : Read<WORD>(i);
            const long long value = (2 * sum + 5) / 10;
            if (type_ == DATAVALUE_LONG) {
                const auto l = static_cast<LONG>(value);
                std::memcpy(mean.data(), &l, sizeof l);
            } else {
                const auto w = static_cast<WORD>(value);
                std::memcpy(mean.data(), &w, sizeof w);
            }
        } else if (type_ == DATAVALUE_FLOAT) {
            float sum = 0.0f;
            for (LONG i = from; i < written_; ++i)
                sum += Read<float>(i);
            const float value = sum / static_cast<float>(points);
            std::memcpy(mean.data(), &value, sizeof value);
        } else {
            double sum = 0.0;
            for (LONG i = from; i < written_; ++i)
                sum += Read<double>(i);
            const double value = sum / static_cast<double>(points);
            std::memcpy(mean.data(), &value, sizeof value);
        }
        for (LONG i = 0; i < n && written_ < capacity_; ++i, ++written_)
            std::memcpy(buffer_ + static_cast<std::size_t>(written_) * bytes, mean.data(), bytes);
    }

    LONG Written() const { return written_; }

private:
    template <class T>
    T Read(LONG index) const
    {
        T value;
        std::memcpy(&value, buffer_ + static_cast<std::size_t>(index) * sizeof(T), sizeof(T));
        return value;
    }

    EDATAVALUETYPE type_;
    const CDataScaleInfo& scale_;
    BYTE* buffer_;
    LONG capacity_;
    LONG written_ = 0;
};

// Produces the points of one stretch at step k from the container's current channel.
class Decimator {
public:
    // Reads the values of records first - 2 x step .. last + 4 x step once, up front.
    Decimator(const CRawDataContainer& container, LONG step, bool averaging, LONG first, LONG last)
        : container_(container), step_(step), averaging_(averaging), base_(first - 2 * step)
    {
        values_.resize(static_cast<std::size_t>(last + 4 * step - base_ + 1));
        container.GetValueRange(base_, static_cast<LONG>(values_.size()), -1, values_.data());
    }

    double Next(LONG record)
    {
        if (step_ < 2)
            return Value(record);
        if (averaging_) {
            double sum = 0.0;
            for (LONG r = record; r < record + step_; ++r)
                sum += Value(r);
            return sum / static_cast<double>(step_);
        }
        if (!initialised_) {
            currentStart_ = record;
            current_ = Stats(record);
            previous_ = record < 2 * step_ ? current_ : Stats(record - 2 * step_);
            next_ = Stats(record + 2 * step_);
            initialised_ = true;
            secondOutput_ = false;
        }
        if (!secondOutput_) {
            secondOutput_ = true;
            return FirstOutput();
        }
        const double value = SecondOutput();
        previous_ = current_;
        current_ = next_;
        currentStart_ += 2 * step_;
        next_ = Stats(currentStart_ + 2 * step_);
        secondOutput_ = false;
        return value;
    }

private:
    double Value(LONG record) const
    {
        const LONG at = record - base_;
        return at >= 0 && at < static_cast<LONG>(values_.size()) ? values_[static_cast<std::size_t>(at)]
                                                                  : container_.GetValue(record, -1);
    }

    WindowStats Stats(LONG start) const
    {
        WindowStats stats;
        LONG minimumAt = start;
        LONG maximumAt = start;
        stats.minimum = stats.maximum = Value(start);
        double firstSum = 0.0;
        double secondSum = 0.0;
        for (LONG i = 0; i < 2 * step_; ++i) {
            const double v = Value(start + i);
            if (v < stats.minimum) {
                stats.minimum = v;
                minimumAt = start + i;
            }
            if (v >= stats.maximum) {
                stats.maximum = v;
                maximumAt = start + i;
            }
            (i < step_ ? firstSum : secondSum) += v;
        }
        stats.firstMean = firstSum / static_cast<double>(step_);
        stats.secondMean = secondSum / static_cast<double>(step_);
        stats.minimumFirst = minimumAt <= maximumAt;
        return stats;
    }

    bool MinimumIsExtreme() const
    {
        return current_.minimum <= previous_.minimum && current_.minimum <= next_.minimum;
    }
    bool MaximumIsExtreme() const
    {
        return current_.maximum >= previous_.maximum && current_.maximum >= next_.maximum;
    }

    double FirstOutput() const
    {
        const WindowStats& c = current_;
        if (c.minimumFirst)
            return (c.firstMean < previous_.secondMean && c.firstMean < c.secondMean) || MinimumIsExtreme()
                       ? c.minimum
                       : c.firstMean;
        return (c.firstMean > previous_.secondMean && c.firstMean > c.secondMean) || MaximumIsExtreme() ? c.maximum
                                                                                                        : c.firstMean;
    }

    double SecondOutput() const
    {
        const WindowStats& c = current_;
        if (c.minimumFirst)
            return (c.secondMean > c.firstMean && c.secondMean > next_.firstMean) || MaximumIsExtreme() ? c.maximum
                                                                                                        : c.secondMean;
        return (c.secondMean < c.firstMean && c.secondMean < next_.firstMean) || MinimumIsExtreme() ? c.minimum
                                                                                                    : c.secondMean;
    }

    const CRawDataContainer& container_;
    LONG step_;
    bool averaging_;
    LONG base_;
    std::vector<double> values_;
    bool initialised_ = false;
    bool secondOutput_ = false;
    LONG currentStart_ = 0;
    WindowStats previous_;
    WindowStats current_;
    WindowStats next_;
};

} // namespace

LONG CDataArrayFiller::Fill(EDATAVALUETYPE valueType, EDATAARRAYTYPE arrayType, float constant, double rate,
                            CDataArray& array, double start, double stop, CDataScaleInfo& scale, LONG collectionType)
{
    CRawDataContainer& container = *ogram_.GetContainer();
    if (scale.m_scaleType == 2) {
        scale.m_low = static_cast<float>(container.GetMinValue(-1));
        scale.m_high = static_cast<float>(container.GetMaxValue(-1));
    }
    const float fillValue = arrayType == DATAARRAY_ZERO_LINE       ? 0.0f
                            : arrayType == DATAARRAY_CONSTANT_LINE ? constant
                                                                   : -1.0f;
    array.m_valueType = valueType;
    array.m_arrayType = arrayType;
    array.m_arrayParameter = constant;
    array.m_scale = scale;
    array.SetAxisLimits(start, stop, rate);

    const bool fourDyes = valueType == DATAVALUE_RECORD;
    std::vector<Segment> segments;
    const LONG count = BuildSegments(ogram_, collectionType, start, stop, rate, fillValue, fourDyes, segments);
    if (count < 0)
        return DATAARRAY_FILL_FAILED;

    const LONG capacity = count + 1;
    auto* buffer = new BYTE[static_cast<std::size_t>(capacity) * DataValueBytes(valueType)];
    PointWriter writer(valueType, scale, buffer, capacity);
    const bool averaging = container.IsUnsmoothedCurrentChannel() != FALSE;
    LONG firstRecord = -1;
    LONG lastRecord = -1;
    for (const Segment& segment : segments) {
        const LONG step = fourDyes ? 1 : segment.step;
        if (segment.leadIn > 0) {
            double dyes[4] = {};
            double mean = 0.0;
            for (LONG r = 0; r < 5; ++r) {
                mean += container.GetValue(r, -1) / 5.0;
                double values[4];
                container.GetValues(r, values, 4);
                for (int dye = 0; dye < 4; ++dye)
                    dyes[dye] += values[dye] / 5.0;
            }
            for (LONG n = 0; n < segment.leadIn / step; ++n) {
                if (fourDyes)
                    writer.PutDyes(dyes);
                else
                    writer.Put(fillValue >= 0.0f ? fillValue : mean);
            }
        }
        if (segment.kind == DataStretchKind) {
            Decimator decimator(container, step, averaging, segment.first, segment.last);
            for (LONG r = segment.first; r <= segment.last; r += step) {
                if (fourDyes) {
                    double values[4];
                    container.GetValues(r, values, 4);
                    writer.PutDyes(values);
                } else {
                    const double value = decimator.Next(r);
                    writer.Put(fillValue >= 0.0f ? fillValue : value);
                }
            }
            if (firstRecord < 0)
                firstRecord = segment.first;
            lastRecord = segment.last;
        }
        if (segment.runOut > 0) {
            if (segment.kind != DataStretchKind || writer.Written() == 0 || fillValue >= 0.0f) {
                // Nothing written to repeat: the run-out repeats the array's fill value.
                for (LONG n = 0; n < segment.runOut / step; ++n)
                    writer.Put(fillValue);
            } else {
                writer.RepeatRecentMean(segment.runOut / step);
            }
        }
    }
    array.SetDataPointer(buffer, TRUE);
    array.m_numberOfPoints = writer.Written();
    array.m_firstIndex = firstRecord < 0 ? 0 : firstRecord;
    array.m_lastIndex = lastRecord < 0 ? 0 : lastRecord;
    array.SetAxisLimits(start, stop, rate);
    return 0;
}

LONG CDataArrayFiller::UpdateDataArray(CDataArray& array, double start, double stop, LONG collectionType)
{
    double oldStart = 0.0, oldStop = 0.0, rate = 0.0, increment = 0.0;
    array.GetAxisLimits(oldStart, oldStop, rate, increment);
    if (oldStart == start && oldStop == stop)
        return 0;
    CDataScaleInfo scale = array.m_scale;
    return Fill(array.m_valueType, array.m_arrayType, array.m_arrayParameter, rate, array, start, stop, scale,
                collectionType);
}

LONG GetChanDataArray(CComOgramData& ogram, EDATAVALUETYPE valueType, EDATAARRAYTYPE arrayType, float constant,
                      double rate, CDataArray& array, double start, double stop, CDataScaleInfo& scale, int channel)
{
    // The fill selects the channel (and in scale mode 3 the factor) on the shared container, so it
    // holds the lock exclusively.
    TraceWriteGuard guard(ogram.GetLock());
    CRawDataContainer& container = *ogram.GetContainer();
    const LONG selected = container.GetSelectedChannel();
    const LONG physical = container.GetCurrentChannel();
    if (channel < 0 || channel > 128) {
        array.m_channel = selected;
    } else {
        array.m_channel = channel;
        container.SelectChannel(channel);
    }
    const LONG savedFactor = container.GetScaleFactor(array.m_channel);
    if (scale.m_scaleType == 3)
        container.SetScaleFactor(array.m_channel, 1);
    const LONG collectionType = container.GetCollectionType(-1);
    const LONG result =
        CDataArrayFiller(ogram).Fill(valueType, arrayType, constant, rate, array, start, stop, scale, collectionType);
    container.SetCurrentChannel(physical);
    if (scale.m_scaleType == 3)
        container.SetScaleFactor(array.m_channel, savedFactor);
    return result;
}
