#pragma once
// A splitter pane that shows a grid (the suite's grid is Qt's table view over a model). Like every
// pane it carries a view type (-1 until the frame sets one) and answers update notifications;
// the base does nothing on them. The grid draws its cells; the pane adds no drawing of its own,
// and sizes and commands go to the grid as they come.
#include <QTableView>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"

// Made by class name through the process class registry ("CGridView").
class CGridView : public QTableView, public platform::Object {
    Q_OBJECT

public:
    explicit CGridView(QWidget* parent = nullptr);
    // A new pane, for frames that make their panes by class.
    static CGridView* CreateObject();

    int GetViewType() const { return m_nViewType; }
    virtual void SetViewType(int viewType);
    virtual void UpdateView(LONG hint);

private:
    int m_nViewType = -1;
};
