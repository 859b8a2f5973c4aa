#include "dbase/storecore/widgets/WildcardSearch.h"

#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

// Removes the identifiers whose field is not empty and does not match; FALSE for an empty list.
template <class Field>
bool KeepMatching(CObSeqIDList& list, std::string_view pattern, std::string& work, Field field)
{
    work.clear();
    if (list.IsEmpty()) {
        return false;
    }
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        const POSITION current = position;
        CObSeqID* id = list.GetNext(position);
        if (id == nullptr) {
            continue;
        }
        const std::string& text = field(*id);
        if (!text.empty() && !CWildcardSearch::Matches(pattern, text)) {
            list.RemoveAt(current);
            list.DeleteElement(id);
        }
    }
    return true;
}

} // namespace

bool CWildcardSearch::Matches(std::string_view pattern, std::string_view text)
{
    std::size_t p = 0;
    std::size_t t = 0;
    // Where the last '*' stood and the text position its run was last tried from.
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // The star takes one more character and the rest is tried from the next position.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool CWildcardSearch::IsPattern(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool CWildcardSearch::FindBarcodeIDList(CObSeqIDList& list, std::string_view pattern, std::string& work)
{
    return KeepMatching(list, pattern, work, [](const CObSeqID& id) -> const std::string& { return id.GetObBarCode(); });
}

bool CWildcardSearch::FindNameIDList(CObSeqIDList& list, std::string_view pattern, std::string& work)
{
    return KeepMatching(list, pattern, work, [](const CObSeqID& id) -> const std::string& { return id.GetObName(); });
}
