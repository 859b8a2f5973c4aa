#pragma once
// Dialog data exchange between a dialog's members and its edit fields, with the real-number
// routines DDX_Float and DDX_Double. One exchange runs in one direction: showing the members in
// the fields, or saving the fields into the members. A saving exchange stops at the first field
// that cannot be read: the user is told through the current prompter, the field gets the focus,
// and the members read so far keep their new values while the rest are untouched.
#include <QString>

#include <string>
#include <string_view>

class QLineEdit;

class CDataExchange {
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // True while saving the fields into the members.
    bool m_bSaveAndValidate;

    // True once a field was refused; later routines of the same exchange do nothing.
    bool Failed() const { return failed_; }

    // Ends the exchange at field: tells the user text (when not empty) and gives field the focus.
    void Fail(QLineEdit* field, const std::string& text);

private:
    bool failed_ = false;
};

// The message for a field whose text is not a real number.
std::string ParseRealMessage();

void DDX_Float(CDataExchange* exchange, QLineEdit* field, float& value, int decimals);
void DDX_Double(CDataExchange* exchange, QLineEdit* field, double& value, int decimals);
void DDX_Float(CDataExchange* exchange, QLineEdit* field, float& value, std::string_view format);
void DDX_Double(CDataExchange* exchange, QLineEdit* field, double& value, std::string_view format);

// Plain text fields, for the dialogs' own members.
void DDX_Text(CDataExchange* exchange, QLineEdit* field, std::string& value);
