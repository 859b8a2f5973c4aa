#pragma once
// The file dialog for moving stored objects to and from files. Export: the save dialog with a
// "Selected Files" panel listing the objects that the chosen file type can export, and "Include
// Raw Data"; the user picks a folder, a type and the objects, and the caller names the files.
// Import: the open dialog with multiple selection; the result is a folder, the chosen names and
// the type. The decisions are ExportDlgModel's; one instance serves one run.
#include <QIcon>

#include <string>
#include <vector>

#include "system/toolbelt/widgets/ExportDlgModel.h"
#include "system/toolbelt/widgets/VazFileDialog.h"

class QCheckBox;
class QListWidget;

// The name kept in the hidden name field of the export use.
inline constexpr const char* ExportPlaceholderName = "JUNK.JNK";

class CVazExportDlg : public VazFileDialog {
    Q_OBJECT

public:
    CVazExportDlg(const CObSeqID& id, QWidget* parent, BOOL exportMode);
    CVazExportDlg(const CObSeqIDList& list, QWidget* parent, BOOL exportMode);
    ~CVazExportDlg() override;

    int DoModal() override;

    CObSeqIDList* GetObSeqIDList() { return model_.GetObSeqIDList(); }
    EEXPORT_TYPE GetExportType() const { return model_.GetExportType(); }
    BOOL GetSampleDataCheckBox() const { return model_.GetSampleDataCheckBox(); }
    void DisplayRawDataCheckbox(BOOL shown) { model_.DisplayRawDataCheckbox(shown); }
    void AddFilterType(const ::FileType& type) { model_.AddFilterType(type); }
    void ResetFilterTypes() { model_.ResetFilterTypes(); }
    // Export: the chosen folder; import: the folder of the chosen files.
    const std::string& GetPathName() const { return model_.GetPathName(); }
    const std::vector<std::string>& GetFileNames() const { return model_.m_lstFileNames; }

    const ExportDlgModel& Model() const { return model_; }
    QListWidget* ObjectList() const { return list_; }
    QCheckBox* RawDataCheck() const { return rawData_; }

protected:
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

private:
    void Build();
    void SetListBasedOnType();
    void KeepPlaceholder();
    static QIcon ImageIcon(int image);

    ExportDlgModel model_;
    QListWidget* list_ = nullptr;
    QCheckBox* rawData_ = nullptr;
};
