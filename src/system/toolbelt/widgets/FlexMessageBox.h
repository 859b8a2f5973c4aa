#pragma once
// A modal message box whose buttons the caller defines (caption and result id each). The caller
// chooses the default button and the result of Cancel, and can hook a callback to a button that
// may keep the box open. The box sizes itself to its text and its buttons (FlexMessageLayout.h).
// Every setter returns the box, so that calls chain.
#include <QDialog>

#include <functional>
#include <map>
#include <string>

#include "platform/base/WinTypes.h"

class QLabel;
class QPushButton;

// Called with (hook parameter, button id) before the box closes with that button; non-zero keeps
// the box open.
using FlexButtonHook = std::function<int(LONG hookParameter, int id)>;

inline constexpr DWORD FlexButtonStyle = 0x40000000u | 0x10000000u | 0x00010000u; // child, visible, tab stop
inline constexpr DWORD FlexDefaultButtonStyle = 0x1u;

class CFlexMessageBox : public QDialog {
    Q_OBJECT

public:
    struct tButton {
        std::string strCaption; // may hold & mnemonics
        DWORD dwStyle = FlexButtonStyle;
        int nID = -1;
        int nOrder = 0;
        QPushButton* wndButton = nullptr; // exists while the box runs
        int nWidth = 0;
        LONG lHookParam = 0;
        FlexButtonHook pfnHook;
    };

    explicit CFlexMessageBox(QWidget* parent = nullptr);
    ~CFlexMessageBox() override;

    // id -1 takes the next automatic id (10001, 10002, ...); an id already present changes nothing.
    CFlexMessageBox& AddButton(const char* caption, int id = -1);
    CFlexMessageBox& SetDefaultButton(int id);
    // The result of Cancel (Escape); -1 disables Cancel.
    CFlexMessageBox& SetCancelID(int id);
    CFlexMessageBox& SetTitle(const char* title);
    CFlexMessageBox& SetPrompt(const char* prompt);
    CFlexMessageBox& SetAutoWidth(BOOL autoWidth, int ratio);
    CFlexMessageBox& HookButton(int id, FlexButtonHook hook, LONG hookParameter);

    // Returns the id of the button that closed the box, or the Cancel result.
    int DoModal();

    // Acts on a command of the box as a button press does (used by the buttons themselves).
    void OnCommand(int id);

    int m_nNextID = 10000;
    int m_nOrder = 0;
    int m_nCancelID = 2;
    int m_nButtonGap = 0;
    int m_nBaseUnitX = 0;
    int m_nWidthRatio = 0;
    BOOL m_bAutoWidth = FALSE;
    std::string m_strTitle;
    std::string m_strPrompt;
    std::map<int, tButton> m_Buttons; // by id

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    tButton* lookup(int id);
    tButton* lookupByOrder(int order);
    int calcButtonWidth(const tButton& button) const;
    void OnInitDialog();
    void DestroyButtons();

    QLabel* prompt_ = nullptr;
    bool ending_ = false;
};
