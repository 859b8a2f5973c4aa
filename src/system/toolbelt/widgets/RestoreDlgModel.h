#pragma once
// What the database restore dialog decides, without its window: the database name it proposes
// for a chosen backup file, and the checks before it closes (the backup exists, a name was
// given, no database of that name exists on the server). The server is asked through the
// Access-to-SQL administration component, created by class id from the component registry.
#include <string>

// The proposed database name: the file name without a ".BAK" or ".bak" ending (other spellings
// of the ending stay).
std::string ProposedDatabaseName(const std::string& fileName);

// The checks when the user accepts; refusals are told through the current prompter. True when
// the dialog may close; name then holds the trimmed name.
bool CheckRestoreChoice(const std::string& backupPath, std::string& name, const std::string& server);
