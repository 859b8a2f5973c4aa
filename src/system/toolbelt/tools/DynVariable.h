#pragma once
// A named variable whose value is an integer, a floating-point number or a text, always kept in
// its text form ("%d", "%lf", or the text itself) with a type that says how to read it back; and
// the owning map of such variables by which database operations hand back named results.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/Position.h"

class CDynVariable {
public:
    enum ETYPE : int {
        TYPE_NONE = 0,
        TYPE_TEXT = 1,
        TYPE_INT = 2,
        TYPE_DOUBLE = 3,
    };

    CDynVariable() = default;
    CDynVariable(const char* name, double value);
    CDynVariable(const char* name, int value);
    CDynVariable(const char* name, const char* value);
    CDynVariable(const CDynVariable&) = default;
    CDynVariable& operator=(const CDynVariable&) = default;
    virtual ~CDynVariable() = default;

    CDynVariable& SetValue(double value);
    CDynVariable& SetValue(int value);
    // A null text leaves no value text (type text all the same).
    CDynVariable& SetValue(const char* value);

    // A null name leaves the variable without a name.
    CDynVariable& SetName(const char* name);
    const char* GetName() const { return m_name ? m_name->c_str() : nullptr; }

    // Types outside 0..3 change nothing; the value text stays as it is either way.
    CDynVariable& SetType(ETYPE type);
    ETYPE GetType() const { return m_type; }

    // Set the argument to 0, 0.0 or the empty text; then, when the type matches, to the value
    // read from the value text, and answer TRUE.
    BOOL GetValue(int& value) const;
    BOOL GetValue(double& value) const;
    BOOL GetValue(std::string& value) const;

    // The value text read as a number whatever the type (0 without a number or value text).
    operator int() const;
    operator double() const;
    // The value text, or null when there is none.
    operator const char*() const { return m_value ? m_value->c_str() : nullptr; }

    // Drops the value (and the name unless `keepName`); type 0.
    CDynVariable& Reset(int keepName);

private:
    const char* getSafeValue() const { return m_value ? m_value->c_str() : ""; }

    std::optional<std::string> m_value;
    std::optional<std::string> m_name;
    ETYPE m_type = TYPE_NONE;
};

// A map from names (compared exactly) to variables that it owns: a variable stored with SetAt
// belongs to the map, and the map deletes it when it is replaced, removed or the map goes.
// Copies are deep.
class CDynVarMap {
public:
    CDynVarMap() = default;
    CDynVarMap(const CDynVarMap& other);
    CDynVarMap& operator=(const CDynVarMap& other);
    virtual ~CDynVarMap() = default;

    // Takes ownership of `variable` (a different variable stored under the key is deleted).
    void SetAt(const std::string& key, CDynVariable* variable);
    BOOL Lookup(const std::string& key, CDynVariable*& variable) const;
    // Deletes the variable stored under the key; FALSE when there is none.
    BOOL RemoveKey(const std::string& key);
    void RemoveAll() { m_variables.clear(); }

    UINT GetCount() const { return static_cast<UINT>(m_variables.size()); }
    bool IsEmpty() const { return m_variables.empty(); }

    // Iteration in key order; positions are valid while the map is not changed.
    POSITION GetStartPosition() const;
    void GetNextAssoc(POSITION& position, std::string& key, CDynVariable*& variable) const;

private:
    using Entries = std::map<std::string, std::unique_ptr<CDynVariable>>;
    static POSITION PositionOf(Entries::const_iterator entry);

    Entries m_variables;
};
