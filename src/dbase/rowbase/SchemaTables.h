#pragma once
// Creating every table of a schema on a new database, through the table registry.
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/DbResult.h"

// Creates the table of every class registered under schemaName (letter case ignored), in
// registration order, with the indexes the class declares, and loads the seed rows of the
// classes that have them (SeededTable.h). A table is created once: a later class of the same
// table (an older layout) is skipped. initialK and nextK are handed to each CreateTable. Stops
// at the first failure and returns its code; tables created before it stay. DBERR_NO_MEMORY when
// a registered class gives no object.
DBERR CreateSchemaTables(DbConnection& connection, const char* schemaName, int initialK = 0,
                         int nextK = 0);

// Gives every table of the schema that exists the indexes its class declares (the class a new
// database would be created with, as above), leaving those that exist by name: for a database
// made before its classes declared them. Stops at the first failure and returns its code.
DBERR CreateSchemaIndexes(DbConnection& connection, const char* schemaName);
