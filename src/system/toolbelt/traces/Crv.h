#pragma once
// CRV curve files, an export format for fragment-analysis traces. An export collects, result by
// result, one curve per active dye (D1 to D4) and writes one binary file per dye holding all
// curves of that dye ("<name>_D<n>.CRV"), plus a text file "<name>_CRV_TRACE_ORDER.txt" that tells,
// in curve order, which result contributed which dyes. A curve file is: the tag length 11, the tag
// "BN-CRV-v1.0", the curve count, then per curve its point count and its points, every number a
// signed 32-bit little-endian integer.
//
// Writers: SetSamplesize, SetSample for every point, AppendResultNames, AppendDataArrays for each
// result; then Write once. Readers: Read one curve file, then GetNumbCurve and GetSample.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FileStatus.h"
#include "platform/base/WinTypes.h"

class CCrv {
public:
    static constexpr int DyeCount = 4;

    CCrv() = default;
    CCrv(const CCrv&) = delete;
    CCrv& operator=(const CCrv&) = delete;
    virtual ~CCrv() = default;

    // Takes the four dye flags when given. A count of 0 does nothing more; otherwise starts a new
    // curve of `count` points for every active dye. False when the memory cannot be had.
    bool SetSamplesize(DWORD count, const int* activeDyes);
    // Stores the value of each active dye at the point; false for a point outside the curves.
    bool SetSample(int index, LONG dye1, LONG dye2, LONG dye3, LONG dye4);
    // Adds the trace-order line "<name> with D1 D3 " (or "<name> without active dyes") for a
    // non-empty name, its trailing white space removed.
    void AppendResultNames(std::string_view resultName);
    // Moves the curves being built to the ends of their dyes' lists. Returns TRUE.
    int AppendDataArrays();

    // Writes the trace-order file and one curve file per dye with curves. A name containing
    // ".CRV" after its first character loses its last four characters first. TRUE when every
    // file was written; a file that could not be written is left as it was.
    int Write(std::string_view fileName);
    // Reads one curve file into the list of D1. TRUE also for a file whose head is not a curve
    // file's (it gives no curves); FALSE when the file cannot be read or ends before the curves
    // its counts announce (the curves read before that stay).
    int Read(std::string_view fileName);
    // The value of every curve read at the point, in file order, 0 for a curve that is shorter.
    // `values` must hold one entry per curve read (GetNumbCurve entries suffice). FALSE for a
    // point outside the longest curve.
    int GetSample(int index, LONG* values) const;

    DWORD GetNumbCurve() const { return m_curveCount; }
    void SetNumbCurve(DWORD count) { m_curveCount = count; }
    DWORD GetSampleSize() const { return m_sampleSize; }
    DWORD GetMaximumSampleSize() const { return m_maximumSampleSize; }
    std::string GetFileName() const { return m_fileName; }

    // Takes the status of the file and discards all curves and lines.
    int GetFileStats(std::string_view fileName);
    // The status of the file last handled; FALSE when the last file operation failed.
    int GetFileStatus(platform::FileStatus& status) const;

    // Discards the trace-order lines and every curve, and sets the number of curves to 0.
    void ReleaseMemberData();

    static DWORD ByteSwap(DWORD value);
    static LONG ByteSwap(LONG value);

private:
    using Curve = std::vector<LONG>;

    bool WriteResultNamesToFile(const std::string& path);
    bool WriteToFile(const std::string& path, const std::vector<Curve>& curves);
    static void WriteHeader(std::string& out, std::size_t curveCount);
    static void WriteSample(std::string& out, const Curve& curve);

    std::string m_fileName;
    int m_fileStatusValid = 0;
    platform::FileStatus m_fileStatus;
    DWORD m_sampleSize = 0;
    DWORD m_curveCount = 0;
    DWORD m_maximumSampleSize = 0;
    std::array<int, DyeCount> m_activeDyes{};
    std::array<std::optional<Curve>, DyeCount> m_pendingCurves;
    std::array<std::vector<Curve>, DyeCount> m_curves;
    std::vector<std::string> m_traceOrderLines;
};
