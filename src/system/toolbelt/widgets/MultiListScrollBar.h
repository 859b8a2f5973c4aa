#pragma once
// The one vertical scroll bar of the multi-column list (MultiListCtrl.h): it stands at the
// right of the columns and scrolls all of them together. Its range counts pixels: the first
// column's item height times its rows.
#include <QPointer>
#include <QScrollBar>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/MultiListGeometry.h"

class CMultiListColumnBox;

class CMultiListScrollBar : public QScrollBar {
    Q_OBJECT
public:
    static constexpr UINT ControlId = 3025;

    explicit CMultiListScrollBar(QWidget* parent = nullptr);

    // Takes the first column and computes the range from it; disabled when nothing scrolls.
    void AttachList(CMultiListColumnBox* first);
    // Brings range and position in line with the first column's rows and top row.
    void RecalcRange();
    // A scroll request with the original's code (multi_list::ScrollCode).
    void OnVScroll(int code, int position);

    const multi_list::ScrollState& State() const { return m_si; }

private:
    void ApplyState();
    void OnAction(int action);

    QPointer<CMultiListColumnBox> m_pFirst;
    multi_list::ScrollState m_si;
    bool m_bApplying = false;
};
