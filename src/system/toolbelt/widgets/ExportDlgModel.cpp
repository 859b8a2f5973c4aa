#include "system/toolbelt/widgets/ExportDlgModel.h"

#include "inc/ApplicationProfile.h"
#include "platform/base/FixedText.h"
#include "platform/base/ProfileFile.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

#include <cstring>

namespace {

constexpr const char* ProfileSection = "ZovaVuvuvudeZov";
constexpr const char* LastFilterKey = "LastExportFilterSelected";
constexpr const char* LastRawDataKey = "LastExportSampleDataIncluded";

FileType MakeFileType(const char* description, const char* extension, EEXPORT_TYPE type)
{
    FileType entry{};
    std::strncpy(entry.szDescription, description, sizeof entry.szDescription - 1);
    std::strncpy(entry.szExtension, extension, sizeof entry.szExtension - 1);
    entry.nType = type;
    return entry;
}

platform::ProfileFile Profile()
{
    return platform::ProfileFile(ApplicationProfile::Path());
}

// The types the import use leaves out, by extension.
bool IsImportable(const FileType& type)
{
    for (const char* excluded : {"fasta", "seq", "txt", "abi"}) {
        if (platform::CompareNoCase(type.szExtension, excluded) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

bool CanExportObjectType(LONG type, LONG objectType)
{
    switch (type) {
    case EEXPORT_TEXT:
        return objectType != 14010;
    case EEXPORT_SEQ:
    case EEXPORT_FASTA:
        return objectType == 10002;
    case EEXPORT_SCF210:
    case EEXPORT_SCF300:
    case EEXPORT_ESD:
    case EEXPORT_ABI:
        return objectType == 10001 || objectType == 10002 || objectType == 10008;
    case EEXPORT_OBJECTFILE:
        return true;
    case EEXPORT_CRV:
        return objectType == 10008;
    default:
        return false;
    }
}

int ExportListImage(LONG objectType)
{
    switch (objectType) {
    case 3001:
        return 1;
    case 1002:
        return 2;
    case 14000:
        return 3;
    case 14010:
        return 4;
    case 10001:
        return 5;
    case 10002:
        return 6;
    case 10006:
        return 7;
    default:
        return 0;
    }
}

ExportDlgModel::ExportDlgModel(const CObSeqID& id, BOOL exportMode) : m_ID(id), m_bExport(exportMode), m_bListMode(FALSE)
{
    FillFileTypes();
}

ExportDlgModel::ExportDlgModel(const CObSeqIDList& list, BOOL exportMode)
    : m_IDList(list), m_bExport(exportMode), m_bListMode(TRUE)
{
    FillFileTypes();
}

void ExportDlgModel::FillFileTypes()
{
    if (!m_FileTypes.empty()) {
        return;
    }
    if (m_bExport) {
        m_FileTypes.push_back(MakeFileType("SCF (Ver 3.00)", "scf", EEXPORT_SCF300));
        m_FileTypes.push_back(MakeFileType("SCF (Ver 2.10)", "scf", EEXPORT_SCF210));
    } else {
        m_FileTypes.push_back(MakeFileType("SCF Files", "scf", EEXPORT_SCF300));
    }
    m_FileTypes.push_back(MakeFileType("Vaz", "yx*", EEXPORT_OBJECTFILE));
    m_FileTypes.push_back(MakeFileType("Text (Tab Delimited)", "txt", EEXPORT_TEXT));
    m_FileTypes.push_back(MakeFileType("SEQ (Sequence Text only)", "seq", EEXPORT_SEQ));
    m_FileTypes.push_back(MakeFileType("FASTA (FASTA and QUAL)", "fasta", EEXPORT_FASTA));
    m_FileTypes.push_back(MakeFileType("ESD", "esd", EEXPORT_ESD));
    m_FileTypes.push_back(MakeFileType("ABI", "abi", EEXPORT_ABI));
    if (m_bExport) {
        m_FileTypes.push_back(MakeFileType("CRV", "CRV", EEXPORT_CRV));
    }
}

bool ExportDlgModel::Offers(const FileType& type) const
{
    if (!m_bExport) {
        return IsImportable(type);
    }
    if (!m_bListMode) {
        return CanExportObjectType(type.nType, m_ID.GetObType());
    }
    for (POSITION position = m_IDList.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = m_IDList.GetNext(position);
        if (id != nullptr && CanExportObjectType(type.nType, id->GetObType())) {
            return true;
        }
    }
    return false;
}

std::string ExportDlgModel::BuildFilter()
{
    // A mask of 32 bits: entries beyond the 32nd cannot be offered.
    const std::size_t count = std::min<std::size_t>(m_FileTypes.size(), 32);
    m_nShownTypes = 0;
    std::vector<FileType> offered;
    for (std::size_t i = 0; i < count; ++i) {
        if (Offers(m_FileTypes[i])) {
            m_nShownTypes |= DWORD{1} << i;
            offered.push_back(m_FileTypes[i]);
        }
    }
    return MakeFileTypeFilter(offered.data(), static_cast<int>(offered.size()));
}

int ExportDlgModel::PreselectedFilterIndex() const
{
    int entry = static_cast<int>(Profile().ReadInt(ProfileSection, LastFilterKey, 1));
    if (entry < 0 || entry >= static_cast<int>(m_FileTypes.size())) {
        entry = 0;
    }
    int position = 0;
    for (int i = 0; i < entry && i < 32; ++i) {
        if ((m_nShownTypes & (DWORD{1} << i)) != 0) {
            ++position;
        }
    }
    return position + 1;
}

int ExportDlgModel::EntryOfFilterIndex(int filterIndex) const
{
    int seen = 0;
    for (int i = 0; i < 32; ++i) {
        if ((m_nShownTypes & (DWORD{1} << i)) != 0 && ++seen == filterIndex) {
            return i;
        }
    }
    return 0;
}

std::string ExportDlgModel::ExtensionOf(int filterIndex) const
{
    const int entry = EntryOfFilterIndex(filterIndex);
    return entry < static_cast<int>(m_FileTypes.size()) ? m_FileTypes[static_cast<std::size_t>(entry)].szExtension : "";
}

std::vector<ExportDlgModel::ListItem> ExportDlgModel::ListFor(int filterIndex) const
{
    std::vector<ListItem> items;
    if (!m_bExport || m_FileTypes.empty()) {
        return items;
    }
    const LONG type = m_FileTypes[static_cast<std::size_t>(EntryOfFilterIndex(filterIndex))].nType;
    if (!m_bListMode) {
        if (!m_ID.GetObName().empty() && CanExportObjectType(type, m_ID.GetObType())) {
            items.push_back({m_ID.GetObName(), &m_ID, ExportListImage(m_ID.GetObType())});
        }
        return items;
    }
    for (POSITION position = m_IDList.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = m_IDList.GetNext(position);
        if (id != nullptr && CanExportObjectType(type, id->GetObType())) {
            items.push_back({id->GetObName(), id, ExportListImage(id->GetObType())});
        }
    }
    return items;
}

bool ExportDlgModel::RawDataCheckboxShown(int filterIndex) const
{
    if (!m_bShowRawDataCheckbox || m_FileTypes.empty()) {
        return false;
    }
    switch (m_FileTypes[static_cast<std::size_t>(EntryOfFilterIndex(filterIndex))].nType) {
    case EEXPORT_TEXT:
    case EEXPORT_SCF210:
    case EEXPORT_SCF300:
    case EEXPORT_ESD:
    case EEXPORT_ABI:
        return true;
    default:
        return false;
    }
}

BOOL ExportDlgModel::LastRawDataChoice() const
{
    return Profile().ReadInt(ProfileSection, LastRawDataKey, 0) != 0 ? TRUE : FALSE;
}

void ExportDlgModel::RememberFileType(int filterIndex)
{
    const int entry = EntryOfFilterIndex(filterIndex);
    if (entry < static_cast<int>(m_FileTypes.size())) {
        m_eExportType = m_FileTypes[static_cast<std::size_t>(entry)].nType;
    }
    (void)Profile().WriteString(ProfileSection, LastFilterKey, std::to_string(entry));
}

bool ExportDlgModel::AcceptExport(const std::vector<const CObSeqID*>& selected, const std::string& folder,
                                  BOOL includeRawData, int filterIndex)
{
    if (selected.empty()) {
        return false;
    }
    // The duplicates are decided on before the held list changes, so that the shown list never
    // refers to released ids while the dialog stays open.
    for (std::size_t i = 0; i < selected.size(); ++i) {
        for (std::size_t j = i + 1; j < selected.size(); ++j) {
            if (platform::CompareNoCase(selected[i]->GetObName(), selected[j]->GetObName()) == 0) {
                const int answer = platform::CurrentPrompter().MessageBox(
                    "There are duplicate names selected. Continue?", std::string(), MB_YESNO);
                if (answer != IDYES) {
                    return false;
                }
                i = selected.size();
                break;
            }
        }
    }
    std::vector<CObSeqID*> copies;
    for (const CObSeqID* id : selected) {
        copies.push_back(id->CloneID().release());
    }
    m_IDList.Destroy();
    for (CObSeqID* copy : copies) {
        m_IDList.AddTail(copy);
    }
    m_strDirectory = folder;
    m_bIncludeRawData = includeRawData;
    (void)Profile().WriteString(ProfileSection, LastRawDataKey, includeRawData ? "1" : "0");
    RememberFileType(filterIndex);
    return true;
}

void ExportDlgModel::AcceptImport(const std::vector<std::string>& paths, int filterIndex)
{
    m_lstFileNames.clear();
    m_strDirectory.clear();
    for (const std::string& path : paths) {
        const std::size_t slash = path.find_last_of("/\\");
        if (m_strDirectory.empty() && slash != std::string::npos) {
            m_strDirectory = path.substr(0, slash == 0 ? 1 : slash);
        }
        m_lstFileNames.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    RememberFileType(filterIndex);
}
