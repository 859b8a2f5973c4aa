#pragma once
// A date-time column's value, written the way tests read it.
#include "dbase/rowbase/Odbc.h"

namespace dbtest {

inline tagTIMESTAMP_STRUCT Time(int year, int month, int day, int hour, int minute, int second, int fraction = 0)
{
    return tagTIMESTAMP_STRUCT{SQLSMALLINT(year), SQLUSMALLINT(month), SQLUSMALLINT(day), SQLUSMALLINT(hour),
                               SQLUSMALLINT(minute), SQLUSMALLINT(second), SQLUINTEGER(fraction)};
}

} // namespace dbtest
