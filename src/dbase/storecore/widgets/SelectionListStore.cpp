#include "dbase/storecore/widgets/SelectionListStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "dbase/storecore/widgets/SelectionListLoadDlg.h"
#include "dbase/storecore/widgets/SelectionListSaveDlg.h"
#include "platform/base/AtomicWrite.h"
#include "platform/base/Collation.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Roots.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/sysmaster/SystemManager.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* NumberEntriesKey = "NUMBER_ENTRIES";
constexpr const char* ObjectTypeKey = "OBJECT_TYPE";
constexpr const char* OldObjectTypeKey = "OBJTYPE_TYPE";
constexpr const char* EntryKeyPrefix = "ENTRY_";
constexpr const char* AlignmentSetName = "BATCH_ALIGNMENT_SELECTION";
constexpr const char* AnalysisSetName = "BATCH_ANALYSIS_SELECTION";
// An entry is read into a buffer of 255 bytes, as the file's first writers did.
constexpr std::size_t MaxEntryLength = 254;

// The number of an "ENTRY_<n>" key as GetPrivateProfileString would find it by that exact name
// (decimal, no sign or leading zero), or -1.
long long EntryNumber(const std::string& key)
{
    const std::string prefix = EntryKeyPrefix;
    if (key.size() <= prefix.size() || platform::CompareNoCase(key.substr(0, prefix.size()), prefix) != 0) {
        return -1;
    }
    const std::string digits = key.substr(prefix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits.front() == '0') ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::atoll(digits.c_str());
}

// The first line that keeps the file from being a profile file, 0 when there is none.
int FirstDamagedLine(const std::string& bytes)
{
    if (bytes.find('\0') != std::string::npos) {
        const std::size_t at = bytes.find('\0');
        return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(at), '\n'));
    }
    std::string_view rest = bytes;
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") {
        rest.remove_prefix(3);
    }
    bool inSection = false;
    int number = 0;
    while (!rest.empty()) {
        ++number;
        const std::size_t end = rest.find('\n');
        const std::string line = platform::TrimCopy(rest.substr(0, end), " \t\r");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            inSection = true;
        } else if (!inSection || line.find('=') == std::string::npos) {
            return number;
        }
    }
    return 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const platform::FileResult result = platform::ReadToEnd(descriptor, bytes);
    close(descriptor);
    return result.Succeeded();
}

// The section's entries with the keys written now put in place (case ignored), the new keys
// behind the old ones: the order the profile functions leave when each key is written alone.
std::vector<std::string> MergeEntries(const std::vector<std::string>& old,
                                      const std::vector<std::pair<std::string, std::string>>& written)
{
    std::vector<bool> used(written.size(), false);
    std::vector<std::string> entries;
    for (const std::string& line : old) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const std::string key = platform::FoldCase(platform::TrimCopy(line.substr(0, equals)));
            const auto match = std::find_if(written.begin(), written.end(), [&](const auto& entry) {
                return platform::FoldCase(entry.first) == key;
            });
            if (match != written.end()) {
                const auto index = static_cast<std::size_t>(match - written.begin());
                if (!used[index]) {
                    used[index] = true;
                    entries.push_back(match->first + "=" + match->second);
                }
                continue;
            }
        }
        entries.push_back(line);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        if (!used[i]) {
            entries.push_back(written[i].first + "=" + written[i].second);
        }
    }
    return entries;
}

} // namespace

CSelectionListStore::CSelectionListStore(fs::path folder, fs::path systemProfile)
    : m_folder(std::move(folder)), m_systemProfile(std::move(systemProfile))
{
}

void CSelectionListStore::MakeSetName(const char* caption, std::string& setName)
{
    if (caption == nullptr || *caption == '\0') {
        setName = "DEFAULT";
        return;
    }
    setName = caption;
    platform::MakeUpper(setName);
    std::replace(setName.begin(), setName.end(), ' ', '_');
}

std::string CSelectionListStore::IndexSection() const
{
    return SectionPrefix + m_strSetName;
}

std::string CSelectionListStore::ListSection(const std::string& name) const
{
    return SectionPrefix + m_strSetName + ":" + name;
}

int CSelectionListStore::GetFilePath(std::string& path)
{
    if (!m_strFilePath.empty()) {
        if (!CheckFile(m_strFilePath)) {
            return 0;
        }
        path = m_strFilePath;
        return 1;
    }
    std::error_code error;
    fs::path folder = m_folder.empty() ? platform::WritableRoot() : m_folder;
    if (folder.empty()) {
        return 0;
    }
    if (fs::is_directory(folder / "bin", error)) {
        folder /= "bin";
    }
    const std::string file = (folder / FileName).string();
    bool created = false;
    if (!fs::exists(file, error)) {
        if (error || !platform::WriteFileAtomically(file, {})) {
            return 0;
        }
        created = true;
    }
    if (!CheckFile(file)) {
        return 0;
    }
    if (created) {
        m_strFilePath = file;
        MigrateSet(AnalysisSetName);
        MigrateSet(AlignmentSetName);
    }
    m_strFilePath = file;
    path = file;
    return 1;
}

BOOL CSelectionListStore::CheckFile(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        // A file removed since it was found is made again by the next write.
        return errno == ENOENT ? TRUE : FALSE;
    }
    const int damaged = FirstDamagedLine(bytes);
    if (damaged == 0) {
        m_bDamageReported = FALSE;
        return TRUE;
    }
    if (!m_bDamageReported) {
        m_bDamageReported = TRUE;
        platform::CurrentPrompter().MessageBox(
            platform::Format("The stored selection lists in \"%s\" cannot be used: line %d is not part of a "
                             "profile file.\nThe file was left unchanged.",
                             path.c_str(), damaged),
            std::string(), MB_OK | MB_ICONEXCLAMATION);
    }
    return FALSE;
}

void CSelectionListStore::MigrateSet(const std::string& setName)
{
    std::string profile = m_systemProfile.string();
    if (profile.empty() && (!CSystemManager().GetINIPathname(profile) || profile.empty())) {
        return;
    }
    const std::string indexSection = SectionPrefix + setName;
    CObSeqIDList index;
    LONG indexType = IndexObjectType;
    ReadSection(indexSection, index, indexType, profile.c_str());
    if (index.IsEmpty()) {
        return;
    }
    WriteSection(indexSection, index, IndexObjectType, m_strFilePath.c_str());
    for (POSITION position = index.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* name = index.GetNext(position);
        const std::string section = indexSection + ":" + name->GetObName();
        CObSeqIDList list;
        LONG type = m_nObjType;
        ReadSection(section, list, type, profile.c_str());
        WriteSection(section, list, type, m_strFilePath.c_str());
    }
}

void CSelectionListStore::ReadSection(const std::string& section, CObSeqIDList& list, LONG& type,
                                      const char* filePath)
{
    list.Destroy();
    std::string path;
    if (filePath != nullptr) {
        path = filePath;
    } else if (!GetFilePath(path)) {
        return;
    }
    const platform::ProfileFile file{fs::path(path)};
    const auto count = static_cast<int>(file.ReadInt(section, NumberEntriesKey, 0));
    if (count <= 0) {
        return;
    }
    auto found = static_cast<LONG>(file.ReadInt(section, ObjectTypeKey, -1));
    if (found < 1) {
        found = section.find(AlignmentSetName) != std::string::npos
                    ? 10002
                    : static_cast<LONG>(file.ReadInt(section, OldObjectTypeKey, -1));
    }
    if (found > 0) {
        type = found;
    }
    // Only the entry keys that are there are read, in number order, so that a huge count
    // costs nothing.
    std::map<long long, std::string> entries;
    for (const std::string& key : file.Keys(section)) {
        const long long number = EntryNumber(key);
        if (number >= 0 && number < count && entries.find(number) == entries.end()) {
            std::string value = file.ReadString(section, key).value_or(std::string());
            if (value.size() > MaxEntryLength) {
                value.resize(MaxEntryLength);
            }
            entries.emplace(number, std::move(value));
        }
    }
    for (const auto& [number, value] : entries) {
        if (value.empty()) {
            continue;
        }
        if (std::unique_ptr<CObSeqID> id = CObSeqID::CreateNewID(value)) {
            list.AddTail(id.release());
        }
    }
}

BOOL CSelectionListStore::WriteSection(const std::string& section, const CObSeqIDList& list, LONG type,
                                       const char* filePath)
{
    std::string path;
    if (filePath != nullptr) {
        path = filePath;
    } else if (!GetFilePath(path)) {
        return FALSE;
    }
    std::vector<std::pair<std::string, std::string>> written{
        {NumberEntriesKey, std::to_string(list.GetCount())},
        {ObjectTypeKey, std::to_string(type)},
    };
    int number = 0;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = list.GetNext(position);
        if (id == nullptr || id->GetObName().empty()) {
            continue;
        }
        std::string token;
        id->GetToken(token);
        written.emplace_back(EntryKeyPrefix + std::to_string(number++), token);
    }
    // One replacement of the file for the whole section, so a reader never sees half a list.
    platform::ProfileFile file{fs::path(path)};
    return file.WriteSection(section, MergeEntries(file.SectionEntries(section), written)) == ERROR_SUCCESS ? TRUE
                                                                                                              : FALSE;
}

int CSelectionListStore::SaveList(QWidget* parent, const char* caption, const CObSeqIDList& list,
                                  const CProjectID* /*project*/, LONG objType, CObSeqID& listName)
{
    MakeSetName(caption, m_strSetName);
    m_List = list;
    m_nObjType = objType;
    m_ListName.SetObName(listName.GetObName());
    std::string path;
    if (!GetFilePath(path)) {
        return 0;
    }
    LONG indexType = IndexObjectType;
    ReadSection(IndexSection(), m_ListSelections, indexType);

    CSelectionListSaveDlg dialog(DialogCaption, CSelectionListSaveDlg::TemplateId, parent);
    dialog.SetListSelections(m_ListSelections, m_ListName);
    const int result = dialog.DoModal();
    if (result != IDOK) {
        return result;
    }
    dialog.GetListSelections(m_ListSelections, m_ListName);
    const std::string& name = m_ListName.GetObName();
    if (!WriteSection(IndexSection(), m_ListSelections, IndexObjectType) ||
        !WriteSection(ListSection(name), m_List, m_nObjType)) {
        platform::CurrentPrompter().MessageBox(
            platform::Format("The list \"%s\" could not be stored in \"%s\".", name.c_str(), path.c_str()),
            std::string(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    listName.SetObName(name);
    return result;
}

int CSelectionListStore::LoadList(QWidget* parent, const char* caption, CObSeqIDList& list,
                                  const CProjectID* /*project*/, LONG& objType, CObSeqID& listName)
{
    MakeSetName(caption, m_strSetName);
    list.Destroy();
    m_ListName.SetObName(listName.GetObName());
    LONG indexType = IndexObjectType;
    ReadSection(IndexSection(), m_ListSelections, indexType);
    if (m_ListSelections.IsEmpty()) {
        return 3;
    }
    CSelectionListLoadDlg dialog(DialogCaption, CSelectionListLoadDlg::TemplateId, parent);
    dialog.SetListSelections(m_ListSelections, m_ListName);
    const int result = dialog.DoModal();
    if (result != IDOK) {
        return result;
    }
    dialog.GetListSelections(m_ListSelections, m_ListName);
    ReadSection(ListSection(m_ListName.GetObName()), list, m_nObjType);
    listName.SetObName(m_ListName.GetObName());
    objType = m_nObjType;
    return result;
}

int CSelectionListStore::CountLists(const char* caption)
{
    MakeSetName(caption, m_strSetName);
    std::string path;
    if (!GetFilePath(path)) {
        return 0;
    }
    return std::max(0, static_cast<int>(platform::ProfileFile(fs::path(path)).ReadInt(IndexSection(), NumberEntriesKey, 0)));
}
