#include "system/toolbelt/sequence/BaseSequenceOutputObject.h"

#include <new>

#include "platform/base/AtomicWrite.h"
#include "platform/base/FileException.h"
#include "platform/base/Format.h"
#include "platform/base/TextFile.h"
#include "platform/base/WindowsPath.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PrintHandler.h"
#include "system/toolbelt/sequence/BaseSequence.h"

namespace {

constexpr const char* PrintedLineFormat = "%6i %4c %3.0f %3.0f %3.0f %3.0f %9.2f %9.0f %9.2f %9i %6s %4s";
constexpr const char* ExportedLineFormat = "%i\t%c\t%.0f\t%.0f\t%.0f\t%.0f\t%.2f\t%.0f\t%.2f\t%i\t%s\t%s";
constexpr int QualityValuesPerLine = 20;

const char* YesNo(BOOL flag)
{
    return flag ? "Yes" : "No";
}

// The engine leaves the migration time at -1 when it has none.
double MigrationMinutes(const CCalledBase& base)
{
    return base.m_fMigrationTime > 0.0f ? static_cast<double>(base.m_fMigrationTime) / 60.0 : 0.0;
}

std::string FormatLine(const char* format, const CCalledBase& base, int number)
{
    return platform::Format(format, number, static_cast<int>(static_cast<unsigned char>(static_cast<char>(base.m_Code))),
                            static_cast<double>(base.m_fScores[0]), static_cast<double>(base.m_fScores[1]),
                            static_cast<double>(base.m_fScores[2]), static_cast<double>(base.m_fScores[3]),
                            static_cast<double>(base.m_fCallScore), static_cast<double>(base.m_fQualityValue),
                            MigrationMinutes(base), static_cast<int>(base.m_nDataPoint), YesNo(base.m_bInserted),
                            YesNo(base.m_bEdited));
}

} // namespace

CBaseSequenceOutputObject::CBaseSequenceOutputObject(CBaseSequence& sequence)
    : m_pSequence(&sequence), m_nBaseCount(static_cast<DWORD>(sequence.GetCount()))
{
}

CBaseSequenceOutputObject::CBaseSequenceOutputObject(const CBaseSequenceOutputObject& other) = default;

CBaseSequenceOutputObject::~CBaseSequenceOutputObject() = default;

std::string CBaseSequenceOutputObject::FormatPrintedLine(const CCalledBase& base, int number)
{
    return FormatLine(PrintedLineFormat, base, number);
}

std::string CBaseSequenceOutputObject::FormatExportedLine(const CCalledBase& base, int number)
{
    return FormatLine(ExportedLineFormat, base, number);
}

BOOL CBaseSequenceOutputObject::IsExporting(const COutputInfo* info) const
{
    return info->m_outputType > 0;
}

void CBaseSequenceOutputObject::PrintSequenceHeading()
{
    std::string heading = PrintedHeading;
    BOOL printed = FALSE;
    m_printHandler->PrintOneLineFromTextString(heading, printed, FALSE, TRUE);
}

BOOL CBaseSequenceOutputObject::GetTextOutput(COutputInfo* info, std::string& text)
{
    if (info == nullptr) {
        return FALSE;
    }
    const bool exporting = IsExporting(info);
    if (m_nNextBase == 0) {
        if (exporting && m_pExportHandler != nullptr) {
            std::string heading = ExportedHeading;
            OutputTextString(heading);
        } else if (info->m_outputType == EXPORT_TYPE_PRINTER && m_printHandler != nullptr) {
            PrintSequenceHeading();
        }
    }
    if (m_nNextBase >= m_nBaseCount) {
        SetTabStops(nullptr, 0);
        SignalStopOutput();
        return TRUE;
    }
    const int index = static_cast<int>(m_nNextBase);
    POSITION position = nullptr;
    if (const CCalledBase* base = m_pSequence->FindBaseIndex(index, position)) {
        text = exporting ? FormatExportedLine(*base, index + 1) : FormatPrintedLine(*base, index + 1);
    }
    ++m_nNextBase;
    return TRUE;
}

void CBaseSequenceOutputObject::OnTopOfPage(COutputInfo* /*info*/)
{
    if (m_printHandler != nullptr) {
        PrintSequenceHeading();
    }
}

BOOL CBaseSequenceOutputObject::ExportToQualityFile(const std::string& path, const std::string& header)
{
    // Written beside the old file and put in its place only when complete, so a failed export
    // leaves the old file as it was.
    platform::FileReplacement replacement(platform::NormalizeSeparators(path, '/'));
    platform::TextFile file;
    if (replacement.Error() != ERROR_SUCCESS ||
        !file.Open(replacement.TemporaryPath().string(),
                   platform::File::modeCreate | platform::File::modeWrite | platform::File::typeText)) {
        return FALSE;
    }
    try {
        file.WriteString(header);
        file.WriteString("\n");
        std::string line;
        for (DWORD index = 0; index < m_nBaseCount; ++index) {
            POSITION position = nullptr;
            if (const CCalledBase* base = m_pSequence->FindBaseIndex(static_cast<int>(index), position)) {
                line += platform::Format("%3.0f ", static_cast<double>(base->m_fQualityValue));
            }
            if ((index + 1) % QualityValuesPerLine == 0) {
                line += "\n";
                file.WriteString(line);
                line.clear();
            }
        }
        line += "\n";
        file.WriteString(line);
        file.Close();
    } catch (const platform::FileException&) {
        file.Abort();
        return FALSE;
    } catch (const std::bad_alloc&) {
        file.Abort();
        return FALSE;
    }
    return replacement.Commit() ? TRUE : FALSE;
}
