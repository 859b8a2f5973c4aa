#include "sequencing/graphics/ui/PropertyFrame.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "sequencing/graphics/ui/OptionProperty.h"

CPropertyFrame::CPropertyFrame(bool enableQualityPage, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_enableQualityPage(enableQualityPage), m_table(std::make_unique<CGraphicsInfoArray>())
{
    m_table->EmptyArrayInfo();
    setWindowTitle("Display Options");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_sheet = new COptionProperty(this, this);
    layout->addWidget(m_sheet);
    connect(m_sheet, &COptionProperty::closeRequested, this, &QWidget::hide);
}

void CPropertyFrame::ReadActiveViewInfoToOption(COgramView* view)
{
    if (m_sheet != nullptr) {
        m_sheet->ReadActiveViewInfoToPages(view);
    }
}

void CPropertyFrame::EnableAllOptionPage(bool on)
{
    if (m_sheet != nullptr) {
        m_sheet->SetEnableAllOptionPage(on);
    }
}

void CPropertyFrame::closeEvent(QCloseEvent* event)
{
    // The frame stays for the next "Display Options" command.
    hide();
    event->ignore();
}
