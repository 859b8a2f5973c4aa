#pragma once
// A query for stored objects that does not depend on the kind of database: the object catalogue
// facade turns it into the query of the catalogue that serves its database. Callers fill in the
// public fields; the switches (m_bUse...) say which filters count.
//
// m_strSQL is carried as a complete SQL text for callers that set one; the catalogues take its
// presence as "no conditions" and never run the text.
#include <string>
#include <vector>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

class CBaseQuery {
public:
    // Attribute bits of an object header that the default query lets through: the low 24 bits
    // except bit 2 (hidden objects).
    static constexpr LONG DefaultAttrInclude = 0xFFFFFF & ~0x4;

    // The defaults (SetDefaultValues).
    CBaseQuery();
    // The defaults, then AddObjectType(objectType), then the database id.
    CBaseQuery(LONG objectType, LONG databaseId);
    CBaseQuery(const CBaseQuery&) = default;
    CBaseQuery& operator=(const CBaseQuery&) = default;
    virtual ~CBaseQuery() = default;

    // Database 0, no object types, every switch off except the attribute include (with
    // DefaultAttrInclude), both times the current time, every text empty.
    void SetDefaultValues();
    // Appends the type; the first type added also becomes m_nObjType.
    void AddObjectType(LONG objectType);

    LONG m_nDatabaseID = 0; // 0 means the main database
    LONG m_nObjType = 0;    // the first object type added
    std::vector<LONG> m_aObjTypes;
    BOOL m_bUseDateRange = 0;
    platform::Time32 m_timeFrom;
    platform::Time32 m_timeTo;
    BOOL m_bUseProject = 0;
    std::string m_strProjectName;
    BOOL m_bUseInstrument = 0;
    std::string m_strInstrumentID;
    BOOL m_bUseExtra = 0; // read by no catalogue
    std::string m_strExtra;
    BOOL m_bUseAttrInclude = 1;
    LONG m_nAttrInclude = DefaultAttrInclude; // attribute bits that may be set
    BOOL m_bUseAttrExclude = 0;
    LONG m_nAttrExclude = 0; // attribute bits that must not be set
    std::string m_strSQL;
};
