#pragma once
// The fixed confirmation result that the report tests print: two sequences (or one), known and
// novel mutations, a history of five lines, and counters 1 to 12 before and 101 to 112 after
// editing.
#include <string>

class CImpConfirmSequenceOutputObject;

namespace verifyread_test {

// 20 units of ten columns, each ending with a blank: 200 columns.
std::string Columns(char base);

// Names the results and fills the report's result; with count 1 the second sequence is empty.
void FillFixedResult(CImpConfirmSequenceOutputObject& report, int count);

} // namespace verifyread_test
