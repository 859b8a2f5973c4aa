#pragma once
// What the method tests share: a program holding every event kind with values other than its
// defaults, and field-by-field comparison of time programs.
#include <string>
#include <vector>

#include "dbase/storecore/tests/StorecoreTestDatabase.h"
#include "sequencing/method/ComMethod.h"
#include "sequencing/method/TimePgmEventList.h"

namespace methodtest {

// All twenty kinds, sequential, each with a comment, plate positions and its parameters changed;
// none has an embedded pause (the denature's default is switched off).
CVazTimePgmEventList EveryKind();

// One text per event holding every stored field and the parameter text.
std::vector<std::string> Describe(const CVazTimePgmEventList& list);

std::vector<LONG> Ids(const CVazTimePgmEventList& list);
std::vector<LONG> Phases(const CVazTimePgmEventList& list);

// A main database on the test's engine with methods named in it.
class MethodDatabaseTest : public storecoretest::MainDatabaseTest {
protected:
    // A new method of that name in the test's database.
    TComSmartPtr<CComMethod> Method(const std::string& name);
    // The same with the program, saved.
    TComSmartPtr<CComMethod> Saved(const std::string& name, const CVazTimePgmEventList& program);
    // Describe of the method loaded by that name.
    std::vector<std::string> Loaded(const std::string& name);
    // The rows of a query on the test's connection, columns joined by "|".
    std::vector<std::string> Column(const std::string& query);
};

} // namespace methodtest
