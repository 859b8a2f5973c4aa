#pragma once
// What the barcode chooser (CSelectBarCodeDlg) decides without a window: which database and
// project a type's search reads, the search itself through the object manager facade, the type
// names the chooser shows, and the column shares it keeps in the program profile.
#include <array>
#include <string>
#include <vector>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "platform/base/WinTypes.h"

class CObSeqIDList;
class CProjectID;

namespace storecore {

// The types searched by barcode on the system database, those searched on the data database,
// and the rest, which list every selectable object of the type whatever the barcode.
enum class BarCodeGroup { System, Data, Other };
BarCodeGroup GetBarCodeGroup(LONG objType);

// The search of one type: fills `found` (emptied by the manager) through the manager, switched
// to the database of the type's group; `project` restricts it when it has a name. A text with
// '*' or '?' is a pattern over the objects that carry a barcode. Returns 0 when a pattern search
// had no candidates, else 1.
int GetObListByBarcode(CDbBaseObjectMgr& manager, LONG objType, LONG systemDatabase, LONG dataDatabase,
                       const CProjectID& project, const std::string& barcode, CObSeqIDList& found);

// "Sequence Result", "Sample Data", ... "Objects"; empty for type 0.
std::string BarCodeTypeName(LONG objType);

// The profile section and keys of the chooser's column shares (percent of the list width).
inline constexpr const char* SelectionDialogStateSection = "SelectionDialogState";
inline constexpr std::array<const char*, 3> BarCodeShareKeys = {"BarcodeSampleTableCol1PercentWidth",
                                                                 "BarcodeSampleTableCol2PercentWidth",
                                                                 "BarcodeSampleTableCol3PercentWidth"};

// Whether the type's list has the fourth column "Sample" (sequence and fragment results).
bool HasSampleColumn(LONG objType);

// The column widths in pixels for a list `width` wide from the stored shares (each raised to 10
// when below): 4 widths for types with a sample column, else 3; the last takes what is left.
std::vector<int> BarCodeColumnWidths(LONG objType, int width, const std::array<int, 3>& shares);
// The shares to store for the column widths (the third only for types with a sample column),
// brought back into range as the chooser does.
std::array<int, 3> BarCodeSharesToStore(LONG objType, int width, const std::vector<int>& columnWidths);

// The shares from the program profile (defaults 40, 30 or 20 and 20 for types with a sample
// column), and storing them back.
std::array<int, 3> ReadBarCodeShares(LONG objType);
void WriteBarCodeShares(LONG objType, const std::array<int, 3>& shares);

} // namespace storecore
