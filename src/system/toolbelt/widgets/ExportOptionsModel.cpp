#include "system/toolbelt/widgets/ExportOptionsModel.h"

#include "inc/AnalysisResultReportDef.h"
#include "inc/ApplicationProfile.h"
#include "platform/base/FixedText.h"
#include "platform/base/ProfileFile.h"
#include "system/toolbelt/output/OutputObject.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* Section = "EXPORT";

using B = ExportBox;
constexpr ExportBox ElementBoxes[] = {B::Header,           B::RawData,          B::ResultData,       B::ResultOutput,
                                      B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy};

FileType MakeFileType(const char* description, const std::string& extension, EEXPORT_TYPE type)
{
    FileType entry{};
    std::strncpy(entry.szDescription, description, sizeof entry.szDescription - 1);
    std::strncpy(entry.szExtension, extension.c_str(), sizeof entry.szExtension - 1);
    entry.nType = type;
    return entry;
}

platform::ProfileFile Profile()
{
    return platform::ProfileFile(ApplicationProfile::Path());
}

BOOL ReadFlag(const char* key, BOOL fallback)
{
    return static_cast<int>(Profile().ReadInt(Section, key, fallback)) != 0 ? TRUE : FALSE;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           platform::CompareNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix) == 0;
}

} // namespace

ExportOptionsModel::ExportOptionsModel(LONG objectType, BOOL offerObjectFile, BOOL offerORI, BOOL offerGenstore,
                                       BOOL persist, int offerABI, BOOL offerCRV)
    : m_nObjectType(objectType),
      m_bOfferGenstore(offerGenstore),
      m_bOfferObjectFile(offerObjectFile),
      m_bOfferORI(offerORI),
      m_bOfferABI(offerABI),
      m_bOfferCRV(offerCRV),
      m_bRemember(persist)
{
    Load();
    FillFileTypes();
}

void ExportOptionsModel::Load()
{
    m_eExportType = static_cast<int>(Profile().ReadInt(Section, "Filter", -1));
    if (m_bRemember) {
        m_bHeader = ReadFlag("Header", FALSE);
        m_bRawData = ReadFlag("SampleData", FALSE);
        m_bResultData = ReadFlag("SequenceResults", FALSE);
        m_bResultOutput = ReadFlag("BaseSequence", FALSE);
        m_bQualityParameters = ReadFlag("QualityParameters", FALSE);
        m_bAlignmentResults = ReadFlag("AlignmentResults", FALSE);
        m_bAlignmentAccuracy = ReadFlag("AlignmentAccuracy", FALSE);
        m_bRemoveSuffix = ReadFlag("RemoveExtensions", FALSE);
        m_bResolveConflicts = ReadFlag("ResolveConflicts", FALSE);
        m_bMigrateGenstore = ReadFlag("Genstore", FALSE);
        m_bApplyTrimming = ReadFlag("ApplyTriming", TRUE);
        m_nMinSeqLength = static_cast<int>(Profile().ReadInt(Section, "MinAutoExportSeqLength", 0));
    }
    m_strTxtExt = COutputObject::GetExportExtension(EEXPORT_TEXT, FALSE);
    m_strSeqExt = COutputObject::GetExportExtension(EEXPORT_SEQ, FALSE);
    m_strFastaExt = COutputObject::GetExportExtension(EEXPORT_FASTA, FALSE);
    m_strScfExt = COutputObject::GetExportExtension(EEXPORT_SCF300, FALSE);
    m_strPhdExt = COutputObject::GetExportExtension(EEXPORT_PHRED, FALSE);
    m_strEsdExt = COutputObject::GetExportExtension(EEXPORT_ESD, FALSE);
    m_strAbiExt = COutputObject::GetExportExtension(EEXPORT_ABI, FALSE);
    m_strCrvExt = COutputObject::GetExportExtension(EEXPORT_CRV, FALSE);
    m_strObjectExt = "yx*";
    m_strOriExt = "ori";
}

void ExportOptionsModel::Save(EEXPORT_TYPE current)
{
    m_eExportType = current;
    if (!m_bRemember) {
        return;
    }
    platform::ProfileFile profile = Profile();
    const auto flag = [&](const char* key, BOOL value) { (void)profile.WriteString(Section, key, value ? "1" : "0"); };
    (void)profile.WriteString(Section, "Filter", std::to_string(m_eExportType));
    flag("Header", m_bHeader);
    flag("SampleData", m_bRawData);
    flag("SequenceResults", m_bResultData);
    flag("BaseSequence", m_bResultOutput);
    flag("QualityParameters", m_bQualityParameters);
    flag("AlignmentResults", m_bAlignmentResults);
    flag("AlignmentAccuracy", m_bAlignmentAccuracy);
    flag("RemoveExtensions", m_bRemoveSuffix);
    flag("ResolveConflicts", m_bResolveConflicts);
    flag("Genstore", m_bMigrateGenstore);
    flag("ApplyTriming", m_bApplyTrimming);
    (void)profile.WriteString(Section, "MinAutoExportSeqLength", std::to_string(m_nMinSeqLength));
}

void ExportOptionsModel::FillFileTypes()
{
    const FileType scf300 = MakeFileType("SCF (Ver 3.00)", m_strScfExt, EEXPORT_SCF300);
    const FileType scf210 = MakeFileType("SCF (Ver 2.10)", m_strScfExt, EEXPORT_SCF210);
    const FileType text = MakeFileType("Text (Tab Delimited)", m_strTxtExt, EEXPORT_TEXT);
    const FileType seq = MakeFileType("SEQ (Sequence Text only)", m_strSeqExt, EEXPORT_SEQ);
    const FileType fasta = MakeFileType("FASTA (FASTA and QUAL)", m_strFastaExt, EEXPORT_FASTA);
    const FileType phred = MakeFileType("PHRED (PHRED and SCF)", m_strPhdExt, EEXPORT_PHRED);
    const FileType object = MakeFileType("Vaz", m_strObjectExt, EEXPORT_OBJECTFILE);
    const FileType ori = MakeFileType("ORI (Raw Data Text only)", m_strOriExt, EEXPORT_ORI);
    const FileType esd = MakeFileType("ESD", m_strEsdExt, EEXPORT_ESD);
    const FileType abi = MakeFileType("ABI", m_strAbiExt, EEXPORT_ABI);
    const FileType crv = MakeFileType("CRV", m_strCrvExt, EEXPORT_CRV);
    auto& types = m_FileTypes;
    const auto offered = [&](bool when, const FileType& type) {
        if (when) {
            types.push_back(type);
        }
    };
    switch (m_nObjectType) {
    case 10002:
        types = {scf300, scf210, text, seq, fasta, phred, esd};
        offered(m_bOfferABI != 0, abi);
        offered(m_bOfferObjectFile != FALSE, object);
        offered(m_bOfferORI != FALSE, ori);
        break;
    case 10001:
        types = {scf300, scf210, text, esd};
        offered(m_bOfferABI != 0, abi);
        offered(m_bOfferObjectFile != FALSE, object);
        offered(m_bOfferORI != FALSE, ori);
        break;
    case 10008:
        types = {scf300, scf210, text, esd};
        offered(m_bOfferCRV != FALSE, crv);
        offered(m_bOfferABI != 0, abi);
        offered(m_bOfferObjectFile != FALSE, object);
        break;
    case -1:
        types = {object};
        break;
    case 1002:
    case 3001:
    case 10006:
    case 14000:
    case 14010:
        types = {text};
        offered(m_bOfferObjectFile != FALSE, object);
        break;
    default:
        offered(m_bOfferObjectFile != FALSE, object);
        break;
    }
}

std::string ExportOptionsModel::Filter() const
{
    return MakeFileTypeFilter(m_FileTypes.data(), static_cast<int>(m_FileTypes.size()));
}

int ExportOptionsModel::InitialFilterIndex() const
{
    for (std::size_t i = 0; i < m_FileTypes.size(); ++i) {
        if (m_FileTypes[i].nType == m_eExportType) {
            return static_cast<int>(i) + 1;
        }
    }
    return 1;
}

EEXPORT_TYPE ExportOptionsModel::TypeAt(int filterIndex) const
{
    if (filterIndex < 1 || filterIndex > static_cast<int>(m_FileTypes.size())) {
        return EXPORT_TYPE_NONE;
    }
    return m_FileTypes[static_cast<std::size_t>(filterIndex - 1)].nType;
}

void ExportOptionsModel::InitDialog(EEXPORT_TYPE current)
{
    const BOOL values[] = {m_bHeader,           m_bRawData,           m_bResultData,   m_bResultOutput,
                           m_bQualityParameters, m_bAlignmentResults, m_bAlignmentAccuracy, m_bRemoveSuffix,
                           m_bResolveConflicts};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        m_Boxes[i] = ExportBoxState{true, true, values[i] != FALSE};
    }
    m_bSavedApplyTrimming = (m_bApplyTrimming || m_bTrimmingApplied) ? TRUE : FALSE;
    Box(B::ApplyTrimming) = ExportBoxState{true, m_bTrimmingApplied == FALSE, m_bSavedApplyTrimming != FALSE};
    Box(B::MigrateGenstore) =
        ExportBoxState{m_bOfferGenstore != FALSE, true, m_bOfferGenstore != FALSE && m_bMigrateGenstore != FALSE};
    m_bMinLengthEnabled = true;
    if (!m_bShowAlignment) {
        for (ExportBox box : {B::AlignmentResults, B::AlignmentAccuracy}) {
            Show(box, false);
            Enable(box, false);
        }
    }
    m_eExportType = current;
    ShowCheckBoxesBasedOnObjectType();
    EnableOptionsBasedOnFileType(current, -1);
}

void ExportOptionsModel::TypeChanged(EEXPORT_TYPE current)
{
    const LONG previous = m_eExportType;
    m_eExportType = current;
    ShowCheckBoxesBasedOnObjectType();
    EnableOptionsBasedOnFileType(current, previous);
}

void ExportOptionsModel::ResultDataClicked(bool checked, EEXPORT_TYPE current)
{
    Check(B::ResultData, checked);
    if (current == EEXPORT_SCF300 || current == EEXPORT_SCF210) {
        Check(B::ResultOutput, checked);
        Check(B::QualityParameters, checked);
    }
}

void ExportOptionsModel::ShowCheckBoxesBasedOnObjectType()
{
    // Header, raw data, result data, result output, quality, alignment, note, apply trimming
    // (-1 leaves it as it is).
    struct Row {
        bool header, raw, result, output, quality, alignment, note;
        int trimming;
    };
    Row row{false, false, false, false, false, false, true, 0};
    switch (m_nObjectType) {
    case 0:
        row.trimming = -1;
        break;
    case 10001:
        row = {true, true, false, false, false, false, false, 0};
        break;
    case 10002:
        row = {true, true, true, true, true, true, false, -1};
        break;
    case 10006:
        row = {true, false, false, false, false, false, true, 0};
        break;
    case 10008:
        row = {true, true, Box(B::ResultData).shown, Box(B::ResultOutput).shown, false, false, false, 0};
        break;
    default:
        break;
    }
    Show(B::Header, row.header);
    Show(B::RawData, row.raw);
    Show(B::ResultData, row.result);
    Show(B::ResultOutput, row.output);
    Show(B::QualityParameters, row.quality);
    if (m_bShowAlignment) {
        Show(B::AlignmentResults, row.alignment);
        Show(B::AlignmentAccuracy, row.alignment);
    }
    const bool sampleKind = m_nObjectType == 10001 || m_nObjectType == 10002 || m_nObjectType == 10006 ||
                            m_nObjectType == 10008;
    Show(B::RemoveSuffix, sampleKind);
    Show(B::ResolveConflicts, m_nObjectType != 0);
    m_bNoteShown = row.note;
    if (row.trimming >= 0) {
        Show(B::ApplyTrimming, row.trimming != 0);
    }
    if (m_nObjectType == 10008) {
        switch (m_eExportType) {
        case EEXPORT_SCF210:
        case EEXPORT_SCF300:
        case EEXPORT_ESD:
            Show(B::ResultData, false);
            Show(B::ResultOutput, false);
            break;
        case EEXPORT_CRV:
            Show(B::ResultData, true);
            Show(B::Header, false);
            Show(B::RawData, false);
            break;
        default:
            Show(B::ResultData, true);
            Show(B::ResultOutput, true);
            break;
        }
    }
}

void ExportOptionsModel::EnableOptionsBasedOnFileType(EEXPORT_TYPE current, LONG previous)
{
    m_eExportType = current;
    const LONG object = m_nObjectType;
    if (current == EEXPORT_OBJECTFILE) {
        if (!m_bTrimmingApplied && previous != EEXPORT_OBJECTFILE) {
            m_bSavedApplyTrimming = Box(B::ApplyTrimming).checked ? TRUE : FALSE;
            Set(B::ApplyTrimming, false, false);
        }
    } else if (!m_bTrimmingApplied) {
        if (previous == EEXPORT_OBJECTFILE) {
            Check(B::ApplyTrimming, m_bSavedApplyTrimming != FALSE);
        }
        Enable(B::ApplyTrimming, true);
    }
    m_bMinLengthEnabled = current != EEXPORT_OBJECTFILE;

    const auto allElements = [&](bool enabled) {
        for (ExportBox box : ElementBoxes) {
            Enable(box, enabled);
        }
    };
    const auto onlyTicked = [&](std::initializer_list<ExportBox> ticked) {
        for (ExportBox box : ElementBoxes) {
            Check(box, std::find(ticked.begin(), ticked.end(), box) != ticked.end());
        }
    };
    switch (current) {
    case EEXPORT_TEXT:
        Enable(B::Header, true);
        if (object == 10001 || object == 10006) {
            Set(B::RawData, false, true);
        } else if (object == 10008) {
            Show(B::ResultData, true);
            Show(B::ResultOutput, true);
            Enable(B::RawData, true);
        } else {
            Enable(B::RawData, true);
        }
        Enable(B::ResultData, true);
        if (object == 10008) {
            Check(B::Header, false);
            Check(B::RawData, false);
            Check(B::ResultData, false);
            Check(B::ResultOutput, true);
            for (ExportBox box : {B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy}) {
                Check(box, false);
            }
            Enable(B::RawData, false);
            for (ExportBox box : {B::ResultOutput, B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy}) {
                Enable(box, false);
            }
        } else {
            for (ExportBox box : {B::ResultOutput, B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy}) {
                Enable(box, true);
            }
        }
        break;
    case EEXPORT_SCF210:
    case EEXPORT_SCF300:
        Set(B::Header, false, true);
        if (object == 10001 || object == 10006) {
            Set(B::RawData, false, true);
        } else if (object == 10008) {
            Show(B::ResultData, false);
            Show(B::ResultOutput, false);
            Set(B::RawData, false, true);
        } else {
            Enable(B::RawData, true);
        }
        Enable(B::ResultData, true);
        Set(B::ResultOutput, false, Box(B::ResultData).checked);
        Set(B::QualityParameters, false, Box(B::ResultData).checked);
        Set(B::AlignmentResults, false, false);
        Set(B::AlignmentAccuracy, false, false);
        break;
    case EEXPORT_SEQ:
        allElements(false);
        onlyTicked({B::ResultOutput});
        break;
    case EEXPORT_FASTA:
        allElements(false);
        onlyTicked({B::ResultOutput, B::QualityParameters});
        break;
    case EEXPORT_ESD:
        if (object == 10008 || object == 10001) {
            Show(B::ResultData, false);
            Show(B::ResultOutput, false);
        }
        if (object == 10008 || object == 10001 || object == 10002) {
            allElements(false);
            onlyTicked({B::RawData});
        }
        break;
    case EEXPORT_ABI:
        if (object == 10001) {
            Show(B::ResultData, false);
            Show(B::ResultOutput, false);
            Set(B::Header, false, true);
            Set(B::RawData, false, true);
        } else if (object == 10008 || object == 10002) {
            for (ExportBox box : {B::ResultData, B::ResultOutput}) {
                Show(box, true);
            }
            for (ExportBox box : {B::Header, B::RawData, B::ResultData, B::ResultOutput}) {
                Set(box, false, true);
            }
        }
        for (ExportBox box : {B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy}) {
            Show(box, false);
        }
        break;
    case EEXPORT_CRV:
        if (object == 10008) {
            for (ExportBox box : {B::ResultOutput, B::Header, B::RawData}) {
                Show(box, false);
            }
            Show(B::ResultData, true);
            Set(B::ResultData, false, true);
        }
        for (ExportBox box : {B::QualityParameters, B::AlignmentResults, B::AlignmentAccuracy}) {
            Show(box, false);
        }
        break;
    default: {
        const bool sampleKind = object == 10008 || object == 10002 || object == 10001;
        Set(B::Header, false, sampleKind);
        Set(B::RawData, false, sampleKind);
        for (ExportBox box : {B::ResultData, B::ResultOutput, B::QualityParameters}) {
            Set(box, false, true);
        }
        Set(B::AlignmentResults, false, false);
        Set(B::AlignmentAccuracy, false, false);
        break;
    }
    }
}

void ExportOptionsModel::ReadBoxes(int minSeqLength)
{
    m_bHeader = Box(B::Header).checked;
    m_bRawData = Box(B::RawData).checked;
    m_bResultData = Box(B::ResultData).checked;
    m_bResultOutput = Box(B::ResultOutput).checked;
    m_bQualityParameters = Box(B::QualityParameters).checked;
    m_bAlignmentResults = Box(B::AlignmentResults).checked;
    m_bAlignmentAccuracy = Box(B::AlignmentAccuracy).checked;
    m_bRemoveSuffix = Box(B::RemoveSuffix).checked;
    m_bResolveConflicts = Box(B::ResolveConflicts).checked;
    m_bMigrateGenstore = Box(B::MigrateGenstore).checked;
    if (!m_bTrimmingApplied) {
        m_bApplyTrimming = Box(B::ApplyTrimming).checked;
    }
    if (m_bBatchFormat) {
        m_nMinSeqLength = minSeqLength;
    }
}

std::string ExportOptionsModel::ExtensionText(EEXPORT_TYPE type) const
{
    for (const FileType& entry : m_FileTypes) {
        if (entry.nType == type) {
            if (type == EEXPORT_OBJECTFILE || entry.szExtension[0] == '\0') {
                return std::string();
            }
            return std::string(".") + entry.szExtension;
        }
    }
    return std::string();
}

std::string ExportOptionsModel::CheckChosenFile(EEXPORT_TYPE type, const std::string& fileName) const
{
    if ((type == EEXPORT_SCF300 || type == EEXPORT_SCF210) && !Box(B::RawData).checked && !Box(B::ResultData).checked) {
        return "Please select raw data or result data to export";
    }
    if (type == EEXPORT_CRV && platform::CompareNoCase(fileName, "DEFAULT") == 0) {
        return "\"DEFAULT\" is not a valid file name for CRV export.\n Please provide a specific file name for "
               "exporting CRV format";
    }
    return std::string();
}

void ExportOptionsModel::GetReportDef(CBaseReportDef& definition, LONG objectType, const std::string& pathName) const
{
    if (objectType != 10002 && objectType != 10008) {
        return;
    }
    auto* result = dynamic_cast<CAnalysisResultReportDef*>(&definition);
    if (result == nullptr) {
        return;
    }
    result->ClearAllValues();
    result->m_nHeader = m_bHeader;
    result->GetRawDataDef()->m_nRawData = m_bRawData;
    result->m_nElectropherograms = m_bResultData;
    result->m_nBaseSequence = m_bResultOutput;
    result->m_nQualityParameters = m_bQualityParameters;
    result->m_nAlignmentResults = m_bAlignmentResults;
    result->m_nAlignmentAccuracy = m_bAlignmentAccuracy;
    result->m_strExportPath = pathName;
    result->m_nExportType = m_eExportType;
    result->m_nApplyTrimming = m_bApplyTrimming;
}

std::string ExportOptionsModel::PathWithExtension(const std::string& path, const std::string& extensionText)
{
    return extensionText.empty() || EndsWithNoCase(path, extensionText) ? path : path + extensionText;
}
