#pragma once
// Per-class descriptions of the members reachable by name: each member has a name (matched
// without regard to case), a dispatch id and the functions for a method call, a property get
// and a property put. DispatchObject answers IDispatch from its class's table.
#include <concepts>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/ComObject.h"
#include "platform/com/Dispatch.h"

namespace platform {

// The untyped core; use DispatchTableOf<T>.
class DispatchTable {
public:
    using MethodFunction = std::function<HRESULT(void* object, std::span<Variant> arguments, Variant* result)>;
    using GetFunction = std::function<HRESULT(void* object, std::span<Variant> indexes, Variant* value)>;
    using PutFunction = std::function<HRESULT(void* object, std::span<Variant> indexes, const Variant& value)>;

    struct Member {
        std::string name;
        DISPID id = DISPID_UNKNOWN;
        std::size_t requiredArguments = 0; // methods
        std::size_t optionalArguments = 0; // methods; omitted ones arrive as Variant::Missing()
        std::size_t indexCount = 0;        // properties (an indexed property such as Item(i))
        MethodFunction method;
        GetFunction get;
        PutFunction put;
    };

    // DISPID_UNKNOWN when the name is not a member.
    DISPID FindId(std::string_view name) const;
    const Member* FindMember(DISPID id) const;

    HRESULT GetIDsOfNames(std::span<const std::string> names, DISPID* ids) const;

protected:
    // A second member with a name or id already in the table is a programming error: the table
    // keeps the first and the duplicate is ignored.
    void Add(Member member);
    HRESULT InvokeUntyped(void* object, DISPID id, std::uint16_t flags, std::span<Variant> arguments,
                          Variant* result) const;

private:
    std::vector<Member> members_;
    std::unordered_map<std::string, std::size_t> byName_; // lower-case names
    std::unordered_map<DISPID, std::size_t> byId_;
};

template <class T>
class DispatchTableOf : public DispatchTable {
public:
    // `function` is called as function(T&, std::span<Variant> arguments, Variant* result); a
    // member function pointer of T with that shape will do.
    template <class F>
    DispatchTableOf& Method(std::string name, DISPID id, std::size_t required, std::size_t optional, F function)
    {
        Member member;
        member.name = std::move(name);
        member.id = id;
        member.requiredArguments = required;
        member.optionalArguments = optional;
        member.method = [function](void* object, std::span<Variant> arguments, Variant* result) {
            return std::invoke(function, *static_cast<T*>(object), arguments, result);
        };
        Add(std::move(member));
        return *this;
    }

    // `get` is called as get(T&, Variant* value), `put` as put(T&, const Variant& value); pass
    // nullptr for the access a property does not have.
    template <class G, class P>
    DispatchTableOf& Property(std::string name, DISPID id, G get, P put)
    {
        Member member;
        member.name = std::move(name);
        member.id = id;
        if constexpr (!std::is_null_pointer_v<G>) {
            member.get = [get](void* object, std::span<Variant>, Variant* value) {
                return std::invoke(get, *static_cast<T*>(object), value);
            };
        }
        if constexpr (!std::is_null_pointer_v<P>) {
            member.put = [put](void* object, std::span<Variant>, const Variant& value) {
                return std::invoke(put, *static_cast<T*>(object), value);
            };
        }
        Add(std::move(member));
        return *this;
    }

    // A property with `indexCount` index arguments: get(T&, std::span<Variant> indexes,
    // Variant* value), put(T&, std::span<Variant> indexes, const Variant& value).
    template <class G, class P>
    DispatchTableOf& IndexedProperty(std::string name, DISPID id, std::size_t indexCount, G get, P put)
    {
        Member member;
        member.name = std::move(name);
        member.id = id;
        member.indexCount = indexCount;
        if constexpr (!std::is_null_pointer_v<G>) {
            member.get = [get](void* object, std::span<Variant> indexes, Variant* value) {
                return std::invoke(get, *static_cast<T*>(object), indexes, value);
            };
        }
        if constexpr (!std::is_null_pointer_v<P>) {
            member.put = [put](void* object, std::span<Variant> indexes, const Variant& value) {
                return std::invoke(put, *static_cast<T*>(object), indexes, value);
            };
        }
        Add(std::move(member));
        return *this;
    }

    // IDispatch::Invoke for `object` (see Dispatch.h for the results).
    HRESULT Invoke(T& object, DISPID id, std::uint16_t flags, std::span<Variant> arguments, Variant* result) const
    {
        return InvokeUntyped(static_cast<void*>(&object), id, flags, arguments, result);
    }
};

// IDispatch for a class that lists its members in a table: Derived provides
//   static const DispatchTableOf<Derived>& DispatchMembers();
// and one of Interfaces is IDispatch or derives from it.
template <class Derived, ComInterface... Interfaces>
class DispatchObject : public ComObject<Interfaces...> {
    static_assert((std::derived_from<Interfaces, IDispatch> || ...), "a DispatchObject offers IDispatch");

public:
    HRESULT GetIDsOfNames(std::span<const std::string> names, DISPID* ids) override
    {
        return Derived::DispatchMembers().GetIDsOfNames(names, ids);
    }

    HRESULT Invoke(DISPID member, std::uint16_t flags, std::span<Variant> arguments, Variant* result) override
    {
        return Derived::DispatchMembers().Invoke(static_cast<Derived&>(*this), member, flags, arguments, result);
    }
};

// An argument converted to the type a member needs: the conversion's failure
// (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW) when it does not convert, DISP_E_PARAMNOTFOUND for
// an omitted optional argument.
HRESULT ArgumentAs(const Variant& argument, std::int32_t* value);
HRESULT ArgumentAs(const Variant& argument, double* value);
HRESULT ArgumentAs(const Variant& argument, bool* value);
HRESULT ArgumentAs(const Variant& argument, std::string* value);

// Calls a member by name on any object that offers IDispatch, as Basic's late binding does:
// E_POINTER for a null object, E_NOINTERFACE when it has no IDispatch, DISP_E_UNKNOWNNAME for a
// name it does not know, then whatever Invoke returns.
HRESULT CallByName(IUnknown* object, std::string_view name, std::uint16_t flags, std::span<Variant> arguments,
                   Variant* result);

} // namespace platform
