#pragma once
// One condition of an object query on one column of the object headers: satisfied when the
// column equals any of the filter's values. A filter without values restricts nothing.
//
// Rendered as SQL, a filter of column C with values v1, v2 is
//     "(\n( C = v1 ) OR ( C = v2 )\n)"
// where each value is a literal in the literal form of the SqlText (texts in single quotes with
// every single quote doubled) and a bound parameter in its bound form.
#include <memory>
#include <string>
#include <vector>

#include "dbase/rowbase/SqlText.h"
#include "platform/base/WinTypes.h"

// The base filter holds no values and takes none.
class CDbQueryFilter {
public:
    CDbQueryFilter() = default;
    CDbQueryFilter(const CDbQueryFilter&) = default;
    // Copies nothing: the derived filters' own assignments copy their values.
    CDbQueryFilter& operator=(const CDbQueryFilter&) = default;
    virtual ~CDbQueryFilter() = default;

    // Empty without values, else the rendering above.
    virtual SqlText GetSQL() const;
    // True when the filter has no values.
    virtual BOOL MatchAll() const;
    // Appends a value (a value already present is added again). A filter that does not hold
    // values of that kind reports "Invalid call to CDbQueryFilter::Add(const char*)\n" or
    // "Invalid call to CDbQueryFilter::Add(DWORD)\n" through YxErr and raises it with YxeThrow.
    virtual CDbQueryFilter& Add(const char* value);
    virtual CDbQueryFilter& Add(DWORD value);
    // A new filter of the same class with the same values, owned by the caller.
    virtual std::unique_ptr<CDbQueryFilter> Clone() const;

protected:
    // The column name; the base: empty.
    virtual const char* getFieldName() const;
    // The literal of value `index`; the base: empty.
    virtual std::string getQualifier(unsigned index) const;
    // The number of values; the base: 0.
    virtual unsigned getQualifierCount() const;
    // Appends value `index` to `text`: its literal in the literal form, a parameter in the bound.
    virtual void appendQualifier(SqlText& text, unsigned index) const;
};

// Object names, on column "strObName".
class CDbObjnameFilter : public CDbQueryFilter {
public:
    using CDbQueryFilter::Add;
    // A null name is taken as an empty one.
    CDbObjnameFilter& Add(const char* name) override;
    std::unique_ptr<CDbQueryFilter> Clone() const override;
    // The first name; null when the filter holds none.
    const char* GetFirstFilter() const;

protected:
    const char* getFieldName() const override;
    std::string getQualifier(unsigned index) const override;
    unsigned getQualifierCount() const override;
    void appendQualifier(SqlText& text, unsigned index) const override;

private:
    std::vector<std::string> m_names;
};

// Object type codes, on column "nIdfCOM_type"; a code is written as signed decimal.
class CDbObjtypeFilter : public CDbQueryFilter {
public:
    using CDbQueryFilter::Add;
    CDbObjtypeFilter& Add(DWORD objectType) override;
    std::unique_ptr<CDbQueryFilter> Clone() const override;
    // The first type code; 0 when the filter holds none.
    LONG GetFirstFilter() const;

protected:
    const char* getFieldName() const override;
    std::string getQualifier(unsigned index) const override;
    unsigned getQualifierCount() const override;
    void appendQualifier(SqlText& text, unsigned index) const override;

private:
    std::vector<DWORD> m_types;
};

// Project names. The condition joins each header to the project of its last edit (tblProject
// must be in the FROM list):
//     "(\n    (nIdProject = nIdfProjectLastEdit)\nAND \n((strProjectName = P) OR \n(strProjectName = Q))\n)"
class CDbProjectnameFilter : public CDbQueryFilter {
public:
    using CDbQueryFilter::Add;
    // A null name is taken as an empty one.
    CDbProjectnameFilter& Add(const char* name) override;
    SqlText GetSQL() const override;
    BOOL MatchAll() const override;
    std::unique_ptr<CDbQueryFilter> Clone() const override;
    // The first name; null when the filter holds none.
    const char* GetFirstFilter() const;

protected:
    unsigned getQualifierCount() const override;

private:
    std::vector<std::string> m_names;
};
