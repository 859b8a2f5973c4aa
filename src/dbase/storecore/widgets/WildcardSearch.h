#pragma once
// CWildcardSearch: keeps the identifiers of a list whose barcode or name matches a pattern in
// which '?' stands for exactly one character and '*' for any run of characters (also none).
// Every other character matches itself, case counting, byte by byte; the whole text must match
// the whole pattern.
#include <string>
#include <string_view>

class CObSeqIDList;

class CWildcardSearch {
public:
    virtual ~CWildcardSearch() = default;

    // FALSE for an empty list. Otherwise removes (and deletes) every identifier whose barcode
    // is not empty and does not match, keeps the rest in their order, and returns TRUE.
    static bool FindBarcodeIDList(CObSeqIDList& list, std::string_view pattern, std::string& work);
    // The same on the object name (an empty name is kept).
    static bool FindNameIDList(CObSeqIDList& list, std::string_view pattern, std::string& work);

    // Whether the whole text matches the whole pattern.
    static bool Matches(std::string_view pattern, std::string_view text);
    // Whether the text holds '*' or '?'.
    static bool IsPattern(std::string_view text);
};
