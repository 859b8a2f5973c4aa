#include "system/toolbelt/widgets/SpinButtonCtrl.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "system/toolbelt/widgets/ControlNotify.h"

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {up_, down_}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(arrow);
    }
    // As narrow as the arrows, beside its field.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButtonCtrl::SetRange(int lower, int upper)
{
    lower_ = lower;
    upper_ = upper;
    SetPos(position_);
}

void CSpinButtonCtrl::SetPos(int position)
{
    position_ = std::clamp(position, std::min(lower_, upper_), std::max(lower_, upper_));
}

QSize CSpinButtonCtrl::sizeHint() const
{
    return {18, 24};
}

void CSpinButtonCtrl::Step(int delta)
{
    // The up arrow moves towards the upper end, whichever way the range runs.
    if (upper_ < lower_) {
        delta = -delta;
    }
    SendControlNotify(this, WM_NOTIFY, UDN_DELTAPOS, delta);
    SetPos(position_ + delta);
}
