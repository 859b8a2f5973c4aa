#include "dbase/storecore/widgets/ObjectSelectListCtrl.h"

#include <utility>

#include "dbase/storecore/ObjectTypeCodes.h"
#include "platform/base/Collation.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

namespace {

bool IsSampleRowType(LONG objType)
{
    return objType == OBTYPE_SAMPLE || objType == OBTYPE_FRAGMENT_RESULT;
}

const std::string& SampleDataName(const CObSeqID& id)
{
    static const std::string none;
    if (const auto* sample = dynamic_cast<const CSampleID*>(&id))
        return sample->GetSampleDataID().GetObName();
    return none;
}

bool AscendingBefore(const CObSeqID& a, const CObSeqID& b, PROPERTY property)
{
    switch (property) {
    case PROPERTY_NAME:
        return platform::CollateCompareNoCase(a.GetObName(), b.GetObName()) < 0;
    case PROPERTY_DATETIME:
        if (a.GetTimeStamp() != b.GetTimeStamp())
            return a.GetTimeStamp() < b.GetTimeStamp();
        return platform::CollateCompareNoCase(a.GetObName(), b.GetObName()) < 0;
    case PROPERTY_SAMPLEDATA_NAME:
        return platform::CollateCompareNoCase(SampleDataName(a), SampleDataName(b)) < 0;
    case PROPERTY_BARCODE:
        return platform::CollateCompareNoCase(a.GetObBarCode(), b.GetObBarCode()) < 0;
    default:
        return false;
    }
}

// A heap sort over any comparison, total or not: the order it leaves for an incomplete
// comparison is that of the heap's walk, which callers of the sort see and rely on.
template <class Before>
void HeapSort(std::vector<CObSeqID*>& items, Before before)
{
    const auto siftDown = [&](std::size_t root, std::size_t end) {
        while (2 * root + 1 <= end) {
            const std::size_t child = 2 * root + 1;
            std::size_t larger = root;
            if (before(*items[larger], *items[child]))
                larger = child;
            if (child + 1 <= end && before(*items[larger], *items[child + 1]))
                larger = child + 1;
            if (larger == root)
                return;
            std::swap(items[root], items[larger]);
            root = larger;
        }
    };
    if (items.size() < 2)
        return;
    for (std::size_t start = (items.size() - 2) / 2 + 1; start-- > 0;)
        siftDown(start, items.size() - 1);
    for (std::size_t end = items.size() - 1; end > 0; --end) {
        std::swap(items[0], items[end]);
        siftDown(0, end - 1);
    }
}

std::unique_ptr<CObSeqID> SortedCopy(const CObSeqID& id, LONG objType)
{
    if (!IsSampleRowType(objType))
        return std::make_unique<CObSeqID>(id);
    if (dynamic_cast<const CSampleID*>(&id) != nullptr)
        return id.CloneID();
    auto sample = std::make_unique<CSampleID>();
    id.CopyID(*sample);
    return sample;
}

} // namespace

CObjectSelectListCtrl::CObjectSelectListCtrl(QWidget* parent) : CObSeqIDListCtrl(TRUE, parent) {}

CObjectSelectListCtrl::~CObjectSelectListCtrl()
{
    clear();
}

int CObjectSelectListCtrl::GetSelectedCount() const
{
    return static_cast<int>(CObSeqIDListCtrl::GetSelectedCount());
}

int CObjectSelectListCtrl::GetRawSelectedList(std::vector<CObSeqID*>& list) const
{
    return CObSeqIDListCtrl::GetSelectedList(list);
}

bool CObjectSelectListCtrl::SortsBefore(const CObSeqID& a, const CObSeqID& b, PROPERTY property, int direction)
{
    const bool before = AscendingBefore(a, b, property);
    return direction == 1 ? before : !before;
}

void CObjectSelectListCtrl::SortByProperty(LONG objType, PROPERTY property)
{
    m_nSortDirection = m_nSortDirection == 1 ? 0 : 1;
    CObSeqIDList* current = GetCurrentList();
    if (IsSampleRowType(objType) && current->IsEmpty())
        return;

    std::vector<CObSeqID*> items;
    items.reserve(static_cast<std::size_t>(current->GetCount()));
    for (POSITION position = current->GetHeadPosition(); position != nullptr;) {
        if (CObSeqID* id = current->GetNext(position); id != nullptr)
            items.push_back(id);
    }
    const int direction = m_nSortDirection;
    HeapSort(items, [&](const CObSeqID& a, const CObSeqID& b) { return SortsBefore(a, b, property, direction); });

    auto sorted = std::make_unique<CObSeqIDList>();
    for (const CObSeqID* id : items)
        sorted->AddTail(SortedCopy(*id, objType).release());
    ReplaceCurrentList(std::move(sorted));
    SetOriginalList(std::make_unique<CObSeqIDList>());
    RedisplayList();
}

int CObjectSelectListCtrl::SetSelectText(const std::string& text, BOOL keepOthers)
{
    return CObSeqIDListCtrl::SetSelectText(text, keepOthers);
}

int CObjectSelectListCtrl::SetSelectedList(const CObSeqIDList& list)
{
    ReplaceCurrentList(std::make_unique<CObSeqIDList>(list));
    return 1;
}

int CObjectSelectListCtrl::ShowCurrentList(const CObSeqID* defaultId)
{
    CObSeqIDListCtrl::DisplayList(GetCurrentList(), defaultId);
    return 1;
}
