#include "sequencing/vozivivo/AnalParamsOutputObject.h"

#include "platform/base/Format.h"
#include "platform/print/PrintDevice.h"
#include "sequencing/vozivivo/StoredParameterObject.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjHeaderOutput.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/output/ObjectOutputDef.h"
#include "system/toolbelt/output/OutputInfo.h"
#include "system/toolbelt/output/PageFormatDef.h"

namespace {

constexpr int FirstFileLine = 35;
constexpr int LastLine = 54;
constexpr int PrintLines = 52;
constexpr int TabbedOnlyLines = 2;

bool IsHeading(int line)
{
    return line == 1 || line == 15 || line == 24 || line == 28 || line == 37 || line == 43;
}

const char* YesNo(int32_t value)
{
    return value != 0 ? "Yes" : "No";
}

// Builds the value lines of one mode: "label:\tvalue" when printing, "label\tvalue" when tabbed.
class LineBuilder {
public:
    explicit LineBuilder(bool tabbed) : m_tabbed(tabbed) {}

    std::string Value(const char* label, const std::string& value) const
    {
        return std::string(label) + (m_tabbed ? "" : ":") + value;
    }
    std::string Text(const char* label, const std::string& text) const
    {
        return std::string(label) + (m_tabbed ? "\t" : ":\t") + text;
    }
    std::string Switch(const char* label, int32_t value) const { return Text(label, YesNo(value)); }

private:
    bool m_tabbed;
};

std::string TrimmedEnds(const AnalysisDetailSettings& details)
{
    if (details.bQualityTrimming == 0)
        return "None";
    if (details.bTrim5 != 0 && details.bTrim3 != 0)
        return "Both";
    return details.bTrim3 != 0 ? "Right" : "Left";
}

std::string ReferenceName(const CAlignmentParameters& alignment)
{
    switch (alignment.nTemplateType) {
    case SEQTEMPLATE_M13: return "m13";
    case SEQTEMPLATE_PUC18: return "puc18";
    case SEQTEMPLATE_PUC18DG: return "puc18dG";
    case SEQTEMPLATE_DATABASE: return alignment.templateID.GetObName() + ": " + alignment.seqTemplate.strSource;
    default: return alignment.strTemplateFilename;
    }
}

double Score(int32_t score)
{
    return ScoreMatrix::AScoreToDouble(score);
}

} // namespace

CAnalParamsOutputObject::CAnalParamsOutputObject(ParameterObject* parameters)
    : m_pParameters(parameters),
      m_nVectorFiles(parameters != nullptr ? static_cast<int>(parameters->m_value.details.vectorFiles.size()) : 0)
{
}

std::string CAnalParamsOutputObject::GetDefaultTitle(BOOL& insert)
{
    insert = TRUE;
    return "Analysis Parameters";
}

LONG CAnalParamsOutputObject::GetNumberOfTextStrings()
{
    return PrintLines + m_nVectorFiles + (GetOutputType() == EEXPORT_TEXT ? TabbedOnlyLines : 0);
}

BOOL CAnalParamsOutputObject::GetTextOutput(COutputInfo* info, std::string& text)
{
    text.clear();
    if (info == nullptr || m_pParameters == nullptr)
        return FALSE;
    const bool tabbed = info->m_outputType == EEXPORT_TEXT;
    int line = info->m_textStringCounter;
    if (!tabbed && line > 20)
        line += TabbedOnlyLines;
    int file = 0;
    if (line >= FirstFileLine) {
        if (line < FirstFileLine + m_nVectorFiles) {
            file = line - FirstFileLine;
            line = FirstFileLine;
        } else {
            line = line - m_nVectorFiles + 1;
        }
    }
    if (line > LastLine)
        return FALSE;
    double stop = 3.5;
    SetTabStops(&stop, 1);
    SetLeftMargin(IsHeading(line) ? 0.35 : 0.75);
    return LogicalLine(line, file, tabbed, text);
}

BOOL CAnalParamsOutputObject::LogicalLine(int line, int file, bool tabbed, std::string& text) const
{
    const CAnalysisParameters& set = m_pParameters->m_value;
    const AnalysisDetailSettings& details = set.details;
    const CAlignmentParameters& alignment = set.alignment;
    const ScoreMatrix& scores = alignment.scoreMatrix;
    const LineBuilder build(tabbed);
    using platform::Format;
    switch (line) {
    case 0: text = tabbed ? "Analysis Parameters\tFormat=4" : ""; break;
    case 1: text = "General Parameters:"; break;
    case 2: text = build.Value("N Threshold", Format("\t%.2f", set.dNThreshold)); break;
    case 3: text = build.Value("Analysis Start Time", Format("\t%.2f minutes", set.dAnalysisStart / 60.0)); break;
    case 4: text = build.Value("Analysis Stop Time", Format("\t%.2f minutes", set.dAnalysisStop / 60.0)); break;
    case 5: text = build.Switch("PCR Product", set.bPCRProduct); break;
    case 6: text = build.Switch("Shorter than 200 nt", set.bShorterThan200); break;
    case 7: text = build.Switch("Use Default Mobility Calibration", set.bUseDefaultMobilityCalib); break;
    case 8: text = build.Switch("Pre-peak Reduction", set.bPrePeakReduction); break;
    case 9: text = build.Text("Color Calibration", set.colorCalibID.GetObName()); break;
    case 10: text = build.Value("% Threshold", Format("\t%.2f", details.dStartThreshold * 100.0)); break;
    case 11: text = build.Value("Delay", Format("\t%.2f minutes", details.dStartDelay / 60.0)); break;
    case 12: text = build.Value("Signal To Noise", Format("\t%.2f", details.dStartSignalToNoise)); break;
    case 13: text = build.Value("Minimum Duration", Format("\t%.2f minutes", details.dStartMinDuration / 60.0)); break;
    case 15: text = "Heterozygotes Detection Parameters:"; break;
    case 16: text = build.Switch("Detect Heterozygotes", details.bDetectHeterozygotes); break;
    case 17: text = build.Value("Average Peak Spacing", Format("\t%.0f %%", details.dHetPeakSpacing * 100.0)); break;
    case 18: text = build.Value("Height Ratio", Format("\t%.0f %%", details.dHetHeightRatio * 100.0)); break;
    case 19: text = build.Value("Sensitivity", Format("\t%.2f", details.dHetSensitivity)); break;
    case 20:
        text = tabbed ? Format("Heterozygote Detection Base Range Low\t%d", details.nHetRangeFrom)
                      : Format("Heterozygote Detection Base Range:\tFrom %d to %d (or to %d nt before last called base)",
                               details.nHetRangeFrom, details.nHetRangeTo, details.nHetStopBeforeLast);
        break;
    case 21: text = Format("Heterozygote Detection Base Range High\t%d", details.nHetRangeTo); break;
    case 22: text = Format("Heterozygote Detection Base Range N Before End\t%d", details.nHetStopBeforeLast); break;
    case 24: text = "Quality-based Trimming Parameters:"; break;
    case 25: text = build.Text("Trimmed ends", TrimmedEnds(details)); break;
    case 26:
        text = build.Text("Trimming Stringency", CAnalysisParameters::GetQTrimStringencyName(
                                                     CAnalysisParameters::GetQTrimStringencyLevel(details.dTrimStringency)));
        break;
    case 28: text = "Sequence-based Trimming Parameters:"; break;
    case 29: text = build.Switch("Automatic Sequence-based Trimming", details.bSequenceTrimming); break;
    case 30:
        text = build.Value("Maximum number of Vector/Other Sequences", Format("\t%d", details.nMaxVectorSequences));
        break;
    case 31: text = build.Value("Minimum substring length", Format("\t%d", details.nMinSubstringLength)); break;
    case 32: text = build.Value("Distance from left (5') end", Format("\t%d", details.nDistance5)); break;
    case 33: text = build.Value("Distance from right (3') end", Format("\t%d", details.nDistance3)); break;
    case 34: text = build.Switch("Enable internal matches", details.bInternalMatches); break;
    case 35: {
        double stop = 2.25;
        const_cast<CAnalParamsOutputObject*>(this)->SetTabStops(&stop, 1);
        const char* label = tabbed ? "Vector/Other Sequence files\t"
                                   : (file == 0 ? "Vector/Other Sequence files:\t" : "\t");
        text = label + details.vectorFiles[static_cast<std::size_t>(file)];
        break;
    }
    case 37: text = "Alignment Parameters:"; break;
    case 38: text = build.Switch("Automatic Alignment", set.bPerformAlignment); break;
    case 39: text = build.Text("Reference Name", ReferenceName(alignment)); break;
    case 40: text = build.Value("Cutoff Accuracy", Format("\t%.1f %%", alignment.dCutoffAccuracyPct)); break;
    case 41: text = build.Value("Allowed 'N'", Format("\t%.1f %%", alignment.dAllowedNPct)); break;
    case 43: text = "Zazazizd Alignment Parameters:"; break;
    case 44: text = build.Value("Match Score", Format("\t%.1f", Score(scores.nMatch))); break;
    case 45: text = build.Value("Mismatch Score", Format("\t%.1f", Score(scores.nMismatch))); break;
    case 46: text = build.Value("Insert Start", Format("\t%.1f", Score(scores.nInsGapOpen + scores.nInsGapExtend))); break;
    case 47: text = build.Value("Insert Extend", Format("\t%.1f", Score(scores.nInsGapExtend))); break;
    case 48: text = build.Value("Delete Start", Format("\t%.1f", Score(scores.nDelGapOpen + scores.nDelGapExtend))); break;
    case 49: text = build.Value("Delete Extend", Format("\t%.1f", Score(scores.nDelGapExtend))); break;
    case 50: text = build.Switch("Find Match Substring", alignment.bWordAnchoring); break;
    case 51: text = build.Switch("Find Local Alignment", alignment.bLocalAlignment); break;
    case 52: text = build.Switch("Left Edge Free", scores.bFreeLeadingGaps); break;
    case 53: text = build.Switch("Right Edge Free", scores.bFreeTrailingGaps); break;
    case 54: text = build.Value("Min. Substring Length", Format("\t%d", alignment.nWordLength)); break;
    default: break; // the empty lines 14, 23, 27, 36 and 42
    }
    return TRUE;
}

void CAnalParamsOutputObject::DoPrintSetup(CPageFormatDef& format, CObjectOutputDef&)
{
    std::string project;
    std::string system;
    if (m_pParameters != nullptr && m_pParameters->GetObjHeader() != nullptr &&
        m_pParameters->GetObjHeader()->GetObjInfoPtr() != nullptr) {
        const CRevisionRecord& edit = m_pParameters->GetObjHeader()->GetObjInfoPtr()->GetEditRecord();
        project = edit.GetProjectName();
        system = edit.GetSystemName();
    }
    format.m_headerLines[0] = platform::Format("Project: %s\t\tSystem: %s", project, system);
    format.m_headerLines[1].clear();
    format.m_headerLines[2].clear();
}

BOOL CAnalParamsOutputObject::DoObjectPrintout()
{
    if (m_pParameters == nullptr)
        return FALSE;
    PrintHeading(0, "Analysis Parameters", m_pParameters->m_id.GetObName().c_str());
    COutputInfo* info = GetOutputInfoPtr();
    if (m_outputDefinition != nullptr && m_outputDefinition->m_option1 != 0 && info != nullptr) {
        CObjHeaderOutput header(m_pParameters->GetObjHeader());
        if (!header.PrintEmbeddedObject(m_pageFormat, *m_outputDefinition, info))
            return FALSE;
        DrawHeaderRule(*info);
    }
    if (info != nullptr)
        info->m_textStringCounter = 0;
    return CPrintObject::DoObjectPrintout();
}

BOOL CAnalParamsOutputObject::DoObjectExport()
{
    COutputInfo* info = GetOutputInfoPtr();
    if (info == nullptr)
        return FALSE;
    switch (info->m_outputType) {
    case EXPORT_TYPE_PRINTER: return DoObjectPrintout();
    case EEXPORT_TEXT: return DoTabbedExport();
    case EEXPORT_OBJECTFILE:
        if (m_pParameters != nullptr)
            m_pParameters->ExportToYxFile(m_strTransferFile.c_str());
        return TRUE;
    default: info->SetErrorMsg("Unsupported export requested", TRUE); return FALSE;
    }
}

BOOL CAnalParamsOutputObject::DoTabbedExport()
{
    if (COutputInfo* info = GetOutputInfoPtr())
        info->m_textStringCounter = 0;
    return COutputObject::DoObjectExport();
}

BOOL CAnalParamsOutputObject::ExportAnalParams(EEXPORT_TYPE type, const char* path)
{
    return ExportObject(type, path, CObjectOutputDef());
}
