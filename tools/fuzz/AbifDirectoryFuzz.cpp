// Reads arbitrary bytes as an ABIF directory and every entry's data as each typed array: the
// tag-level reader must refuse or accept any input without reading outside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "system/toolbelt/traces/AbifDirectory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const AbifDirectory directory(std::span<const BYTE>(data, size));
        for (const Abi_flag_record& entry : directory.Entries()) {
            const std::string tag(entry.name, 4);
            const auto attempt = [](auto&& read) {
                try {
                    read();
                } catch (const AbifError&) {
                }
            };
            attempt([&] { directory.Data(tag, entry.number); });
            attempt([&] { directory.Shorts(tag, entry.number); });
            attempt([&] { directory.Longs(tag, entry.number); });
            attempt([&] { directory.Floats(tag, entry.number); });
            attempt([&] { directory.Text(tag, entry.number); });
        }
    } catch (const AbifError&) {
    }
    return 0;
}
