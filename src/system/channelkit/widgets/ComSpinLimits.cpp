#include "system/channelkit/widgets/ComSpinLimits.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

void ComSpinLimits::SetRange(double minimum, double maximum, double increment)
{
    minimum_ = minimum;
    maximum_ = maximum;
    increment_ = increment;
}

void ComSpinLimits::SetDecimalPlace(int decimals)
{
    decimals_ = decimals;
    numberFormat_ = platform::Format("%%.%dlf", decimals);
}

std::string ComSpinLimits::FormatValue(double value) const
{
    if (numberFormat_.empty()) {
        return {};
    }
    return platform::Format(numberFormat_, value);
}

ComSpinLimits::Error ComSpinLimits::CheckValue(double& value) const
{
    if (value > maximum_) {
        value = maximum_;
        return Error::OverLimit;
    }
    if (value >= minimum_) {
        return Error::None;
    }
    value = minimum_;
    return Error::UnderLimit;
}

std::string ComSpinLimits::LimitText(double limit) const
{
    std::string text = FormatValue(limit);
    if (decimals_ == 0) {
        const std::size_t point = text.find('.');
        if (point != std::string::npos) {
            text.erase(point);
        }
    }
    return text;
}

ComSpinLimits::TextCheck ComSpinLimits::CheckText(const std::string& text) const
{
    const double value = platform::AtoF(text);
    TextCheck check;
    if (value > maximum_) {
        check.inRange = false;
        check.error = Error::OverLimit;
        check.text = LimitText(maximum_);
    } else if (value >= minimum_) {
        check.text = FormatValue(value);
        check.changed = check.text != text;
        return check;
    } else {
        check.inRange = false;
        check.error = Error::UnderLimit;
        check.text = LimitText(minimum_);
    }
    check.changed = check.text != text;
    return check;
}

double ComSpinLimits::NearestIncrementPoint(double value) const
{
    if (value < minimum_) {
        return minimum_;
    }
    if (value > maximum_) {
        return maximum_;
    }
    if (increment_ == 0) {
        return value;
    }
    const double below = minimum_ + increment_ * std::trunc((value - minimum_) / increment_);
    return value - below >= increment_ / 2 ? below + increment_ : below;
}

short ComSpinLimits::SpinPosition(double value) const
{
    const double steps = increment_ != 0 ? std::trunc((NearestIncrementPoint(value) - minimum_) / increment_) : 0;
    if (!std::isfinite(steps)) {
        return 0;
    }
    // The position travels as the low 16 bits of the step count.
    const long long whole = static_cast<long long>(std::clamp(steps, -1e15, 1e15));
    return static_cast<short>(static_cast<unsigned short>(whole & 0xFFFF));
}

std::string ComSpinLimits::ErrorText(Error error, const std::string& errorFormat) const
{
    std::string text;
    switch (error) {
    case Error::OverLimit: text = OverLimitText; break;
    case Error::UnderLimit: text = UnderLimitText; break;
    case Error::None: return {};
    }
    if (!errorFormat.empty()) {
        text += '\n';
        text += platform::Format(errorFormat, minimum_, maximum_);
    }
    return text;
}
