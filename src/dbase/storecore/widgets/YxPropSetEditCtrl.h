#pragma once
// YxPropSetEditCtrl: the two-column list ("Property", "Value") with its row toolbar in which the
// sample table library shows a property set and reads it back after the user edited it.
#include "platform/base/WinTypes.h"
#include "system/toolbelt/tools/Dictionary.h"
#include "system/toolbelt/widgets/ToolList.h"

class YxPropSetEditCtrl : public CToolList {
    Q_OBJECT

public:
    YxPropSetEditCtrl() = default;

    using CToolList::Create;
    // Takes the place of the parent's control `id` with the two columns; FALSE when the tool
    // list cannot be made there.
    BOOL Create(QWidget* parent, UINT id) override;

    // One row (key, value) per entry, in the dictionary's order, in place of the rows shown.
    YxPropSetEditCtrl& SetData(const YxDictionary& dictionary);
    // Empties the dictionary, then one entry per row: key from the first column, value from the
    // second (a key met twice keeps the later value).
    void GetData(YxDictionary& dictionary) const;
};
