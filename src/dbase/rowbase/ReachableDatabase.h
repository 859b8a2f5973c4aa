#pragma once
// The databases that work on one connection may reach through another: a program that copies
// between two databases offers the connection of the other one here, under that database's name
// (as OwnDatabaseName gives it), for the life of a ReachableDatabase. Work that names a database
// finds its connection by that name and never connects anywhere on its own.
#include <string>
#include <string_view>

class DbConnection;

class ReachableDatabase {
public:
    // Offers `connection`, which must be open and outlive the scope; a connection whose database
    // has no name is not offered.
    explicit ReachableDatabase(DbConnection& connection);
    ~ReachableDatabase();
    ReachableDatabase(const ReachableDatabase&) = delete;
    ReachableDatabase& operator=(const ReachableDatabase&) = delete;

    const std::string& Name() const { return name_; }

private:
    DbConnection& connection_;
    std::string name_;
};

// The connection offered under `name` (letter case ignored); null when none is, or when several
// connections are offered under that name, which would leave the choice to chance.
DbConnection* FindReachableDatabase(std::string_view name);
