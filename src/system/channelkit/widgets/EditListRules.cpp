#include "system/channelkit/widgets/EditListRules.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

namespace {

std::string WithoutLeadingBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

bool AllOf(const std::string& text, bool (*accepted)(unsigned char))
{
    return std::all_of(text.begin(), text.end(), [&](char c) { return accepted(static_cast<unsigned char>(c)); });
}

bool IsDigit(unsigned char c)
{
    return std::isdigit(c) != 0;
}

bool IsDigitOrPoint(unsigned char c)
{
    return std::isdigit(c) != 0 || c == '.';
}

bool IsPrintable(unsigned char c)
{
    return c >= 0x20 && c != 0x7F;
}

// The text that the digit rules see: a leading "-" becomes a blank, and the blanks go again.
std::string WithoutSign(const std::string& text)
{
    if (!text.empty() && text.front() == '-') {
        return WithoutLeadingBlanks(" " + text.substr(1));
    }
    return text;
}

} // namespace

EditListRules::EditListRules()
{
    integerLimits_.fill(1);
    dataType_.fill(TextType);
    duplicatesAllowed_.fill(1);
}

void EditListRules::SetRange(int column, double lower, double upper, int integerLimits)
{
    if (!InRange(column)) {
        return;
    }
    if (lower != 0 || upper != 0) {
        lowerLimit_[column] = lower;
        upperLimit_[column] = upper;
        integerLimits_[column] = integerLimits;
        rangeOn_[column] = 1;
    } else {
        rangeOn_[column] = 0;
    }
}

void EditListRules::DisableEditColumn(int column)
{
    if (InRange(column)) {
        editDisabled_[column] = 1;
    }
}

void EditListRules::EnableEditColumn(int column)
{
    if (InRange(column)) {
        editDisabled_[column] = 0;
    }
}

void EditListRules::SetPaddingSpace(int spaces, int column)
{
    if (column < 0) {
        padding_.fill(spaces);
    } else if (InRange(column)) {
        padding_[column] = spaces;
    }
}

void EditListRules::SetColumnDataType(int column, int type)
{
    if (InRange(column)) {
        dataType_[column] = type;
    }
}

void EditListRules::DisableEmptyField(int column)
{
    if (InRange(column)) {
        emptyDisallowed_[column] = 1;
    }
}

void EditListRules::EnableEmptyField(int column)
{
    if (InRange(column)) {
        emptyDisallowed_[column] = 0;
    }
}

void EditListRules::SetDisAllowDuplication(int column)
{
    if (InRange(column)) {
        duplicatesAllowed_[column] = 0;
    }
}

bool EditListRules::IsColumnEditable(int column) const
{
    return InRange(column) && editDisabled_[column] == 0;
}

bool EditListRules::IsEmptyFieldAllowed(int column) const
{
    return InRange(column) && emptyDisallowed_[column] == 0;
}

int EditListRules::ColumnDataType(int column) const
{
    return InRange(column) ? dataType_[column] : TextType;
}

void EditListRules::SetErrorMsg(const char* what, const std::string& text)
{
    errorText_ = platform::Format("%s = %s", what, text);
}

bool EditListRules::ValidateInputValue(const std::string& text, int type, int column)
{
    const std::string value = WithoutLeadingBlanks(text);
    bool valid = false;
    if (value.empty()) {
        valid = IsEmptyFieldAllowed(column);
    } else {
        switch (type) {
        case 0: valid = AllOf(value, IsDigit); break;
        case 1: valid = AllOf(WithoutSign(value), IsDigit); break;
        case 3:
        case 4:
        case 5:
        case 6: valid = AllOf(WithoutSign(value), IsDigitOrPoint); break;
        default: valid = AllOf(value, IsPrintable); break;
        }
    }
    if (!valid) {
        SetErrorMsg(InvalidInputText, value);
    }
    return valid;
}

bool EditListRules::CheckRange(const std::string& text, int column)
{
    if (WithoutLeadingBlanks(text).empty() && IsEmptyFieldAllowed(column)) {
        return true;
    }
    if (!InRange(column) || rangeOn_[column] == 0) {
        return true;
    }
    const double value = platform::AtoF(text);
    const bool whole = integerLimits_[column] != 0;
    if (value < lowerLimit_[column]) {
        errorText_ = platform::Format(whole ? "Input value %s is under lower limit %.0f."
                                            : "Input value %s is under lower limit %.2f.",
                                      text, lowerLimit_[column]);
        return false;
    }
    if (value > upperLimit_[column]) {
        errorText_ = platform::Format(whole ? "Input value %s is over upper limit %.0f."
                                            : "Input value %s is over upper limit %.2f.",
                                      text, upperLimit_[column]);
        return false;
    }
    return true;
}

bool EditListRules::IsDuplicateValue(const std::string& text, int column, const std::vector<std::string>& columnTexts)
{
    if (!InRange(column) || duplicatesAllowed_[column] != 0) {
        return false;
    }
    const std::string value = WithoutLeadingBlanks(text);
    for (const std::string& cell : columnTexts) {
        if (WithoutLeadingBlanks(cell) == value) {
            errorText_ = DuplicateText;
            return true;
        }
    }
    return false;
}

EditListRules::Outcome EditListRules::EndEdit(int column, const std::string& text,
                                              const std::vector<std::string>& columnTexts, bool errorValueOverwrite)
{
    Outcome outcome;
    outcome.accepted = ValidateInputValue(text, ColumnDataType(column), column) && CheckRange(text, column) &&
                       !IsDuplicateValue(text, column, columnTexts);
    if (!outcome.accepted) {
        outcome.writeCell = !errorValueOverwrite;
        outcome.cellText = text;
        return outcome;
    }
    outcome.writeCell = true;
    const int padding = InRange(column) ? padding_[column] : 0;
    outcome.cellText = padding > 0 ? std::string(static_cast<std::size_t>(padding), ' ') + WithoutLeadingBlanks(text)
                                   : text;
    return outcome;
}

EditListRules::SortKey EditListRules::MakeSortKey(int type, const std::string& text)
{
    switch (type) {
    case 0: return platform::AtoI(text);
    case 3: return static_cast<float>(platform::AtoF(text));
    case 5: return platform::AtoF(text);
    default: return text.substr(0, std::min(text.size(), SortTextLength));
    }
}

int EditListRules::CompareSortKeys(const SortKey& first, const SortKey& second)
{
    if (first.index() != second.index()) {
        return first.index() < second.index() ? -1 : 1;
    }
    return std::visit(
        [&](const auto& left) -> int {
            using Key = std::decay_t<decltype(left)>;
            const Key& right = std::get<Key>(second);
            if constexpr (std::is_same_v<Key, std::string>) {
                const int order = std::strcmp(left.c_str(), right.c_str());
                return order < 0 ? -1 : (order > 0 ? 1 : 0);
            } else {
                return left < right ? -1 : (right < left ? 1 : 0);
            }
        },
        first);
}
