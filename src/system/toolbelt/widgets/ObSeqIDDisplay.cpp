#include "system/toolbelt/widgets/ObSeqIDDisplay.h"

#include <algorithm>
#include <ctime>
#include <optional>

#include "platform/base/MsvcStrftime.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace obseqid_display {

std::string TimeText(const CObSeqID& id)
{
    const std::optional<std::tm> local = id.GetTimeStamp().GetLocalTm();
    return local ? platform::MsvcStrftime("%c%p", *local) : std::string();
}

std::vector<std::string> ListRowTexts(const CObSeqID& id, BOOL barcodeColumn)
{
    std::string name;
    id.GetIDString(name);
    std::vector<std::string> texts{name, TimeText(id)};
    if (barcodeColumn) {
        texts.push_back(id.GetObBarCode());
    }
    if (id.GetObType() == SampleType) {
        const auto* sample = dynamic_cast<const CSampleID*>(&id);
        texts.push_back(sample != nullptr ? sample->GetSampleDataID().GetObName() : std::string());
    }
    return texts;
}

namespace {

struct Walk {
    const std::vector<CObSeqID*>& ids;
    const std::vector<int>& levels;
    const std::string* selectedText;
    Tree& tree;
    std::size_t position = 0;

    int LevelAt(std::size_t at) const
    {
        return at < levels.size() ? levels[at] : CObSeqIDList::NoNodeLevel;
    }

    // The nodes after the one at `at` whose level is greater than its level.
    int NumberOfChildren(std::size_t at) const
    {
        int count = 0;
        for (std::size_t next = at + 1; next < levels.size() && levels[next] > levels[at]; ++next) {
            ++count;
        }
        return count;
    }

    int InsertOneNode(int parent, int childCount)
    {
        CObSeqID* id = ids[position++];
        if (id == nullptr) {
            return -1;
        }
        TreeItem item;
        item.parent = parent;
        item.id = id;
        id->GetIDString(item.text);
        item.childCount = std::max(childCount, 0);
        item.expanded = childCount > 0;
        tree.items.push_back(item);
        const int index = static_cast<int>(tree.items.size()) - 1;
        if (selectedText != nullptr && item.text == *selectedText) {
            tree.selected = index;
        }
        return index;
    }

    int InsertNodeAndChildren(int parent)
    {
        if (ids.empty()) {
            return -1;
        }
        const int children = NumberOfChildren(position);
        const int level = LevelAt(position);
        const int item = InsertOneNode(parent, children);
        if (item >= 0 && children > 0) {
            InsertChildren(item, children, level);
        }
        return item;
    }

    void InsertChildren(int parent, int children, int parentLevel)
    {
        int inserted = 0;
        int last = parent;
        while (position < ids.size() && LevelAt(position) > parentLevel && inserted < children && last >= 0) {
            last = InsertNodeAndChildren(parent);
            ++inserted;
        }
    }
};

} // namespace

Tree BuildTree(const CObSeqIDList& list, const std::string* selectedText)
{
    std::vector<CObSeqID*> ids;
    std::vector<int> levels;
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        levels.push_back(list.GetNodeLevel(position));
        ids.push_back(list.GetNext(position));
    }
    Tree tree;
    Walk walk{ids, levels, selectedText, tree};
    while (walk.position < ids.size()) {
        walk.InsertNodeAndChildren(-1);
    }
    return tree;
}

void KeepSelected(std::unique_ptr<CObSeqID>& kept, const CObSeqID* select)
{
    if (select == kept.get()) {
        return;
    }
    kept = select != nullptr ? select->CloneID() : nullptr;
}

} // namespace obseqid_display
