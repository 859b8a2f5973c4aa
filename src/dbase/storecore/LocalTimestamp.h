#pragma once
// A time as the local date and time of an ODBC timestamp, to the second (fraction 0); the zero
// timestamp when the time has no local form.
#include <ctime>
#include <optional>


#include "dbase/rowbase/Odbc.h"
#include "platform/base/Time32.h"

inline tagTIMESTAMP_STRUCT ToTimestamp(platform::Time32 time)
{
    tagTIMESTAMP_STRUCT stamp = {};
    if (const std::optional<std::tm> local = time.GetLocalTm()) {
        stamp.year = static_cast<SQLSMALLINT>(local->tm_year + 1900);
        stamp.month = static_cast<SQLUSMALLINT>(local->tm_mon + 1);
        stamp.day = static_cast<SQLUSMALLINT>(local->tm_mday);
        stamp.hour = static_cast<SQLUSMALLINT>(local->tm_hour);
        stamp.minute = static_cast<SQLUSMALLINT>(local->tm_min);
        stamp.second = static_cast<SQLUSMALLINT>(local->tm_sec);
    }
    stamp.fraction = 0;
    return stamp;
}
