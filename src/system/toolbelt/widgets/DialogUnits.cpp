#include "system/toolbelt/widgets/DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average over the 52 letters, rounded as the window system rounds it.
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    baseX_ = std::max(1, (letters / 26 + 1) / 2);
    baseY_ = std::max(1, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const
{
    return static_cast<int>(std::lround(static_cast<double>(units) * baseX_ / 4.0));
}

int DialogUnits::ToPixelsY(int units) const
{
    return static_cast<int>(std::lround(static_cast<double>(units) * baseY_ / 8.0));
}
