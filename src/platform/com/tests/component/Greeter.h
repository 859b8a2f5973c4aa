#pragma once
// The interface of the tests' component library; the tests know only this header.
#include <string>
#include <string_view>

#include "platform/com/Dispatch.h"

namespace comtest {

inline constexpr platform::Guid CLSID_Greeter =
    platform::Guid::FromLiteral("{6D3E2A51-0C4B-4E8B-9A61-2F7C5B8D1E40}");

class IGreeter : public platform::IDispatch {
public:
    VAZ_INTERFACE(IGreeter, platform::IDispatch, "{6D3E2A52-0C4B-4E8B-9A61-2F7C5B8D1E40}")

    virtual HRESULT Greet(std::string_view name, std::string* greeting) = 0;
};

} // namespace comtest
