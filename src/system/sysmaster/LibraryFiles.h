#pragma once
// Where the libraries of the suite lie: the system manager reads the version records of itself
// ("Sysmaster.dll") and of the analysis libraries ("Vozivivo.dll", "Sizingcore.dll"), which are
// installed beside it as lib<name in lower case>.so.
#include <filesystem>
#include <string_view>

// This library's own file.
std::filesystem::path SysmasterLibraryFile();

// The file of the suite library that had the given Windows file name, beside this library.
std::filesystem::path SuiteLibraryFile(std::string_view dllName);
