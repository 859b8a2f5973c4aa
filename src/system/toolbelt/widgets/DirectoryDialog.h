#pragma once
// Lets the user choose a folder with the file dialog, which by itself chooses files: the name and
// type controls are hidden, a placeholder name is kept in the hidden name field, and OK takes the
// folder the dialog shows. The result is split into directory, file name, title and extension,
// and the last folder can be remembered in the program's profile ("EXPORT", "Directory").
// Derived dialogs show the hidden controls again to choose export files the same way.
#include <string>

#include "system/toolbelt/widgets/VazFileDialog.h"

// The name kept in the hidden name field; accepting it means "this folder".
inline constexpr const char* DirectoryPlaceholderName = "ZXDL@NXXJQS@APHU";

class CVazDirectoryDialog : public VazFileDialog {
    Q_OBJECT

public:
    // initialPath: the first path (a folder, or a file in it); okText: the OK button's text
    // ("OK" when null); remember: read and write the last folder in the profile.
    explicit CVazDirectoryDialog(QWidget* parent = nullptr, const char* initialPath = nullptr,
                                 const char* okText = nullptr, BOOL remember = TRUE);
    ~CVazDirectoryDialog() override;

    int DoModal() override;

    // Stores the path (null keeps the current one) and splits it.
    void SetPathname(const char* path);

    std::string GetPathName() const { return m_strPathName; }
    std::string GetDirectory() const { return m_strDirectory; }
    std::string GetFileName() const { return m_strFileName; }
    std::string GetFileTitle() const { return m_strFileTitle; }
    std::string GetFileExt() const { return m_strFileExt; }

    std::string m_strPathName;  // after OK: the folder with a trailing separator when the placeholder was accepted
    std::string m_strDirectory; // the folder part, with its trailing separator
    std::string m_strFileName;  // name and extension
    std::string m_strFileTitle; // name without extension
    std::string m_strFileExt;   // extension with its dot
    std::string m_strOKText;
    BOOL m_bHideFileName = TRUE;
    BOOL m_bHideFileType = TRUE;
    BOOL m_bRemember = TRUE;
    BOOL m_bDirectoryChosen = TRUE;

protected:
    virtual void Setup();
    virtual void Load();
    virtual void Save();

    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;
    void OnTypeChange() override;
    BOOL OnFileNameOK() override;

    // Puts the placeholder back into the hidden name field.
    void KeepPlaceholder();
};

// A path split at its last separator (either slash) and the last dot of its name.
struct SplitPathParts {
    std::string directory; // up to and including the last separator
    std::string fileName;
    std::string title;
    std::string extension; // with its dot; empty without one
};
SplitPathParts SplitPath(const std::string& path);
