#include "system/toolbelt/traces/Crv.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/base/FileException.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "system/toolbelt/traces/TraceFileReader.h"
#include "system/toolbelt/traces/TraceFileWriter.h"

namespace {

constexpr std::string_view FormatTag = "BN-CRV-v1.0";

void AppendLittle32(std::string& out, LONG value)
{
    const auto bits = static_cast<DWORD>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    out.append(bytes, 4);
}

LONG LoadLittle32(const BYTE* bytes)
{
    return static_cast<LONG>(DWORD{bytes[0]} | (DWORD{bytes[1]} << 8) | (DWORD{bytes[2]} << 16) |
                             (DWORD{bytes[3]} << 24));
}

LONG ReadLong(TraceFileReader& file)
{
    BYTE bytes[4];
    file.ReadNext(bytes, sizeof bytes);
    return LoadLittle32(bytes);
}

} // namespace

bool CCrv::SetSamplesize(DWORD count, const int* activeDyes)
{
    if (activeDyes != nullptr) {
        std::copy(activeDyes, activeDyes + DyeCount, m_activeDyes.begin());
    }
    if (count == 0) {
        return true;
    }
    m_sampleSize = count;
    try {
        for (int dye = 0; dye < DyeCount; ++dye) {
            if (m_activeDyes[dye]) {
                m_pendingCurves[dye].reset();
                m_pendingCurves[dye].emplace(count);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool CCrv::SetSample(int index, LONG dye1, LONG dye2, LONG dye3, LONG dye4)
{
    if (index < 0 || static_cast<DWORD>(index) >= m_sampleSize) {
        return false;
    }
    const LONG values[DyeCount] = {dye1, dye2, dye3, dye4};
    for (int dye = 0; dye < DyeCount; ++dye) {
        std::optional<Curve>& curve = m_pendingCurves[dye];
        // A curve started before the sample size last grew may be shorter.
        if (m_activeDyes[dye] && curve && static_cast<std::size_t>(index) < curve->size()) {
            (*curve)[static_cast<std::size_t>(index)] = values[dye];
        }
    }
    return true;
}

void CCrv::AppendResultNames(std::string_view resultName)
{
    if (resultName.empty()) {
        return;
    }
    std::string line = platform::TrimRightCopy(resultName);
    const bool anyActive = std::any_of(m_activeDyes.begin(), m_activeDyes.end(), [](int flag) { return flag != 0; });
    if (!anyActive) {
        line += " without active dyes";
    } else {
        line += " with ";
        for (int dye = 0; dye < DyeCount; ++dye) {
            if (m_activeDyes[dye]) {
                line += platform::Format("D%d ", dye + 1);
            }
        }
    }
    m_traceOrderLines.push_back(std::move(line));
}

int CCrv::AppendDataArrays()
{
    for (int dye = 0; dye < DyeCount; ++dye) {
        if (m_activeDyes[dye] && m_pendingCurves[dye]) {
            m_curves[dye].push_back(std::move(*m_pendingCurves[dye]));
            m_pendingCurves[dye].reset();
        }
    }
    return TRUE;
}

void CCrv::WriteHeader(std::string& out, std::size_t curveCount)
{
    AppendLittle32(out, static_cast<LONG>(FormatTag.size()));
    out.append(FormatTag);
    AppendLittle32(out, static_cast<LONG>(curveCount));
}

void CCrv::WriteSample(std::string& out, const Curve& curve)
{
    AppendLittle32(out, static_cast<LONG>(curve.size()));
    for (const LONG value : curve) {
        AppendLittle32(out, value);
    }
}

bool CCrv::WriteResultNamesToFile(const std::string& path)
{
    m_fileStatusValid = 0;
    try {
        std::string text;
        for (const std::string& line : m_traceOrderLines) {
            text += line;
            text += "\r\n";
        }
        if (!WriteTraceFile(path, text, m_fileStatus)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_fileStatusValid = 1;
    return true;
}

bool CCrv::WriteToFile(const std::string& path, const std::vector<Curve>& curves)
{
    m_fileStatusValid = 0;
    try {
        std::string bytes;
        WriteHeader(bytes, curves.size());
        for (const Curve& curve : curves) {
            WriteSample(bytes, curve);
        }
        if (!WriteTraceFile(path, bytes, m_fileStatus)) {
            return false;
        }
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    m_fileStatusValid = 1;
    return true;
}

int CCrv::Write(std::string_view fileName)
{
    m_fileName = std::string(fileName);
    const std::size_t extension = m_fileName.find(".CRV");
    if (extension != std::string::npos && extension > 0) {
        m_fileName.erase(m_fileName.size() - 4);
    }
    bool written = WriteResultNamesToFile(platform::TrimRightCopy(m_fileName) + "_CRV_TRACE_ORDER.txt");
    for (int dye = 0; written && dye < DyeCount; ++dye) {
        if (!m_curves[dye].empty()) {
            written = WriteToFile(platform::Format("%s_D%d.CRV", m_fileName.c_str(), dye + 1), m_curves[dye]);
        }
    }
    return written ? TRUE : FALSE;
}

int CCrv::Read(std::string_view fileName)
{
    m_fileName = std::string(fileName);
    m_fileStatusValid = 0;
    try {
        TraceFileReader file(fileName);
        ReleaseMemberData();
        m_maximumSampleSize = 0;
        // A head that is not a curve file's, even a cut one, gives no curves.
        char tag[FormatTag.size()];
        if (file.Fits(0, 4 + sizeof tag) && ReadLong(file) == static_cast<LONG>(FormatTag.size())) {
            file.ReadNext(tag, sizeof tag);
            if (std::string_view(tag, sizeof tag) == FormatTag) {
                m_curveCount = static_cast<DWORD>(std::max<LONG>(ReadLong(file), 0));
                for (DWORD curve = 0; curve < m_curveCount; ++curve) {
                    const LONG points = ReadLong(file);
                    if (points <= 0) {
                        continue;
                    }
                    // The points must be in the file before memory is taken for them.
                    const std::uint64_t bytes = 4 * static_cast<std::uint64_t>(points);
                    if (!file.Fits(file.GetPosition(), bytes)) {
                        throw platform::FileException(platform::FileException::endOfFile, -1, m_fileName);
                    }
                    std::vector<BYTE> block(static_cast<std::size_t>(bytes));
                    file.ReadNext(block.data(), bytes);
                    Curve values(static_cast<std::size_t>(points));
                    for (std::size_t point = 0; point < values.size(); ++point) {
                        values[point] = LoadLittle32(block.data() + 4 * point);
                    }
                    m_curves[0].push_back(std::move(values));
                    m_sampleSize = static_cast<DWORD>(points);
                    m_maximumSampleSize = std::max(m_maximumSampleSize, m_sampleSize);
                }
            }
        }
        if (!platform::FileStatus::GetStatus(fileName, m_fileStatus)) {
            return FALSE;
        }
        file.Close();
    } catch (const platform::FileException&) {
        return FALSE;
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_fileStatusValid = 1;
    return TRUE;
}

int CCrv::GetSample(int index, LONG* values) const
{
    if (index < 0 || static_cast<DWORD>(index) >= m_maximumSampleSize) {
        return FALSE;
    }
    const auto point = static_cast<std::size_t>(index);
    for (std::size_t curve = 0; curve < m_curves[0].size(); ++curve) {
        const Curve& values0 = m_curves[0][curve];
        values[curve] = point < values0.size() ? values0[point] : 0;
    }
    return TRUE;
}

int CCrv::GetFileStats(std::string_view fileName)
{
    m_fileName = std::string(fileName);
    m_fileStatusValid = 0;
    try {
        TraceFileReader file(fileName);
        ReleaseMemberData();
        if (!platform::FileStatus::GetStatus(fileName, m_fileStatus)) {
            return FALSE;
        }
        file.Close();
    } catch (const platform::FileException&) {
        return FALSE;
    }
    m_fileStatusValid = 1;
    return TRUE;
}

int CCrv::GetFileStatus(platform::FileStatus& status) const
{
    if (!m_fileStatusValid) {
        return FALSE;
    }
    status = m_fileStatus;
    return TRUE;
}

void CCrv::ReleaseMemberData()
{
    m_traceOrderLines.clear();
    for (std::vector<Curve>& curves : m_curves) {
        curves.clear();
    }
    m_curveCount = 0;
}

DWORD CCrv::ByteSwap(DWORD value)
{
    return ((value & 0xFF) << 24) | ((value & 0xFF00) << 8) | ((value >> 8) & 0xFF00) | (value >> 24);
}

LONG CCrv::ByteSwap(LONG value)
{
    return static_cast<LONG>(ByteSwap(static_cast<DWORD>(value)));
}
