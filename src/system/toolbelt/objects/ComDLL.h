#pragma once
// The per-module object of a class library of the suite: each library creates one (or one of a
// subclass) when it is loaded, with a descriptive module name, calls InitInstance, and calls
// ExitInstance and deletes it when it is unloaded.
#include <string>

#include "platform/base/WinTypes.h"

class CComDLL {
public:
    static constexpr const char* DefaultName = "NO NAME";

    // A null name gives DefaultName.
    explicit CComDLL(const char* name = nullptr);
    CComDLL(const CComDLL&) = default;
    CComDLL& operator=(const CComDLL&) = default;
    virtual ~CComDLL() = default;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};
