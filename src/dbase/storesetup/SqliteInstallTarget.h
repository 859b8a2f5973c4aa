#pragma once
// The databases of a folder: each one the SQLite file "<name>.db" there.
#include <filesystem>

#include "dbase/storesetup/InstallTarget.h"

class SqliteInstallTarget final : public InstallTarget {
public:
    static constexpr const char* FileExtension = ".db";

    explicit SqliteInstallTarget(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Makes the folder when it is missing.
    bool Connect() override;
    std::optional<std::vector<std::string>> DatabaseNames() override;
    // A file whose journal or write-ahead log lies beside it is in use, or was left by a crash
    // with work not yet in the file: it is not moved.
    bool Rename(const std::string& from, const std::string& to) override;
    bool Create(const std::string& name) override;
    void Discard(const std::string& name) override;
    std::optional<std::string> ConnectString(const std::string& name) const override;

    std::filesystem::path File(const std::string& name) const { return folder_ / (name + FileExtension); }

private:
    std::filesystem::path folder_;
};
