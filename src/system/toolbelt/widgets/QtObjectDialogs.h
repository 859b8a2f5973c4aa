#pragma once
// The windowed object dialogs (ObjectDialogs.h): the properties sheet (CComObjectPropertiesDlg) and
// the export file dialog (CExportObjectDialog), both modal over the given parent.
#include "system/toolbelt/objects/ObjectDialogs.h"

class QWidget;

class QtObjectDialogs : public ObjectDialogs {
public:
    explicit QtObjectDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    void ShowProperties(const PropPages& pages, BOOL generalBarcode, BOOL barcode, BOOL subjectId) override;
    BOOL ChooseExportFile(LONG objectType, const std::string& proposedName, ExportChoice& choice) override;

private:
    QWidget* parent_;
};
