#include "TestChannelData.h"

#include "platform/chart/PrintChartCanvas.h"
#include "platform/print/RecordingPrintDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plottest {

namespace {

LONG Put(char* buffer, int size, const std::string& text)
{
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return 0;
}

} // namespace

CTestChannelData::CTestChannelData(double rate, double endTime, std::function<float(double)> signal)
    : m_rate(rate), m_end(endTime), m_signal(std::move(signal))
{
}

LONG CTestChannelData::GetRunTimePoints(double& startTime, double& endTime, LONG& numberOfPoints, LONG, int)
{
    startTime = 0.0;
    endTime = m_end;
    numberOfPoints = m_end > 0.0 ? static_cast<LONG>(m_end * m_rate) + 1 : 0;
    return 0;
}

void CTestChannelData::Write(CDataArray* array, LONG first, LONG last, double origin, double rate)
{
    float* buffer = static_cast<float*>(array->GetDataPointer());
    for (LONG i = first; i < last; ++i) {
        buffer[i - first] = m_signal(origin + i / rate);
    }
}

LONG CTestChannelData::GetDataArray(EDATAVALUETYPE, CDataArray* array, double start, double stop, double rate)
{
    ++m_reads;
    if (m_fail || array == nullptr || array->GetDataPointer() == nullptr || rate <= 0.0) {
        return -1;
    }
    const LONG count = static_cast<LONG>(std::lround((stop - start) * rate)) + 1;
    Write(array, 0, count, start, rate);
    array->m_numberOfPoints = count;
    array->m_startTime = start;
    array->m_endTime = start + (count - 1) / rate;
    array->m_rate = rate;
    return 0;
}

LONG CTestChannelData::UpdateDataArray(CDataArray* array, double, double stop)
{
    ++m_updates;
    if (m_fail || array == nullptr || array->GetDataPointer() == nullptr || array->m_rate <= 0.0) {
        return -1;
    }
    const LONG total = static_cast<LONG>(std::lround((stop - array->m_startTime) * array->m_rate)) + 1;
    Write(array, array->m_numberOfPoints, total, array->m_startTime, array->m_rate);
    array->m_numberOfPoints = std::max(total, array->m_numberOfPoints);
    array->m_endTime = array->m_startTime + (array->m_numberOfPoints - 1) / array->m_rate;
    return 0;
}

LONG CTestChannelData::GetXAxisLabel(char* buffer, int size) { return Put(buffer, size, "Time"); }
LONG CTestChannelData::GetXAxisUnitString(char* buffer, int size) { return Put(buffer, size, m_xUnit); }
LONG CTestChannelData::GetYAxisLabel(char* buffer, int size) { return Put(buffer, size, "Signal"); }
LONG CTestChannelData::GetYAxisUnitString(char* buffer, int size) { return Put(buffer, size, m_yUnit); }

LONG CTestChannelData::GetTitleStrings(char* title, char* subtitle, int size)
{
    Put(title, size, m_title);
    Put(subtitle, size, m_subtitle);
    return 0;
}

MadeUpSequencing::MadeUpSequencing(const std::string& text, int spacingPoints, int points)
    : letters(text), spacing(spacingPoints)
{
    const std::string dyeLetters = "ACGT";
    const double end = std::max(static_cast<double>((letters.size() + 1) * spacing), points - 1.0);
    for (int dye = 0; dye < 4; ++dye) {
        const char own = dyeLetters[static_cast<std::size_t>(dye)];
        const std::string shown = letters;
        const int step = spacing;
        dyes.push_back(std::make_unique<PointChannelData>(1.0, end, [own, shown, step](double t) {
            // Only the peaks within three bases matter.
            const int nearest = static_cast<int>(std::lround(t / step)) - 1;
            double y = 20.0;
            for (int i = std::max(0, nearest - 3); i <= nearest + 3 && i < static_cast<int>(shown.size()); ++i) {
                if (shown[static_cast<std::size_t>(i)] == own) {
                    const double d = t - (i + 1) * step;
                    y += 800.0 * std::exp(-d * d / (0.08 * step * step));
                }
            }
            return static_cast<float>(y);
        }));
        dyes.back()->SetUnits("Data Points", "cnts");
        data.AddInterface(dye, CBaseOgramDataArray::DataPtr(dyes.back().get()));
    }
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* base = new CCalledBase;
        base->m_bInserted = 0; // as the base caller makes it
        base->m_Code = letters[i];
        base->m_nBaseNumber = static_cast<LONG>(i + 1);
        base->m_fPeak[0] = static_cast<float>((i + 1) * spacing);
        sequence.AddTail(base);
    }
}

CChannelIDList MadeUpSequencing::Channels() const
{
    CChannelIDList channels;
    for (int dye = 0; dye < 4; ++dye) {
        channels.AddChannel(0, dye);
    }
    return channels;
}

std::string MadeUpLetters(int n)
{
    std::string letters;
    unsigned state = 12345;
    for (int i = 0; i < n; ++i) {
        state = state * 1103515245u + 12345u;
        letters += "ACGT"[(state >> 16) & 3];
    }
    return letters;
}

FourDyes::FourDyes(const std::array<double, 4>& ends, const std::function<float(int, double)>& signal)
{
    for (int dye = 0; dye < 4; ++dye) {
        dyes.push_back(std::make_unique<ChannelData>(2.0, ends[static_cast<std::size_t>(dye)],
                                                     [dye, signal](double t) { return signal(dye, t); }));
        data.AddInterface(dye, CBaseOgramDataArray::DataPtr(dyes.back().get()));
        channels.AddChannel(0, dye);
    }
}

MadeUpFragments::MadeUpFragments()
{
    for (int dye = 0; dye < 4; ++dye) {
        dyes.push_back(std::make_unique<ChannelData>(4.0, 300.0, [dye](double t) {
            double y = 30.0;
            for (double centre = 10.0 + 5 * dye; centre < 300.0; centre += 30.0) {
                y += (400.0 + 100 * dye) * std::exp(-(t - centre) * (t - centre) / 3.0);
            }
            return static_cast<float>(y);
        }));
        data.AddInterface(dye, CBaseOgramDataArray::DataPtr(dyes.back().get()));
        channels.AddChannel(0, dye);
        for (double centre = 10.0 + 5 * dye; centre < 300.0; centre += 30.0) {
            CFragmentPeakInfo peak(centre - 1, centre + 1, static_cast<unsigned>(dye));
            peak.SetAvgMigrationTime(centre / 60.0);
            peak.SetHeight(30.0 + 400.0 + 100 * dye);
            peak.SetEstSize(50 + centre);
            peaks.push_back(peak);
        }
    }
}

std::vector<std::string> ReplayOnRecordingPage(const platform::ChartPicture& picture, const platform::PixelRect& target)
{
    platform::RecordingPrintDevice device;
    device.StartDoc("pane", "");
    device.StartPage();
    platform::PrintChartCanvas canvas(device, {150, 150});
    picture.Replay(canvas, target);
    device.EndPage();
    device.EndDoc();
    return device.Calls();
}

} // namespace plottest
