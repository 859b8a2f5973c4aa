#pragma once
// The suite's chained error entry: one entry of the chain that failing components post as the
// thread's error information, read back by any client through IErrorInfo and by the suite's own
// code through IComErrInfo. Texts are UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

// Bit flags of a chain's message text (type id {4E7DC4F0-2FEA-11D3-B674-080009C16B5C}).
enum eComErrOptions : std::int32_t {
    ComErr_Default = 0,      // entries joined with a blank, each with its address
    ComErr_UseLinefeeds = 1, // entries joined with CR LF
    ComErr_NoAddresses = 2,  // no "{0x........} " before an entry
    ComErr_Plain = 4,        // no effect on the text
    ComErr_NoHeader = 8,     // no effect on the text
};

inline constexpr platform::Guid LIBID_FAULTINFOLib =
    platform::Guid::FromLiteral("{63E54D2F-2F64-11D3-BBFB-00105A1FADE0}");
inline constexpr platform::Guid CLSID_ComErrInfo =
    platform::Guid::FromLiteral("{63E54D4E-2F64-11D3-BBFB-00105A1FADE0}");

class IComErrInfo : public platform::IUnknown {
public:
    VAZ_INTERFACE(IComErrInfo, platform::IUnknown, "{63E54D4D-2F64-11D3-BBFB-00105A1FADE0}")

    virtual HRESULT AppendMessageText(std::string_view text) = 0;
    virtual HRESULT get_SourceAddress(LONG* address) = 0;
    virtual HRESULT put_SourceAddress(LONG address) = 0;
    // The text of this entry and of up to `maxDepth` older ones; E_POINTER for a null `text`.
    virtual HRESULT GetMessageText(std::int16_t maxDepth, eComErrOptions options, std::string* text) = 0;
    // The previous (older) entry, any error object; null at the end of the chain. Put adds its
    // own reference and releases the old one; E_INVALIDARG when the entry would become its own
    // predecessor (a chain must end).
    virtual HRESULT get_PrevErrorInfo(platform::IErrorInfo** previous) = 0;
    virtual HRESULT put_PrevErrorInfo(platform::IErrorInfo* previous) = 0;
    virtual HRESULT get_HResult(LONG* result) = 0;
    virtual HRESULT put_HResult(LONG result) = 0;
    virtual HRESULT get_LastError(DWORD* error) = 0;
    virtual HRESULT put_LastError(DWORD error) = 0;
    virtual HRESULT get_SourceFilename(std::string* fileName) = 0;
    virtual HRESULT put_SourceFilename(std::string_view fileName) = 0;
    virtual HRESULT get_LineNumber(LONG* line) = 0;
    virtual HRESULT put_LineNumber(LONG line) = 0;
    virtual HRESULT get_ExceptionCode(DWORD* code) = 0;
    virtual HRESULT put_ExceptionCode(DWORD code) = 0;
    // Entries from this one to the end of the chain, this one included; an older entry that is
    // not an IComErrInfo counts as one and ends the count.
    virtual HRESULT get_ChainDepth(LONG* depth) = 0;

protected:
    ~IComErrInfo() = default;
};
