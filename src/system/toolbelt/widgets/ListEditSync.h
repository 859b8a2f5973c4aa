#pragma once
// Couples an edit field and a list of a dialog: choosing an item copies its text into the field,
// and typing into the field clears the list's selection, so that the field always shows either
// the chosen item or the user's own text. The pair does not own the controls; when they go, the
// pair lets go of them.
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPointer>

#include <string>

class CListEditSync : public QObject {
    Q_OBJECT

public:
    explicit CListEditSync(QWidget* dialog);

    // Nothing without a dialog or without the edit field.
    CListEditSync& Attach(QLineEdit* edit, QListWidget* list);

    // Sets the field's text and selects all of it (which clears the list's selection).
    CListEditSync& SetEditText(const char* text);
    // The field's text; trimmed (trailing white space, leading blanks, CR, tabs, LF and
    // backspaces) when asked, then cut to maxLength when 0 <= maxLength < its length.
    std::string GetEditText(bool trim, int maxLength) const;
    bool IsEditEmpty() const;
    CListEditSync& AddString(const char* text);

    QListWidget* GetListBox() const { return list_; }
    QLineEdit* GetEdit() const { return edit_; }

private:
    void OnEditChanged();
    void OnListSelectionChanged();

    QPointer<QWidget> dialog_;
    QPointer<QLineEdit> edit_;
    QPointer<QListWidget> list_;
    int busy_ = 0; // above 0 while the pair changes a control itself
};

// The text rule of GetEditText, for any text.
std::string ListEditText(const std::string& text, bool trim, int maxLength);
