/*
 * Lays out a regular slotted carton's die-cut pattern as pixel rectangles, lines and labels for
 * drawPattern. patternGeometry makes the length the longer side and fills the caption first. It
 * then returns a blank geometry if patternScale finds no scale. Otherwise it centres the drawing
 * and adds outlines, dimension lines with ticks, and board-size labels.
 */
#include "carton/pattern.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

namespace tov::carton {

namespace {
constexpr double kStart = 0.0001;
constexpr double kStep = 0.05;
constexpr double kMargin = 120;

std::string num(double v) { return formatFloat("0.###", v); }
}  // namespace

double patternScale(double pw, double ph, int bw, int bh) {
    const double roomW = bw - kMargin, roomH = bh - kMargin;
    if (roomW <= 0 || roomH <= 0) return 0;
    auto fits = [&](double s) { return pw / s < roomW && ph / s < roomH; };
    // A picture with room to spare at the start keeps the start value.
    if (!(pw / kStart > roomW || ph / kStart > roomH)) return kStart;
    const double needed = std::max(pw / roomW, ph / roomH);
    // The estimate only starts the search: the loops below settle on the smallest k of at least 1
    // that fits.
    long long k = std::max<long long>(1, static_cast<long long>(std::floor((needed - kStart) / kStep)));
    while (!fits(kStart + k * kStep)) ++k;
    while (k > 1 && fits(kStart + (k - 1) * kStep)) --k;
    return kStart + k * kStep;
}

PatternGeometry patternGeometry(const PatternInput& in, int bw, int bh) {
    PatternGeometry g;
    double L = in.length, W = in.width;
    const double H = in.height, JF = in.jointFlap, t = in.board;
    if (L < W) std::swap(L, W);
    const double pw = 2 * W + 2 * L + JF;
    const double ph = H + W;

    // Length 40, width 30, height 20, flap 3 and board 0.5 give 3 + 41 + 31 + 41 + 30.5 = 146.5
    // wide and 15.5 + 21 + 15.5 = 52 high.
    g.blankWidth = JF + (L + 2 * t) + (W + 2 * t) + (L + 2 * t) + (W + t);
    g.blankHeight = (W / 2 + t) + (H + 2 * t) + (W / 2 + t);
    g.caption.rect = {0, static_cast<double>(bh) - 30, static_cast<double>(bw), static_cast<double>(bh)};
    g.caption.text = in.id + " " + in.description + " size : " + num(g.blankWidth) + " x " + num(g.blankHeight) +
                     " " + in.lengthUnit;

    g.scale = patternScale(pw, ph, bw, bh);
    if (g.scale <= 0) return g;
    g.blank = false;
    const double s = g.scale;
    // The drawing is centred, then moved 30 pixels left and 50 up to make room for the labels at
    // the right and below.
    g.x0 = static_cast<double>(roundHalfEven(bw / 2.0 - (pw / s) / 2)) - 30;
    g.y0 = static_cast<double>(roundHalfEven(bh / 2.0 - (ph / s) / 2)) - 50;
    auto X = [&](double v) { return g.x0 + v / s; };
    auto Y = [&](double v) { return g.y0 + v / s; };
    const double xr = X(JF + 2 * L + 2 * W), yb = Y(W + H);

    // Panel edges along the blank: flap, L, W, L, W.
    const double e[6] = {0, JF, JF + L, JF + L + W, JF + 2 * L + W, JF + 2 * L + 2 * W};
    // The joint flap is drawn 3 pixels shorter at each end than the panels.
    g.outlines.push_back({X(0), Y(W / 2) + 3, X(JF), Y(W / 2 + H) - 3});
    auto flaps = [&](double top, double bottom) {
        for (int p = 1; p <= 4; ++p) {
            const double inset = p % 2 == 0 ? 5 : 0;  // flaps over the width panels are narrower
            g.outlines.push_back({X(e[p]) + inset, top, X(e[p + 1]) - inset, bottom});
        }
    };
    flaps(Y(0), Y(W / 2));
    for (int p = 1; p <= 4; ++p) g.outlines.push_back({X(e[p]), Y(W / 2), X(e[p + 1]), Y(W / 2 + H)});
    flaps(Y(W / 2 + H), Y(W + H));

    // Dimension lines sit 40 pixels outside the drawing, with ticks 10 pixels long across them.
    g.dimensionLines.push_back({g.x0, yb + 40, xr, yb + 40});
    g.dimensionLines.push_back({xr + 40, g.y0, xr + 40, yb});
    for (double v : e) g.dimensionLines.push_back({X(v), yb + 35, X(v), yb + 45});
    for (double v : {0.0, W / 2, W / 2 + H, W + H}) g.dimensionLines.push_back({xr + 35, Y(v), xr + 45, Y(v)});

    // The joint flap label appears only for a flap above zero and is widened by 20 pixels on each
    // side.
    if (JF > 0) g.labels.push_back({{g.x0 - 20, yb + 35, X(JF) + 20, yb + 75}, num(JF), false, {}});
    const double below[4] = {L + 2 * t, W + 2 * t, L + 2 * t, W + t};
    for (int p = 1; p <= 4; ++p)
        g.labels.push_back({{X(e[p]), yb + 35, X(e[p + 1]), yb + 75}, num(below[p - 1]), false, {}});
    const double sections[4] = {0, W / 2, W / 2 + H, W + H};
    const double right[3] = {W / 2 + t, H + 2 * t, W / 2 + t};
    for (int q = 0; q < 3; ++q) {
        const double top = Y(sections[q]), bottom = Y(sections[q + 1]);
        const double mid = (top + bottom) / 2;
        g.labels.push_back({{xr, top, xr + 80, bottom}, num(right[q]), true, {xr + 3, mid - 8, xr + 77, mid + 8}});
    }
    return g;
}

}  // namespace tov::carton
