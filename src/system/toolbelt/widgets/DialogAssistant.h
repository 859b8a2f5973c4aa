#pragma once
// Keeps the bookkeeping of a dialog's controls: one wrapper per control (DlgCtrl.h), chosen by the
// control's window class; a "modified" flag for the whole dialog, set by the controls (a click on
// a check box or radio button marks the dialog modified); controls (typically Apply or Save)
// enabled exactly while the dialog is modified; and, on idle ticks every 500 ms, the dialog's
// update handlers run for every wrapped control.
//
// The assistant hooks the dialog (CWinHookBase) and sees its controls' notifications
// (ControlNotify.h) there first: a notification of a control whose notify mask is set is
// swallowed, the others pass the control's wrapper before and after the dialog handles them.
// Controls that become children of the dialog later are wrapped when they are polished, and
// unwrapped when they go. The dialog's update handlers are those of its CCmdTarget side, when it
// has one.
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/IdleHook.h"
#include "system/toolbelt/widgets/WinHookBase.h"

class CDlgCtrlBase;
class ControlNotifyEvent;

class CDialogAssistant : public CWinHookBase, public CIdleHook {
public:
    static constexpr DWORD IdlePeriodMs = 500;

    explicit CDialogAssistant(QWidget* parent = nullptr);
    ~CDialogAssistant() override;
    CDialogAssistant(const CDialogAssistant&) = delete;
    CDialogAssistant& operator=(const CDialogAssistant&) = delete;

    CDialogAssistant& SetAssistParent(QWidget* parent);
    QWidget* GetAssistParent() const { return m_pAssistParent; }
    // Call once the dialog's controls exist: wraps them, applies the enable state, starts the idle
    // updates and hooks the dialog.
    void InitDialog();

    // Wraps the dialog's control with that identifier (1 to 0xFFFF) when its window class is
    // registered, replacing an earlier wrapper of the identifier.
    CDialogAssistant& AddControl(UINT id);
    CDialogAssistant& RemoveControl(UINT id);
    // Drops the wrappers of controls that are gone, then wraps every control not wrapped yet.
    CDialogAssistant& RescanControls();
    // The wrapper of the identifier, or null.
    CDlgCtrlBase* GetCtrlData(UINT id) const;
    CDlgCtrlBase& operator[](UINT id) const { return *GetCtrlData(id); }
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }

    // The control is enabled exactly while the dialog is modified.
    CDialogAssistant& AddEnableOnModify(UINT id);
    // A nesting counter; while it is above 0, dirty changes are ignored.
    CDialogAssistant& SetModifyMask(BOOL mask);
    BOOL GetModifyMask() const { return m_nModifyMask > 0; }
    // Sets the modified flag and, with allControls, each wrapper's dirty flag.
    void SetDirty(BOOL dirty, BOOL allControls);
    BOOL IsModified() const { return m_bModified; }
    // Applies the enable-on-modify state when it changed, then runs the dialog's update handlers
    // for every wrapper.
    void UpdateCtrlStates();

    // Maps a window class name (DlgItem.h WindowClassName) to the wrapper class registered under
    // the run-time class name; nothing when there is no such class.
    static void RegisterControlClass(const char* windowClass, const char* runtimeClassName);
    // A new wrapper for the window class, or null when none is registered.
    static std::unique_ptr<CDlgCtrlBase> CreateDlgCtrlData(const char* windowClass);

    // Due idle ticks run UpdateCtrlStates.
    BOOL OnIdleTick() override;

protected:
    BOOL defWndProcHook(QWidget* window, QEvent* event) override;
    virtual BOOL OnParentWmCommand(ControlNotifyEvent& notify);
    virtual BOOL OnParentWmNotify(ControlNotifyEvent& notify);
    // A child came or went (polished or removed).
    virtual BOOL OnWmParentNotify(QEvent* event);

private:
    BOOL OnControlNotify(UINT message, UINT id, ControlNotifyEvent& notify);

    std::map<UINT, std::unique_ptr<CDlgCtrlBase>> m_controls;
    QPointer<QWidget> m_pAssistParent;
    BOOL m_bModified = FALSE;
    int m_nAppliedEnable = -1;
    int m_nModifyMask = 0;
    std::vector<UINT> m_enableOnModify;
};
