#include "ComparisonReport.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

namespace dbtest {

std::string ComparisonReport(BaseTable& table, DbConnection& other)
{
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* file = open_memstream(&buffer, &size);
    if (file == nullptr) {
        ADD_FAILURE() << "no memory stream for the report";
        return {};
    }
    table.CompareTable(other, file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

} // namespace dbtest
