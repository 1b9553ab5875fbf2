#pragma once
// The die-cut pattern of a regular slotted carton as plain data: the glue
// flap, four side panels and a top and bottom flap on each, the blue
// dimension lines with their ticks, the board sizes on white backings, and
// the caption with the blank's flat size. drawPattern() paints it.
//
// The blank is drawn from the carton's inside size; only the labels and the
// caption add the board allowances. A length v is v / scale pixels.
#include <QImage>
#include <string>
#include <vector>

namespace tov::carton {

struct PatternInput {
    double length = 0, width = 0, height = 0;  // carton inside size
    double jointFlap = 1;
    double board = 0;
    std::string id, description, lengthUnit;
};

struct RectD {
    double left = 0, top = 0, right = 0, bottom = 0;
};

struct LineD {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct PatternLabel {
    RectD rect;
    std::string text;
    bool backing = false;  // a white rectangle under the text
    RectD backingRect;
};

struct PatternGeometry {
    bool blank = true;  // the picture is too small: white only
    double scale = 0;   // length units per pixel
    double x0 = 0, y0 = 0;
    std::vector<RectD> outlines;  // joint flap, 4 top flaps, 4 panels, 4 bottom flaps
    std::vector<LineD> dimensionLines;  // the two lines, then their ticks
    std::vector<PatternLabel> labels;
    PatternLabel caption;
    double blankWidth = 0, blankHeight = 0;  // the flat size with the boards
};

// The smallest scale of 0.0001 plus whole steps of 0.05 that leaves a margin
// of more than 120 pixels each way; 0 when the picture is 120 pixels or
// less in either direction (no scale fits).
double patternScale(double drawnWidth, double drawnHeight, int pictureWidth, int pictureHeight);

PatternGeometry patternGeometry(const PatternInput& in, int pictureWidth, int pictureHeight);

// The pattern on a white picture of the given size.
QImage drawPattern(const PatternGeometry& g, int pictureWidth, int pictureHeight);

constexpr unsigned kPatternBlue = 0xFF0000FFu;

}  // namespace tov::carton
