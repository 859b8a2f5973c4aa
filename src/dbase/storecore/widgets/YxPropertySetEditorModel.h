#pragma once
// What the sample property set editor keeps while it runs, without any window: every set of
// tblSamplePropertySet by name, the selected set, the working dictionary that the grid shows and
// the modified mark that decides whether OK rewrites the table. The editor window asks this model
// for every decision and only moves texts between it and its controls.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbase/storecore/Storekeeper.h"
#include "system/toolbelt/objects/SamplePropertySet.h"
#include "system/toolbelt/tools/Dictionary.h"

class YxPropertySetEditorModel {
public:
    // The sets by name. The map owns them: removing a name or emptying the map frees its set.
    using SetMap = std::map<std::string, std::unique_ptr<YxSamplePropertySet>>;

    // What the user did in the "Save Property Set" dialog.
    struct SaveAnswer {
        enum Choice { Save, DontSave, Cancel } choice = Cancel;
        std::string name;
    };

    YxPropertySetEditorModel() = default;
    YxPropertySetEditorModel(const YxPropertySetEditorModel&) = delete;
    YxPropertySetEditorModel& operator=(const YxPropertySetEditorModel&) = delete;

    // Starts an editor run: with a dictionary, the initial and the working dictionary become
    // copies of it; the marks are cleared and no set is selected.
    void Begin(const YxDictionary* dictionary);

    // Replaces the map by the sets of the table (rows with an empty blob are skipped; a failing
    // row read ends the loading). False without a connection.
    bool LoadSets(CDbBaseConnection* connection);
    // Rewrites the table with the sets of the map, in one transaction. False when the database
    // refused (the table is then as it was).
    bool SaveSets(CDbBaseConnection* connection) const;

    // The name of the first set whose content equals the dictionary; empty for none.
    std::string MatchSet(const YxDictionary& dictionary) const;

    // The editor's opening: offers to save a working dictionary that matches no stored set
    // (askName shows the "Save Property Set" dialog), then selects the matching set, or "PCR".
    // False when the user cancelled, which closes the editor.
    bool Open(const std::function<SaveAnswer()>& askName);

    // Data exchange, saving side: the grid's content becomes the working dictionary and, when it
    // differs from the selected stored set, that set's content (modified). Without a stored
    // selection the working dictionary is emptied.
    void TakeGridContent(const YxDictionary& grid);
    // Data exchange, loading side: the working dictionary becomes a copy of the selected stored
    // set, or empty without one. True when a stored set is selected ("&Delete" enabled).
    bool LoadSelected();

    // Pending grid edits: the grid's content becomes the working dictionary and, with a stored
    // selection, that set's content (modified).
    void FetchGridEdits(const YxDictionary& grid);

    // Selects a name (which need not be a stored set).
    void Select(const std::string& name) { m_selected = name; }

    // A new set; false when the name is taken. With the name of a stored set as copyFrom, the new
    // set takes its content. The new set is selected and the modified mark set.
    bool CreateSet(const std::string& name, const std::string& copyFrom);
    // Removes the selected set and selects the first name left (or none); sets the modified mark.
    // False without a stored selection.
    bool DeleteSelected();

    bool IsStored(const std::string& name) const { return m_sets.count(name) != 0; }
    std::vector<std::string> Names() const;
    const std::string& Selected() const { return m_selected; }
    const YxDictionary& Working() const { return m_working; }
    const YxDictionary& Initial() const { return m_initial; }
    const SetMap& Sets() const { return m_sets; }
    bool IsModified() const { return m_modified; }

private:
    std::string m_selected;
    YxDictionary m_working;
    YxDictionary m_initial;
    SetMap m_sets;
    bool m_modified = false;
};
