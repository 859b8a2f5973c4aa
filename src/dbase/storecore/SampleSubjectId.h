#pragma once
// Where a sample's subject id comes from when the catalogue converts old databases: the sample
// property "Individual ID" of its sample data, or the sample data's object name.
#include <string>
#include <string_view>

namespace storecore {

// The key of the sample property that held the subject id before headers had a column for it.
inline constexpr const char* IndividualIdProperty = "Individual ID";

// The subject id that a sample data name carries: the name up to, but not including, the fourth
// character before its last underscore ("ABC.A01_02011512XY" gives "ABC"). Empty when the name
// has no underscore or fewer than four characters before its last one. Characters are counted
// as UTF-8 characters, so the result never ends inside one.
std::string SubjectIdFromSampleName(std::string_view name);

} // namespace storecore
