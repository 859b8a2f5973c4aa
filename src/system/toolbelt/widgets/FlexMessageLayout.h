#pragma once
// Where the flexible message box puts its text and buttons: the box is as wide as the wider of
// its button row and its text, plus margins of three base units a side, and the row is centred
// under the text. Plain arithmetic over measured sizes, so that it can be checked without a window.
#include <functional>
#include <vector>

struct FlexExtent {
    int width = 0;
    int height = 0;
};

struct FlexRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FlexRect&) const = default;
};

struct FlexLayoutInput {
    int baseUnitX = 0;    // horizontal dialog base unit in pixels
    int buttonWidth = 0;  // the template button: the least width of every button
    int buttonHeight = 0;
    int buttonGap = 0;    // space between two neighbouring buttons
    bool autoWidth = false;
    int widthRatio = 0;   // width : height of the wrapping box; below 1 means 3
    std::vector<int> buttonWidths; // measured widths (caption plus two base units), in place order
};

// Measures the prompt: wrapWidth 0 means no wrapping (lines break only at line ends).
using FlexTextMeasure = std::function<FlexExtent(int wrapWidth, int wrapHeight)>;

struct FlexLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    int buttonsWidth = 0;         // the whole row, gaps included; minus one gap for no buttons
    std::vector<FlexRect> buttons; // in place order
    FlexRect text;
    int wrapHeight = 0;           // the height of the wrapping box the text fitted in (auto width)
};

// A button's width: its measured width, raised to the template button's.
int FlexButtonWidth(int measuredWidth, int templateWidth);

FlexLayout ComputeFlexLayout(const FlexLayoutInput& input, const FlexTextMeasure& measure);
