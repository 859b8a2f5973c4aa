#include "dbase/storecore/widgets/ObjectSelectDlgModel.h"

#include <string_view>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/widgets/ObjectSelectCtrl.h"
#include "inc/ApplicationProfile.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/VazBaseApp.h"

namespace storecore {

namespace {

constexpr const char* FilterStartKey = "FilterStartDate";
constexpr const char* FilterEndKey = "FilterEndDate";
constexpr const char* FilterEnabledKey = "EnableFilterChecked";
constexpr const char* OpenSelectionKey = "OpenSelection";

platform::ProfileFile Profile()
{
    return platform::ProfileFile(ApplicationProfile::Path());
}

int ReadShare(const char* key, int fallback)
{
    return static_cast<int>(Profile().ReadInt(ObjectSelectDlgModel::ProfileSection, key, fallback));
}

void WriteNumber(const char* key, long long value)
{
    // A profile that cannot be written keeps its old settings; the dialog goes on regardless.
    (void)Profile().WriteString(ObjectSelectDlgModel::ProfileSection, key, std::to_string(value));
}

// The local calendar day of a time, at midnight; the time itself when it has no local date.
platform::Time32 CalendarDay(platform::Time32 time)
{
    const std::optional<std::tm> local = time.GetLocalTm();
    if (!local)
        return time;
    return platform::Time32(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, 0, 0, 0);
}

// Message boxes carry the program's name, as the window library's own boxes did.
std::string AppCaption()
{
    const CVazBaseApp* app = CVazBaseApp::GetVazApp();
    return app != nullptr ? app->GetAppName() : std::string();
}

bool SameObject(const CObSeqID& left, const CObSeqID& right)
{
    return left.GetObName() == right.GetObName() && left.GetObType() == right.GetObType()
        && left.GetDatabaseID() == right.GetDatabaseID();
}

// Removes (and frees) the first entry of the list that is the same object as `id`.
bool RemoveSame(CObSeqIDList& list, const CObSeqID& id)
{
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const POSITION here = position;
        CObSeqID* element = list.GetNext(position);
        if (element != nullptr && SameObject(*element, id)) {
            list.RemoveAt(here);
            list.DeleteElement(element);
            return true;
        }
    }
    return false;
}

} // namespace

ObjectSelectDlgModel::ObjectSelectDlgModel(Clock clock)
    : m_clock(std::move(clock)), m_systemProject(""), m_dataProject("")
{
    m_filterStart = m_filterEnd = m_clock();
}

ObjectSelectDlgModel::~ObjectSelectDlgModel() = default;

int ObjectSelectDlgModel::GetDatabaseSource(LONG type)
{
    return GetObjectDatabaseSource(type);
}

int ObjectSelectDlgModel::SetSystemDataProject(const CProjectID* project, int source)
{
    CProjectID& slot = source == 1 ? m_dataProject : m_systemProject;
    slot = project != nullptr ? *project : CProjectID("");
    return 1;
}

void ObjectSelectDlgModel::GetProjectID(CProjectID& project, int source) const
{
    project = source == 1 ? m_dataProject : m_systemProject;
}

const CProjectID& ObjectSelectDlgModel::ProjectOf(LONG type) const
{
    return GetDatabaseSource(type) == 1 ? m_dataProject : m_systemProject;
}

LONG ObjectSelectDlgModel::DatabaseOf(LONG type) const
{
    return GetDatabaseSource(type) == 1 ? m_nDataDatabase : m_nSysDatabase;
}

const CObSeqID* ObjectSelectDlgModel::GetDefaultID(LONG type) const
{
    const POSITION position = m_defaultList.FindType(type);
    return position != nullptr ? m_defaultList.GetAt(position) : nullptr;
}

std::vector<LONG> ObjectSelectDlgModel::TabTypes() const
{
    std::vector<LONG> types;
    for (POSITION position = m_typeList.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* entry = m_typeList.GetNext(position);
        if (entry != nullptr)
            types.push_back(entry->GetObToken());
    }
    return types;
}

void ObjectSelectDlgModel::ReadOffered(LONG type, CObSeqIDList& list) const
{
    list.Destroy();
    CDbBaseObjectMgr manager(DatabaseOf(type), nullptr);
    try {
        manager.GetSelectionList(type, list, &ProjectOf(type));
    } catch (const YxeException&) {
        // The catalogue has reported why it could not read; the dialog offers nothing then.
        list.Destroy();
    }
}

void ObjectSelectDlgModel::ReadCandidates()
{
    ReadOffered(m_nCurrentType, m_candidates);
    RemoveSelectedFromCandidates();
    ApplyDateFilter();
}

void ObjectSelectDlgModel::SetCandidates(const CObSeqIDList& list)
{
    list.CloneList(m_candidates);
}

void ObjectSelectDlgModel::RemoveSelectedFromCandidates()
{
    if (!m_bSelectedListEnabled)
        return;
    for (POSITION position = m_selectedList.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* selected = m_selectedList.GetNext(position);
        if (selected == nullptr)
            continue;
        const POSITION found = m_candidates.FindName(selected->GetObName());
        if (found != nullptr) {
            CObSeqID* candidate = m_candidates.GetAt(found);
            m_candidates.RemoveAt(found);
            m_candidates.DeleteElement(candidate);
        }
    }
}

void ObjectSelectDlgModel::Add(const std::vector<const CObSeqID*>& chosen)
{
    // Copies first: the chosen identifiers may be the candidates' own.
    std::vector<std::unique_ptr<CObSeqID>> copies;
    for (const CObSeqID* id : chosen) {
        if (id != nullptr)
            copies.push_back(id->CloneID());
    }
    for (auto& copy : copies) {
        RemoveSame(m_candidates, *copy);
        m_selectedList.AddTail(copy.release());
    }
}

void ObjectSelectDlgModel::AddAll()
{
    while (!m_candidates.IsEmpty())
        m_selectedList.AddTail(m_candidates.RemoveHead());
}

void ObjectSelectDlgModel::Remove(const std::vector<const CObSeqID*>& chosen)
{
    std::vector<std::unique_ptr<CObSeqID>> copies;
    for (const CObSeqID* id : chosen) {
        if (id != nullptr)
            copies.push_back(id->CloneID());
    }
    for (const auto& copy : copies) {
        if (m_candidates.FindMatch(*copy) == nullptr)
            m_candidates.Insert(*copy);
        RemoveSame(m_selectedList, *copy);
    }
}

void ObjectSelectDlgModel::RemoveAll()
{
    while (!m_selectedList.IsEmpty()) {
        std::unique_ptr<CObSeqID> id(m_selectedList.RemoveHead());
        if (id != nullptr && m_candidates.FindMatch(*id) == nullptr)
            m_candidates.Insert(*id);
    }
}

BOOL ObjectSelectDlgModel::TakeFilter(int enabled, std::optional<platform::Time32> start,
                                      std::optional<platform::Time32> end)
{
    if (enabled) {
        if (!start) {
            ShowMessage("Invalid Start Time", MB_OK | MB_ICONINFORMATION);
            return FALSE;
        }
        if (!end) {
            ShowMessage("Invalid End Time", MB_OK | MB_ICONINFORMATION);
            return FALSE;
        }
    }
    m_bFilterEnabled = enabled ? 1 : 0;
    if (start)
        m_filterStart = *start;
    if (end)
        m_filterEnd = *end;
    return TRUE;
}

void ObjectSelectDlgModel::ApplyDateFilter()
{
    if (!m_bFilterEnabled)
        return;
    for (POSITION position = m_candidates.GetHeadPosition(); position != nullptr;) {
        const POSITION here = position;
        CObSeqID* candidate = m_candidates.GetNext(position);
        if (candidate == nullptr)
            continue;
        const platform::Time32 day = CalendarDay(candidate->GetTimeStamp());
        if (day < m_filterStart || day > m_filterEnd) {
            m_candidates.RemoveAt(here);
            m_candidates.DeleteElement(candidate);
        }
    }
}

BOOL ObjectSelectDlgModel::ChangeType(LONG type)
{
    if (type == m_nCurrentType)
        return FALSE;
    if (m_bSelectedListEnabled)
        m_selectedList.Destroy();
    m_nCurrentType = type;
    ReadCandidates();
    return TRUE;
}

void ObjectSelectDlgModel::ChangeProject(const CProjectID& project)
{
    SetSystemDataProject(&project, GetDatabaseSource(m_nCurrentType));
    ReadCandidates();
}

BOOL ObjectSelectDlgModel::ApplyLoadedList(CObSeqIDList& loaded, LONG type, const std::string& name, BOOL& typeChanged)
{
    typeChanged = FALSE;
    const int total = loaded.GetCount();
    if (total <= 0)
        return FALSE;

    // What is offered for the loaded type, whatever the current selection holds.
    CObSeqIDList offered;
    ReadOffered(type, offered);
    CObSeqIDList kept;
    for (POSITION position = loaded.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* entry = loaded.GetNext(position);
        if (entry == nullptr)
            continue;
        const POSITION found = offered.FindName(entry->GetObName());
        if (found != nullptr && kept.FindName(entry->GetObName()) == nullptr)
            kept.AddTail(offered.GetAt(found)->CloneID().release());
    }
    const int found = kept.GetCount();
    if (found == 0) {
        ShowMessage("No names in list were found", MB_OK);
        return FALSE;
    }
    if (found < total) {
        const std::string question = platform::Format(
            "Found %i of %i names.\nNot all names were found.\nDo you wish to continue?", found, total);
        if (platform::CurrentPrompter().MessageBox(question, AppCaption(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }

    kept.CloneList(loaded);
    kept.CloneList(m_selectedList);
    m_lastListName.SetObName(name.c_str());
    typeChanged = type != m_nCurrentType ? TRUE : FALSE;
    m_nCurrentType = type;
    ReadCandidates();
    return TRUE;
}

BOOL ObjectSelectDlgModel::TakeBarcodeResult(int n, const std::string& barcode, const CObSeqIDList& found)
{
    if (n > 0) {
        found.CloneList(m_resultList);
        m_nSelectedCount = m_resultList.GetCount();
        return TRUE;
    }
    if (n == 0)
        ShowMessage(platform::Format("There is no barcode matched with \"%s\".", barcode.c_str()), MB_OK);
    return FALSE;
}

BOOL ObjectSelectDlgModel::FillResult(const std::vector<const CObSeqID*>& chosenCandidates)
{
    m_resultList.Destroy();
    if (m_bSelectedListEnabled) {
        m_selectedList.CloneList(m_resultList);
    } else {
        for (const CObSeqID* id : chosenCandidates) {
            if (id != nullptr)
                m_resultList.AddTail(id->CloneID().release());
        }
    }
    return !m_resultList.IsEmpty() || (m_bSpecialOpen && IsCreateNew()) ? TRUE : FALSE;
}

void ObjectSelectDlgModel::Close(int result, const std::vector<const CObSeqID*>& chosenCandidates,
                                 const CProjectID& chosenProject)
{
    m_resultList.Destroy();
    if (result == IDOK) {
        FillResult(chosenCandidates);
        m_nSelectedCount = m_resultList.GetCount();
        SetSystemDataProject(&chosenProject, GetDatabaseSource(m_nCurrentType));
    } else {
        m_nSelectedCount = 0;
    }
}

void ObjectSelectDlgModel::LoadFilterPersistence()
{
    const platform::Time32 now = m_clock();
    const platform::Time32 earliest(1972, 1, 1, 0, 0, 0);
    const platform::Time32 latest(2038, 1, 1, 0, 0, 0);
    const platform::ProfileFile profile = Profile();
    auto read = [&](const char* key) {
        const std::optional<std::string> text = profile.ReadString(ProfileSection, key);
        if (!text || text->empty())
            return now;
        const platform::Time32 time(static_cast<std::int64_t>(static_cast<std::int32_t>(profile.ReadInt(ProfileSection, key, 0))));
        return time <= earliest || time >= latest ? now : time;
    };
    m_filterStart = read(FilterStartKey);
    m_filterEnd = read(FilterEndKey);
    m_bFilterEnabled = profile.ReadInt(ProfileSection, FilterEnabledKey, 0) != 0 ? 1 : 0;
}

void ObjectSelectDlgModel::SaveFilterPersistence() const
{
    WriteNumber(FilterStartKey, m_filterStart.GetTime());
    WriteNumber(FilterEndKey, m_filterEnd.GetTime());
    WriteNumber(FilterEnabledKey, m_bFilterEnabled);
}

void ObjectSelectDlgModel::LoadOpenChoice()
{
    m_nOpenChoice = Profile().ReadInt(ProfileSection, OpenSelectionKey, 0) != 0 ? 1 : 0;
}

void ObjectSelectDlgModel::SaveOpenChoice() const
{
    WriteNumber(OpenSelectionKey, m_nOpenChoice);
}

ObjectSelectColumnLayout ObjectSelectDlgModel::ColumnLayout(LONG type)
{
    switch (type) {
    case OBTYPE_ANALYSIS_PARAMETERS:
        return {2, {"SeqAnalParamsCol1PercentWidth"}, {50}};
    case OBTYPE_TEMPLATE:
        return {2, {"SeqTemplateCol1PercentWidth"}, {50}};
    case OBTYPE_METHOD:
        return {2, {"SeqMethodCol1PercentWidth"}, {50}};
    case OBTYPE_GALVO_SCAN_DATA:
        return {2, {"GalvoScanDataCol1PercentWidth"}, {50}};
    case OBTYPE_COLOR_CALIBRATION:
        return {2, {"SeqColorCalibCol1PercentWidth"}, {50}};
    case OBTYPE_SAMPLE_DATA:
        return {3, {"SampleDataCol1PercentWidth", "SampleDataCol2PercentWidth"}, {40, 30}};
    case OBTYPE_SAMPLE_TABLE:
        return {3, {"SeqSampleTableCol1PercentWidth", "SeqSampleTableCol2PercentWidth"}, {40, 30}};
    case OBTYPE_SAMPLE_TABLE_RESULT:
        return {3, {"SmpTblResultsCol1PercentWidth", "SmpTblResultsCol2PercentWidth"}, {40, 30}};
    case OBTYPE_SAMPLE:
        return {4,
                {"SampleResultsCol1PercentWidth", "SampleResultsCol2PercentWidth", "SampleResultsCol3PercentWidth"},
                {40, 20, 20}};
    case OBTYPE_FRAGMENT_RESULT:
        return {4, {"FragmentResultsCol1PercentWidth", "FragmentResultsCol2PercentWidth"}, {30, 30, 30}};
    default:
        return {2, {}, {40}};
    }
}

std::vector<int> ObjectSelectDlgModel::ColumnWidths(LONG type, int width)
{
    const ObjectSelectColumnLayout layout = ColumnLayout(type);
    std::vector<int> widths;
    int used = 0;
    for (int column = 0; column + 1 < layout.columns; ++column) {
        int share = layout.keys[column] != nullptr ? ReadShare(layout.keys[column], layout.defaults[column])
                                                   : layout.defaults[column];
        if (share < 10)
            share = 10;
        const int columnWidth = static_cast<int>(static_cast<long long>(width) * share / 100);
        widths.push_back(columnWidth);
        used += columnWidth;
    }
    widths.push_back(width - used);
    return widths;
}

void ObjectSelectDlgModel::SaveColumnShares(LONG type, const std::vector<int>& widths, int width)
{
    if (width <= 0 || widths.empty())
        return;
    const ObjectSelectColumnLayout layout = ColumnLayout(type);
    int shares[3] = {0, 0, 0};
    for (int column = 0; column < 3 && column < static_cast<int>(widths.size()); ++column)
        shares[column] = static_cast<int>(static_cast<long long>(widths[column]) * 100 / width);
    if (shares[0] < 10)
        shares[0] = 20;
    else if (shares[0] > 90)
        shares[0] = 80;
    for (int column = 1; column < 3; ++column) {
        if (shares[column] < 10)
            shares[column] = 20;
    }
    if ((type == OBTYPE_SAMPLE || type == OBTYPE_FRAGMENT_RESULT) && shares[0] + shares[1] + shares[2] >= 100) {
        shares[0] = 40;
        shares[1] = 20;
        shares[2] = 20;
    }
    for (int column = 0; column < 3; ++column) {
        if (layout.keys[column] != nullptr)
            WriteNumber(layout.keys[column], shares[column]);
    }
}

void ObjectSelectDlgModel::ShowMessage(const std::string& text, UINT style) const
{
    platform::CurrentPrompter().MessageBox(text, AppCaption(), style);
}

} // namespace storecore
