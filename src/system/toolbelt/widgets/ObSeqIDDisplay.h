#pragma once
// What the object-identifier controls (ObSeqIDControls.h) show of an identifier list, worked out
// without any window: the texts of a list-view row, the tree that the list's node levels describe,
// and the rule by which the controls keep their own copy of the identifier to select.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace obseqid_display {

// The object type of sample identifiers, which show their sample data's name.
inline constexpr LONG SampleType = 10000;

// The texts of one identifier in the list view's columns: name and time, then the barcode (with
// the barcode column) and, for a sample identifier, its sample data's name.
std::vector<std::string> ListRowTexts(const CObSeqID& id, BOOL barcodeColumn);

// The list view's time text of an identifier: its time stamp as "%c%p" in local time.
std::string TimeText(const CObSeqID& id);

// One tree item, in insertion order: its parent (an index into the items, -1 for a root), its
// identifier, text and number of descendants; items with descendants start expanded.
struct TreeItem {
    int parent = -1;
    CObSeqID* id = nullptr;
    std::string text;
    int childCount = 0;
    bool expanded = false;
};

struct Tree {
    std::vector<TreeItem> items;
    // The last item whose text equals the selected text exactly; -1 for none.
    int selected = -1;
};

// The list read in order as a pre-order walk: the nodes that follow a node with a greater level
// are its descendants. A null identifier makes no item and ends the children of the node before
// it. With `selectedText` given, matching items are candidates for the selection.
Tree BuildTree(const CObSeqIDList& list, const std::string* selectedText);

// Keeps a control's copy of the identifier to select: a different pointer replaces the copy
// (with a clone of the new one, or none); passing the kept copy itself keeps it.
void KeepSelected(std::unique_ptr<CObSeqID>& kept, const CObSeqID* select);

} // namespace obseqid_display
