#pragma once
// What the new-database dialog does, without its window: it walks the folders that the database
// manager lists, checks a new name against the databases already set up and the files of the
// current folder, and asks the manager to create the file. Refusals are told through the current
// prompter. Folder texts are the manager's own and use backslashes.
#include <string>
#include <vector>

class IDStorekeeper;

class NewDatabasePresenter {
public:
    // The manager is not owned and must outlive the presenter.
    explicit NewDatabasePresenter(IDStorekeeper* manager);

    // Lists the databases and drives, starts in the manager's default folder (else "C:\") and
    // lists its sub-folders.
    void Initialise();

    const std::vector<std::string>& DatabaseNames() const { return databaseNames_; }
    const std::vector<std::string>& Drives() const { return drives_; } // "A:", "C:", ...
    int SelectedDrive() const { return selectedDrive_; }               // into Drives(), -1 for none
    const std::string& CurrentDirectory() const { return currentDirectory_; }
    const std::vector<std::string>& Directories() const { return directories_; }

    // To the parent folder; nothing at a drive root.
    void UpOneDir();
    // Into the listed sub-folder at index.
    void OpenDirectory(int index);

    // Creates the database typed as name; true when it was created (the dialog then ends).
    bool Create(const std::string& name);
    // The name of the database created (without extension), empty until one is.
    const std::string& CreatedDatabaseName() const { return createdName_; }

    // A database already set up was chosen: the second group is locked while it connects.
    void ChooseAvailableDatabase();
    bool Connecting() const { return connecting_; }
    const std::string& StatusText() const { return status_; }

private:
    void RefreshDirectories();
    bool IsAvailableDatabase(const std::string& name) const;
    bool FileExistsInCurrentDirectory(const std::string& fileName) const;

    IDStorekeeper* manager_;
    std::vector<std::string> databaseNames_;
    std::vector<std::string> drives_;
    std::vector<std::string> directories_;
    int selectedDrive_ = -1;
    std::string currentDirectory_ = "C:\\";
    std::string createdName_;
    std::string status_;
    bool connecting_ = false;
};
