#pragma once
// The read-only "Properties" sheet of a stored object. The caller fills page descriptions
// (PropertyPageData.h), collects them in a PropPages set and builds the sheet from it with three
// display switches; the sheet makes one page per description, in a fixed order, and shows it
// modally with a single "&Close" button. Nothing is written back.
#include <QDialog>

#include <vector>

#include "system/toolbelt/objects/PropertyPageData.h"

class QTabWidget;

class CComObjectPropertiesDlg : public QDialog {
    Q_OBJECT

public:
    // generalBarcode: the object kind has a plate barcode on its general page; barcode and
    // subjectId: the system's barcode and subject-ID features are on.
    CComObjectPropertiesDlg(const PropPages& pages, BOOL generalBarcode, BOOL barcode, BOOL subjectId,
                            QWidget* parent = nullptr);
    ~CComObjectPropertiesDlg() override;

    // IDCANCEL when closed.
    int DoModal();

    QTabWidget* Sheet() const { return sheet_; }
    // The captions of the pages, in order.
    std::vector<std::string> PageCaptions() const;

private:
    void AddPage(QWidget* page);

    QTabWidget* sheet_;
};
