#include "sequencing/graphics/ui/OptionProperty.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "sequencing/graphics/ui/AxisPages.h"
#include "sequencing/graphics/ui/PropertyFrame.h"
#include "sequencing/graphics/ui/QualityPage.h"
#include "sequencing/graphics/ui/TracePages.h"

COptionProperty::COptionProperty(CPropertyFrame* frame, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_tabs(new QTabWidget(this))
{
    setWindowTitle("Display Options");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    AddPage(new CTitlePage, "Title");
    AddPage(new CAxisPage(true), "X Axis Options");
    AddPage(new CAxisPage(false), "Y Axis Options");
    AddPage(new CTraceColorPage, "Colors");
    AddPage(new CDyeTracePage, "Dye Traces");
    AddPage(new CCurrTracePage, "Current Traces");
    // A sheet without frame has no quality page.
    if (m_frame != nullptr && m_frame->GetEnableQualityPage()) {
        m_qualityPage = new CQualityPage;
        AddPage(m_qualityPage, "Quality Parameters");
    }
    auto* buttons = new QGridLayout;
    m_saveCustomized = new QCheckBox("  Save Customized Setting", this);
    m_saveCustomized->setChecked(true);
    m_saveNow = new QCheckBox("  Save Setting Now", this);
    m_ok = new QPushButton("OK", this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton("Cancel", this);
    m_apply = new QPushButton("Apply", this);
    m_help = new QPushButton("&Help", this);
    buttons->addWidget(m_saveCustomized, 0, 0, 1, 2);
    buttons->addWidget(m_saveNow, 0, 2, 1, 2);
    buttons->addWidget(m_ok, 1, 0);
    buttons->addWidget(m_cancel, 1, 1);
    buttons->addWidget(m_apply, 1, 2);
    buttons->addWidget(m_help, 1, 3);
    layout->addLayout(buttons);
    connect(m_saveCustomized, &QCheckBox::clicked, this, [this](bool on) { m_saveNow->setEnabled(on); });
    connect(m_saveNow, &QCheckBox::clicked, this, [this] { m_apply->setEnabled(true); });
    connect(m_ok, &QPushButton::clicked, this, &COptionProperty::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &COptionProperty::OnCancel);
    connect(m_apply, &QPushButton::clicked, this, &COptionProperty::OnApply);
    connect(m_tabs, &QTabWidget::currentChanged, this, &COptionProperty::ActivePageChanged);
    InitPropertyPages();
}

void COptionProperty::AddPage(COptionPage* page, const QString& caption)
{
    m_tabs->addTab(page, caption);
}

COptionPage* COptionProperty::Page(int index) const
{
    return qobject_cast<COptionPage*>(m_tabs->widget(index));
}

CAxisPage* COptionProperty::AxisPage(bool x) const
{
    return qobject_cast<CAxisPage*>(Page(x ? XAxisPage : YAxisPage));
}

void COptionProperty::InitPropertyPages()
{
    for (int index = 0; index < PageCount(); ++index) {
        Page(index)->SetModified(this, false);
    }
    if (m_appType == GRAPHICS_FRAGMENT && m_qualityPage != nullptr) {
        m_tabs->removeTab(m_tabs->indexOf(m_qualityPage));
        delete m_qualityPage;
        m_qualityPage = nullptr;
    }
    m_apply->setEnabled(false);
    m_colorTableChanged = false;
    emit colorTableWanted();
    if (m_activeViewProvider) {
        m_activeView = m_activeViewProvider();
        m_tabs->setCurrentIndex(TitlePage);
        if (m_activeView != nullptr) {
            Page(TitlePage)->Fill(*m_activeView);
        }
    }
}

void COptionProperty::ActivePageChanged(int index)
{
    if (COptionPage* page = Page(index)) {
        page->OnSetActive();
    }
}

void COptionProperty::SetPageDataFromView(COgramView* view)
{
    if (view == nullptr) {
        return;
    }
    m_activeView = view;
    if (COptionPage* page = Page(m_tabs->currentIndex())) {
        page->Fill(*view);
    }
}

void COptionProperty::ReadActiveViewInfoToPages(COgramView* view)
{
    if (view == nullptr) {
        return;
    }
    m_activeView = view;
    for (int index = 0; index < PageCount(); ++index) {
        Page(index)->Fill(*view);
    }
}

void COptionProperty::SetEnableAllOptionPage(bool on)
{
    m_enableAll = on;
    for (int index = 0; index < PageCount(); ++index) {
        Page(index)->setEnabled(on);
    }
}

void COptionProperty::TakeColors(COptionPage& page)
{
    if (m_frame != nullptr && page.UpdateGraphicsInfoArray(*m_frame->GetGraphicsInfoArrayPtr())) {
        m_colorTableChanged = true;
    }
}

void COptionProperty::OnApply()
{
    COgramView* view = m_activeViewProvider ? m_activeViewProvider() : m_activeView;
    COptionPage* page = Page(m_tabs->currentIndex());
    if (view != nullptr && page != nullptr) {
        const int index = m_tabs->currentIndex();
        if (index == ColorPage) {
            TakeColors(*page);
            emit pageToAllPanes(ColorPage, m_frame ? std::optional(*m_frame->GetGraphicsInfoArrayPtr()) : std::nullopt);
        } else if (index == CurrentPage) {
            emit pageToAllPanes(CurrentPage, std::nullopt);
        } else {
            page->Apply(*view);
            TakeColors(*page);
        }
        page->SetModified(this, false);
    }
    m_apply->setEnabled(false);
}

void COptionProperty::OnOK()
{
    COgramView* view = m_activeViewProvider ? m_activeViewProvider() : m_activeView;
    if (view != nullptr) {
        m_validRange = true;
        for (int index : {TitlePage, DyePage}) {
            if (Page(index)->PageIsDirty()) {
                Page(index)->Apply(*view);
                Page(index)->SetModified(this, false);
            }
            TakeColors(*Page(index));
        }
        TakeColors(*Page(ColorPage));
        if (Page(ColorPage)->PageIsDirty()) {
            emit pageToAllPanes(ColorPage, m_frame ? std::optional(*m_frame->GetGraphicsInfoArrayPtr()) : std::nullopt);
        }
        if (Page(CurrentPage)->PageIsDirty()) {
            emit pageToAllPanes(CurrentPage, std::nullopt);
        }
        if (m_qualityPage != nullptr && m_qualityPage->PageIsDirty()) {
            m_qualityPage->Apply(*view);
            m_qualityPage->SetModified(this, false);
            TakeColors(*m_qualityPage);
        }
        // The axis pages apply on OK only while they are showing.
        for (bool x : {true, false}) {
            CAxisPage* page = AxisPage(x);
            if (m_tabs->currentWidget() == page) {
                page->Apply(*view);
                m_validRange = m_validRange && page->IsValidRange();
                page->SetModified(this, false);
                TakeColors(*page);
            }
        }
    }
    if (m_frame != nullptr) {
        const bool customized = m_saveCustomized->isChecked();
        std::optional<CGraphicsInfoArray> table;
        if (customized && m_colorTableChanged) {
            table = *m_frame->GetGraphicsInfoArrayPtr();
        }
        emit optionsAccepted(customized && m_saveNow->isChecked(), table);
        if (!m_validRange) {
            return;
        }
    }
    emit closeRequested();
}

void COptionProperty::OnCancel()
{
    emit closeRequested();
}
