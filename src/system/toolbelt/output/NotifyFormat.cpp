#include "system/toolbelt/output/NotifyFormat.h"

#include "inc/ErrorReport.h"
#include "platform/base/Archive.h"

CNotifyFormat& CNotifyFormat::operator=(const CNotifyFormat& other)
{
    if (this != &other) {
        m_entries = other.m_entries;
    }
    return *this;
}

const platform::RuntimeClass& CNotifyFormat::ClassInfo()
{
    static const platform::RuntimeClass info = platform::MakeRuntimeClass<CNotifyFormat>("CNotifyFormat");
    return info;
}

const platform::RuntimeClass& CNotifyFormat::GetRuntimeClass() const
{
    return ClassInfo();
}

COutputFormat* CNotifyFormat::CreateClone() const
{
    return new CNotifyFormat(*this);
}

COutputFormat& CNotifyFormat::SetDefaultValues()
{
    m_entries.fill(Entry());
    return *this;
}

LONG CNotifyFormat::Save(platform::Archive& archive)
{
    archive << Version;
    for (const Entry& entry : m_entries) {
        archive << std::string_view(entry.name);
        for (std::int16_t value : entry.options) {
            archive << value;
        }
        for (std::int16_t value : entry.firstSet) {
            archive << value;
        }
        for (std::int16_t value : entry.secondSet) {
            archive << value;
        }
    }
    return 0;
}

LONG CNotifyFormat::Load(platform::Archive& archive)
{
    SetDefaultValues();
    LONG version = 0;
    archive >> version;
    if (version == Version) {
        for (Entry& entry : m_entries) {
            archive >> entry.name;
            for (std::int16_t& value : entry.options) {
                archive >> value;
            }
            for (std::int16_t& value : entry.firstSet) {
                archive >> value;
            }
            for (std::int16_t& value : entry.secondSet) {
                archive >> value;
            }
        }
    } else if (version == OldVersion) {
        // The older form kept eight 32-bit values; the 2nd and 6th are no longer used.
        static constexpr int Kept[OptionCount] = {0, 2, 3, 4, 6, 7};
        for (Entry& entry : m_entries) {
            archive >> entry.name;
            std::int32_t values[8] = {};
            for (std::int32_t& value : values) {
                archive >> value;
            }
            for (int i = 0; i < OptionCount; ++i) {
                entry.options[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(values[Kept[i]]);
            }
            for (std::int16_t& value : entry.firstSet) {
                archive >> value;
            }
        }
    } else {
        YxErr << "Unexpected version in CNotifyFormat::Load" << YxeThrow;
    }
    return 0;
}
