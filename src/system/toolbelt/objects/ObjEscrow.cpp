#include "system/toolbelt/objects/ObjEscrow.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/FixedText.h"

namespace {

struct ObjectRecord {
    std::string name;
    void* object = nullptr;
    bool owned = false;
};

struct TypeRecord {
    std::string name;
    ObjEscrowDisposeFn dispose = nullptr;
    std::vector<ObjectRecord> objects;
};

void Dispose(const std::string& typeName, ObjEscrowDisposeFn dispose, void* object, bool owned)
{
    if (object == nullptr || !owned) {
        return;
    }
    if (dispose != nullptr) {
        dispose(typeName.c_str(), object);
    } else {
        ::operator delete(object);
    }
}

} // namespace

struct ObjEscrow::Implementation {
    std::vector<TypeRecord> types;

    TypeRecord* FindType(const char* typeName)
    {
        if (typeName == nullptr) {
            return nullptr;
        }
        for (TypeRecord& type : types) {
            if (platform::CompareNoCase(type.name, typeName) == 0) {
                return &type;
            }
        }
        return nullptr;
    }

    static std::vector<ObjectRecord>::iterator FindObject(TypeRecord& type, const char* objectName)
    {
        auto found = type.objects.begin();
        if (objectName != nullptr) {
            while (found != type.objects.end() && found->name != objectName) {
                ++found;
            }
        } else {
            found = type.objects.end();
        }
        return found;
    }
};

ObjEscrow::ObjEscrow() : m_implementation(std::make_unique<Implementation>()) {}

ObjEscrow::~ObjEscrow()
{
    Terminate();
}

bool ObjEscrow::RegisterType(const char* typeName, ObjEscrowDisposeFn dispose)
{
    std::lock_guard guard(m_lock);
    if (!m_implementation || typeName == nullptr || *typeName == '\0') {
        return false;
    }
    if (TypeRecord* type = m_implementation->FindType(typeName)) {
        type->dispose = dispose;
        return true;
    }
    m_implementation->types.push_back(TypeRecord{typeName, dispose, {}});
    return false;
}

bool ObjEscrow::AddObj(const char* typeName, const char* objectName, void* object, bool owned)
{
    std::lock_guard guard(m_lock);
    TypeRecord* type = m_implementation ? m_implementation->FindType(typeName) : nullptr;
    if (type == nullptr || objectName == nullptr) {
        return false;
    }
    const auto found = Implementation::FindObject(*type, objectName);
    if (found == type->objects.end()) {
        type->objects.push_back(ObjectRecord{objectName, object, owned});
        return true;
    }
    void* previous = found->object;
    const bool previousOwned = found->owned;
    found->object = object;
    found->owned = owned;
    if (previous != object) {
        // Copies, because the disposal function may change the escrow's records.
        Dispose(std::string(type->name), type->dispose, previous, previousOwned);
    }
    return true;
}

void* ObjEscrow::GetObj(const char* typeName, const char* objectName) const
{
    std::lock_guard guard(m_lock);
    TypeRecord* type = m_implementation ? m_implementation->FindType(typeName) : nullptr;
    if (type == nullptr) {
        return nullptr;
    }
    const auto found = Implementation::FindObject(*type, objectName);
    return found != type->objects.end() ? found->object : nullptr;
}

void* ObjEscrow::ReleaseObj(const char* typeName, const char* objectName)
{
    std::lock_guard guard(m_lock);
    TypeRecord* type = m_implementation ? m_implementation->FindType(typeName) : nullptr;
    if (type == nullptr) {
        return nullptr;
    }
    const auto found = Implementation::FindObject(*type, objectName);
    if (found == type->objects.end()) {
        return nullptr;
    }
    void* object = found->object;
    type->objects.erase(found);
    return object;
}

bool ObjEscrow::DeleteObj(const char* typeName, const char* objectName)
{
    std::lock_guard guard(m_lock);
    TypeRecord* type = m_implementation ? m_implementation->FindType(typeName) : nullptr;
    if (type == nullptr) {
        return false;
    }
    const auto found = Implementation::FindObject(*type, objectName);
    if (found == type->objects.end()) {
        return false;
    }
    const ObjectRecord record = *found;
    type->objects.erase(found);
    Dispose(std::string(type->name), type->dispose, record.object, record.owned);
    return true;
}

void ObjEscrow::Terminate()
{
    std::lock_guard guard(m_lock);
    // The escrow is empty before the first disposal function runs.
    std::unique_ptr<Implementation> ended = std::move(m_implementation);
    if (!ended) {
        return;
    }
    for (const TypeRecord& type : ended->types) {
        for (const ObjectRecord& record : type.objects) {
            Dispose(type.name, type.dispose, record.object, record.owned);
        }
    }
}

extern "C" ObjEscrow* GetObjEscrow()
{
    static ObjEscrow escrow;
    return &escrow;
}
