#pragma once
// CDbOpUI: the port through which operation handlers ask and tell the user: message boxes with
// fixed answers (1 OK, 2 Cancel, 6 Yes, 7 No, 98 Yes All, 99 No All, 101 and above the
// operation's own), file and name prompts, the repair choice, the corrupted-object list and a
// progress display with cancel. Handlers never reach a window system; the windowed port derives
// from this class.
//
// This class itself is the quiet and the scripted port: answers queued by a caller are given in
// order; with no queued answer a quiet port gives each prompt's default and a non-quiet one the
// same (there is nobody to ask). Everything shown is recorded, in order.
//
// It also holds the per-call batch variables that carry an answer given "for all" from one node
// to the next during one Execute.
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ui/MessageBoxStyle.h"

class CDbOpResult;
class CObSeqID;
class CObSeqIDList;

class CDbOpUI {
public:
    // A file chosen in the restore dialog, with the name typed for the new database.
    struct RestoreChoice {
        std::string path;
        std::string databaseName;
    };
    // The "New Database" dialog: the name typed and the "&Set As Working Database" check box.
    struct NewDatabaseChoice {
        std::string name;
        bool setAsWorking = false;
    };
    // One prompt or text shown, as recorded.
    struct Shown {
        std::string title;
        std::string text;
        UINT type = 0;
    };

    CDbOpUI() = default;
    virtual ~CDbOpUI();
    CDbOpUI(const CDbOpUI&) = delete;
    CDbOpUI& operator=(const CDbOpUI&) = delete;

    void SetResult(CDbOpResult* result) { result_ = result; }
    CDbOpResult* GetResult() const { return result_; }
    BOOL IsQuiet() const { return quiet_; }
    CDbOpUI& SetQuiet(BOOL quiet);

    // --- batch variables ---
    bool HasVariable(const std::string& name) const;
    void SetVariable(const std::string& name, int value);
    void SetVariable(const std::string& name, const std::string& value);
    bool UpdateVariable(const std::string& name, int value);
    bool UpdateVariable(const std::string& name, const std::string& value);
    bool GetVariable(const std::string& name, int& value) const;
    bool GetVariable(const std::string& name, std::string& value) const;
    void RemoveVariable(const std::string& name);
    // Detaches a variable (for CDbOpVarSaver); nothing when there is none.
    std::optional<std::variant<int, std::string>> TakeVariable(const std::string& name);
    void PutVariable(const std::string& name, std::variant<int, std::string> value);
    CDbOpUI& SetBatchMode(BOOL on);

    // --- prompts ---
    // The information icon is added to `type`; a box closed without a button (-1) answers 2.
    int ShowMessage(const std::string& text, int defaultAnswer, UINT type, const std::string& title = "");
    // ShowMessage with the result's status text.
    int ShowStatus(int defaultAnswer, UINT type);
    // A save-file dialog; nothing when it is not confirmed.
    std::optional<std::string> PickSaveFile(const std::string& title, const std::string& filter,
                                            const std::string& folder, const std::string& fileName);
    // The restore dialog; nothing when it is not confirmed.
    std::optional<RestoreChoice> PickRestoreFile(const std::string& title, const std::string& filter,
                                                 const std::string& folder);
    // The "Enter Database Name" dialog; nothing when cancelled.
    std::optional<std::string> AskDatabaseName();
    // The "New Database" dialog; nothing when cancelled.
    std::optional<NewDatabaseChoice> AskNewDatabase();
    // The "Repair Database" dialog: 0 structure only, 1 also look for damaged objects, nothing when
    // cancelled.
    std::optional<int> AskRepairChoice();
    // The "Corrupted Objects" dialog: the objects picked, or nothing when cancelled.
    std::optional<std::vector<const CObSeqID*>> PickCorruptObjects(const std::vector<const CObSeqID*>& objects);

    // --- progress ---
    virtual void ProgressOpen(const std::string& title, int total, bool cancelShown);
    virtual void ProgressStep(const std::string& text);
    // Whether the user cancelled; the progress stays open.
    virtual bool ProgressCancelled();
    virtual void ProgressClose();

    // --- the scripted side ---
    void QueueAnswer(int answer) { answers_.push_back(answer); }
    void QueueFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    void QueueRestore(std::optional<RestoreChoice> choice) { restores_.push_back(std::move(choice)); }
    void QueueName(std::optional<std::string> name) { names_.push_back(std::move(name)); }
    void QueueNewDatabase(std::optional<NewDatabaseChoice> choice) { newDatabases_.push_back(std::move(choice)); }
    void QueueCancelAtStep(int step) { cancelAtStep_ = step; }
    const std::vector<Shown>& ShownTexts() const { return shown_; }
    const std::vector<std::string>& ProgressTexts() const { return progress_; }

protected:
    // What a windowed port shows; the scripted base gives the queued answer or the default.
    virtual int AskMessage(const std::string& text, int defaultAnswer, UINT type, const std::string& title);
    virtual std::optional<std::string> AskSaveFile(const std::string& title, const std::string& filter,
                                                   const std::string& folder, const std::string& fileName);
    virtual std::optional<RestoreChoice> AskRestoreFile(const std::string& title, const std::string& filter,
                                                        const std::string& folder);
    virtual std::optional<std::string> AskName();
    virtual std::optional<NewDatabaseChoice> AskNewDatabaseDialog();
    virtual std::optional<int> AskRepair();
    virtual std::optional<std::vector<const CObSeqID*>> AskCorruptObjects(const std::vector<const CObSeqID*>& objects);

private:
    std::optional<int> NextAnswer();

    CDbOpResult* result_ = nullptr;
    BOOL quiet_ = FALSE;
    std::map<std::string, std::variant<int, std::string>> variables_;
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> files_;
    std::deque<std::optional<RestoreChoice>> restores_;
    std::deque<std::optional<std::string>> names_;
    std::deque<std::optional<NewDatabaseChoice>> newDatabases_;
    std::vector<Shown> shown_;
    std::vector<std::string> progress_;
    int cancelAtStep_ = -1;
};

// Runs an inner step without a batch variable and puts it back afterwards.
class CDbOpVarSaver {
public:
    CDbOpVarSaver(CDbOpUI& ui, std::string name) : ui_(ui), name_(std::move(name)) {}
    void Stash() { kept_ = ui_.TakeVariable(name_); }
    void Restore()
    {
        if (kept_)
            ui_.PutVariable(name_, *kept_);
    }

private:
    CDbOpUI& ui_;
    std::string name_;
    std::optional<std::variant<int, std::string>> kept_;
};
