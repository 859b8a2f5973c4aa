#include "sequencing/graphics/ui/OptionPage.h"

#include "sequencing/graphics/ui/OptionProperty.h"

void COptionPage::SetModified(COptionProperty* sheet, bool modified)
{
    m_modified = modified;
    if (sheet != nullptr) {
        m_sheet = sheet;
    }
}

void COptionPage::Changed()
{
    if (!m_modified && m_sheet != nullptr) {
        m_sheet->EnableApply(true);
    }
    m_modified = true;
}

void COptionPage::MarkFilled()
{
    m_modified = false;
    m_loaded = true;
    if (m_sheet != nullptr) {
        m_sheet->EnableApply(false);
    }
}

void COptionPage::OnSetActive()
{
    if (m_sheet == nullptr) {
        return;
    }
    setEnabled(m_sheet->GetEnableAllOptionPage());
    if (!m_sheet->GetEnableAllOptionPage()) {
        return;
    }
    if (m_modified) {
        m_sheet->EnableApply(true);
        return;
    }
    m_sheet->EnableApply(false);
    if (COgramView* view = m_sheet->ActiveView()) {
        Fill(*view);
    }
}
