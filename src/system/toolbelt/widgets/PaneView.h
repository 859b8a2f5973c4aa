#pragma once
// The pane of a splitter window. Every pane carries a view type, which tells the frame what kind
// of pane it is (-1 until the frame sets one), and answers two notifications: update, with a
// hint, and print. The base pane draws nothing and does nothing on either notification; derived
// panes draw, reload and print their content.
#include <QWidget>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"

// Made by class name through the process class registry ("CPaneView").
class CPaneView : public QWidget, public platform::Object {
    Q_OBJECT

public:
    explicit CPaneView(QWidget* parent = nullptr);
    // A new pane, for frames that make their panes by class.
    static CPaneView* CreateObject();

    int GetViewType() const { return m_nViewType; }
    // Virtual, so that a derived pane can react to its type.
    virtual void SetViewType(int viewType);
    virtual void UpdateView(LONG hint);
    virtual void OnPrintPaneView();

private:
    int m_nViewType = -1;
};
