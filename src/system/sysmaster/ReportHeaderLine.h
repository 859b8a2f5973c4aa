#pragma once
// The first header line of an object printout: who prints what where.
#include <string>

// "Project : <current project>\tSystem : <system>\tOperator : <operator>".
std::string ProjectSystemOperatorLine();
