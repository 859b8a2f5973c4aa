#pragma once
// Running a stored procedure of the suite's catalogue (ProcedureCatalogue.h) on a connection: its
// arguments are bound, never part of a statement, and a failure goes to the connection's error
// reporter.
#include <string>

#include "dbase/rowbase/DbConnection.h"

namespace storecore {

// Runs the call ("name argument, ..."); false when it was refused or failed.
bool RunProcedure(DbConnection& connection, const std::string& call);

} // namespace storecore
