#pragma once
// What the "Save As" dialog of database objects decides, without any window: where an object of
// its type goes (system or data database, the main or the GA database), which database and
// project the dialog shows, the names listed, and whether a name may be used. The name rules
// follow the stored object of that name and type: reserved names are refused; the user is asked
// before a default system object or a locked object is overwritten, and before any other existing
// object of the main database is replaced. Every question goes through the current Prompter.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/TypedIDs.h"

class ObjectSaveAsDlgModel {
public:
    // Names are cut to this length.
    static constexpr std::size_t MaxNameLength = 127;
    // Results of the attribute check.
    static constexpr int NameAccepted = 1;
    static constexpr int NameRefused = 2;
    // Accepted after a question that already covered the overwrite.
    static constexpr int NameConfirmed = 5;

    // What OK comes to.
    enum class OkOutcome {
        Ignore,   // nothing entered: nothing happens
        Stay,     // refused or not confirmed: the dialog stays open
        Cancel,   // the user gave up in the project question: the dialog closes cancelled
        Accept,   // the identifier carries the name: the dialog closes with OK
    };

    explicit ObjectSaveAsDlgModel(std::string title = "Save As");

    // True for the object types that live in the data database.
    static bool IsDataSideType(LONG objType);
    static bool IsGenstoreDatabase(LONG databaseId) { return databaseId % 1000 == 1; }
    static bool IsMainDatabase(LONG databaseId) { return databaseId % 1000 == 2; }

    // Takes a copy of the identifier (same class) on the database its type goes to, and a copy of
    // the project when one is given.
    void Prepare(const CObSeqID& id, const CProjectID* project);
    // The dialog's start: the main defaults as system and data database, the radio and the
    // identifier's database.
    void InitDatabases();

    // The data database for data-side types, the system database for the others.
    LONG GetDBId(LONG objType) const;
    LONG GetDBId() const { return GetDBId(m_pID->GetObType()); }
    // A GA database is configured and the object (if any yet) may go there: sample data,
    // sequence results and templates.
    bool AreMultipleDatabasesConfigured() const;
    bool MultipleDatabases() const { return m_bMultipleDatabases; }

    // The database ids; without a second database type, the main defaults replace them.
    void SetSysDatabase(LONG databaseId);
    void SetDataDatabase(LONG databaseId);
    LONG GetSysDatabase() const { return m_nSysDatabase; }
    LONG GetDataDatabase() const { return m_nDataDatabase; }
    // 0 main database, 1 GA database.
    int GetDatabaseRadio() const { return m_nDatabaseRadio; }

    // The label above the database name and the database's short display name.
    std::string DatabaseLabel() const;
    std::string DatabaseDisplayName() const;
    // An unnamed project becomes the default project of the object's database.
    void DefaultProjectIfEmpty();
    // The radio buttons: the object goes to the GA database (1) or back to the main one (0).
    // False when it is there already.
    bool ChooseGenstore();
    bool ChooseMain();

    // The names of the objects of the identifier's type in the chosen project (none for a GA
    // database), in the catalogue's order.
    std::vector<std::string> ObjectNames() const;

    // OK with the name field's text, the project chosen in the combo (empty name: none).
    OkOutcome OnOK(const std::string& nameText);
    // The attribute check of a name: NameAccepted, NameRefused or NameConfirmed. The identifier
    // takes the name unless it is refused.
    int doAttributeProtection(const std::string& name);

    const CObSeqID& GetSelectedID() const { return *m_pID; }
    CObSeqID& Identifier() { return *m_pID; }
    CProjectID& Project() { return m_project; }
    const CProjectID& GetProject() const { return m_project; }
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::string title) { m_strTitle = std::move(title); }
    void SetInitialised() { m_bInitialised = true; }
    bool IsInitialised() const { return m_bInitialised; }

private:
    int Ask(const std::string& text, UINT style) const;

    int m_nDatabaseRadio = 0;
    bool m_bMultipleDatabases = false;
    bool m_bInitialised = false;
    // An empty identifier until Prepare gives the caller's copy.
    std::unique_ptr<CObSeqID> m_pID = std::make_unique<CObSeqID>();
    bool m_bIdentifierSet = false;
    CProjectID m_project;
    std::string m_strTitle;
    LONG m_nSysDatabase = 2;
    LONG m_nDataDatabase = 2;
};
