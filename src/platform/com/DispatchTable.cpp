#include "platform/com/DispatchTable.h"

#include <exception>
#include <new>

#include "platform/base/FixedText.h"
#include "platform/com/ErrorInfo.h"

namespace platform {

namespace {

std::string LowerCase(std::string_view text)
{
    std::string lower(text);
    MakeLower(lower);
    return lower;
}

// Members are our own code: an exception must not cross the call into the caller.
template <class Call>
HRESULT Guarded(const std::string& memberName, Call&& call)
{
    try {
        return call();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception& error) {
        return ReportError(DISP_E_EXCEPTION, memberName, error.what());
    }
}

} // namespace

void DispatchTable::Add(Member member)
{
    std::string lower = LowerCase(member.name);
    if (byName_.count(lower) != 0 || byId_.count(member.id) != 0) {
        return;
    }
    byName_.emplace(std::move(lower), members_.size());
    byId_.emplace(member.id, members_.size());
    members_.push_back(std::move(member));
}

DISPID DispatchTable::FindId(std::string_view name) const
{
    const auto found = byName_.find(LowerCase(name));
    return found != byName_.end() ? members_[found->second].id : DISPID_UNKNOWN;
}

const DispatchTable::Member* DispatchTable::FindMember(DISPID id) const
{
    const auto found = byId_.find(id);
    return found != byId_.end() ? &members_[found->second] : nullptr;
}

HRESULT DispatchTable::GetIDsOfNames(std::span<const std::string> names, DISPID* ids) const
{
    if (ids == nullptr) {
        return E_POINTER;
    }
    HRESULT result = S_OK;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ids[i] = FindId(names[i]);
        if (ids[i] == DISPID_UNKNOWN) {
            result = DISP_E_UNKNOWNNAME;
        }
    }
    return result;
}

HRESULT DispatchTable::InvokeUntyped(void* object, DISPID id, std::uint16_t flags, std::span<Variant> arguments,
                                     Variant* result) const
{
    const Member* member = FindMember(id);
    if (member == nullptr) {
        return DISP_E_MEMBERNOTFOUND;
    }
    Variant ignored;
    Variant* target = result != nullptr ? result : &ignored;
    target->Clear();

    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        if (!member->put) {
            return DISP_E_MEMBERNOTFOUND;
        }
        if (arguments.size() != member->indexCount + 1) {
            return DISP_E_BADPARAMCOUNT;
        }
        return Guarded(member->name, [&] {
            return member->put(object, arguments.first(member->indexCount), arguments.back());
        });
    }
    if ((flags & DISPATCH_METHOD) != 0 && member->method) {
        const std::size_t most = member->requiredArguments + member->optionalArguments;
        if (arguments.size() < member->requiredArguments || arguments.size() > most) {
            return DISP_E_BADPARAMCOUNT;
        }
        if (arguments.size() == most) {
            return Guarded(member->name, [&] { return member->method(object, arguments, target); });
        }
        std::vector<Variant> padded(arguments.begin(), arguments.end());
        padded.resize(most, Variant::Missing());
        return Guarded(member->name, [&] { return member->method(object, padded, target); });
    }
    if ((flags & DISPATCH_PROPERTYGET) != 0 && member->get) {
        if (arguments.size() != member->indexCount) {
            return DISP_E_BADPARAMCOUNT;
        }
        return Guarded(member->name, [&] { return member->get(object, arguments, target); });
    }
    return DISP_E_MEMBERNOTFOUND;
}

namespace {

HRESULT ConvertArgument(const Variant& argument, VARTYPE type, Variant* converted)
{
    if (argument.IsMissing()) {
        return DISP_E_PARAMNOTFOUND;
    }
    return argument.ConvertTo(type, converted);
}

} // namespace

HRESULT ArgumentAs(const Variant& argument, std::int32_t* value)
{
    Variant converted;
    const HRESULT result = ConvertArgument(argument, VT_I4, &converted);
    if (SUCCEEDED(result)) {
        *value = converted.I4();
    }
    return result;
}

HRESULT ArgumentAs(const Variant& argument, double* value)
{
    Variant converted;
    const HRESULT result = ConvertArgument(argument, VT_R8, &converted);
    if (SUCCEEDED(result)) {
        *value = converted.R8();
    }
    return result;
}

HRESULT ArgumentAs(const Variant& argument, bool* value)
{
    Variant converted;
    const HRESULT result = ConvertArgument(argument, VT_BOOL, &converted);
    if (SUCCEEDED(result)) {
        *value = converted.Bool() != VARIANT_FALSE;
    }
    return result;
}

HRESULT ArgumentAs(const Variant& argument, std::string* value)
{
    Variant converted;
    const HRESULT result = ConvertArgument(argument, VT_BSTR, &converted);
    if (SUCCEEDED(result)) {
        *value = converted.Bstr();
    }
    return result;
}

HRESULT CallByName(IUnknown* object, std::string_view name, std::uint16_t flags, std::span<Variant> arguments,
                   Variant* result)
{
    if (object == nullptr) {
        return E_POINTER;
    }
    ComPtr<IDispatch> dispatch;
    const HRESULT queried = ComPtr<IUnknown>(object).QueryInterface(dispatch);
    if (FAILED(queried)) {
        return queried;
    }
    const std::string names[] = {std::string(name)};
    DISPID id = DISPID_UNKNOWN;
    const HRESULT found = dispatch->GetIDsOfNames(names, &id);
    if (FAILED(found)) {
        return found;
    }
    return dispatch->Invoke(id, flags, arguments, result);
}

} // namespace platform
