#pragma once
// The dialog units in which the library's dialog templates give their sizes, converted to pixels
// for a font: a horizontal unit is a quarter of the font's average character width, a vertical
// unit an eighth of its height.
#include <QFont>

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int BaseUnitX() const { return baseX_; }
    int BaseUnitY() const { return baseY_; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;

private:
    int baseX_;
    int baseY_;
};
