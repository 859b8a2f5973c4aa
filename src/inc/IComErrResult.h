#pragma once
// The error chain of the thread as rows of eleven columns, for script and form clients that
// cannot walk IComErrInfo themselves: MoveRoot, then while End is false read Value and MoveNext.
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// The columns of a row (type id {BE3E46E0-3339-11D3-BBFB-00105A1FADE0}).
enum eComErrColumns : std::int32_t {
    ComErr_Description = 0,
    ComErr_GUID = 1,
    ComErr_Source = 2,
    ComErr_HelpContext = 3,
    ComErr_HelpFile = 4,
    ComErr_SourceFile = 5,
    ComErr_LineNumber = 6,
    ComErr_HRESULT = 7,
    ComErr_LastError = 8,
    ComErr_ExceptionCode = 9,
    ComErr_SourceAddress = 10,
    ComErr_COLUMN_ENDMARKER = 11, // the number of columns
};

inline constexpr platform::Guid CLSID_ComErrResult =
    platform::Guid::FromLiteral("{D0B76932-3337-11D3-BBFB-00105A1FADE0}");

// Dual; dispatch ids 1 to 6 in the order below.
class IComErrResult : public platform::IDispatch {
public:
    VAZ_INTERFACE(IComErrResult, platform::IDispatch, "{D0B76931-3337-11D3-BBFB-00105A1FADE0}")

    // Takes the thread's error information as the current entry (the thread is left without).
    virtual HRESULT MoveRoot() = 0;
    virtual HRESULT get_ColumnCount(LONG* count) = 0;
    // Empty for a column outside 0 to 10; E_POINTER for a null `name`.
    virtual HRESULT get_ColumnName(eComErrColumns index, std::string* name) = 0;
    virtual HRESULT MoveNext() = 0;
    // Empty for a column outside 0 to 10 or when the walk has ended; E_POINTER for a null `value`.
    virtual HRESULT get_Value(eComErrColumns column, std::string* value) = 0;
    virtual HRESULT get_End(VARIANT_BOOL* end) = 0;

protected:
    ~IComErrResult() = default;
};
