#pragma once
// The name rules for databases and objects that a user types or that come from a file, and the
// letter-case rules of database names (stored upper-cased, compared ignoring case).
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"

class CDbOpUI;

std::string UpperCaseName(std::string_view name);
bool SameNameIgnoringCase(std::string_view left, std::string_view right);

// Cuts a name longer than 32 characters (telling the user through `ui` when one is given), drops
// trailing blanks, and replaces every character that may not stand in a database name by '_'.
// `changed` is set when a character was replaced and never reset.
void MakeValidDatabaseName(std::string& name, BOOL& changed, CDbOpUI* ui = nullptr);
// Cuts a name of 128 characters or more to 127 and replaces the characters a file name may not
// hold by '_'.
void MakeValidObjectName(std::string& name, BOOL& changed);
