#include "dbase/storecore/BaseQuery.h"

CBaseQuery::CBaseQuery()
{
    SetDefaultValues();
}

CBaseQuery::CBaseQuery(LONG objectType, LONG databaseId)
{
    SetDefaultValues();
    AddObjectType(objectType);
    m_nDatabaseID = databaseId;
}

void CBaseQuery::SetDefaultValues()
{
    const platform::Time32 now = platform::Time32::GetCurrentTime();
    m_nDatabaseID = 0;
    m_nObjType = 0;
    m_aObjTypes.clear();
    m_bUseDateRange = 0;
    m_timeFrom = now;
    m_timeTo = now;
    m_bUseProject = 0;
    m_strProjectName.clear();
    m_bUseInstrument = 0;
    m_strInstrumentID.clear();
    m_bUseExtra = 0;
    m_strExtra.clear();
    m_bUseAttrInclude = 1;
    m_nAttrInclude = DefaultAttrInclude;
    m_bUseAttrExclude = 0;
    m_nAttrExclude = 0;
    m_strSQL.clear();
}

void CBaseQuery::AddObjectType(LONG objectType)
{
    if (m_aObjTypes.empty()) {
        m_nObjType = objectType;
    }
    m_aObjTypes.push_back(objectType);
}
