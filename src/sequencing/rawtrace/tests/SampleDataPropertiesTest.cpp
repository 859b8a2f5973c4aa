// The properties sheet of a sample: what its pages show, the plate and well and the instrument
// and version rules, and that it goes through the process's object dialogs.
#include "sequencing/rawtrace/SampleDataProperties.h"

#include <gtest/gtest.h>

#include "sequencing/rawtrace/ComSampleData.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/ObjectDialogs.h"

namespace {

TEST(SampleDataProperties, PlateAndWellComeFromTheResultNameAndTheSecondVial)
{
    struct Case {
        const char* name;
        WYNVIALLOCATION vial;
        const char* plate;
        const char* well;
    };
    for (const Case& c : {Case{"PLATE_5", WYNVIALLOCATION(3, 1, 2), "PLATE", "B:4"},
                          Case{"A_B_7", WYNVIALLOCATION(0, 0, 2), "A_B", "A:1"},
                          Case{"_x", WYNVIALLOCATION(11, 7, 2), "", "H:12"},
                          Case{"PLATE5", WYNVIALLOCATION(3, 1, 2), "N/A", "N/A"}}) {
        SCOPED_TRACE(c.name);
        std::string plate;
        std::string well;
        SamplePlateAndWell(c.name, c.vial, plate, well);
        EXPECT_EQ(plate, c.plate);
        EXPECT_EQ(well, c.well);
    }
}

TEST(SampleDataProperties, TheInstrumentNameCarriesItsVersion)
{
    struct Case {
        const char* text;
        const char* instrument;
        const char* version;
    };
    for (const Case& c : {Case{"ARRAY (Ver. 7.1)", "ARRAY", "7.1"}, Case{"ARRAY (Ver. 7.1)   ", "ARRAY", "7.1"},
                          Case{"ARRAY", "ARRAY", "N/A"}, Case{" (Ver. 2)", " (Ver. 2)", "N/A"},
                          Case{"", "", "N/A"}}) {
        SCOPED_TRACE(c.text);
        std::string instrument;
        std::string version;
        InstrumentAndVersion(c.text, instrument, version);
        EXPECT_EQ(instrument, c.instrument);
        EXPECT_EQ(version, c.version);
    }
}

// Dialogs a test scripts: they keep copies of the pages shown.
class ScriptedObjectDialogs : public ObjectDialogs {
public:
    void ShowProperties(const PropPages& pages, BOOL generalBarcode, BOOL barcode, BOOL subjectId) override
    {
        ++shows;
        ASSERT_NE(pages.pGeneral, nullptr);
        ASSERT_NE(pages.pSampleGeneral, nullptr);
        ASSERT_NE(pages.pNotes, nullptr);
        ASSERT_NE(pages.pPropList, nullptr);
        general = *pages.pGeneral;
        sample = *pages.pSampleGeneral;
        notes = *pages.pNotes;
        for (const PropList* node = pages.pPropList->m_pNext.get(); node != nullptr; node = node->m_pNext.get())
            properties.push_back(node->m_strName + "=" + node->m_strValue);
        flags = {generalBarcode, barcode, subjectId};
    }
    BOOL ChooseExportFile(LONG, const std::string&, ExportChoice&) override { return FALSE; }

    int shows = 0;
    GeneralPage general;
    SampleGeneralPage sample;
    NotesPage notes;
    std::vector<std::string> properties;
    std::vector<BOOL> flags;
};

TEST(SampleDataProperties, TheSheetShowsTheSampleThroughTheObjectDialogs)
{
    CComSampleData sample;
    CSampleDataID id("Run 12/A");
    id.SetAttrFlags(1);
    id.SetObBarCode("BC-7");
    id.SetObSubjectID("Subject 3");
    sample.SetID(id);
    CSampleDataHeader& header = sample.GetHeader();
    header.SampleTableResultID().SetObName("PLATE_5");
    header.SampleDef().bufferVial = WYNVIALLOCATION(3, 1, 2);
    header.SampleDef().SetOperatorName("Ann");
    header.InstrumentCalib().instrument.SetObName("ARRAY (Ver. 7.1)");
    header.InstrumentCalib().instrument.SetFirmwareVersion("FW 2.0");
    header.InstrumentCalib().instrument.SetSerialNumber("SN-44");
    ASSERT_NE(header.GetObjInfoPtr(), nullptr);
    header.GetObjInfoPtr()->SetCreateValues("Project P", "System S", nullptr);
    header.GetObjInfoPtr()->SetNote("checked twice");
    header.UserProperties().SetEntry("Lane", "4").SetEntry("Dye", "Set E");

    // Without installed dialogs nothing is shown.
    ShowSampleDataProperties(sample);

    ScriptedObjectDialogs dialogs;
    ScopedObjectDialogs installed(dialogs);
    sample.DisplayProperties();
    ASSERT_EQ(dialogs.shows, 1);
    EXPECT_EQ(dialogs.general.m_strObjectName, "Run 12/A");
    EXPECT_EQ(dialogs.general.m_strCapArraySerialNo, "Not Applicable");
    EXPECT_EQ(dialogs.general.m_strProjectName, "Project P");
    EXPECT_EQ(dialogs.general.m_strSamplePlateBarcode, "BC-7");
    EXPECT_EQ(dialogs.general.m_strOther, "Subject 3");
    EXPECT_EQ((std::vector<LONG>{dialogs.general.m_nLocked, dialogs.general.m_nReadOnly, dialogs.general.m_nSystem}),
              (std::vector<LONG>{1, 1, 1}));
    EXPECT_EQ(dialogs.sample.m_strObjectName, "Run 12/A");
    EXPECT_EQ(dialogs.sample.m_tmCollected.GetTime(), header.GetObjInfoPtr()->GetCreateRecord().GetTime().GetTime());
    EXPECT_EQ(dialogs.sample.m_strSamplePlate, "PLATE");
    EXPECT_EQ(dialogs.sample.m_strSamplePosition, "B:4");
    EXPECT_EQ(dialogs.sample.m_strOperatorName, "Ann");
    EXPECT_EQ(dialogs.sample.m_strSystemName, "ARRAY");
    EXPECT_EQ(dialogs.sample.m_strDataCollectionVersion, "7.1");
    EXPECT_EQ(dialogs.sample.m_strFirmwareVersion, "FW 2.0");
    EXPECT_EQ(dialogs.sample.m_strInstrumentSerialNo, "SN-44");
    EXPECT_EQ(dialogs.sample.m_strSampleSubjectID, "Subject 3");
    EXPECT_EQ(dialogs.sample.m_nValue2, 1);
    EXPECT_EQ(dialogs.notes.m_strNote, "checked twice");
    // The list links each new entry right after its head, so the later entry stands first.
    EXPECT_EQ(dialogs.properties, (std::vector<std::string>{"Dye=Set E", "Lane=4"}));
    EXPECT_EQ(dialogs.flags, (std::vector<BOOL>{FALSE, TRUE, TRUE}));
}

} // namespace
