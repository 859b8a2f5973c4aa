#include "dbase/storecore/widgets/BarCodeSearch.h"

#include <algorithm>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/widgets/WildcardSearch.h"
#include "inc/ApplicationProfile.h"
#include "system/toolbelt/objects/ObSeqIDList.h"
#include "system/toolbelt/objects/TypedIDs.h"

namespace storecore {

namespace {

constexpr int MinimumShare = 10;

bool IsOneOf(LONG objType, std::initializer_list<LONG> types)
{
    return std::find(types.begin(), types.end(), objType) != types.end();
}

} // namespace

BarCodeGroup GetBarCodeGroup(LONG objType)
{
    if (IsOneOf(objType, {1002, 1007, 1009, 1010, 1011, 1012, 3001, 14000})) {
        return BarCodeGroup::System;
    }
    if (IsOneOf(objType, {10000, 10001, 10002, 10006, 10008, 14010})) {
        return BarCodeGroup::Data;
    }
    return BarCodeGroup::Other;
}

int GetObListByBarcode(CDbBaseObjectMgr& manager, LONG objType, LONG systemDatabase, LONG dataDatabase,
                       const CProjectID& project, const std::string& barcode, CObSeqIDList& found)
{
    const BarCodeGroup group = GetBarCodeGroup(objType);
    manager.SetDatabase(group == BarCodeGroup::Data ? dataDatabase : systemDatabase, nullptr);
    if (group == BarCodeGroup::Other) {
        manager.GetSelectionList(objType, found, &project);
        return 1;
    }
    if (!CWildcardSearch::IsPattern(barcode)) {
        manager.GetObjectIDList(found, objType, barcode.c_str(), &project);
        return 1;
    }
    manager.GetBarcodeObjIDList(found, objType, &project);
    std::string work;
    return CWildcardSearch::FindBarcodeIDList(found, barcode, work) ? 1 : 0;
}

std::string BarCodeTypeName(LONG objType)
{
    switch (objType) {
    case 0:
        return {};
    case 10000:
        return "Sequence Result";
    case 10001:
        return "Sample Data";
    case 10008:
        return "Fragment Result";
    case 14000:
        return "Sample Plate";
    case 14010:
        return "Sample Plate Result";
    default:
        return "Objects";
    }
}

bool HasSampleColumn(LONG objType)
{
    return objType == 10000 || objType == 10008;
}

std::vector<int> BarCodeColumnWidths(LONG objType, int width, const std::array<int, 3>& shares)
{
    auto part = [width](int share) { return width * std::max(share, MinimumShare) / 100; };
    std::vector<int> widths{part(shares[0]), part(shares[1])};
    if (HasSampleColumn(objType)) {
        widths.push_back(part(shares[2]));
    }
    int rest = width;
    for (int used : widths) {
        rest -= used;
    }
    widths.push_back(rest);
    return widths;
}

std::array<int, 3> BarCodeSharesToStore(LONG objType, int width, const std::vector<int>& columnWidths)
{
    std::array<int, 3> shares{0, 0, 0};
    const std::size_t stored = HasSampleColumn(objType) ? 3 : 2;
    for (std::size_t i = 0; i < stored && i < columnWidths.size(); ++i) {
        shares[i] = width > 0 ? columnWidths[i] * 100 / width : 0;
    }
    if (shares[0] < MinimumShare) {
        shares[0] = 20;
    } else if (shares[0] > 90) {
        shares[0] = 80;
    }
    if (shares[1] < MinimumShare) {
        shares[1] = 20;
    }
    if (HasSampleColumn(objType)) {
        if (shares[2] < MinimumShare) {
            shares[2] = 20;
        }
        if (shares[0] + shares[1] + shares[2] >= 100) {
            shares = {40, 20, 20};
        }
    } else if (shares[0] + shares[1] >= 100) {
        shares[0] = 40;
        shares[1] = 30;
    }
    return shares;
}

std::array<int, 3> ReadBarCodeShares(LONG objType)
{
    const platform::ProfileFile profile(ApplicationProfile::Path());
    const bool sample = HasSampleColumn(objType);
    return {static_cast<int>(profile.ReadInt(SelectionDialogStateSection, BarCodeShareKeys[0], 40)),
            static_cast<int>(profile.ReadInt(SelectionDialogStateSection, BarCodeShareKeys[1], sample ? 20 : 30)),
            static_cast<int>(profile.ReadInt(SelectionDialogStateSection, BarCodeShareKeys[2], 20))};
}

void WriteBarCodeShares(LONG objType, const std::array<int, 3>& shares)
{
    platform::ProfileFile profile(ApplicationProfile::Path());
    const std::size_t count = HasSampleColumn(objType) ? 3 : 2;
    for (std::size_t i = 0; i < count; ++i) {
        // A profile that cannot be written keeps the old shares; the chooser works on.
        (void)profile.WriteString(SelectionDialogStateSection, BarCodeShareKeys[i], std::to_string(shares[i]));
    }
}

} // namespace storecore
