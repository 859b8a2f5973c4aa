#pragma once
// A registry in which code deposits objects under a type name and an object name, so that other
// code of the process can find them, take them back or have them deleted. Each type has a
// disposal function that deletes owned objects of that type; objects deposited as not owned are
// only listed. Type names are found regardless of ASCII case, object names exactly.
//
// Every operation holds the escrow's lock, so one escrow serves all threads. Disposal functions
// run under that lock after their record has left the escrow; they may call the escrow again.
#include <memory>
#include <mutex>

// Deletes an owned object of the type named by the first argument.
using ObjEscrowDisposeFn = void (*)(const char* typeName, void* object);

class ObjEscrow {
public:
    ObjEscrow();
    // Terminate.
    ~ObjEscrow();
    // Two escrows never share their records.
    ObjEscrow(const ObjEscrow&) = delete;
    ObjEscrow& operator=(const ObjEscrow&) = delete;

    // false for a null or empty name; true when the type was there (its disposal function is
    // replaced); false when it is new (and now registered).
    bool RegisterType(const char* typeName, ObjEscrowDisposeFn dispose);
    // false when the type is not registered. An object already under that name is disposed of
    // first when its pointer differs from `object`; the record then takes `object` and `owned`.
    bool AddObj(const char* typeName, const char* objectName, void* object, bool owned);
    // The object, or null; the record stays.
    void* GetObj(const char* typeName, const char* objectName) const;
    // The object, or null; the record goes and the object belongs to the caller.
    void* ReleaseObj(const char* typeName, const char* objectName);
    // false when there is no such record; otherwise the object is disposed of and the record goes.
    bool DeleteObj(const char* typeName, const char* objectName);
    // Disposes of every owned object and drops every record and type. The escrow then answers
    // every operation with false or null. A second Terminate does nothing.
    void Terminate();

    // An owned object is handed to its type's disposal function, or, when the type has none,
    // released with ::operator delete without running a destructor: objects of such types must
    // come from a plain `new` of a type without a destructor.

private:
    struct Implementation;

    mutable std::recursive_mutex m_lock;
    std::unique_ptr<Implementation> m_implementation;
};

// The escrow of the process, made on first use and terminated at process exit.
extern "C" ObjEscrow* GetObjEscrow();
