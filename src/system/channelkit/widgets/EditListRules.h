#pragma once
// The per-column rules of the editable list control (CEditListCtrl): which characters a column
// accepts and how it sorts (its data type), an optional value range, whether it may be empty,
// whether its values must be unique, whether it may be edited, and the blanks put in front of an
// accepted value. Plain logic; the control applies the outcome to its cells.
//
// Data types: 0 digits only (sorts as an integer); 1 an optional leading "-" and digits (sorts as
// text); 2 and 7 and above printable characters (text); 3 to 6 an optional leading "-", digits
// and "." (3 sorts as a float, 5 as a double, 4 and 6 as text).
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/WinTypes.h"

class EditListRules {
public:
    static constexpr int MaxColumns = 32;
    static constexpr int TextType = 2;
    // The longest text a sort key keeps.
    static constexpr std::size_t SortTextLength = 63;

    static constexpr const char* InvalidInputText = "Invalid input value";
    static constexpr const char* DuplicateText = "Duplicate values detected. Please check.";

    // A row's key for sorting by one column, by the column's data type.
    using SortKey = std::variant<LONG, float, double, std::string>;

    // What becomes of an edited value: whether it passed, and when the cell is written, its text.
    struct Outcome {
        bool accepted = false;
        bool writeCell = false;
        std::string cellText;
    };

    EditListRules();

    // Column settings; columns outside 0 to 31 are ignored.
    // Both limits 0 switches the range off; otherwise stores them and switches it on.
    void SetRange(int column, double lower, double upper, int integerLimits);
    void DisableEditColumn(int column);
    void EnableEditColumn(int column);
    // A negative column sets every column.
    void SetPaddingSpace(int spaces, int column);
    void SetColumnDataType(int column, int type);
    void DisableEmptyField(int column);
    void EnableEmptyField(int column);
    // There is no way back: duplicates stay forbidden in the column.
    void SetDisAllowDuplication(int column);

    bool IsColumnEditable(int column) const;
    bool IsEmptyFieldAllowed(int column) const;
    // TextType outside 0 to 31.
    int ColumnDataType(int column) const;

    // The three checks of an edited value, in the order they run; a failure leaves its text in
    // ErrorMsg. `column` is the edited column.
    bool ValidateInputValue(const std::string& text, int type, int column);
    bool CheckRange(const std::string& text, int column);
    // True when the value (leading blanks removed) equals the text of a row of the column (each
    // with its leading blanks removed); the edited row's own text counts too.
    bool IsDuplicateValue(const std::string& text, int column, const std::vector<std::string>& columnTexts);

    // Runs the checks for a value typed into a cell of `column`, whose cells hold columnTexts. An
    // accepted value is written with the column's padding; a rejected one is written as typed
    // only when errorValueOverwrite is off.
    Outcome EndEdit(int column, const std::string& text, const std::vector<std::string>& columnTexts,
                    bool errorValueOverwrite);

    const std::string& ErrorMsg() const { return errorText_; }

    static SortKey MakeSortKey(int type, const std::string& text);
    // -1, 0 or 1: ascending by value for integers, floats and doubles, else byte-wise.
    static int CompareSortKeys(const SortKey& first, const SortKey& second);

private:
    static bool InRange(int column) { return column >= 0 && column < MaxColumns; }
    void SetErrorMsg(const char* what, const std::string& text);

    std::array<double, MaxColumns> lowerLimit_{};
    std::array<double, MaxColumns> upperLimit_{};
    std::array<int, MaxColumns> padding_{};
    std::array<int, MaxColumns> integerLimits_{};
    std::array<int, MaxColumns> dataType_{};
    std::array<int, MaxColumns> editDisabled_{};
    std::array<int, MaxColumns> emptyDisallowed_{};
    std::array<int, MaxColumns> rangeOn_{};
    std::array<int, MaxColumns> duplicatesAllowed_{};
    std::string errorText_;
};
