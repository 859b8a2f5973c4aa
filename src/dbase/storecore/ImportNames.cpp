#include "dbase/storecore/ImportNames.h"

#include "dbase/tablestore/ObHeader.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace storecore {

bool NameIsInDatabase(DbConnection& connection, const std::string& name)
{
    ObHeader header(connection);
    header.ClearFilter();
    header.SetstrObName(name.c_str());
    const bool found = header.GetSubsetRows() == DBERR_SUCCESS;
    header.EndFetch();
    return found;
}

bool NameIsTaken(const CObSeqIDList& taken, const std::string& name, LONG type)
{
    for (POSITION position = taken.GetHeadPosition(); position != nullptr;) {
        const CObSeqID* id = taken.GetNext(position);
        if (id != nullptr && id->GetObName() == name && id->GetObType() == type)
            return true;
    }
    return false;
}

} // namespace storecore
