#pragma once
// The spin (up-down) button of a dialog: two arrows that step a position within a range. Before
// each step it tells its notify window (ControlNotify.h) with a UDN_DELTAPOS notification that
// carries the step (+1 up, -1 down), then moves its position, which stops at the ends of the
// range.
#include <QWidget>

#include "platform/base/WinTypes.h"

class QToolButton;

class CSpinButtonCtrl : public QWidget {
    Q_OBJECT

public:
    explicit CSpinButtonCtrl(QWidget* parent = nullptr);

    // The range may run either way (lower above upper reverses the arrows' meaning).
    void SetRange(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    // The position, brought into the range.
    void SetPos(int position);
    int GetPos() const { return position_; }

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    QSize sizeHint() const override;

private:
    void Step(int delta);

    QToolButton* up_;
    QToolButton* down_;
    int lower_ = 0;
    int upper_ = 100;
    int position_ = 0;
};
