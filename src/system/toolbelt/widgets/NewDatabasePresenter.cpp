#include "system/toolbelt/widgets/NewDatabasePresenter.h"

#include "inc/IDStorekeeper.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

#include <algorithm>
#include <optional>

namespace {

void Tell(const std::string& text)
{
    platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK);
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && platform::CompareNoCase(text.substr(0, prefix.size()), prefix) == 0;
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && platform::CompareNoCase(text.substr(text.size() - suffix.size()), suffix) == 0;
}

} // namespace

NewDatabasePresenter::NewDatabasePresenter(IDStorekeeper* manager) : manager_(manager)
{
}

void NewDatabasePresenter::Initialise()
{
    databaseNames_.clear();
    drives_.clear();
    if (manager_ == nullptr) {
        return;
    }
    for (LONG index = 0;; ++index) {
        std::optional<std::string> name;
        manager_->EnumDatabaseName(index, &name);
        if (!name) {
            break;
        }
        databaseNames_.push_back(*name);
    }
    for (LONG index = 0;; ++index) {
        LONG drive = 0;
        manager_->EnumDrive(index, &drive);
        if (drive == 0) {
            break;
        }
        drives_.push_back(platform::Format("%c:", drive + 64));
    }
    currentDirectory_ = "C:\\";
    std::optional<std::string> defaultPath;
    manager_->GetDefaultDirectory(&defaultPath);
    if (defaultPath) {
        const std::size_t slash = defaultPath->rfind('\\');
        currentDirectory_ = slash == std::string::npos ? *defaultPath : defaultPath->substr(0, slash + 1);
    }
    const std::string drivePrefix =
        currentDirectory_.size() >= 2 && currentDirectory_[1] == ':' ? currentDirectory_.substr(0, 2) : "C:";
    const auto drive = std::find_if(drives_.begin(), drives_.end(),
                                    [&](const std::string& entry) { return StartsWithNoCase(entry, drivePrefix); });
    selectedDrive_ = drive == drives_.end() ? -1 : static_cast<int>(drive - drives_.begin());
    RefreshDirectories();
}

void NewDatabasePresenter::RefreshDirectories()
{
    directories_.clear();
    if (manager_ == nullptr) {
        return;
    }
    LONG list = -1;
    manager_->OpenFileList(currentDirectory_, TRUE, &list);
    if (list == -1) {
        return;
    }
    for (LONG index = 0;; ++index) {
        std::optional<std::string> entry;
        manager_->EnumListItem(list, index, &entry);
        if (!entry) {
            break;
        }
        directories_.push_back(*entry);
    }
    manager_->CloseList(list);
}

void NewDatabasePresenter::UpOneDir()
{
    if (currentDirectory_.size() < 4) {
        return; // a drive root such as "C:\"
    }
    const std::string rest = currentDirectory_.substr(0, currentDirectory_.size() - 1);
    const std::size_t slash = rest.rfind('\\');
    if (slash == std::string::npos) {
        return;
    }
    currentDirectory_ = rest.substr(0, slash + 1);
    RefreshDirectories();
}

void NewDatabasePresenter::OpenDirectory(int index)
{
    if (index < 0 || index >= static_cast<int>(directories_.size())) {
        return;
    }
    currentDirectory_ += directories_[static_cast<std::size_t>(index)] + "\\";
    RefreshDirectories();
}

bool NewDatabasePresenter::IsAvailableDatabase(const std::string& name) const
{
    if (manager_ == nullptr) {
        return false;
    }
    // Asked afresh: the set of databases may have changed while the dialog was up.
    for (LONG index = 0;; ++index) {
        std::optional<std::string> known;
        manager_->EnumDatabaseName(index, &known);
        if (!known) {
            return false;
        }
        if (platform::CompareNoCase(*known, name) == 0) {
            return true;
        }
    }
}

bool NewDatabasePresenter::FileExistsInCurrentDirectory(const std::string& fileName) const
{
    LONG list = -1;
    manager_->OpenFileList(currentDirectory_, FALSE, &list);
    if (list == -1) {
        return false;
    }
    bool found = false;
    for (LONG index = 0; !found; ++index) {
        std::optional<std::string> entry;
        manager_->EnumListItem(list, index, &entry);
        if (!entry) {
            break;
        }
        found = platform::CompareNoCase(*entry, fileName) == 0;
    }
    manager_->CloseList(list);
    return found;
}

bool NewDatabasePresenter::Create(const std::string& typedName)
{
    if (typedName.empty()) {
        Tell("Enter Database Name");
        return false;
    }
    std::string name = typedName;
    std::replace(name.begin(), name.end(), ' ', '_');
    if (IsAvailableDatabase(name)) {
        Tell("There is already a database by that name...\nPlease choose another name.");
        return false;
    }
    std::string fileName = name;
    if (!EndsWithNoCase(fileName, ".MDB")) {
        fileName += ".MDB";
    }
    if (manager_ == nullptr) {
        return false;
    }
    if (FileExistsInCurrentDirectory(fileName)) {
        Tell(platform::Format("The file %s already exists in this directory...\nPlease choose another name.", fileName));
        return false;
    }
    std::int16_t ok = 0;
    manager_->CreateAccessDatabase(currentDirectory_ + fileName, name, 0, &ok);
    if (ok == 0) {
        createdName_.clear();
        Tell("Database Creation Failed");
        return false;
    }
    // The name as typed (blanks made underscores), without the extension it was given.
    createdName_ = EndsWithNoCase(name, ".MDB") ? name.substr(0, name.size() - 4) : name;
    return true;
}

void NewDatabasePresenter::ChooseAvailableDatabase()
{
    connecting_ = true;
    status_ = "Attempting to connect...";
}
