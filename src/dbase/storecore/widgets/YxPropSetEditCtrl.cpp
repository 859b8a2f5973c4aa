#include "dbase/storecore/widgets/YxPropSetEditCtrl.h"

#include <string>
#include <vector>

BOOL YxPropSetEditCtrl::Create(QWidget* parent, UINT id)
{
    if (!CToolList::Create(parent, id))
        return FALSE;
    AddColumn("Property").AddColumn("Value").InitializeColumns();
    return TRUE;
}

YxPropSetEditCtrl& YxPropSetEditCtrl::SetData(const YxDictionary& dictionary)
{
    RemoveAll();
    std::string value;
    for (UINT index = 0; const char* key = dictionary.GetAt(index, value); ++index)
        AddRow({key, value});
    return *this;
}

void YxPropSetEditCtrl::GetData(YxDictionary& dictionary) const
{
    dictionary.RemoveAll();
    std::vector<std::string> texts;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (GetRowData(row, texts) < 1 || texts.empty())
            continue;
        dictionary.SetEntry(texts[0].c_str(), texts.size() > 1 ? texts[1].c_str() : "");
    }
}
