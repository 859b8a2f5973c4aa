#pragma once
// A database manager over an in-memory folder tree, recording the calls the dialog makes.
#include "inc/IDStorekeeper.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace toolbelt_ui_testing {

class FakeStorekeeper : public IDStorekeeper {
public:
    std::vector<std::string> databases;
    std::vector<LONG> drives;
    std::optional<std::string> defaultDirectory;
    std::map<std::string, std::vector<std::string>> folders; // folder -> sub-folders
    std::map<std::string, std::vector<std::string>> files;   // folder -> files
    bool createSucceeds = true;
    std::vector<std::string> created; // "path|name"
    std::vector<std::string> calls;

    HRESULT EnumDatabaseName(LONG index, std::optional<std::string>* name) override
    {
        *name = Item(databases, index);
        return S_OK;
    }
    HRESULT EnumDrive(LONG index, LONG* drive) override
    {
        *drive = index < static_cast<LONG>(drives.size()) ? drives[static_cast<std::size_t>(index)] : 0;
        return S_OK;
    }
    HRESULT EnumListItem(LONG list, LONG index, std::optional<std::string>* text) override
    {
        *text = Item(lists_.at(list), index);
        return S_OK;
    }
    HRESULT CloseList(LONG list) override
    {
        calls.push_back("CloseList");
        lists_.erase(list);
        return S_OK;
    }
    HRESULT OpenFileList(std::string_view directory, LONG directoriesOnly, LONG* list) override
    {
        calls.push_back(std::string(directoriesOnly ? "OpenFolders " : "OpenFiles ") + std::string(directory));
        const auto& source = directoriesOnly ? folders : files;
        const auto found = source.find(std::string(directory));
        if (found == source.end()) {
            *list = -1;
            return S_OK;
        }
        *list = nextList_++;
        lists_[*list] = found->second;
        return S_OK;
    }
    HRESULT GetDefaultDirectory(std::optional<std::string>* path) override
    {
        *path = defaultDirectory;
        return S_OK;
    }
    HRESULT CreateAccessDatabase(std::string_view path, std::string_view name, LONG flag, std::int16_t* ok) override
    {
        calls.push_back("Create " + std::to_string(flag));
        created.push_back(std::string(path) + "|" + std::string(name));
        *ok = createSucceeds ? 1 : 0;
        return S_OK;
    }

    // Lists opened and not closed again.
    std::size_t OpenLists() const { return lists_.size(); }

private:
    static std::optional<std::string> Item(const std::vector<std::string>& items, LONG index)
    {
        if (index < 0 || index >= static_cast<LONG>(items.size())) {
            return std::nullopt;
        }
        return items[static_cast<std::size_t>(index)];
    }

    std::map<LONG, std::vector<std::string>> lists_;
    LONG nextList_ = 1;
};

// A manager with drives C: and D:, two databases and the folders C:\Vaz\Databases\{Archive,Runs}.
inline FakeStorekeeper MakeLabManager()
{
    FakeStorekeeper manager;
    manager.databases = {"Genstore", "Plates2024"};
    manager.drives = {3, 4};
    manager.defaultDirectory = "C:\\Vaz\\Databases\\Genstore.mdb";
    manager.folders = {{"C:\\", {"Vaz", "Temp"}},
                       {"C:\\Vaz\\", {"Databases"}},
                       {"C:\\Vaz\\Databases\\", {"Archive", "Runs"}},
                       {"C:\\Vaz\\Databases\\Runs\\", {}}};
    manager.files = {{"C:\\Vaz\\Databases\\", {"Genstore.mdb", "Existing.MDB"}}, {"C:\\Vaz\\Databases\\Runs\\", {}}};
    return manager;
}

} // namespace toolbelt_ui_testing
