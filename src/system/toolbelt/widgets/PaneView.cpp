#include "system/toolbelt/widgets/PaneView.h"

namespace {

const platform::ClassRegistration registration(platform::MakeRuntimeClass<CPaneView>("CPaneView"));

} // namespace

CPaneView::CPaneView(QWidget* parent) : QWidget(parent) {}

CPaneView* CPaneView::CreateObject()
{
    return new CPaneView();
}

void CPaneView::SetViewType(int viewType)
{
    m_nViewType = viewType;
}

void CPaneView::UpdateView(LONG hint)
{
    (void)hint;
}

void CPaneView::OnPrintPaneView() {}
