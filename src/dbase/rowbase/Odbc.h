#pragma once
// The ODBC API for the suite's code. unixODBC's headers bring their own Windows type names
// (a BOOL macro, a 64-bit ULONG) that clash with the suite's WinTypes.h; this header gives the
// suite's names first and only the names the ODBC headers need besides. Include it instead of
// <sql.h>, <sqltypes.h> and <sqlext.h>, before any other header that includes those or WinTypes.h.
#include "platform/base/WinTypes.h"

#ifndef ALREADY_HAVE_WINDOWS_TYPE
#define ALREADY_HAVE_WINDOWS_TYPE 1
#define FAR
#define CALLBACK
#define SQL_API
typedef void* HWND;
typedef char CHAR;
typedef char TCHAR;
typedef unsigned short WCHAR;
typedef WCHAR* LPWSTR;
typedef const char* LPCSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef char* LPSTR;
typedef DWORD* LPDWORD;
typedef void* HINSTANCE;
typedef unsigned char UCHAR;
typedef signed char SCHAR;
typedef SCHAR SQLSCHAR;
typedef int SDWORD;
typedef unsigned int UDWORD;
typedef signed short int SWORD;
typedef unsigned short int UWORD;
typedef signed long SLONG;
typedef signed short SSHORT;
typedef unsigned short USHORT;
typedef double SDOUBLE;
typedef double LDOUBLE;
typedef float SFLOAT;
typedef void* PTR;
typedef signed short RETCODE;
typedef void* SQLHWND;
#endif

#include <sql.h>
#include <sqlext.h>
#include <sqltypes.h>
