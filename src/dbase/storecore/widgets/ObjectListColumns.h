#pragma once
// The columns a list view of stored objects gets for an object type: name and date-time for
// every type, the barcode for sample data, sample plates and sample plate results, and barcode
// and sample (data name) for samples and fragment results.
#include <string>
#include <vector>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "platform/base/WinTypes.h"

class QTreeWidget;

struct ObjectListColumn {
    std::string caption;
    int width = 0;
};

// The columns of the type for a client width: the leading columns take an equal share (integer
// division), the last one what is left.
std::vector<ObjectListColumn> ObjectListColumnsFor(LONG objType, int clientWidth);

// Gives the list view those columns, left-aligned, for the width inside its frame.
void SetListColumns(LONG objType, QTreeWidget& listCtrl);

namespace storecore {

// The property a click on a column of an object list sorts by: name (column 0 and any other),
// date-time (1), barcode (2), the sample data's name (3).
PROPERTY SortPropertyOfColumn(int column);

} // namespace storecore
