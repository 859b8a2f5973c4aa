#include "system/toolbelt/widgets/ObjectPropertiesDlg.h"

#include "WidgetScreenshot.h"
#include "inc/Persistence.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/tests/QtTestApplication.h"
#include "system/toolbelt/widgets/PropertyListPages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using platform::testing_support::WhenModal;

class ObjectPropertiesDlgTest : public testing::Test {
protected:
    void SetUp() override { platform::testing_support::TestApplication(); }

    static QWidget* Page(CComObjectPropertiesDlg& sheet, int index) { return sheet.Sheet()->widget(index); }
    static QLabel* Field(QWidget* page, int id) { return page->findChild<QLabel*>(QString::number(id)); }
    // Whether a control is shown on its page (the sheet itself is not shown in most tests).
    static bool Shown(QWidget* page, int id)
    {
        QWidget* control = page->findChild<QWidget*>(QString::number(id));
        return control != nullptr && control->isVisibleTo(page);
    }
};

TEST(NoteLinesTest, LineEndsAndTheirRunsSplitTheNote)
{
    EXPECT_EQ(NoteLines("capillary\r\n\r\nplate"), (std::vector<std::string>{"capillary", "plate"}));
    EXPECT_EQ(NoteLines("one\ntwo\r\n"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(NoteLines(""), std::vector<std::string>{});
    const std::vector<std::string> cut = NoteLines(std::string(5000, 'a'));
    ASSERT_EQ(cut.size(), 3U);
    EXPECT_EQ(cut[0].size(), 2047U);
    EXPECT_EQ(cut[2].size(), 5000U - 2 * 2047U);
}

TEST(PropListTest, AddStandsEachNewPropertyRightAfterTheHead)
{
    PropList list;
    list.Add("A", "1");
    list.Add("B", "2");
    ASSERT_NE(list.m_pNext, nullptr);
    EXPECT_EQ(list.m_pNext->m_strName, "B");
    EXPECT_EQ(list.m_pNext->m_pNext->m_strName, "A");
    const PropList copy(list);
    list.m_pNext->m_strValue = "changed";
    EXPECT_EQ(copy.m_pNext->m_strValue, "2"); // a deep copy
}

TEST_F(ObjectPropertiesDlgTest, PagesAppearInTheSheetsOrderAndLocusTagsOnlyWithFragmentAnalysis)
{
    GeneralPage general;
    NotesPage notes;
    PropList properties;
    MethodInfo method;
    AnalysisInfo analysis;
    AlignmentInfo alignment;
    FAnalysisInfo fragments;
    FragLocusTagList tags;
    ConsumableInfo consumables;

    PropPages all;
    all.pConsumable = &consumables;
    all.pLocusTags = &tags;
    all.pFAnalysis = &fragments;
    all.pAlignment = &alignment;
    all.pAnalysis = &analysis;
    all.pMethod = &method;
    all.pPropList = &properties;
    all.pNotes = &notes;
    all.pGeneral = &general;
    CComObjectPropertiesDlg full(all, FALSE, FALSE, FALSE);
    EXPECT_EQ(full.windowTitle(), "Properties");
    EXPECT_EQ(full.PageCaptions(),
              (std::vector<std::string>{"General", "Note", "Property Set", "Method", "Analysis", "Alignment",
                                        "Analysis", "Locus Tags", "Consumables"}));

    PropPages withoutLocusTags;
    withoutLocusTags.pFAnalysis = &fragments;
    EXPECT_EQ(CComObjectPropertiesDlg(withoutLocusTags, FALSE, FALSE, FALSE).PageCaptions(),
              (std::vector<std::string>{"Analysis"}));
    PropPages onlyLocusTags;
    onlyLocusTags.pLocusTags = &tags;
    EXPECT_TRUE(CComObjectPropertiesDlg(onlyLocusTags, FALSE, FALSE, FALSE).PageCaptions().empty());
    EXPECT_TRUE(CComObjectPropertiesDlg(PropPages{}, TRUE, TRUE, TRUE).PageCaptions().empty());
}

TEST_F(ObjectPropertiesDlgTest, SwitchesShowOrHideTheBarcodeAndSubjectRows)
{
    GeneralPage general;
    general.m_strSamplePlateBarcode = "PB-0042";
    ResultGeneralPage result;
    result.m_strSamplePlateBarcode = "PB-0042";
    result.m_strSampleSubjectID = "S-17";
    SampleGeneralPage sample;
    PropPages pages;
    pages.pGeneral = &general;
    pages.pResultGeneral = &result;
    pages.pSampleGeneral = &sample;
    struct Case {
        BOOL generalBarcode;
        BOOL barcode;
        BOOL subject;
        bool generalRow;
    } cases[] = {{FALSE, TRUE, FALSE, false}, {TRUE, TRUE, FALSE, true}, {TRUE, FALSE, TRUE, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.generalBarcode << c.barcode << c.subject);
        CComObjectPropertiesDlg sheet(pages, c.generalBarcode, c.barcode, c.subject);
        QWidget* generalPage = Page(sheet, 0);
        EXPECT_EQ(Shown(generalPage, 12122), c.generalRow);
        EXPECT_EQ(Shown(generalPage, 12018), c.generalRow);
        QWidget* resultPage = Page(sheet, 1);
        EXPECT_EQ(Shown(resultPage, 12124), c.barcode != FALSE);
        EXPECT_EQ(Shown(resultPage, 12025), c.barcode != FALSE);
        EXPECT_EQ(Shown(resultPage, 12125), c.subject != FALSE);
        EXPECT_EQ(Shown(resultPage, 12026), c.subject != FALSE);
        QWidget* samplePage = Page(sheet, 2);
        EXPECT_EQ(Shown(samplePage, 12123), c.barcode != FALSE);
        EXPECT_EQ(Shown(samplePage, 12124), c.subject != FALSE);
    }
}

TEST_F(ObjectPropertiesDlgTest, PagesShowTheCallersTextsAndFormattedTimes)
{
    ResultGeneralPage result;
    result.m_strObjectName = "run_17_A01";
    result.m_strTypeName = "Sequence Result";
    result.m_tmModified = platform::Time32(2023, 3, 14, 12, 41, 29);
    result.m_tmCollected = platform::Time32(2023, 3, 13, 8, 5, 0);
    FAnalysisInfo fragments;
    fragments.m_strYVariable = "Relative Fluorescence";
    for (int size : {100, 250, 400}) {
        fragments.m_StdFragments.push_back(std::make_unique<std::int32_t>(size));
    }
    PropList properties;
    properties.Add("A", "first");
    properties.Add("B", "second");
    PropPages pages;
    pages.pResultGeneral = &result;
    pages.pFAnalysis = &fragments;
    pages.pPropList = &properties;
    CComObjectPropertiesDlg sheet(pages, FALSE, FALSE, FALSE);

    QWidget* general = Page(sheet, 0);
    EXPECT_EQ(general->findChild<QPlainTextEdit*>("12091")->toPlainText(), "run_17_A01");
    EXPECT_EQ(Field(general, 12087)->text(), "Sequence Result");
    EXPECT_EQ(Field(general, 12090)->text(), "Tuesday, March 14, 2023 12:41:29");
    EXPECT_EQ(Field(general, 12024)->text(), "Monday, March 13, 2023 08:05:00");

    auto* table = Page(sheet, 1)->findChild<QTreeWidget*>("12010");
    ASSERT_EQ(table->topLevelItemCount(), 2);
    EXPECT_EQ(table->topLevelItem(0)->text(0), "A");
    EXPECT_EQ(table->topLevelItem(1)->text(1), "second");
    EXPECT_EQ(table->headerItem()->text(0), "Property");

    QWidget* analysis = Page(sheet, 2);
    EXPECT_EQ(Field(analysis, 12084)->text(), "Relative Fluorescence");
    auto* sizes = analysis->findChild<QListWidget*>("12085");
    ASSERT_EQ(sizes->count(), 3);
    EXPECT_EQ(sizes->item(2)->text(), "400");
}

TEST_F(ObjectPropertiesDlgTest, LongNameGetsAScrollBarAndTheSheetOffersOnlyClose)
{
    GeneralPage shortName;
    shortName.m_strObjectName = "Plate7";
    shortName.m_strTypeName = "Sample Table";
    shortName.m_strDatabaseName = "Genstore";
    shortName.m_strProjectName = "Hemoglobin";
    shortName.m_tmModified = platform::Time32(2024, 1, 2, 9, 30, 0);
    shortName.m_strCapArraySerialNo = "CA-3310";
    shortName.m_strSamplePlateBarcode = "PB-0042";
    GeneralPage longName = shortName;
    longName.m_strObjectName = std::string(120, 'N');
    NotesPage notes;
    notes.m_strNote = "Re-run after\r\n\r\nbuffer change";

    PropPages pages;
    pages.pGeneral = &longName;
    EXPECT_EQ(CComObjectPropertiesDlg(pages, TRUE, TRUE, FALSE)
                  .Sheet()
                  ->widget(0)
                  ->findChild<QPlainTextEdit*>("12008")
                  ->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);

    pages.pGeneral = &shortName;
    pages.pNotes = &notes;
    CComObjectPropertiesDlg sheet(pages, TRUE, TRUE, FALSE);
    EXPECT_EQ(Page(sheet, 0)->findChild<QPlainTextEdit*>("12008")->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    auto* noteLines = Page(sheet, 1)->findChild<QListWidget*>("12005");
    ASSERT_EQ(noteLines->count(), 2);
    EXPECT_EQ(noteLines->item(1)->text(), "buffer change");

    QStringList buttons;
    WhenModal<CComObjectPropertiesDlg> act([&](CComObjectPropertiesDlg& shown) {
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                buttons << button->text();
            }
        }
        toolbelt_ui_testing::SaveScreenshot(shown, "ObjectPropertiesDlg");
        shown.Sheet()->setCurrentIndex(1);
        toolbelt_ui_testing::SaveScreenshot(shown, "ObjectPropertiesNotePage");
        QTest::mouseClick(Page(sheet, 1)->findChild<QListWidget*>("12005")->viewport(), Qt::LeftButton);
        EXPECT_TRUE(noteLines->selectedItems().isEmpty()); // the note never shows a selected line
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(buttons, QStringList{"&Close"});
}

// An object whose persistence properties the general page reads.
class StoredSample final : public platform::ComObject<IPersistence> {
public:
    HRESULT GetIDsOfNames(std::span<const std::string>, platform::DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(platform::DISPID, std::uint16_t, std::span<platform::Variant>, platform::Variant*) override
    {
        return E_NOTIMPL;
    }
    HRESULT put_Database(std::string_view) override { return S_OK; }
    HRESULT put_Name(std::string_view) override { return S_OK; }
    HRESULT put_Token(LONG) override { return S_OK; }
    HRESULT put_Type(LONG) override { return S_OK; }
    HRESULT put_AttrFlags(LONG) override { return S_OK; }
    HRESULT put_DatabaseID(LONG) override { return S_OK; }
    HRESULT put_Barcode(std::string_view) override { return S_OK; }
    HRESULT put_SubjectID(std::string_view) override { return S_OK; }
    HRESULT get_Name(std::string* v) override { *v = std::string(300, 'n'); return S_OK; }
    HRESULT get_Database(std::string* v) override { *v = "Genstore"; return S_OK; }
    HRESULT get_Project(std::string* v) override { *v = "Hemoglobin"; return S_OK; }
    HRESULT get_SerialNo(std::string* v) override { *v = "CA-3310"; return S_OK; }
    HRESULT get_TypeName(std::string* v) override { *v = "Sample"; return S_OK; }
    HRESULT get_Modified(std::int32_t* v) override { *v = 1700000000; return S_OK; }
    HRESULT get_Locked(BOOL* v) override { *v = TRUE; return S_OK; }
    HRESULT get_ReadOnly(BOOL* v) override { *v = FALSE; return S_OK; }
    HRESULT get_System(BOOL* v) override { *v = TRUE; return S_OK; }
};

TEST(GeneralPageTest, FillsFromTheObjectsPersistenceAndKeepsTheBarcode)
{
    platform::ComPtr<StoredSample> object = platform::MakeComObject<StoredSample>();
    GeneralPage page;
    page.m_strSamplePlateBarcode = "PB-0042";
    page.GetFromIPersistence(object.Get());
    EXPECT_EQ(page.m_strObjectName.size(), 256U);
    EXPECT_EQ(page.m_strDatabaseName, "Genstore");
    EXPECT_EQ(page.m_strCapArraySerialNo, "CA-3310");
    EXPECT_EQ(page.m_tmModified.GetTime(), 1700000000);
    EXPECT_EQ(page.m_nLocked, TRUE);
    EXPECT_EQ(page.m_nSystem, TRUE);
    EXPECT_EQ(page.m_strSamplePlateBarcode, "PB-0042");
}

} // namespace
