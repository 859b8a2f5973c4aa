// The database-neutral query: its defaults, the order of its constructor's arguments and the
// list of object types.
#include "dbase/storecore/BaseQuery.h"

#include <gtest/gtest.h>

#include "dbase/storecore/ObjectTypeCodes.h"

namespace {

void ExpectDefaults(const CBaseQuery& query, platform::Time32 before, platform::Time32 after)
{
    EXPECT_EQ(query.m_nDatabaseID, 0);
    EXPECT_EQ(query.m_nObjType, 0);
    EXPECT_TRUE(query.m_aObjTypes.empty());
    EXPECT_EQ(query.m_bUseDateRange, 0);
    EXPECT_GE(query.m_timeFrom, before);
    EXPECT_LE(query.m_timeFrom, after);
    EXPECT_EQ(query.m_timeTo, query.m_timeFrom);
    EXPECT_EQ(query.m_bUseProject, 0);
    EXPECT_EQ(query.m_strProjectName, "");
    EXPECT_EQ(query.m_bUseInstrument, 0);
    EXPECT_EQ(query.m_strInstrumentID, "");
    EXPECT_EQ(query.m_bUseExtra, 0);
    EXPECT_EQ(query.m_strExtra, "");
    EXPECT_EQ(query.m_bUseAttrInclude, 1);
    EXPECT_EQ(query.m_nAttrInclude, 0xFFFFFB); // all low 24 bits but the hidden bit
    EXPECT_EQ(query.m_bUseAttrExclude, 0);
    EXPECT_EQ(query.m_nAttrExclude, 0);
    EXPECT_EQ(query.m_strSQL, "");
}

TEST(BaseQueryTest, DefaultsAndSetDefaultValues)
{
    const platform::Time32 before = platform::Time32::GetCurrentTime();
    CBaseQuery query;
    ExpectDefaults(query, before, platform::Time32::GetCurrentTime());

    query.m_nDatabaseID = 1002;
    query.AddObjectType(OBTYPE_METHOD);
    query.m_bUseDateRange = 1;
    query.m_timeFrom = platform::Time32(0);
    query.m_bUseProject = 1;
    query.m_strProjectName = "P";
    query.m_bUseInstrument = 1;
    query.m_strInstrumentID = "I";
    query.m_bUseExtra = 1;
    query.m_strExtra = "E";
    query.m_bUseAttrInclude = 0;
    query.m_nAttrInclude = 1;
    query.m_bUseAttrExclude = 1;
    query.m_nAttrExclude = 4;
    query.m_strSQL = "SELECT 1";
    const platform::Time32 beforeReset = platform::Time32::GetCurrentTime();
    query.SetDefaultValues();
    ExpectDefaults(query, beforeReset, platform::Time32::GetCurrentTime());
}

TEST(BaseQueryTest, TypeFirstThenDatabase)
{
    const CBaseQuery query(OBTYPE_SAMPLE_DATA, 1);
    EXPECT_EQ(query.m_nObjType, OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(query.m_aObjTypes, std::vector<LONG>{OBTYPE_SAMPLE_DATA});
    EXPECT_EQ(query.m_nDatabaseID, 1);
    EXPECT_EQ(query.m_bUseAttrInclude, 1);
}

TEST(BaseQueryTest, FirstTypeAddedIsTheQuerysType)
{
    CBaseQuery query;
    query.AddObjectType(OBTYPE_SEQUENCE_RESULT);
    query.AddObjectType(OBTYPE_FRAGMENT_RESULT);
    query.AddObjectType(OBTYPE_SEQUENCE_RESULT);
    EXPECT_EQ(query.m_nObjType, OBTYPE_SEQUENCE_RESULT);
    EXPECT_EQ(query.m_aObjTypes,
              (std::vector<LONG>{OBTYPE_SEQUENCE_RESULT, OBTYPE_FRAGMENT_RESULT, OBTYPE_SEQUENCE_RESULT}));

    // Once the list is emptied the next type added leads again.
    query.SetDefaultValues();
    query.AddObjectType(OBTYPE_METHOD);
    EXPECT_EQ(query.m_nObjType, OBTYPE_METHOD);

    const CBaseQuery copy(query);
    EXPECT_EQ(copy.m_aObjTypes, query.m_aObjTypes);
    EXPECT_EQ(copy.m_timeFrom, query.m_timeFrom);
}

} // namespace
