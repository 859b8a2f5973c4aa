#pragma once
// The fixed content that two upgrade steps bring into a main database: UpdateFromVer17To18
// reloads the object types and the population names of allele lists, UpdateFromVer18To19 writes
// four default run methods with their time programs and adds three default sample property
// sets. Each returns false at the first row that could not be stored (the step's transaction
// then leaves the database as it was).
#include <cstdint>
#include <string>
#include <vector>

#include "dbase/rowbase/DbConnection.h"

namespace schemalift {

// Inserts the five population names into tblAlleleListPopulationNames (made anew by the step).
bool WritePopulationNames(DbConnection& connection);

// Deletes every row of tblCOM_type and inserts the eighteen object types a new database gets.
bool ReloadObjectTypes(DbConnection& connection);

// For each of "DefaultShutdownMethod", "DefaultStartupMethod", "Frag-1" and "Frag-2" in this
// order: the run method of that name (object type 3001) keeps its header id, or gets the next free
// one; its header row, its method row and its whole time program are replaced by the defaults.
bool WriteDefaultMethods(DbConnection& connection);

// Adds the sample property sets "Cloning", "FLP" and "PCR" where no set of the name exists; an
// existing set keeps its entries.
bool AddDefaultSamplePropertySets(DbConnection& connection);

// The archived object header (blobNonKeyData) of a default method, for the tests that read it.
std::vector<unsigned char> DefaultMethodHeaderArchive(const std::string& methodName);

} // namespace schemalift
