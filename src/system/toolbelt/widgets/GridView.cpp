#include "system/toolbelt/widgets/GridView.h"

namespace {

const platform::ClassRegistration registration(platform::MakeRuntimeClass<CGridView>("CGridView"));

} // namespace

CGridView::CGridView(QWidget* parent) : QTableView(parent) {}

CGridView* CGridView::CreateObject()
{
    return new CGridView();
}

void CGridView::SetViewType(int viewType)
{
    m_nViewType = viewType;
}

void CGridView::UpdateView(LONG hint)
{
    (void)hint;
}
