#include "dbase/storecore/widgets/YxPropertySetEditorModel.h"

#include <vector>

#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/tablestore/SamplePropertySet.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

// The caption of the editor's own questions.
constexpr const char* EditorCaption = "Sample Property Sets";

// The set read back from its archived form; null when the bytes are no set.
std::unique_ptr<YxSamplePropertySet> LoadedSet(const char* rowName, const std::vector<BYTE>& bytes)
{
    auto set = std::make_unique<YxSamplePropertySet>();
    set->SetName(rowName);
    try {
        CMemArchive archive(platform::Archive::load);
        archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
        set->Serialize(archive);
    } catch (...) {
        // A damaged blob is a set the editor cannot show; the others still load.
        return nullptr;
    }
    return set;
}

std::vector<BYTE> Archived(YxSamplePropertySet& set)
{
    CMemArchive archive(platform::Archive::store);
    set.Serialize(archive);
    std::vector<BYTE> bytes;
    archive.GetData(bytes);
    return bytes;
}

} // namespace

void YxPropertySetEditorModel::Begin(const YxDictionary* dictionary)
{
    m_initial.RemoveAll();
    m_working.RemoveAll();
    if (dictionary != nullptr) {
        m_initial = *dictionary;
        m_working = *dictionary;
    }
    m_selected.clear();
    m_modified = false;
}

bool YxPropertySetEditorModel::LoadSets(CDbBaseConnection* connection)
{
    m_sets.clear();
    if (connection == nullptr)
        return false;
    CDbLock lock(connection);
    SamplePropertySet table(*connection);
    for (DBERR read = table.GetAllRows(0); read == DBERR_SUCCESS; read = table.GetNextRow()) {
        const std::int32_t length = table.GetblobDictionaryLength();
        if (length <= 0)
            continue;
        std::vector<BYTE> bytes(static_cast<std::size_t>(length));
        if (table.GetblobDictionary(bytes.data()) != DBERR_SUCCESS)
            continue;
        const std::string rowName = table.GetstrName();
        if (auto set = LoadedSet(rowName.c_str(), bytes))
            m_sets[rowName] = std::move(set);
    }
    return true;
}

bool YxPropertySetEditorModel::SaveSets(CDbBaseConnection* connection) const
{
    if (connection == nullptr)
        return false;
    CDbLock lock(connection);
    SaveTransaction transaction(connection->ConnectionHandle());
    SamplePropertySet table(*connection);
    if (table.DeleteAllRows() != DBERR_SUCCESS)
        return false;
    for (const auto& [name, set] : m_sets) {
        const std::vector<BYTE> bytes = Archived(*set);
        table.ClearRow();
        table.SetPrimaryKey(name.c_str());
        if (table.SetblobDictionary(bytes.data(), static_cast<std::int32_t>(bytes.size())) != DBERR_SUCCESS ||
            table.AddNewRow() != DBERR_SUCCESS)
            return false;
    }
    return transaction.Commit();
}

std::string YxPropertySetEditorModel::MatchSet(const YxDictionary& dictionary) const
{
    for (const auto& [name, set] : m_sets) {
        if (*set == dictionary)
            return name;
    }
    return {};
}

bool YxPropertySetEditorModel::Open(const std::function<SaveAnswer()>& askName)
{
    std::string match = MatchSet(m_working);
    while (match.empty() && m_working.GetCount() != 0) {
        const SaveAnswer answer = askName();
        if (answer.choice == SaveAnswer::Cancel)
            return false;
        if (answer.choice == SaveAnswer::DontSave) {
            m_working.RemoveAll();
            break;
        }
        auto existing = m_sets.find(answer.name);
        if (existing == m_sets.end()) {
            auto set = std::make_unique<YxSamplePropertySet>();
            set->SetName(answer.name.c_str());
            *set = m_working;
            m_sets[answer.name] = std::move(set);
        } else {
            const std::string question = platform::Format(
                "Property set '%s' already exists.  Would you like to overwrite it?", answer.name);
            if (platform::CurrentPrompter().MessageBox(question, EditorCaption, MB_ICONQUESTION | MB_YESNO) != IDYES)
                continue;
            *existing->second = m_working;
        }
        m_selected = answer.name;
        m_modified = true;
        match = answer.name;
    }
    if (m_selected.empty())
        m_selected = MatchSet(m_working);
    if (m_selected.empty() && IsStored("PCR"))
        m_selected = "PCR";
    return true;
}

void YxPropertySetEditorModel::TakeGridContent(const YxDictionary& grid)
{
    auto stored = m_sets.find(m_selected);
    if (stored == m_sets.end()) {
        m_working.RemoveAll();
        return;
    }
    m_working = grid;
    if (!(static_cast<const YxDictionary&>(*stored->second) == m_working)) {
        *stored->second = m_working;
        m_modified = true;
    }
}

void YxPropertySetEditorModel::FetchGridEdits(const YxDictionary& grid)
{
    m_working = grid;
    if (auto stored = m_sets.find(m_selected); stored != m_sets.end()) {
        *stored->second = m_working;
        m_modified = true;
    }
}

bool YxPropertySetEditorModel::LoadSelected()
{
    auto stored = m_sets.find(m_selected);
    if (stored == m_sets.end()) {
        m_working.RemoveAll();
        return false;
    }
    m_working = *stored->second;
    return true;
}

bool YxPropertySetEditorModel::CreateSet(const std::string& name, const std::string& copyFrom)
{
    if (IsStored(name))
        return false;
    auto set = std::make_unique<YxSamplePropertySet>();
    set->SetName(name.c_str());
    if (auto source = m_sets.find(copyFrom); !copyFrom.empty() && source != m_sets.end())
        *set = static_cast<const YxDictionary&>(*source->second);
    m_sets[name] = std::move(set);
    m_selected = name;
    m_modified = true;
    return true;
}

bool YxPropertySetEditorModel::DeleteSelected()
{
    auto stored = m_sets.find(m_selected);
    if (stored == m_sets.end())
        return false;
    m_sets.erase(stored);
    m_selected = m_sets.empty() ? std::string() : m_sets.begin()->first;
    m_modified = true;
    return true;
}

std::vector<std::string> YxPropertySetEditorModel::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_sets)
        names.push_back(entry.first);
    return names;
}
