#pragma once
// A drop-down combo box whose edit field completes what the user types with the first list entry
// that begins with it (ignoring case); the completed part is selected, so that typing on replaces
// it. Delete and Backspace stop the completion until the next other key, so deleting characters
// never completes again.
#include <QComboBox>
#include <QStringList>

#include "platform/base/WinTypes.h"

class CComboBoxAc : public QComboBox {
    Q_OBJECT

public:
    explicit CComboBoxAc(QWidget* parent = nullptr);

    BOOL IsAutoComplete() const { return m_bAutoComplete; }

    // The first entry that begins with typed, ignoring case; -1 for none or an empty text.
    static int FindCompletion(const QStringList& entries, const QString& typed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEditUpdate(const QString& typed);

    BOOL m_bAutoComplete = TRUE;
};
