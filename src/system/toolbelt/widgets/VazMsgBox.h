#pragma once
// A small modeless message window with an icon and one text, with an OK button (template 11401)
// or without one (11402). It lives on the heap and deletes itself when its window is closed; the
// creator closes a box without OK by closing its window.
#include <QDialog>
#include <QPointer>

#include <string>

#include "platform/base/WinTypes.h"

class QLabel;
class QPushButton;

inline constexpr UINT VazMsgBoxWithOkTemplate = 11401;
inline constexpr UINT VazMsgBoxWithoutOkTemplate = 11402;

class CVazMsgBox : public QDialog {
    Q_OBJECT

public:
    // With OK (withOk non-zero) the box posts okMessage (when not 0) to its parent on OK.
    explicit CVazMsgBox(int withOk = 1, UINT okMessage = 0);
    // 0 gives the template with OK; no OK message.
    explicit CVazMsgBox(UINT templateId);

    void SetTitle(const std::string& title) { m_strTitle = title; }

    // Shows message with the icon of iconType (16 error, 32 question, 48 warning, 64 information,
    // else the application's icon) over parent.
    void DisplayMessage(const std::string& message, UINT iconType, QWidget* parent);

    UINT m_nTemplateID;
    UINT m_nOKMessage = 0;
    UINT m_nIconType = 0;
    std::string m_strTitle;
    std::string m_strMessage;

protected:
    void accept() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void BuildWindow();

    QLabel* icon_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
};
