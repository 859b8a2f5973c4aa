#pragma once
// The name tests of an object-archive restore: an imported object whose name is taken gets a
// numbered name, "name(n)" against a caller's list of names, or "Import(n) of name" against the
// database.
#include <string>

#include "platform/base/WinTypes.h"

class CObSeqIDList;
class DbConnection;

namespace storecore {

// Whether the header table holds an object of that name, of any type.
bool NameIsInDatabase(DbConnection& connection, const std::string& name);
// Whether the list holds an id of that exact name and object type.
bool NameIsTaken(const CObSeqIDList& taken, const std::string& name, LONG type);

} // namespace storecore
