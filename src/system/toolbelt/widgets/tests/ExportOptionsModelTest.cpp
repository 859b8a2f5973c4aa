#include "system/toolbelt/widgets/ExportOptionsModel.h"

#include "FileDialogTestSupport.h"
#include "inc/AnalysisResultReportDef.h"
#include "platform/base/ProfileFile.h"

#include <gtest/gtest.h>

namespace {

using B = ExportBox;
using toolbelt_ui_testing::ScopedProfile;

std::vector<std::string> Descriptions(const ExportOptionsModel& model)
{
    std::vector<std::string> names;
    for (const FileType& type : model.FileTypes()) {
        names.push_back(type.szDescription);
    }
    return names;
}

class ExportOptionsModelTest : public testing::Test {
protected:
    ScopedProfile profile{"ExportOptionsModelTest.ini"};
};

TEST_F(ExportOptionsModelTest, FileTypesFollowTheObjectTypeAndWhatIsOffered)
{
    struct Case {
        LONG objectType;
        BOOL objectFile, ori;
        int abi;
        BOOL crv;
        std::vector<std::string> expected;
    } cases[] = {
        {10002, TRUE, TRUE, 1, FALSE,
         {"SCF (Ver 3.00)", "SCF (Ver 2.10)", "Text (Tab Delimited)", "SEQ (Sequence Text only)",
          "FASTA (FASTA and QUAL)", "PHRED (PHRED and SCF)", "ESD", "ABI", "Vaz", "ORI (Raw Data Text only)"}},
        {10008, FALSE, FALSE, 0, TRUE, {"SCF (Ver 3.00)", "SCF (Ver 2.10)", "Text (Tab Delimited)", "ESD", "CRV"}},
        {10001, TRUE, FALSE, 0, TRUE, {"SCF (Ver 3.00)", "SCF (Ver 2.10)", "Text (Tab Delimited)", "ESD", "Vaz"}},
        {-1, FALSE, FALSE, 0, FALSE, {"Vaz"}},
        {14000, TRUE, FALSE, 0, FALSE, {"Text (Tab Delimited)", "Vaz"}},
        {41001, FALSE, FALSE, 0, FALSE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectType);
        ExportOptionsModel model(c.objectType, c.objectFile, c.ori, FALSE, TRUE, c.abi, c.crv);
        EXPECT_EQ(Descriptions(model), c.expected);
    }
    ExportOptionsModel result(10002, FALSE, FALSE, FALSE, TRUE, 0, FALSE);
    EXPECT_EQ(std::string(result.FileTypes()[5].szExtension), "scf.phd.1");
    EXPECT_EQ(result.Filter().substr(0, 29), "SCF (Ver 3.00) (*.scf)|*.scf|");
}

TEST_F(ExportOptionsModelTest, StartsWithTheStoredTypeWhenItIsOffered)
{
    (void)platform::ProfileFile(ApplicationProfile::Path()).WriteString("EXPORT", "Filter", "3");
    EXPECT_EQ(ExportOptionsModel(10002, FALSE, FALSE, FALSE, TRUE, 0, FALSE).InitialFilterIndex(), 5); // FASTA
    (void)platform::ProfileFile(ApplicationProfile::Path()).WriteString("EXPORT", "Filter", "14");
    EXPECT_EQ(ExportOptionsModel(10002, FALSE, FALSE, FALSE, TRUE, 0, FALSE).InitialFilterIndex(), 1);
}

TEST_F(ExportOptionsModelTest, CrvForAFragmentResultLeavesOnlyResultDataTickedAndFixed)
{
    ExportOptionsModel model(10008, FALSE, FALSE, FALSE, TRUE, 0, TRUE);
    model.InitDialog(EEXPORT_TEXT);
    model.TypeChanged(EEXPORT_CRV);
    EXPECT_FALSE(model.Box(B::Header).shown);
    EXPECT_FALSE(model.Box(B::RawData).shown);
    EXPECT_FALSE(model.Box(B::ResultOutput).shown);
    EXPECT_EQ(model.Box(B::ResultData), (ExportBoxState{true, false, true}));
    EXPECT_FALSE(model.Box(B::QualityParameters).shown);
    EXPECT_FALSE(model.Box(B::ApplyTrimming).shown);

    model.TypeChanged(EEXPORT_SCF300);
    EXPECT_TRUE(model.Box(B::Header).shown);
    EXPECT_FALSE(model.Box(B::ResultData).shown);
    EXPECT_EQ(model.Box(B::RawData), (ExportBoxState{true, false, true}));
}

TEST_F(ExportOptionsModelTest, ObjectFileTypeParksApplyTrimmingAndGivesItBack)
{
    ExportOptionsModel model(10002, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
    model.m_bApplyTrimming = FALSE;
    model.InitDialog(EEXPORT_TEXT);
    EXPECT_EQ(model.Box(B::ApplyTrimming), (ExportBoxState{true, true, false}));
    model.Box(B::ApplyTrimming).checked = true; // the user ticks it
    model.TypeChanged(EEXPORT_OBJECTFILE);
    EXPECT_EQ(model.Box(B::ApplyTrimming), (ExportBoxState{true, false, false}));
    EXPECT_FALSE(model.MinLengthEnabled());
    model.TypeChanged(EEXPORT_OBJECTFILE);
    model.TypeChanged(EEXPORT_TEXT);
    EXPECT_EQ(model.Box(B::ApplyTrimming), (ExportBoxState{true, true, true}));
    EXPECT_TRUE(model.MinLengthEnabled());

    ExportOptionsModel applied(10002, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
    applied.m_bApplyTrimming = FALSE;
    applied.m_bTrimmingApplied = TRUE;
    applied.InitDialog(EEXPORT_TEXT);
    for (EEXPORT_TYPE type : {EEXPORT_OBJECTFILE, EEXPORT_TEXT, EEXPORT_FASTA}) {
        applied.TypeChanged(type);
        EXPECT_EQ(applied.Box(B::ApplyTrimming), (ExportBoxState{true, false, true})) << type;
    }
}

TEST_F(ExportOptionsModelTest, SequenceTypesTickTheirElementsAndFixThemAll)
{
    struct Case {
        EEXPORT_TYPE type;
        std::vector<ExportBox> ticked;
    } cases[] = {{EEXPORT_SEQ, {B::ResultOutput}}, {EEXPORT_FASTA, {B::ResultOutput, B::QualityParameters}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ExportOptionsModel model(10002, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
        model.m_bShowAlignment = TRUE;
        model.InitDialog(EEXPORT_TEXT);
        model.TypeChanged(c.type);
        for (ExportBox box : {B::Header, B::RawData, B::ResultData, B::ResultOutput, B::QualityParameters,
                              B::AlignmentResults, B::AlignmentAccuracy}) {
            const bool ticked = std::find(c.ticked.begin(), c.ticked.end(), box) != c.ticked.end();
            EXPECT_EQ(model.Box(box), (ExportBoxState{true, false, ticked})) << static_cast<int>(box);
        }
    }
}

TEST_F(ExportOptionsModelTest, ObjectTypesWithoutElementsShowTheNote)
{
    struct Case {
        LONG objectType;
        bool note;
        bool header;
        bool removeSuffix;
        bool resolveConflicts;
    } cases[] = {{0, true, false, false, false},
                 {10001, false, true, true, true},
                 {10006, true, true, true, true},
                 {3001, true, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectType);
        ExportOptionsModel model(c.objectType, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
        model.InitDialog(EEXPORT_OBJECTFILE);
        EXPECT_EQ(model.NoteShown(), c.note);
        EXPECT_EQ(model.Box(B::Header).shown, c.header);
        EXPECT_EQ(model.Box(B::RemoveSuffix).shown, c.removeSuffix);
        EXPECT_EQ(model.Box(B::ResolveConflicts).shown, c.resolveConflicts);
    }
}

TEST_F(ExportOptionsModelTest, ResultDataCarriesTheScfOutputsAlong)
{
    ExportOptionsModel model(10002, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    model.InitDialog(EEXPORT_SCF300);
    model.ResultDataClicked(true, EEXPORT_SCF300);
    EXPECT_TRUE(model.Box(B::ResultOutput).checked);
    EXPECT_TRUE(model.Box(B::QualityParameters).checked);
    model.TypeChanged(EEXPORT_TEXT);
    model.ResultDataClicked(false, EEXPORT_TEXT);
    EXPECT_TRUE(model.Box(B::ResultOutput).checked);
}

TEST_F(ExportOptionsModelTest, ChosenFilesAreCheckedAndGetTheirExtension)
{
    ExportOptionsModel model(10008, FALSE, FALSE, FALSE, FALSE, 0, TRUE);
    model.InitDialog(EEXPORT_TEXT);
    model.Box(B::RawData).checked = false;
    model.Box(B::ResultData).checked = false;
    EXPECT_EQ(model.CheckChosenFile(EEXPORT_SCF300, "trace"), "Please select raw data or result data to export");
    EXPECT_EQ(model.CheckChosenFile(EEXPORT_TEXT, "trace"), "");
    EXPECT_EQ(model.CheckChosenFile(EEXPORT_CRV, "default"),
              "\"DEFAULT\" is not a valid file name for CRV export.\n Please provide a specific file name for "
              "exporting CRV format");
    EXPECT_EQ(model.CheckChosenFile(EEXPORT_CRV, "default.CRV"), "");
    EXPECT_EQ(model.ExtensionText(EEXPORT_CRV), ".CRV");
    EXPECT_EQ(ExportOptionsModel::PathWithExtension("/out/abc", ".fasta"), "/out/abc.fasta");
    EXPECT_EQ(ExportOptionsModel::PathWithExtension("/out/abc.FASTA", ".fasta"), "/out/abc.FASTA");
}

TEST_F(ExportOptionsModelTest, ChoicesGoIntoTheReportDefinitionOfResultsOnly)
{
    ExportOptionsModel model(10002, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    model.m_bRawData = TRUE;
    model.m_bResultOutput = TRUE;
    model.m_bApplyTrimming = FALSE;
    model.m_eExportType = EEXPORT_FASTA;
    CAnalysisResultReportDef definition;
    definition.m_nAlignmentResults = 1;
    model.GetReportDef(definition, 10001, "/out/run.fasta");
    EXPECT_EQ(definition.m_nAlignmentResults, 1); // unchanged
    model.GetReportDef(definition, 10002, "/out/run.fasta");
    EXPECT_EQ(definition.m_nHeader, 1);
    EXPECT_EQ(definition.GetRawDataDef()->m_nRawData, 1);
    EXPECT_EQ(definition.m_nBaseSequence, 1);
    EXPECT_EQ(definition.m_nAlignmentResults, 0);
    EXPECT_EQ(definition.m_nApplyTrimming, 0);
    EXPECT_EQ(definition.m_strExportPath, "/out/run.fasta");
    EXPECT_EQ(definition.m_nExportType, EEXPORT_FASTA);
}

TEST_F(ExportOptionsModelTest, RememberedChoicesComeBackOnlyWhenPersisting)
{
    ExportOptionsModel first(10002, FALSE, FALSE, FALSE, TRUE, 0, FALSE);
    first.m_bRawData = TRUE;
    first.m_bResolveConflicts = TRUE;
    first.m_nMinSeqLength = 250;
    first.Save(EEXPORT_SEQ);
    ExportOptionsModel second(10002, FALSE, FALSE, FALSE, TRUE, 0, FALSE);
    EXPECT_TRUE(second.m_bRawData);
    EXPECT_TRUE(second.m_bResolveConflicts);
    EXPECT_EQ(second.m_nMinSeqLength, 250);
    EXPECT_EQ(second.m_eExportType, EEXPORT_SEQ);
    ExportOptionsModel forgetful(10002, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    EXPECT_FALSE(forgetful.m_bRawData);
    EXPECT_TRUE(forgetful.m_bHeader);
    EXPECT_EQ(forgetful.m_eExportType, EEXPORT_SEQ); // the type is always read
}

} // namespace
