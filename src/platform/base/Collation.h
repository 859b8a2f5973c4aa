#pragma once
// Locale-aware comparison of UTF-8 texts in the root collation order (ICU): the order users see
// in lists and the order the suite's object names compare in. Letters sort by their base letter
// first, so "alpha" < "Beta" even though 'B' < 'a' as bytes; punctuation and blanks sort before
// digits, and digits before letters; numbers are compared digit by digit ("Run10" < "Run9").
// Ill-formed UTF-8 compares as U+FFFD. Both functions are safe to call from any thread.
#include <string>
#include <string_view>

namespace platform {

// The case-folded form of a name, for every script (full Unicode case folding), so that names
// that differ only in case become equal keys, as the Windows names of keys and sections did.
std::string FoldCase(std::string_view name);

// Case matters (tertiary strength, like lstrcmp): "a" < "A" < "b"; equal only when the texts
// collate identically. Returns <0, 0 or >0.
int CollateCompare(std::string_view first, std::string_view second);

// Case is ignored, accents are not (secondary strength, like lstrcmpi): "a" == "A", "a" < "á".
int CollateCompareNoCase(std::string_view first, std::string_view second);

} // namespace platform
