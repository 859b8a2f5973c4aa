#include "system/toolbelt/tools/DynVariable.h"

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

CDynVariable::CDynVariable(const char* name, double value)
{
    SetName(name);
    SetValue(value);
}

CDynVariable::CDynVariable(const char* name, int value)
{
    SetName(name);
    SetValue(value);
}

CDynVariable::CDynVariable(const char* name, const char* value)
{
    SetName(name);
    SetValue(value);
}

CDynVariable& CDynVariable::SetValue(double value)
{
    m_value = platform::Format("%lf", value);
    m_type = TYPE_DOUBLE;
    return *this;
}

CDynVariable& CDynVariable::SetValue(int value)
{
    m_value = platform::Format("%d", value);
    m_type = TYPE_INT;
    return *this;
}

CDynVariable& CDynVariable::SetValue(const char* value)
{
    m_value = value == nullptr ? std::nullopt : std::optional<std::string>(value);
    m_type = TYPE_TEXT;
    return *this;
}

CDynVariable& CDynVariable::SetName(const char* name)
{
    m_name = name == nullptr ? std::nullopt : std::optional<std::string>(name);
    return *this;
}

CDynVariable& CDynVariable::SetType(ETYPE type)
{
    if (type >= TYPE_NONE && type <= TYPE_DOUBLE) {
        m_type = type;
    }
    return *this;
}

BOOL CDynVariable::GetValue(int& value) const
{
    value = 0;
    if (m_type != TYPE_INT) {
        return FALSE;
    }
    value = platform::AtoI(getSafeValue());
    return TRUE;
}

BOOL CDynVariable::GetValue(double& value) const
{
    value = 0.0;
    if (m_type != TYPE_DOUBLE) {
        return FALSE;
    }
    platform::ScanDouble(getSafeValue(), value);
    return TRUE;
}

BOOL CDynVariable::GetValue(std::string& value) const
{
    value.clear();
    if (m_type != TYPE_TEXT) {
        return FALSE;
    }
    value = getSafeValue();
    return TRUE;
}

CDynVariable::operator int() const
{
    return platform::AtoI(getSafeValue());
}

CDynVariable::operator double() const
{
    double value = 0.0;
    platform::ScanDouble(getSafeValue(), value);
    return value;
}

CDynVariable& CDynVariable::Reset(int keepName)
{
    m_value.reset();
    if (!keepName) {
        m_name.reset();
    }
    m_type = TYPE_NONE;
    return *this;
}

CDynVarMap::CDynVarMap(const CDynVarMap& other)
{
    *this = other;
}

CDynVarMap& CDynVarMap::operator=(const CDynVarMap& other)
{
    if (this == &other) {
        return *this;
    }
    Entries copies;
    for (const auto& [key, variable] : other.m_variables) {
        copies.emplace(key, variable ? std::make_unique<CDynVariable>(*variable) : nullptr);
    }
    m_variables.swap(copies);
    return *this;
}

void CDynVarMap::SetAt(const std::string& key, CDynVariable* variable)
{
    auto& slot = m_variables[key];
    if (slot.get() != variable) {
        slot.reset(variable);
    }
}

BOOL CDynVarMap::Lookup(const std::string& key, CDynVariable*& variable) const
{
    const auto entry = m_variables.find(key);
    if (entry == m_variables.end()) {
        return FALSE;
    }
    variable = entry->second.get();
    return TRUE;
}

BOOL CDynVarMap::RemoveKey(const std::string& key)
{
    return m_variables.erase(key) != 0 ? TRUE : FALSE;
}

POSITION CDynVarMap::PositionOf(Entries::const_iterator entry)
{
    return reinterpret_cast<POSITION>(const_cast<Entries::value_type*>(&*entry));
}

POSITION CDynVarMap::GetStartPosition() const
{
    return m_variables.empty() ? nullptr : PositionOf(m_variables.begin());
}

void CDynVarMap::GetNextAssoc(POSITION& position, std::string& key, CDynVariable*& variable) const
{
    if (position == nullptr) {
        return;
    }
    const auto* current = reinterpret_cast<const Entries::value_type*>(position);
    key = current->first;
    variable = current->second.get();
    auto next = m_variables.find(current->first);
    if (next != m_variables.end()) {
        ++next;
    }
    position = next == m_variables.end() ? nullptr : PositionOf(next);
}
