// The catalogue identifier: which subclass text each way of making one gives, what it keeps of
// the identifier it was made from, and the identifiers it hands on.
#include "dbase/storecore/ObSeqDbID.h"

#include <cstddef>

#include <gtest/gtest.h>

#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/storecore/Strexch.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace {

// A stored identifier with every field set.
CObSeqID FullID(const char* name, LONG objectType)
{
    CObSeqID id(name, 42, objectType, 0x8);
    id.SetDatabaseID(2002);
    id.SetDatabaseName("Lab");
    id.SetObBarCode("BC-1");
    id.SetObSubjectID("S-1");
    id.SetTimeStamp(platform::Time32(1'000'000'000));
    return id;
}

void ExpectSameBase(const CObSeqID& actual, const CObSeqID& expected)
{
    EXPECT_EQ(actual.GetObName(), expected.GetObName());
    EXPECT_EQ(actual.GetObType(), expected.GetObType());
    EXPECT_EQ(actual.GetObToken(), expected.GetObToken());
    EXPECT_EQ(actual.GetAttrFlags(), expected.GetAttrFlags());
    EXPECT_EQ(actual.GetDatabaseID(), expected.GetDatabaseID());
    EXPECT_EQ(actual.GetDatabaseName(), expected.GetDatabaseName());
    EXPECT_EQ(actual.GetObBarCode(), expected.GetObBarCode());
    EXPECT_EQ(actual.GetObSubjectID(), expected.GetObSubjectID());
    EXPECT_EQ(actual.GetTimeStamp(), expected.GetTimeStamp());
}

TEST(ObSeqDbIDTest, SampleDataTextIsTheFieldTextOfZeroInjectionAndVial)
{
    struct SampleDataSubclass {
        int m_nInjectionNumb = 0;
        int m_nVialNumb = 0;
    };
    static const CStrDbField fields[] = {
        {offsetof(SampleDataSubclass, m_nInjectionNumb), EFMT_INT, "m_nInjectionNumb"},
        {offsetof(SampleDataSubclass, m_nVialNumb), EFMT_INT, "m_nVialNumb"},
        {0, EFMT_INT, nullptr},
    };
    static const CStrDbMap map(fields, "SampleDataSubclass", 0);
    const SampleDataSubclass zero;
    EXPECT_EQ(map.MakeCString(&zero), CObSeqDbID::SampleDataSubclassText);
    EXPECT_STREQ(CObSeqDbID::SampleDataSubclassText, "2 m_nInjectionNumb=0 m_nVialNumb=0");
}

TEST(ObSeqDbIDTest, DefaultIsEmptyWithNoSubclassText)
{
    const CObSeqDbID id;
    ExpectSameBase(id, CObSeqID());
    EXPECT_EQ(id.m_strSubclassData, "0");
    EXPECT_EQ(id.m_nIdObHeader, 0);
    EXPECT_EQ(id.ObSeqType(), OBSEQTYPE_DBID);
    EXPECT_EQ(CObSeqID().ObSeqType(), OBSEQTYPE_OBSEQID);
}

TEST(ObSeqDbIDTest, MadeFromAnIdentifierKeepsItWholeAndTakesTheTextOfItsType)
{
    const struct {
        LONG type;
        const char* text;
    } cases[] = {
        {OBTYPE_SAMPLE_DATA, "2 m_nInjectionNumb=0 m_nVialNumb=0"},
        {OBTYPE_METHOD, "0"},
        {OBTYPE_SEQUENCE_RESULT, "0"},
        {OBTYPE_DYE_SPECTRA, "0"},
    };
    for (const auto& c : cases) {
        const CObSeqID source = FullID("Run 7", c.type);
        const CObSeqDbID id(source);
        ExpectSameBase(id, source);
        EXPECT_EQ(id.m_strSubclassData, c.text) << c.type;
        EXPECT_EQ(id.m_nIdObHeader, 0);
    }

    CSampleDataID data("Well A1", 2002, "BC-2", "S-2");
    const CObSeqDbID fromData(data);
    ExpectSameBase(fromData, data);
    EXPECT_EQ(fromData.m_strSubclassData, CObSeqDbID::SampleDataSubclassText);
}

TEST(ObSeqDbIDTest, AssigningSampleDataKeepsOnlyTheName)
{
    CObSeqDbID id(FullID("Old", OBTYPE_METHOD));
    id.m_nIdObHeader = 17;

    id = FullID("Well B2", OBTYPE_SAMPLE_DATA);
    ExpectSameBase(id, CSampleDataID("Well B2"));
    EXPECT_EQ(id.m_strSubclassData, CObSeqDbID::SampleDataSubclassText);
    EXPECT_EQ(id.m_nIdObHeader, 0);

    id.m_nIdObHeader = 17;
    const CObSeqID method = FullID("Method 1", OBTYPE_METHOD);
    id = method;
    ExpectSameBase(id, method);
    EXPECT_EQ(id.m_strSubclassData, "0");
    EXPECT_EQ(id.m_nIdObHeader, 0);

    id.m_nIdObHeader = 17;
    const CSampleDataID data("Well C3", 2002, "BC-3", "S-3");
    id = data;
    ExpectSameBase(id, data);
    EXPECT_EQ(id.m_strSubclassData, CObSeqDbID::SampleDataSubclassText);
    EXPECT_EQ(id.m_nIdObHeader, 0);
}

TEST(ObSeqDbIDTest, CopiesKeepAllThreeParts)
{
    CObSeqDbID source(FullID("Plate", OBTYPE_SAMPLE_TABLE));
    source.m_strSubclassData = "1 m_nRows=8";
    source.m_nIdObHeader = 31;

    const CObSeqDbID copied(source);
    CObSeqDbID assigned;
    assigned = source;
    for (const CObSeqDbID* id : {&copied, static_cast<const CObSeqDbID*>(&assigned)}) {
        ExpectSameBase(*id, source);
        EXPECT_EQ(id->m_strSubclassData, "1 m_nRows=8");
        EXPECT_EQ(id->m_nIdObHeader, 31);
    }

    const std::unique_ptr<CObSeqID> clone = source.CloneID();
    const auto* dbClone = dynamic_cast<const CObSeqDbID*>(clone.get());
    ASSERT_NE(dbClone, nullptr);
    EXPECT_EQ(dbClone->m_strSubclassData, "1 m_nRows=8");
    EXPECT_EQ(dbClone->m_nIdObHeader, 31);

    CObSeqDbID target;
    source.CopyID(target);
    EXPECT_EQ(target.m_nIdObHeader, 31);
    CObSeqID plain;
    source.CopyID(plain);
    ExpectSameBase(plain, source);
}

TEST(ObSeqDbIDTest, NameTypeAndTextConstructorFollowsTheType)
{
    const CObSeqDbID data("Well D4", OBTYPE_SAMPLE_DATA, "5 m_nOther=1");
    ExpectSameBase(data, CSampleDataID("Well D4"));
    EXPECT_EQ(data.m_strSubclassData, CObSeqDbID::SampleDataSubclassText);

    const CObSeqDbID method("Method 2", OBTYPE_METHOD, "5 m_nOther=1");
    EXPECT_EQ(method.GetObName(), "Method 2");
    EXPECT_EQ(method.GetObType(), OBTYPE_METHOD);
    EXPECT_EQ(method.m_strSubclassData, "0");

    char buffer[128] = "Method 3";
    EXPECT_EQ(CObSeqDbID(buffer, OBTYPE_METHOD, nullptr).GetObName(), "Method 3");
}

TEST(ObSeqDbIDTest, ConvertsToTheSampleDataOfItsNameDateAndBarcode)
{
    CObSeqDbID id(FullID("Well E5", OBTYPE_SAMPLE_DATA));
    const CSampleDataID data = id;
    EXPECT_EQ(data.GetObType(), OBTYPE_SAMPLE_DATA);
    EXPECT_EQ(data.GetObName(), "Well E5");
    EXPECT_EQ(data.GetObBarCode(), "BC-1");
    EXPECT_EQ(data.GetTimeStamp(), platform::Time32(1'000'000'000));
    EXPECT_EQ(data.GetObSubjectID(), "");
    EXPECT_EQ(data.GetDatabaseID(), 0);
    EXPECT_EQ(data.GetObToken(), -1);
    EXPECT_EQ(data.GetSampleNumber(), 0);
    EXPECT_EQ(data.GetRepeatNumber(), 0);
}

TEST(ObSeqDbIDTest, CreateNewIDMakesTheTypedIdentifier)
{
    CObSeqDbID data(FullID("Well F6", OBTYPE_SAMPLE_DATA));
    const std::unique_ptr<CObSeqID> fromData = data.CreateNewID();
    ASSERT_NE(dynamic_cast<CSampleDataID*>(fromData.get()), nullptr);
    EXPECT_EQ(fromData->GetObName(), "Well F6");
    EXPECT_EQ(fromData->GetObBarCode(), "BC-1");
    EXPECT_EQ(fromData->GetDatabaseID(), 0);
    EXPECT_EQ(fromData->ObSeqType(), OBSEQTYPE_OBSEQID);

    const CObSeqDbID project(FullID("Study", OBTYPE_PROJECT));
    const std::unique_ptr<CObSeqID> fromProject = project.CreateNewID();
    ASSERT_NE(dynamic_cast<CProjectID*>(fromProject.get()), nullptr);
    ExpectSameBase(*fromProject, project);

    const CObSeqDbID spectra(FullID("Dyes", OBTYPE_DYE_SPECTRA));
    const std::unique_ptr<CObSeqID> fromSpectra = spectra.CreateNewID();
    EXPECT_EQ(fromSpectra->ObSeqType(), OBSEQTYPE_OBSEQID);
    ExpectSameBase(*fromSpectra, spectra);

    // The factory of the base stays reachable through the derived class.
    EXPECT_NE(dynamic_cast<CMethodID*>(CObSeqDbID::CreateNewID(OBTYPE_METHOD).get()), nullptr);
}

} // namespace
