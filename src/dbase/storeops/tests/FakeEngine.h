#pragma once
// An engine whose databases are names alone, for the rules of the map and the handlers that do
// not depend on what an engine does.
#include <algorithm>

#include "dbase/jetmigrate/DatabaseEngine.h"
#include "dbase/storeops/DatabaseNames.h"

class FakeEngine final : public DatabaseEngine {
public:
    std::vector<std::string> names{"WORK", "DATA", "OTHER"};
    bool administrator = true;
    bool local = true;
    bool succeed = true;
    std::vector<std::string> calls;

    std::vector<std::string> DatabaseNames() override { return names; }
    bool IsAdministrator() override { return administrator; }
    bool IsLocalServer() override { return local; }
    std::optional<std::uint64_t> SizeBytes(const std::string&) override { return 10u << 20; }
    std::filesystem::path DataFolder() override { return "/"; }
    std::pair<std::string, int> RegistryName(const std::string& stored) override { return {stored, 1}; }
    bool Backup(const std::string& name, const std::filesystem::path&) override { return Call("backup " + name); }
    bool CheckBackupFile(const std::filesystem::path&) override { return succeed; }
    bool Restore(const std::filesystem::path&, const std::string& name) override { return Call("restore " + name); }
    bool Compact(const std::string& name) override { return Call("compact " + name); }
    bool Shrink(const std::string& name) override { return Call("shrink " + name); }
    bool Repair(const std::string& name) override { return Call("repair " + name); }
    bool CreateFromTemplate(const std::string& name) override
    {
        if (!Call("create " + name))
            return false;
        names.push_back(name);
        return true;
    }
    bool CreateFilled(const std::string& name, const std::function<bool(const std::string&)>&) override
    {
        return Call("filled " + name);
    }
    bool RestoreInstalled(const std::string& name) override { return Call("installed " + name); }
    bool Rename(const std::string& from, const std::string& to) override
    {
        if (!Call("rename " + from + " " + to))
            return false;
        std::replace(names.begin(), names.end(), from, to);
        return true;
    }
    bool Delete(const std::string& name) override
    {
        if (!Call("delete " + name))
            return false;
        std::erase(names, name);
        return true;
    }
    void RemoveLeftovers() override { calls.push_back("leftovers"); }

private:
    bool Call(std::string text)
    {
        calls.push_back(std::move(text));
        return succeed || Fail("refused");
    }
};
