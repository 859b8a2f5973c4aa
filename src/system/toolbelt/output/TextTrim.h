#pragma once
// Trimming of texts in place, as the print engine fits text lines to a page. Each does nothing
// for an empty text.
#include <string>

// Trailing blanks and tabs, then leading blanks; leading tabs stay (they position the text).
void CSTrimLeftAndRight(std::string& text);
void CSTrimRightSpacesAndTabs(std::string& text);
// When the text begins with c, every leading c.
void CSTrimLeftChar(std::string& text, char c);
void CSTrimLeftSpaces(std::string& text);
void CSTrimLeftTabs(std::string& text);
// Every line feed wherever it stands; carriage returns stay.
void StripLineFeeds(std::string& text);
