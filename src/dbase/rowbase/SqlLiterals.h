#pragma once
// The values of a row as pieces of SQL: each one a literal in the dialect's form for the
// engines of old and a bound value for the others (SqlText.h). The generated table classes
// build their row values, SET items and WHERE conditions from these, and nothing else.
#include <cstdint>
#include <string>
#include <string_view>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbDialect.h"
#include "dbase/rowbase/SqlText.h"

// The text with every single quote doubled, for use inside '...'. Copying stops before the next
// character once the result holds 383 bytes or more, so the result has at most 384 bytes (the
// longest UTF-8 character aside); a doubled quote and a UTF-8 character are never split.
std::string DoubleQuote(std::string_view text);

// Row values: short "%d", long "%ld", float "%.8e", double "%.16e", text "'%s'" through
// DoubleQuote (bound whole), date-time the dialect's literal (bound without its fraction, which
// the literal never writes either).
SqlText SqlShortValue(std::int16_t value);
SqlText SqlLongValue(std::int32_t value);
SqlText SqlFloatValue(float value);
SqlText SqlDoubleValue(double value);
SqlText SqlTextValue(std::string_view text);
SqlText SqlDateTimeValue(const DbDialect& dialect, const tagTIMESTAMP_STRUCT& value);

// Filter conditions: "name = value" with short "%d", long "%ld", float and double "%f" (six
// decimals in the literal form), text "'%s'"; a date range "name >= from AND name <= to", where a
// cleared `from` (all zeros) becomes the dialect's earliest date where the engine refuses it.
SqlText SqlFilter(std::string_view name, std::int16_t value);
SqlText SqlFilter(std::string_view name, std::int32_t value);
SqlText SqlFilter(std::string_view name, float value);
SqlText SqlFilter(std::string_view name, double value);
SqlText SqlFilter(std::string_view name, const char* text);
SqlText SqlFilter(const DbDialect& dialect, std::string_view name, const tagTIMESTAMP_STRUCT& from,
                  const tagTIMESTAMP_STRUCT& to);
