#pragma once
// The file dialog through which the suite's programs export one stored object: beside the save
// controls a panel shows the "Sample Elements" to include and the "Options". What is offered,
// shown and changeable follows the object type and the chosen file type (ExportOptionsModel);
// after OK the caller reads the file type, the path and the choices from the dialog's members or
// has them written into a report definition with GetReportDef, and names and writes the files
// itself.
#include <array>

#include "system/toolbelt/widgets/DirectoryDialog.h"
#include "system/toolbelt/widgets/ExportOptionsModel.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QWidget;

class CExportObjectDialog : public CVazDirectoryDialog, public ExportOptionsModel {
    Q_OBJECT

public:
    explicit CExportObjectDialog(QWidget* parent, LONG objectType = 10002, BOOL directoryOnly = TRUE,
                                 const char* initialPath = nullptr, const char* okText = nullptr,
                                 BOOL offerObjectFile = FALSE, BOOL offerORI = FALSE, BOOL offerGenstore = FALSE,
                                 BOOL persist = TRUE, int offerABI = 0, BOOL offerCRV = FALSE);
    ~CExportObjectDialog() override;

    int DoModal() override;

    void SetBatchExportFormat(BOOL batch) { m_bBatchFormat = batch; }
    void SetTrimmingAlreadyApplied(BOOL applied) { m_bTrimmingApplied = applied; }

    // For object types 10002 and 10008: the choices into the analysis-result report definition.
    void GetReportDef(CBaseReportDef& definition, LONG objectType) const;

    using CVazDirectoryDialog::SetPathname;
    // Stores path and splits it, with extensionText as the extension (which may hold dots).
    virtual void SetPathname(const char* path, const char* extensionText);

    QCheckBox* CheckBox(ExportBox box) const { return boxes_[static_cast<std::size_t>(box)]; }
    QLabel* NoElementsNote() const { return note_; }
    QSpinBox* MinLength() const { return minLength_; }

protected:
    void Load() override;
    void Save() override;
    void OnInitDone() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

    EEXPORT_TYPE GetExportFileType() const { return TypeAt(FilterIndex()); }

private:
    void BuildPanel();
    // Shows the model's box states in the panel.
    void ShowBoxes();

    std::array<QCheckBox*, ExportBoxCount> boxes_{};
    QLabel* note_ = nullptr;
    QWidget* minLengthRow_ = nullptr;
    QSpinBox* minLength_ = nullptr;
};
