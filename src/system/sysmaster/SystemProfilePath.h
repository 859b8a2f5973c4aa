#pragma once
// Where the system profile vaz.ini is, as the system manager's shared state names it, for the
// libraries that read single keys of it (the table framework, and through inc/SystemProfile.h
// the libraries below the system manager).
#include <string>

// The path the shared state holds. When no process of the suite has located the profile yet, it is
// located and loaded first; a profile already named is never loaded again, so values that programs
// set since stay. Empty when the shared state stays busy.
std::string SystemProfilePath();
