#include "dbase/storecore/DbFileRelease.h"

CDbFileRelease::CDbFileRelease(int databaseId) : m_nDatabaseID(databaseId)
{
    Release();
}

CDbFileRelease::CDbFileRelease(int databaseId, CStorekeeper& keeper) : m_nDatabaseID(databaseId), m_keeper(keeper)
{
    Release();
}

void CDbFileRelease::Release()
{
    if (!m_keeper.IsOpen(m_nDatabaseID, 0))
        return;
    m_bWasOpen = 1;
    m_keeper.FindDatabase(m_nDatabaseID, m_def, 0);
    m_keeper.TempClose(m_nDatabaseID, 0);
}

CDbFileRelease::~CDbFileRelease()
{
    if (m_bWasOpen)
        m_keeper.ReOpen(m_nDatabaseID, 0);
}
