#pragma once
// The notification options stored with a sample table: exactly EntryCount entries, each a name,
// six options and two sets of twelve values (16 bits each). Their meanings belong to the sample
// table; this record fixes their order, widths and defaults (empty name, every value 0).
//
// Archived form written by Save (little-endian): version 21002 (32 bits), then per entry: name
// (archive string), the six options, the first set, the second set. Load also reads the older
// version 21001: per entry a name, eight 32-bit values of which the 1st, 3rd, 4th, 5th, 7th and
// 8th become the options, then the first set; the second set stays 0. Any other version raises
// "Unexpected version in CNotifyFormat::Load" through YxErr and leaves the default entries.
#include <array>
#include <cstdint>
#include <string>

#include "system/toolbelt/output/OutputFormat.h"

class CNotifyFormat : public COutputFormat {
public:
    static constexpr LONG Version = 21002;
    static constexpr LONG OldVersion = 21001;
    static constexpr int EntryCount = 50;
    static constexpr int OptionCount = 6;
    static constexpr int SetSize = 12;

    struct Entry {
        std::string name;
        std::array<std::int16_t, OptionCount> options{};
        std::array<std::int16_t, SetSize> firstSet{};
        std::array<std::int16_t, SetSize> secondSet{};

        bool operator==(const Entry&) const = default;
    };

    CNotifyFormat() = default;
    CNotifyFormat(const CNotifyFormat&) = default;
    virtual CNotifyFormat& operator=(const CNotifyFormat& other);
    ~CNotifyFormat() override = default;

    const platform::RuntimeClass& GetRuntimeClass() const override;
    static const platform::RuntimeClass& ClassInfo();

    COutputFormat* CreateClone() const override;
    // Both return 0; archive exceptions and the version error (YxeException) propagate.
    LONG Load(platform::Archive& archive) override;
    LONG Save(platform::Archive& archive) override;
    COutputFormat& SetDefaultValues() override;

    std::array<Entry, EntryCount> m_entries{};
};
