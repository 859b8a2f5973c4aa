#pragma once
// The suite settings the COM libraries of the parameter tools need (dye names and the names shown
// in printouts, read from vaz.ini at construction) and the text and byte-array conversions of
// their COM interfaces. A plain value class that other classes embed or derive from.
//
// Wide strings of this code base are UTF-8 std::string (see platform/com/Variant.h), and the
// "ANSI" texts handed to the engine are UTF-8 too, so the text conversions copy bytes.
#include <array>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Variant.h"

class VazComBaseTools {
public:
    // Dye names "D1" to "D4" and empty names, then the values of the vaz.ini found (see
    // FindProfile).
    VazComBaseTools();

    // Null outside 0..3.
    const char* GetDyeName(int index) const;
    // 1 when set; 0 for an index outside 0..3 (nothing changes) or a null name.
    int SetDyeName(int index, const char* name);
    // The first index whose name equals `name` exactly; 0 when none does.
    int GetDyeIndexFromName(const std::string& name) const;

    const char* GetSystemName() const { return systemName_.c_str(); }
    const char* GetOperatorName() const { return operatorName_.c_str(); }
    const char* GetProjectName() const { return projectName_.c_str(); }
    const char* GetDatabaseName() const { return databaseName_.c_str(); }
    const char* GetDataDatabaseName() const { return dataDatabaseName_.c_str(); }

    // Hands out a copy of `in` in a buffer from AllocLPTSTR, even when `in` is empty (then the
    // result is E_UNEXPECTED); E_OUTOFMEMORY without a buffer; E_POINTER for a null `out`.
    static LONG BSTR_to_LPTSTR(char** out, std::string_view in);
    // E_UNEXPECTED for a null or empty `in` (out unchanged); E_POINTER for a null `out`.
    static LONG LPTSTR_to_BSTR(std::string* out, const char* in);

    // A VT_ARRAY | VT_UI1 array with lower bound 1 holding the bytes; S_FALSE (v unchanged) for no
    // data or length 0; E_INVALIDARG for a negative length; E_OUTOFMEMORY when it cannot be made.
    static LONG LPVOID_to_VARIANT(platform::Variant& v, const void* data, LONG length);
    // When *out is null: the array's upper bound, and a buffer of that many bytes (free it with
    // Release) holding the array's bytes from its start. S_FALSE when *out is not null;
    // E_INVALIDARG when the variant holds no array; E_OUTOFMEMORY without a buffer.
    static LONG VARIANT_to_LPVOID(void** out, LONG& upperBound, const platform::Variant& v);
    static void Release(void* buffer);
    // Frees the variant's array elements; its type stays an array of the same element type.
    static void Release(platform::Variant& v);

    static char* AllocLPTSTR(ULONG bytes);
    static LONG FreeLPTSTR(char* buffer);

private:
    // vaz.ini in the working directory, else the suite's own vaz.ini in the writable root (where
    // the suite keeps it in place of the drive's VAZ\BIN folder); empty when neither exists.
    static std::string FindProfile();
    void ReadProfile(const std::string& path);

    std::array<std::string, 4> dyeNames_;
    std::string databaseName_;
    std::string dataDatabaseName_;
    std::string systemName_;
    std::string operatorName_;
    std::string projectName_;
};
