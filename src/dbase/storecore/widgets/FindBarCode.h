#pragma once
// CFindBarCode: what other programs call to find the stored objects of a type by barcode (a
// text with '*' or '?' is a pattern). One match is the result at once; with several the user
// chooses in CSelectBarCodeDlg. Results: the number of objects found or chosen, 0 for none, -1
// when the user cancelled the chooser (the out list or identifier is then untouched).
#include <memory>

#include "platform/base/WinTypes.h"

class CObSeqID;
class CObSeqIDList;
class CProjectID;
class CSelectBarCodeDlg;

class CFindBarCode {
public:
    CFindBarCode();
    ~CFindBarCode();
    CFindBarCode(const CFindBarCode&) = delete;
    CFindBarCode& operator=(const CFindBarCode&) = delete;

    // Single selection; an empty or null project name searches all projects.
    int FindObSeqID(CObSeqID& id, LONG objType, const char* barcode, const char* caption, const char* projectName);
    // The list is replaced only when something was found or chosen.
    int FindObSeqList(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple, const char* caption,
                      const char* projectName);
    int FindObSeqList(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple, const char* caption,
                      const CProjectID* project);

    // The chooser of the last search; null before the first.
    CSelectBarCodeDlg* GetChooser() const { return m_pSelectDlg.get(); }

private:
    int Search(CObSeqIDList& list, LONG objType, const char* barcode, BOOL multiple, const char* caption,
               const CProjectID& project);

    std::unique_ptr<CSelectBarCodeDlg> m_pSelectDlg;
};
