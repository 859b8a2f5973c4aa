#include "system/faultinfo/ComErrInfo.h"

#include <utility>
#include <vector>

#include "platform/base/Format.h"

namespace {

using platform::ComPtr;
using platform::IErrorInfo;

template <class T>
HRESULT CopyOut(const T& value, T* target)
{
    if (target == nullptr) {
        return E_POINTER;
    }
    *target = value;
    return S_OK;
}

ComPtr<IComErrInfo> AsChainEntry(IErrorInfo* info)
{
    ComPtr<IComErrInfo> entry;
    if (info != nullptr) {
        ComPtr<IErrorInfo>(info).QueryInterface(entry);
    }
    return entry;
}

ComPtr<IErrorInfo> PreviousOf(IComErrInfo& entry)
{
    ComPtr<IErrorInfo> previous;
    entry.get_PrevErrorInfo(previous.ReleaseAndGetAddressOf());
    return previous;
}

platform::IUnknown* IdentityOf(platform::IUnknown* object)
{
    ComPtr<platform::IUnknown> identity;
    ComPtr<platform::IUnknown>(object).QueryInterface(identity);
    return identity.Get();
}

} // namespace

ComErrInfo::ComErrInfo()
{
    platform::GetErrorInfo(previous_.ReleaseAndGetAddressOf());
}

ComErrInfo::~ComErrInfo()
{
    // A long chain would otherwise be torn down by one nested Release per entry. Entries that
    // only this chain holds are unlinked one at a time instead.
    ComPtr<IErrorInfo> next = std::move(previous_);
    while (next) {
        ComPtr<IComErrInfo> entry = AsChainEntry(next.Get());
        auto* concrete = dynamic_cast<ComErrInfo*>(entry.Get());
        if (concrete == nullptr) {
            break;
        }
        entry.Reset();
        // Held only by `next` when the count, with one reference added, is 2.
        const ULONG count = concrete->AddRef();
        concrete->Release();
        if (count != 2) {
            break;
        }
        ComPtr<IErrorInfo> older = std::move(concrete->previous_);
        next = std::move(older);
    }
}

HRESULT ComErrInfo::AppendMessageText(std::string_view text)
{
    description_.append(text);
    return S_OK;
}

HRESULT ComErrInfo::get_SourceAddress(LONG* address) { return CopyOut(sourceAddress_, address); }

HRESULT ComErrInfo::put_SourceAddress(LONG address)
{
    sourceAddress_ = address;
    return S_OK;
}

std::string ComErrInfo::OwnText(eComErrOptions options) const
{
    if ((options & ComErr_NoAddresses) != 0) {
        return description_;
    }
    return platform::Format("{0x%08x} ", sourceAddress_) + description_;
}

HRESULT ComErrInfo::GetMessageText(std::int16_t maxDepth, eComErrOptions options, std::string* text)
{
    if (text == nullptr) {
        return E_POINTER;
    }
    // Each older entry contributes what its own GetMessageText would with depth 0, so the walk
    // gives the text of the nested definition without one call frame per entry.
    std::vector<std::string> pieces{OwnText(options)};
    ComPtr<IErrorInfo> older = previous_;
    std::int16_t depth = maxDepth;
    while (depth != 0 && older) {
        ComPtr<IComErrInfo> entry = AsChainEntry(older.Get());
        std::string piece;
        if (!entry) {
            older->GetDescription(&piece);
            pieces.push_back(std::move(piece));
            break;
        }
        entry->GetMessageText(0, options, &piece);
        pieces.push_back(std::move(piece));
        depth = static_cast<std::int16_t>(depth - 1);
        older = PreviousOf(*entry);
    }
    const std::string_view separator = (options & ComErr_UseLinefeeds) != 0 ? "\r\n" : " ";
    std::string result = std::move(pieces.front());
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        result.append(separator).append("-> ").append(pieces[i]);
    }
    *text = std::move(result);
    return S_OK;
}

HRESULT ComErrInfo::get_PrevErrorInfo(IErrorInfo** previous) { return previous_.CopyTo(previous); }

HRESULT ComErrInfo::put_PrevErrorInfo(IErrorInfo* previous)
{
    platform::IUnknown* self = GetUnknown();
    ComPtr<IErrorInfo> walk = previous;
    while (walk) {
        if (IdentityOf(walk.Get()) == self) {
            return E_INVALIDARG;
        }
        ComPtr<IComErrInfo> entry = AsChainEntry(walk.Get());
        walk = entry ? PreviousOf(*entry) : nullptr;
    }
    previous_ = previous;
    return S_OK;
}

HRESULT ComErrInfo::get_HResult(LONG* result) { return CopyOut(hresult_, result); }

HRESULT ComErrInfo::put_HResult(LONG result)
{
    hresult_ = result;
    return S_OK;
}

HRESULT ComErrInfo::get_LastError(DWORD* error) { return CopyOut(lastError_, error); }

HRESULT ComErrInfo::put_LastError(DWORD error)
{
    lastError_ = error;
    return S_OK;
}

HRESULT ComErrInfo::get_SourceFilename(std::string* fileName) { return CopyOut(sourceFilename_, fileName); }

HRESULT ComErrInfo::put_SourceFilename(std::string_view fileName)
{
    sourceFilename_ = fileName;
    return S_OK;
}

HRESULT ComErrInfo::get_LineNumber(LONG* line) { return CopyOut(lineNumber_, line); }

HRESULT ComErrInfo::put_LineNumber(LONG line)
{
    lineNumber_ = line;
    return S_OK;
}

HRESULT ComErrInfo::get_ExceptionCode(DWORD* code) { return CopyOut(exceptionCode_, code); }

HRESULT ComErrInfo::put_ExceptionCode(DWORD code)
{
    exceptionCode_ = code;
    return S_OK;
}

HRESULT ComErrInfo::get_ChainDepth(LONG* depth)
{
    if (depth == nullptr) {
        return E_POINTER;
    }
    LONG count = 1;
    ComPtr<IErrorInfo> older = previous_;
    while (older) {
        ++count;
        ComPtr<IComErrInfo> entry = AsChainEntry(older.Get());
        older = entry ? PreviousOf(*entry) : nullptr;
    }
    *depth = count;
    return S_OK;
}

HRESULT ComErrInfo::GetGUID(platform::Guid* guid) { return CopyOut(guid_, guid); }
HRESULT ComErrInfo::GetSource(std::string* source) { return CopyOut(source_, source); }

HRESULT ComErrInfo::GetDescription(std::string* description)
{
    return GetMessageText(10, ComErr_UseLinefeeds, description);
}

HRESULT ComErrInfo::GetHelpFile(std::string* helpFile) { return CopyOut(helpFile_, helpFile); }
HRESULT ComErrInfo::GetHelpContext(DWORD* helpContext) { return CopyOut(helpContext_, helpContext); }

HRESULT ComErrInfo::SetGUID(const platform::Guid& guid)
{
    guid_ = guid;
    return S_OK;
}

HRESULT ComErrInfo::SetSource(std::string_view source)
{
    source_ = source;
    return S_OK;
}

HRESULT ComErrInfo::SetDescription(std::string_view description)
{
    description_ = description;
    return S_OK;
}

HRESULT ComErrInfo::SetHelpFile(std::string_view helpFile)
{
    helpFile_ = helpFile;
    return S_OK;
}

HRESULT ComErrInfo::SetHelpContext(DWORD helpContext)
{
    helpContext_ = helpContext;
    return S_OK;
}
