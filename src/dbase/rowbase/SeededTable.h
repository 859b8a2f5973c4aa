#pragma once
// The rows a new database gets in a table. A generated table class whose definition lists seed
// rows also derives from this interface, so that the database installer can load them through the
// table registry without naming the class.
#include "dbase/rowbase/DbResult.h"

class SeededTable {
public:
    virtual ~SeededTable() = default;

    // Inserts the class's seed rows into its table on its connection, in the order the definition
    // lists them, as one transaction: all of them or none.
    virtual DBERR InsertSeedRows() = 0;
};
