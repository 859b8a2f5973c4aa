#pragma once
// Whether the login of a connection may change the schema of its database, which an upgrade
// does: on SQLite the database file and its folder must be writable (the engine writes its
// journal beside the file); on PostgreSQL the login must own the database or its current schema
// (or be a member of the owning role). No other kind can be judged here.
#include "dbase/rowbase/DbConnection.h"

enum class SchemaRights {
    MayChange,
    FileNotWritable,  // SQLite: the file or its folder
    NotOwner,         // PostgreSQL: neither the database nor the schema
    CannotTell,       // another kind of database, or the question could not be asked
};

SchemaRights CheckSchemaRights(DbConnection& connection);
