#pragma once
// The numeric rules of the parameter editor's validated spin edit (CComSpinEdit): a value kept
// within a minimum and a maximum, spin steps of a fixed increment, and texts shown with a fixed
// number of decimals. Plain logic; the edit field applies the results.
#include <string>

class ComSpinLimits {
public:
    enum class Error { None, OverLimit, UnderLimit };

    static constexpr const char* OverLimitText = "New value exceeds limit";
    static constexpr const char* UnderLimitText = "New value is below limit";

    // The result of checking a text: whether it was in range, the text to show, whether that
    // text differs from the one checked, and the error to report.
    struct TextCheck {
        bool inRange = true;
        std::string text;
        bool changed = false;
        Error error = Error::None;
    };

    void SetRange(double minimum, double maximum, double increment);
    // Builds the number format "%.<decimals>lf".
    void SetDecimalPlace(int decimals);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    double Increment() const { return increment_; }
    int Decimals() const { return decimals_; }
    const std::string& NumberFormat() const { return numberFormat_; }

    // The value in the number format; empty until SetDecimalPlace gave a format.
    std::string FormatValue(double value) const;
    // In range: None, value unchanged. Otherwise the error, with value moved to the limit passed.
    Error CheckValue(double& value) const;
    // The text read as a number; an out-of-range text becomes the limit it passed (cut before a
    // "." when there are no decimals), an in-range one the value in the number format.
    TextCheck CheckText(const std::string& text) const;

    // The increment point nearest to value (the limits outside the range).
    double NearestIncrementPoint(double value) const;
    // The spin button position that shows value: increments from the minimum, as 16 bits.
    short SpinPosition(double value) const;

    // The text reported for an error: its message and, when errorFormat is not empty, a line
    // with errorFormat filled with the minimum and the maximum.
    std::string ErrorText(Error error, const std::string& errorFormat) const;

private:
    std::string LimitText(double limit) const;

    double minimum_ = 0;
    double maximum_ = 10000;
    double increment_ = 1;
    int decimals_ = 0;
    std::string numberFormat_;
};
