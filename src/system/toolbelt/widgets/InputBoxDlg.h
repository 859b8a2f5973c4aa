#pragma once
// The library's one-line input box (template 11022, "Input"): the caller sets the prompt and
// optionally the input, runs the box and reads the input after IDOK.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;

class CInputBoxDlg : public QDialog {
    Q_OBJECT

public:
    explicit CInputBoxDlg(QWidget* parent = nullptr);

    // IDOK or IDCANCEL; m_strInput holds the text entered after IDOK.
    int DoModal();

    std::string m_strInput;  // edit 12006
    std::string m_strPrompt; // static 12007

protected:
    void accept() override;
    void reject() override;

private:
    QLabel* prompt_;
    QLineEdit* input_;
};
