#include "fragment/sizingmodel/PersistenceDispatch.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

using platform::Variant;
using Table = platform::DispatchTableOf<PersistenceImpl>;

HRESULT Out(std::span<Variant> arguments, std::size_t index, Variant value)
{
    Variant* target = arguments[index].Ref();
    if (target == nullptr)
        return DISP_E_TYPEMISMATCH;
    *target = std::move(value);
    return S_OK;
}

// A member with an nResult as its last argument: the call, then nResult written out.
template <class Call>
HRESULT WithResult(std::span<Variant> arguments, Call call)
{
    LONG result = 0;
    const HRESULT called = call(&result);
    if (FAILED(called))
        return called;
    const HRESULT written = Out(arguments, arguments.size() - 1, Variant(static_cast<std::int32_t>(result)));
    return FAILED(written) ? written : called;
}

// The interface of another object passed as an argument.
HRESULT PersistenceOf(const Variant& argument, platform::ComPtr<IPersistence>& other)
{
    platform::IUnknown* object = argument.Unknown();
    if (object == nullptr)
        return E_POINTER;
    return object->QueryInterface(IPersistence::Iid(), reinterpret_cast<void**>(other.ReleaseAndGetAddressOf()));
}

void AddTextProperty(Table& members, const char* name, platform::DISPID id,
                     HRESULT (PersistenceImpl::*get)(std::string*), HRESULT (PersistenceImpl::*put)(std::string_view))
{
    members.Property(
        name, id,
        [get](PersistenceImpl& self, Variant* value) {
            std::string text;
            const HRESULT got = (self.*get)(&text);
            if (SUCCEEDED(got))
                *value = Variant(std::move(text));
            return got;
        },
        [put](PersistenceImpl& self, const Variant& value) {
            std::string text;
            const HRESULT converted = platform::ArgumentAs(value, &text);
            return FAILED(converted) ? converted : (self.*put)(text);
        });
}

template <class T>
void AddNumberProperty(Table& members, const char* name, platform::DISPID id, HRESULT (PersistenceImpl::*get)(T*),
                       HRESULT (PersistenceImpl::*put)(T))
{
    members.Property(
        name, id,
        [get](PersistenceImpl& self, Variant* value) {
            T number = 0;
            const HRESULT got = (self.*get)(&number);
            if (SUCCEEDED(got))
                *value = Variant(static_cast<std::int32_t>(number));
            return got;
        },
        [put](PersistenceImpl& self, const Variant& value) {
            std::int32_t number = 0;
            const HRESULT converted = platform::ArgumentAs(value, &number);
            return FAILED(converted) ? converted : (self.*put)(static_cast<T>(number));
        });
}

Table MakeTable()
{
    Table members;
    members.Method("GetObjType", 400, 0, 0, [](PersistenceImpl& self, std::span<Variant>, Variant* result) {
        if (result != nullptr)
            *result = Variant(static_cast<std::int32_t>(self.GetObjType()));
        return S_OK;
    });
    const std::tuple<const char*, platform::DISPID, HRESULT (PersistenceImpl::*)(IPersistence*)> clones[] = {
        {"CloneID", 401, &PersistenceImpl::CloneID}, {"CloneDatabaseSettings", 402, &PersistenceImpl::CloneDatabaseSettings}};
    for (const auto& [name, id, member] : clones)
        members.Method(name, id, 1, 0, [clone = member](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
            platform::ComPtr<IPersistence> other;
            const HRESULT found = PersistenceOf(arguments[0], other);
            return FAILED(found) ? found : (self.*clone)(other.Get());
        });
    members.Method("SetObjectIDFromDatabaseKey", 403, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::int32_t key = 0;
        const HRESULT converted = platform::ArgumentAs(arguments[0], &key);
        if (FAILED(converted))
            return converted;
        return WithResult(arguments, [&](LONG* result) { return self.SetObjectIDFromDatabaseKey(key, result); });
    });
    members.Method("GetDatabaseKey", 404, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        LONG key = 0;
        self.GetDatabaseKey(0, &key);
        return Out(arguments, 1, Variant(static_cast<std::int32_t>(key)));
    });
    members.Method("FreeDatabasePointer", 405, 0, 0,
                   [](PersistenceImpl& self, std::span<Variant>, Variant*) { return self.FreeDatabasePointer(); });
    members.Method("SetCoCreateInstance", 406, 1, 0,
                   [](PersistenceImpl& self, std::span<Variant>, Variant*) { return self.SetCoCreateInstance(0); });
    members.Method("Load", 407, 1, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        return WithResult(arguments, [&](LONG* result) { return self.Load(result); });
    });
    members.Method("Save", 408, 1, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        return WithResult(arguments, [&](LONG* result) { return self.Save(result); });
    });
    members.Method("LoadLinear", 409, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::string form;
        const HRESULT loaded = WithResult(arguments, [&](LONG* result) { return self.LoadLinear(&form, result); });
        return FAILED(loaded) ? loaded : Out(arguments, 0, Variant(std::move(form)));
    });
    members.Method("SaveLinear", 410, 3, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::string form;
        std::int32_t project = 0;
        HRESULT converted = platform::ArgumentAs(arguments[0], &form);
        if (SUCCEEDED(converted))
            converted = platform::ArgumentAs(arguments[1], &project);
        if (FAILED(converted))
            return converted;
        return WithResult(arguments, [&](LONG* result) { return self.SaveLinear(form, project, result); });
    });
    members.Method("GetSizeOfLastLinearOperation", 411, 1, 0,
                   [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
                       LONG size = 0;
                       self.GetSizeOfLastLinearOperation(&size);
                       return Out(arguments, 0, Variant(static_cast<std::int32_t>(size)));
                   });
    // The lists are not kept: the caller's Variant stays as it was.
    members.Method("GetChildObjectList", 412, 1, 0, [](PersistenceImpl&, std::span<Variant>, Variant*) { return S_OK; });
    members.Method("GetParentObjectList", 413, 1, 0, [](PersistenceImpl&, std::span<Variant>, Variant*) { return S_OK; });
    AddNumberProperty<LONG>(members, "SaveHeader", 414, &PersistenceImpl::get_SaveHeader, &PersistenceImpl::put_SaveHeader);
    AddNumberProperty<BOOL>(members, "SaveLinearIsCopy", 415, &PersistenceImpl::get_SaveLinearIsCopy,
                            &PersistenceImpl::put_SaveLinearIsCopy);
    AddTextProperty(members, "Database", 416, &PersistenceImpl::get_Database, &PersistenceImpl::put_Database);
    AddTextProperty(members, "Name", 417, &PersistenceImpl::get_Name, &PersistenceImpl::put_Name);
    AddTextProperty(members, "ProjectName", 418, &PersistenceImpl::get_ProjectName, &PersistenceImpl::put_ProjectName);
    AddNumberProperty<LONG>(members, "Token", 419, &PersistenceImpl::get_Token, &PersistenceImpl::put_Token);
    AddNumberProperty<LONG>(members, "Type", 420, &PersistenceImpl::get_Type, &PersistenceImpl::put_Type);
    AddNumberProperty<LONG>(members, "AttrFlags", 421, &PersistenceImpl::get_AttrFlags, &PersistenceImpl::put_AttrFlags);
    AddNumberProperty<LONG>(members, "DatabaseID", 422, &PersistenceImpl::get_DatabaseID, &PersistenceImpl::put_DatabaseID);
    AddNumberProperty<std::int32_t>(members, "Created", 423, &PersistenceImpl::get_Created, &PersistenceImpl::put_Created);
    AddNumberProperty<std::int32_t>(members, "Modified", 424, &PersistenceImpl::get_Modified, &PersistenceImpl::put_Modified);
    AddTextProperty(members, "Project", 425, &PersistenceImpl::get_Project, &PersistenceImpl::put_Project);
    AddTextProperty(members, "SerialNo", 426, &PersistenceImpl::get_SerialNo, &PersistenceImpl::put_SerialNo);
    AddTextProperty(members, "TypeName", 427, &PersistenceImpl::get_TypeName, &PersistenceImpl::put_TypeName);
    AddNumberProperty<BOOL>(members, "Locked", 428, &PersistenceImpl::get_Locked, &PersistenceImpl::put_Locked);
    AddNumberProperty<BOOL>(members, "ReadOnly", 429, &PersistenceImpl::get_ReadOnly, &PersistenceImpl::put_ReadOnly);
    AddNumberProperty<BOOL>(members, "System", 430, &PersistenceImpl::get_System, &PersistenceImpl::put_System);
    members.Method("LoadArchivetoCOM", 431, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::string archive;
        const HRESULT converted = platform::ArgumentAs(arguments[0], &archive);
        if (FAILED(converted))
            return converted;
        return WithResult(arguments, [&](LONG* result) { return self.LoadArchivetoCOM(archive, result); });
    });
    members.Method("StoreCOMtoArchive", 432, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::string archive;
        const HRESULT stored = WithResult(arguments, [&](LONG* result) { return self.StoreCOMtoArchive(&archive, result); });
        return FAILED(stored) ? stored : Out(arguments, 0, Variant(std::move(archive)));
    });
    members.Method("DATE_to_time_t", 433, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        double date = 0;
        const HRESULT converted = platform::ArgumentAs(arguments[0], &date);
        LONG time = 0;
        const HRESULT made = FAILED(converted) ? converted : self.DATE_to_time_t(date, &time);
        return FAILED(made) ? made : Out(arguments, 1, Variant(static_cast<std::int32_t>(time)));
    });
    members.Method("time_t_to_DATE", 434, 2, 0, [](PersistenceImpl& self, std::span<Variant> arguments, Variant*) {
        std::int32_t time = 0;
        const HRESULT converted = platform::ArgumentAs(arguments[0], &time);
        double date = 0;
        const HRESULT made = FAILED(converted) ? converted : self.time_t_to_DATE(time, &date);
        return FAILED(made) ? made : Out(arguments, 1, Variant::Date(date));
    });
    members.Method("MakeNameUnique", 435, 0, 0,
                   [](PersistenceImpl& self, std::span<Variant>, Variant*) { return self.MakeNameUnique(); });
    AddTextProperty(members, "Barcode", 436, &PersistenceImpl::get_Barcode, &PersistenceImpl::put_Barcode);
    AddTextProperty(members, "SubjectID", 437, &PersistenceImpl::get_SubjectID, &PersistenceImpl::put_SubjectID);
    return members;
}

} // namespace

const platform::DispatchTableOf<PersistenceImpl>& PersistenceDispatchMembers()
{
    static const Table table = MakeTable();
    return table;
}
