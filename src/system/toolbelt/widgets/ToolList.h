#pragma once
// CToolList: a multi-column list with a small toolbar of four buttons at its top right corner
// ("New Item", "Delete Item", "Move Item Up", "Move Item Down") that run the list's row commands.
// It takes the place of a placeholder control of a dialog.
#include <string>
#include <vector>

#include <QPointer>
#include <QToolBar>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/MultiListCtrl.h"

class QAction;

class CToolList : public CMultiListCtrl {
    Q_OBJECT
public:
    // Bits of a button mask, in button order.
    static constexpr UINT NewButton = 0x1;
    static constexpr UINT DeleteButton = 0x2;
    static constexpr UINT MoveUpButton = 0x4;
    static constexpr UINT MoveDownButton = 0x8;
    static constexpr UINT AllButtons = 0xF;
    // At most this many characters of a tool tip are shown.
    static constexpr std::size_t MaxToolTipLength = 79;

    CToolList() = default;
    // Deletes the toolbar, then the list.
    ~CToolList() override;

    using CMultiListCtrl::Create;
    // Replaces the parent's control `id` (it is destroyed) by the toolbar and, below it, the list
    // in the control's rectangle shrunk by 3 pixels a side. FALSE without parent or control, or
    // when the toolbar's pictures cannot be had.
    virtual BOOL Create(QWidget* parent, UINT id);
    CToolList& MakeTopControl();
    // The list's windows, then the toolbar when there is room; the list's count plus one.
    UINT EnumWindows(QWidget** windows, UINT max) const;
    void Enable(BOOL enable, UINT buttonMask);
    void ShowToolList(BOOL show);
    CToolList& EnableToolButtons(BOOL enable, UINT buttonMask);
    // The tool tip of a button's command (the string table's text); FALSE for identifier 0.
    virtual BOOL OnToolTipNotify(UINT id, std::string& text) const;

    QToolBar* GetToolBar() const { return m_pToolBar; }

private:
    QPointer<QToolBar> m_pToolBar;
    QPointer<QWidget> m_pDialog;
    std::vector<QAction*> m_actions;
};
