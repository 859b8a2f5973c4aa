#pragma once
// The programs of the suite outside the workstation, by application id: the file name each one
// had ("Runpilot2.exe"), its name, and its process base name. Ids 0 to 15 have a row and a slot in
// the shared registry; -1 is no program of the table.
//
// The installed program of a row is <install root>/bin/ followed by the file name's base in
// lower case ("Runpilot2.exe" is bin/runpilot2), so that the process base name the suite looks
// for is the installed file's own name.
#include <filesystem>
#include <string>
#include <string_view>

enum EWYN_APP_ID : int {
    APP_ID_NONE = -1,
    APP_ID_LAUNCHPAD = 0,
    APP_ID_RUNPILOT = 1,
    APP_ID_RUNPILOT2 = 2,
    APP_ID_RUNPILOT3 = 3,
    APP_ID_RUNPILOT4 = 4,
    APP_ID_VEVUVED = 5,
    APP_ID_CALLSTATION = 6,
    APP_ID_ARCHIVIST = 7,
    APP_ID_VAZFRAGMENT = 8,
    APP_ID_READCOMPARE = 9,
    APP_ID_LOOKOUT = 10,
    APP_ID_PEAKDESKCTRL = 12,
    APP_ID_NYQCTRL = 13,
    APP_ID_COUNT = 16,
};

struct ProgramRow {
    const char* exe;  // file name without directory, empty for rows without a program
    const char* name;
};

// The row of id 0 to 15, or null.
const ProgramRow* FindProgramRow(int appId);

// The process base name of id 0 to 15 (the pattern's text before its first '?'); empty for the
// rows without a program and for other ids.
std::string ProgramBaseName(int appId);

// The installed program for an exe name of the table: <install root>/bin/<base in lower case>.
// Empty for an empty name.
std::filesystem::path InstalledProgramPath(std::string_view exeName);
