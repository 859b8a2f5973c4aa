#include "dbase/storeops/DbOpUI.h"

#include "dbase/storeops/DbOpRequest.h"

namespace {

// The next scripted answer of a queue; nothing (a cancelled dialog) when the queue is empty.
template <typename T>
std::optional<T> TakeFront(std::deque<std::optional<T>>& queue)
{
    if (queue.empty())
        return std::nullopt;
    std::optional<T> answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

} // namespace

CDbOpUI::~CDbOpUI() = default;

CDbOpUI& CDbOpUI::SetQuiet(BOOL quiet)
{
    quiet_ = quiet;
    return *this;
}

bool CDbOpUI::HasVariable(const std::string& name) const
{
    return variables_.contains(name);
}

void CDbOpUI::SetVariable(const std::string& name, int value)
{
    variables_[name] = value;
}

void CDbOpUI::SetVariable(const std::string& name, const std::string& value)
{
    variables_[name] = value;
}

bool CDbOpUI::UpdateVariable(const std::string& name, int value)
{
    auto found = variables_.find(name);
    if (found == variables_.end())
        return false;
    found->second = value;
    return true;
}

bool CDbOpUI::UpdateVariable(const std::string& name, const std::string& value)
{
    auto found = variables_.find(name);
    if (found == variables_.end())
        return false;
    found->second = value;
    return true;
}

bool CDbOpUI::GetVariable(const std::string& name, int& value) const
{
    auto found = variables_.find(name);
    if (found == variables_.end() || !std::holds_alternative<int>(found->second))
        return false;
    value = std::get<int>(found->second);
    return true;
}

bool CDbOpUI::GetVariable(const std::string& name, std::string& value) const
{
    auto found = variables_.find(name);
    if (found == variables_.end() || !std::holds_alternative<std::string>(found->second))
        return false;
    value = std::get<std::string>(found->second);
    return true;
}

void CDbOpUI::RemoveVariable(const std::string& name)
{
    variables_.erase(name);
}

std::optional<std::variant<int, std::string>> CDbOpUI::TakeVariable(const std::string& name)
{
    auto found = variables_.find(name);
    if (found == variables_.end())
        return std::nullopt;
    std::variant<int, std::string> value = std::move(found->second);
    variables_.erase(found);
    return value;
}

void CDbOpUI::PutVariable(const std::string& name, std::variant<int, std::string> value)
{
    variables_[name] = std::move(value);
}

CDbOpUI& CDbOpUI::SetBatchMode(BOOL)
{
    return *this;
}

int CDbOpUI::ShowMessage(const std::string& text, int defaultAnswer, UINT type, const std::string& title)
{
    shown_.push_back({title, text, type | MB_ICONINFORMATION});
    if (quiet_)
        return defaultAnswer;
    const int answer = AskMessage(text, defaultAnswer, type | MB_ICONINFORMATION, title);
    return answer == -1 ? IDCANCEL : answer;
}

int CDbOpUI::ShowStatus(int defaultAnswer, UINT type)
{
    return ShowMessage(result_ != nullptr ? result_->GetStatusText() : std::string(), defaultAnswer, type);
}

std::optional<std::string> CDbOpUI::PickSaveFile(const std::string& title, const std::string& filter,
                                                 const std::string& folder, const std::string& fileName)
{
    shown_.push_back({title, fileName, 0});
    return AskSaveFile(title, filter, folder, fileName);
}

std::optional<CDbOpUI::RestoreChoice> CDbOpUI::PickRestoreFile(const std::string& title, const std::string& filter,
                                                               const std::string& folder)
{
    shown_.push_back({title, folder, 0});
    return AskRestoreFile(title, filter, folder);
}

std::optional<std::string> CDbOpUI::AskDatabaseName()
{
    shown_.push_back({"Enter Database Name", "Enter Name for SQL Database:", 0});
    return AskName();
}

std::optional<CDbOpUI::NewDatabaseChoice> CDbOpUI::AskNewDatabase()
{
    shown_.push_back({"New Database", "Enter Name for New Database:", 0});
    return AskNewDatabaseDialog();
}

std::optional<int> CDbOpUI::AskRepairChoice()
{
    shown_.push_back({"Repair Database", "", 0});
    return AskRepair();
}

std::optional<std::vector<const CObSeqID*>> CDbOpUI::PickCorruptObjects(const std::vector<const CObSeqID*>& objects)
{
    shown_.push_back({"Corrupted Objects", "", 0});
    return AskCorruptObjects(objects);
}

void CDbOpUI::ProgressOpen(const std::string& title, int, bool)
{
    progress_.push_back(title);
}

void CDbOpUI::ProgressStep(const std::string& text)
{
    progress_.push_back(text);
}

bool CDbOpUI::ProgressCancelled()
{
    if (cancelAtStep_ < 0)
        return false;
    return static_cast<int>(progress_.size()) >= cancelAtStep_;
}

void CDbOpUI::ProgressClose() {}

std::optional<int> CDbOpUI::NextAnswer()
{
    if (answers_.empty())
        return std::nullopt;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

int CDbOpUI::AskMessage(const std::string&, int defaultAnswer, UINT, const std::string&)
{
    return NextAnswer().value_or(defaultAnswer);
}

std::optional<std::string> CDbOpUI::AskSaveFile(const std::string&, const std::string&, const std::string&,
                                                const std::string&)
{
    return TakeFront(files_);
}

std::optional<CDbOpUI::RestoreChoice> CDbOpUI::AskRestoreFile(const std::string&, const std::string&,
                                                              const std::string&)
{
    return TakeFront(restores_);
}

std::optional<std::string> CDbOpUI::AskName()
{
    return TakeFront(names_);
}

std::optional<CDbOpUI::NewDatabaseChoice> CDbOpUI::AskNewDatabaseDialog()
{
    return TakeFront(newDatabases_);
}

std::optional<int> CDbOpUI::AskRepair()
{
    std::optional<int> answer = NextAnswer();
    if (!answer || *answer == IDCANCEL)
        return answer ? std::nullopt : std::optional<int>(0);
    return *answer == 101 ? 1 : 0;
}

std::optional<std::vector<const CObSeqID*>> CDbOpUI::AskCorruptObjects(const std::vector<const CObSeqID*>& objects)
{
    std::optional<int> answer = NextAnswer();
    if (answer && *answer == IDCANCEL)
        return std::nullopt;
    return objects;
}
