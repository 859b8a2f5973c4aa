#pragma once
// A named set of text properties of a sample, kept by the database under its name and
// identified by a CSamplePropertySetID (object type 16001). The properties are the dictionary's
// entries; the name does not take part in comparisons.
#include <string>

#include "system/toolbelt/tools/Dictionary.h"

class YxSamplePropertySet : public YxDictionary {
public:
    YxSamplePropertySet() = default;
    YxSamplePropertySet(const YxSamplePropertySet&) = default;
    YxSamplePropertySet& operator=(const YxSamplePropertySet&) = default;
    ~YxSamplePropertySet() override = default;

    // Takes the properties, keeps the name.
    YxSamplePropertySet& operator=(const YxDictionary& properties);

    using YxDictionary::operator==;

    const std::string& GetName() const { return m_name; }
    YxSamplePropertySet& SetName(const char* name);

    // The name in the archive's string form, then the dictionary's archived form. A load that
    // fails leaves the set as it was.
    void Serialize(platform::Archive& archive) override;

private:
    std::string m_name;
};
