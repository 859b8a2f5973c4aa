#pragma once
// The comparison report of a table object's rows against the same table on another database,
// as text.
#include <string>
#include <vector>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"

namespace dbtest {

// What CompareTable writes for table against the table of the same name on other.
std::string ComparisonReport(BaseTable& table, DbConnection& other);

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text);

} // namespace dbtest
