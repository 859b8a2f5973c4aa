#include "dbase/storecore/widgets/SelectionListBaseDlg.h"

#include <functional>

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/ui/MessageBoxStyle.h"
#include "system/toolbelt/widgets/DialogUnits.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

class DoubleClickFilter : public QObject {
public:
    DoubleClickFilter(QAbstractItemView* view, std::function<void()> action)
        : QObject(view), view_(view), action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            const QModelIndex index = view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) {
                view_->setCurrentIndex(index);
                action_();
                return true;
            }
        }
        return false;
    }

private:
    QAbstractItemView* view_;
    std::function<void()> action_;
};

} // namespace

CSelectionListBaseDlg::CSelectionListBaseDlg(const char* caption, UINT templateId, QWidget* parent)
    : CVazDlg(caption, parent), m_nTemplateId(templateId)
{
}

CSelectionListBaseDlg::~CSelectionListBaseDlg() = default;

void CSelectionListBaseDlg::SetListSelections(const CObSeqIDList& index, const CObSeqID& name)
{
    m_ListSelections = index;
    m_pListName = name.CloneID();
}

void CSelectionListBaseDlg::GetListSelections(CObSeqIDList& index, CObSeqID& name) const
{
    index = m_ListSelections;
    if (m_pListName) {
        name.SetObName(m_pListName->GetObName());
    }
}

int CSelectionListBaseDlg::DoModal()
{
    if (!m_pListName) {
        return 3;
    }
    return CVazDlg::DoModal();
}

BOOL CSelectionListBaseDlg::OnInitDialog()
{
    return TRUE;
}

void CSelectionListBaseDlg::PlaceControl(QWidget* control, int x, int y, int width, int height) const
{
    const DialogUnits units(font());
    control->setGeometry(units.ToPixelsX(x), units.ToPixelsY(y), units.ToPixelsX(width), units.ToPixelsY(height));
}

void CSelectionListBaseDlg::SetClientSize(int width, int height)
{
    const DialogUnits units(font());
    setFixedSize(units.ToPixelsX(width), units.ToPixelsY(height));
}

void CSelectionListBaseDlg::IdentifyControl(QWidget* control, UINT id)
{
    control->setObjectName(QString::number(id));
    SetDlgCtrlID(control, id);
}

void CSelectionListBaseDlg::AddButtons(const char* okText, UINT okId)
{
    auto* ok = new QPushButton(QString::fromUtf8(okText), this);
    IdentifyControl(ok, okId);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    PlaceControl(ok, 124, 12, 50, 14);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    IdentifyControl(cancel, IDCANCEL);
    cancel->setAutoDefault(false);
    PlaceControl(cancel, 124, 32, 50, 14);
    SetClientSize(182, 165);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CSelectionListBaseDlg::OkOnDoubleClick(QAbstractItemView* names)
{
    names->viewport()->installEventFilter(new DoubleClickFilter(names, [this] { OnOK(); }));
}
