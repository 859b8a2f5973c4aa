#include "system/toolbelt/output/TextTrim.h"

#include <algorithm>

void CSTrimRightSpacesAndTabs(std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t");
    text.erase(end == std::string::npos ? 0 : end + 1);
}

void CSTrimLeftChar(std::string& text, char c)
{
    if (text.empty() || text.front() != c) {
        return;
    }
    const std::size_t start = text.find_first_not_of(c);
    text.erase(0, start == std::string::npos ? text.size() : start);
}

void CSTrimLeftSpaces(std::string& text)
{
    CSTrimLeftChar(text, ' ');
}

void CSTrimLeftTabs(std::string& text)
{
    CSTrimLeftChar(text, '\t');
}

void CSTrimLeftAndRight(std::string& text)
{
    CSTrimRightSpacesAndTabs(text);
    CSTrimLeftSpaces(text);
}

void StripLineFeeds(std::string& text)
{
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
}
