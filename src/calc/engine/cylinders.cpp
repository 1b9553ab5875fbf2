/*
 * Works out how many cylinders of one cargo line fit in one free space in seven patterns, and
 * records a chosen pattern as placed blocks. planCylinder sends patterns 5 to 7 to square grid
 * counts and 1 to 4 to nested rows, where each further row sits one pitch p = round(√3·d/2) on and
 * even rows are shifted half a diameter. Both are trimmed to the pieces left and to the payload,
 * and then finishScore sets the ranking score by calMode. commitCylinder takes a plan holding at
 * least one cylinder. It books weight and counts on Work and the line, appends one block for a
 * grid or one per row, marks the space, and appends three leftover spaces above, beside and beyond
 * the used extent.
 */
#include "calc/engine/cylinders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/engine/checked.h"

namespace tov::engine {

namespace {

// Rounds in the current floating-point rounding mode, which by default sends halves to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
long long nearest(double v) { return static_cast<long long>(std::nearbyint(v)); }

// Largest k with k x weight <= payload.
long long payloadCap(double weight, double payload) {
    // A weightless piece puts no cap on the count; LLONG_MAX never wins the std::min against the
    // pieces left.
    if (weight <= 0) return LLONG_MAX;
    if (payload < weight) return 0;
    // Starts from the quotient, then steps up and down because the floating division can land one
    // off; weight 2.5 and payload 10 give 4, as 5 × 2.5 = 12.5 exceeds 10.
    long long k = static_cast<long long>(payload / weight);
    while (static_cast<double>(k + 1) * weight <= payload) ++k;
    while (k > 0 && static_cast<double>(k) * weight > payload) --k;
    return k;
}

// Any mode other than 1 ranks by the smallest leftover side, so a plan leaving 0 on some side
// scores 0, the best value for the least-leftover rule; a plan holding nothing gets
// kCylNothingFits.
void finishScore(CylinderPlan& c, int calMode) {
    if (calMode == 1)
        c.score = c.qmax;
    else
        c.score = c.qmax < 1 ? kCylNothingFits : std::min({c.leftL, c.leftW, c.leftH});
}

CylinderPlan square(int pattern, const CylinderArgs& a) {
    CylinderPlan c;
    c.pattern = pattern;
    c.d = a.d;
    c.len = a.len;
    // Cell sizes per axis: pattern 5 stands the length up, 6 lays it along the space length, 7
    // lays it across.
    if (pattern == 5) c.nl = a.d, c.nw = a.d, c.nh = a.len;
    if (pattern == 6) c.nl = a.len, c.nw = a.d, c.nh = a.d;
    if (pattern == 7) c.nl = a.d, c.nw = a.len, c.nh = a.d;
    // A zero diameter or length leaves every count at 0 instead of dividing by zero.
    if (c.nl > 0 && c.nw > 0 && c.nh > 0) {
        c.ql = a.spaceL / c.nl;
        c.qw = a.spaceW / c.nw;
        c.qh = a.spaceH / c.nh;
    }
    // The stack limit caps only the upward layers, and 0 means no limit.
    if (a.stack > 0 && c.qh > a.stack) c.qh = a.stack;
    auto n = [&] { return c.ql * c.qw * c.qh; };
    // Trims to the pieces left one at a time, off ql down to 1, then qw, then qh: 4 × 3 × 2 = 24
    // with 10 left passes 18 and 12 to 1 × 3 × 2 = 6, which can end well under the pieces left.
    if (n() > 0 && n() > a.left) {
        for (long long* q : {&c.ql, &c.qw, &c.qh})
            while (n() > a.left && *q > 1) --*q;
    }
    // Under the weight limit only ql is cut, and it may reach 0, leaving an empty plan.
    if (a.WLM && n() > 0 && static_cast<double>(n()) * a.weight > a.payload)
        while (c.ql > 0 && static_cast<double>(n()) * a.weight > a.payload) --c.ql;
    c.qmax = n();
    c.usedL = c.ql * c.nl;
    c.usedW = c.qw * c.nw;
    c.usedH = c.qh * c.nh;
    c.leftL = a.spaceL - c.usedL;
    c.leftW = a.spaceW - c.usedW;
    c.leftH = a.spaceH - c.usedH;
    const bool forbidden = (pattern == 5 && !a.hTop) || (pattern == 6 && !a.lTop) || (pattern == 7 && !a.wTop);
    // A forbidden orientation keeps its extents but holds nothing, so the fit scan passes it by.
    if (forbidden) c.qmax = 0;
    return c;
}

CylinderPlan nested(int pattern, const CylinderArgs& a) {
    CylinderPlan c;
    c.pattern = pattern;
    const int d = a.d, len = a.len;
    c.d = d;
    c.len = len;
    // Row pitch of nested circles: d = 1000 gives √3 × 500 = 866.03, rounded to 866; P2 is the
    // double pitch rounded on its own, 1732 here.
    c.p = static_cast<int>(nearest(std::sqrt(3.0) * d / 2));
    c.P2 = static_cast<int>(nearest(std::sqrt(3.0) * d));
    // The shift of an even row: the half diameter the row-length extent
    // books for a shifted row (a half rounded up would reach a hundredth past).
    c.r2 = d / 2;
    // Row side, row-length side and third side of each pattern.
    int rowSide = 0, rowLen = 0, third = 0;
    // Patterns 1 and 2 stand the cylinders up with rows stepped along L or W; 3 and 4 lay them
    // along W or L and step the rows upward.
    switch (pattern) {
        case 1: rowSide = a.spaceL, rowLen = a.spaceW, third = a.spaceH; break;
        case 2: rowSide = a.spaceW, rowLen = a.spaceL, third = a.spaceH; break;
        case 3: rowSide = a.spaceH, rowLen = a.spaceL, third = a.spaceW; break;
        default: rowSide = a.spaceH, rowLen = a.spaceW, third = a.spaceL; break;
    }
    const bool upright = pattern <= 2;
    if (d > 0 && len > 0 && c.p > 0) {
        // The first row takes a full diameter and each further row p more: a side of 2800 with d
        // 1000 and p 866 gives 1800 / 866 + 1 = 3 rows, 2 odd (R1) and 1 even (R2).
        c.R = rowSide < d ? 0 : (rowSide - d) / c.p + 1;
        // For lying patterns the rows are the layers, so the stack limit caps R here; upright
        // patterns cap the length layers s instead.
        if (!upright && a.stack > 0 && c.R > a.stack) c.R = a.stack;
        c.R1 = c.R / 2 + c.R % 2;
        c.R2 = c.R / 2;
        if (rowLen >= d) {
            c.c1 = rowLen / d;
            // An even row is shifted half a diameter, so it holds as many as an odd row only when
            // the remainder is at least d/2: row length 2600 with d 1000 gives c1 = c2 = 2, while
            // 2300 gives c2 = 1.
            c.c2 = (rowLen % d) >= d / 2.0 ? c.c1 : c.c1 - 1;
            if (!upright && c.c1 > 1 && c.c2 == c.c1) c.c2 = c.c1 - 1;
        }
        c.s = third < len ? 0 : third / len;
        if (upright && a.stack > 0 && c.s > a.stack) c.s = a.stack;
    }
    auto total = [&] { return (c.R1 * c.c1 + c.R2 * c.c2) * c.s; };
    long long left = a.left;
    // Under the weight limit the upright nested patterns are cut to the
    // payload too: they fill no more rows than the payload carries.
    if (upright && a.WLM) left = std::min(left, payloadCap(a.weight, a.payload));
    if (c.R1 > 0 && c.c1 > 0 && c.s > 0) {
        if (upright) {
            // Upright rows are added whole, odd then even in turn, each worth its count times s,
            // while the sum stays within the pieces left; the first row that does not fit ends the
            // fill.
            if (c.c1 < left && c.c1 * c.s < left) {
                long long sum = 0, odd = 0, even = 0;
                for (;;) {
                    if (odd < c.R1 && sum + c.c1 * c.s <= left) {
                        sum += c.c1 * c.s;
                        ++odd;
                    } else
                        break;
                    if (even < c.R2 && sum + c.c2 * c.s <= left) {
                        sum += c.c2 * c.s;
                        ++even;
                    } else
                        break;
                }
                c.R1 = odd;
                c.R2 = even;
            } else
                c.R2 = 0;
        } else {
            // One piece comes off c1 and c2 in turn, starting with c1 when the row counts differ
            // and with c2 when they are equal, until the total fits; R and s are untouched.
            bool offC1 = c.c2 != c.c1;
            while (total() > left) {
                if (offC1) {
                    if (c.c1 > 0) --c.c1;
                } else if (c.c2 > 0) {
                    --c.c2;
                    if (c.c2 == 0) c.R2 = 0;
                }
                offC1 = !offC1;
                if (c.c1 == 0 && (c.c2 == 0 || c.R2 == 0)) break;
            }
        }
    }
    // A nested plan needs an even row with cylinders in it; without one the whole plan is cleared.
    if (c.R2 == 0 || c.c2 == 0) c.R1 = c.R2 = c.c2 = 0;
    if (!upright && a.WLM && total() > 0 && static_cast<double>(total()) * a.weight > a.payload)
        while (c.s > 0 && static_cast<double>(c.s) * a.weight * static_cast<double>(c.R1 * c.c1 + c.R2 * c.c2) >
                              a.payload)
            --c.s;
    c.qmax = total();
    const bool forbidden = (upright && !a.hTop) || (pattern == 3 && !a.wTop) || (pattern == 4 && !a.lTop);
    if (forbidden) c.qmax = 0;
    // Booked extents: when even rows hold as many as odd ones, the shifted rows reach d/2 past c1
    // × d; 3 rows with d 1000 and p 866 use 1000 + 2 × 866 = 2732 on the row side.
    const long long usedRowLen = c.c1 * d + (c.c2 == c.c1 ? d / 2 : 0);
    const long long rows = c.R1 + c.R2;
    const long long usedRow = rows <= 1 ? d : d + static_cast<long long>(c.p) * (rows - 1);
    const long long usedThird = c.s * len;
    switch (pattern) {
        case 1: c.usedL = usedRow, c.usedW = usedRowLen, c.usedH = usedThird; break;
        case 2: c.usedW = usedRow, c.usedL = usedRowLen, c.usedH = usedThird; break;
        case 3: c.usedH = usedRow, c.usedL = usedRowLen, c.usedW = usedThird; break;
        default: c.usedH = usedRow, c.usedW = usedRowLen, c.usedL = usedThird; break;
    }
    c.leftL = a.spaceL - c.usedL;
    c.leftW = a.spaceW - c.usedW;
    c.leftH = a.spaceH - c.usedH;
    return c;
}

}  // namespace

// A pattern outside 1 to 7 returns an empty plan with score 0, and finishScore is not run.
CylinderPlan planCylinder(int pattern, const CylinderArgs& a) {
    CylinderPlan c;
    if (pattern >= 5 && pattern <= 7)
        c = square(pattern, a);
    else if (pattern >= 1 && pattern <= 4)
        c = nested(pattern, a);
    else
        return c;
    finishScore(c, a.calMode);
    return c;
}

int cylinderAxis(int pattern) {
    switch (pattern) {
        case 5: case 1: case 2: return 1;
        case 7: case 3: return 2;
        case 6: case 4: return 3;
        default: return 0;
    }
}

// Only a plan holding a cylinder is recorded: the space is marked "Cy<pattern>-<row>", the pieces'
// weight moves from the payload left to the weight loaded, and the line's left and load counts
// shift by qmax.
void commitCylinder(Work& w, const CylinderPlan& c, int line, int row) {
    if (c.qmax < 1) return;
    CargoLine& cl = w.lines[line];
    FreeSpace& sp = w.spaces[row];
    const std::string pat = std::to_string(c.pattern), rowText = std::to_string(row);
    sp.status = "Cy" + pat + "-" + rowText;
    w.CurrentWgtLoaded += static_cast<double>(c.qmax) * cl.gw;
    w.MaxContainerWgt -= static_cast<double>(c.qmax) * cl.gw;
    cl.left -= c.qmax;
    cl.load += c.qmax;
    const int X0 = sp.x, Y0 = sp.y, Z0 = sp.z;
    const int L = sp.l, W = sp.w, H = sp.h;
    const int axis = cylinderAxis(c.pattern);
    // Every block is keyed by the space's origin, whatever its own position; positions pass
    // through checkedInt, so one outside the int range ends the calculation.
    auto add = [&](long long qty, long long x, long long y, long long z, long long nx, long long ny, long long nz,
                   int ex, int ey, int ez, std::string label) {
        Block b;
        b.keyX = X0, b.keyY = Y0, b.keyZ = Z0;
        b.qty = qty;
        b.x = checkedInt(x), b.y = checkedInt(y), b.z = checkedInt(z);
        b.deep = nx, b.side = ny, b.floor = nz;
        b.depth = ex, b.width = ey, b.height = ez;
        b.cargo = cl.text;
        b.axis = axis;
        b.rowLabel = std::move(label);
        w.blocks.push_back(std::move(b));
    };
    const int d = c.d, len = c.len;
    const long long p = c.p, r2 = c.r2;
    if (c.pattern >= 5) {
        add(c.qmax, X0, Y0, Z0, c.ql, c.qw, c.qh, c.nl, c.nw, c.nh, {});
    } else {
        // Rows follow one another at the pitch the pattern books its extent
        // by (d, and p for every further row): the double pitch rounded on
        // its own is a hundredth longer than 2 x p for some diameters, and
        // rows placed by it would reach past the booked extent into the
        // next block or out of the space.
        auto group = [&](bool even, long long rows, long long per) {
            if (rows <= 0 || per <= 0) return;
            for (long long j = 1; j <= rows; ++j) {
                // Odd row j starts at (j − 1) × 2p and even row j one pitch later, so the groups
                // interleave: with p 866, odd rows sit at 0, 1732, 3464 and even rows at 866,
                // 2598.
                const long long step = (j - 1) * 2 * p + (even ? p : 0);
                const long long shift = even ? r2 : 0;
                switch (c.pattern) {
                    case 1: add(per * c.s, X0 + step, Y0 + shift, Z0, 1, per, c.s, d, d, len, {}); break;
                    case 2: add(per * c.s, X0 + shift, Y0 + step, Z0, per, 1, c.s, d, d, len, {}); break;
                    case 3:
                        add(per * c.s, X0 + shift, Y0, Z0 + step, per, c.s, 1, d, len, d,
                            (even ? "3E-" : "3O-") + std::to_string(j));
                        break;
                    default: add(per * c.s, X0, Y0 + shift, Z0 + step, c.s, per, 1, len, d, d, {}); break;
                }
            }
        };
        // Pattern 2 records its odd rows first; the others record the even rows first.
        if (c.pattern == 2) {
            group(false, c.R1, c.c1);
            group(true, c.R2, c.c2);
        } else {
            group(true, c.R2, c.c2);
            group(false, c.R1, c.c1);
        }
    }
    // Only square patterns write their grid counts and cell sizes into the space.
    if (c.pattern >= 5) {
        sp.lc = c.ql, sp.wc = c.qw, sp.hc = c.qh;
        sp.label.clear();
        sp.ln = c.nl, sp.wn = c.nw, sp.hn = c.nh;
    }
    sp.output = std::to_string(c.qmax);

    const bool squareP = c.pattern >= 5;
    FreeSpace above, beside, beyond;
    // For a grid, the space beyond spans the full width and the one beside only the used length;
    // nested patterns swap this. The space above covers only the used footprint.
    beyond.x = checkedInt(X0 + c.usedL), beyond.y = Y0, beyond.z = Z0;
    beyond.l = checkedInt(c.leftL), beyond.w = squareP ? W : checkedInt(c.usedW), beyond.h = H;
    beyond.label = "L" + pat + "-" + rowText;
    beside.x = X0, beside.y = checkedInt(Y0 + c.usedW), beside.z = Z0;
    beside.l = squareP ? checkedInt(c.usedL) : L, beside.w = checkedInt(c.leftW), beside.h = H;
    beside.label = "W" + pat + "-" + rowText;
    above.x = X0, above.y = Y0, above.z = checkedInt(Z0 + c.usedH);
    above.l = checkedInt(c.usedL), above.w = checkedInt(c.usedW), above.h = checkedInt(c.leftH);
    above.label = "H" + pat + "-" + rowText;
    // Upward layers are grid layers, length layers for upright nested rows, or rows for lying
    // ones; at the stack limit, or for a line that takes nothing on top, the space above is closed
    // with "-12".
    const long long layers = squareP ? c.qh : (c.pattern <= 2 ? c.s : c.R1 + c.R2);
    if (cl.notOnTop || layers == cl.stack) above.output = "-12";
    for (FreeSpace* s : {&above, &beside, &beyond}) {
        s->minsize = std::min({s->l, s->w, s->h});
        w.spaces.push_back(std::move(*s));
    }
}

}  // namespace tov::engine
