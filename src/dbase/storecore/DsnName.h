#pragma once
// Names of databases registered by data source: "DSN=labdata", "dsn = labdata" and, where the
// caller says the name is a data-source name, "labdata" all name the same data source.
#include <cstddef>
#include <string_view>

// The length of a leading "DSN", blanks, one '=', blanks (letters in any case); 0 when the name
// does not begin so ("DSNX=a" does not).
std::size_t DsnPrefixLength(std::string_view name);
// The name without that prefix.
std::string_view StripDsnPrefix(std::string_view name);
