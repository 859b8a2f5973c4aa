// A component library as a deliverable writes one: a class with a dispatch table, registered by
// the library's entry point.
#include "platform/com/ComponentRegistry.h"
#include "platform/com/DispatchTable.h"
#include "Greeter.h"

namespace comtest {
namespace {

class Greeter final : public platform::DispatchObject<Greeter, IGreeter> {
public:
    HRESULT Greet(std::string_view name, std::string* greeting) override
    {
        if (greeting == nullptr) {
            return E_POINTER;
        }
        *greeting = "Hello, " + std::string(name);
        return S_OK;
    }

    static const platform::DispatchTableOf<Greeter>& DispatchMembers()
    {
        static const auto table = platform::DispatchTableOf<Greeter>().Method(
            "Greet", 1, 1, 0, [](Greeter& self, std::span<platform::Variant> arguments, platform::Variant* result) {
                std::string name;
                HRESULT converted = platform::ArgumentAs(arguments[0], &name);
                if (FAILED(converted)) {
                    return converted;
                }
                std::string greeting;
                const HRESULT greeted = self.Greet(name, &greeting);
                *result = platform::Variant(std::move(greeting));
                return greeted;
            });
        return table;
    }
};

} // namespace
} // namespace comtest

VAZ_COMPONENT_ENTRY(registry)
{
    return registry.RegisterClass<comtest::Greeter>(comtest::CLSID_Greeter, {"VazTest.Greeter", "VazTest.Greeter.1"});
}
