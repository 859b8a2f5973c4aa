#pragma once
// What every page of the display option sheet shares: the modified and loaded flags, the sheet
// it reports to, and the three steps of a page: fill from a trace view, apply to it, and write
// its colours into the colour table.
#include <QWidget>

#include "sequencing/graphics/OgramView.h"

class COptionProperty;

class COptionPage : public QWidget {
    Q_OBJECT

public:
    explicit COptionPage(QWidget* parent = nullptr) : QWidget(parent) {}

    // Sets the flag and, with a sheet, remembers it.
    void SetModified(COptionProperty* sheet, bool modified);
    bool PageIsDirty() const { return m_modified; }
    bool PageIsLoaded() const { return m_loaded; }
    COptionProperty* Sheet() const { return m_sheet; }

    // The view's settings into the page; the page is then not modified and loaded.
    virtual void Fill(COgramView& view) = 0;
    virtual void Apply(COgramView& view) = 0;
    // The page's colours into the table; true when an entry changed.
    virtual bool UpdateGraphicsInfoArray(CGraphicsInfoArray&) { return false; }
    // The page became the one showing.
    virtual void OnSetActive();

protected:
    // A user change: the page becomes modified and the sheet's Apply is enabled.
    void Changed();
    void MarkFilled();

    bool m_modified = false;
    bool m_loaded = false;
    COptionProperty* m_sheet = nullptr;
};
