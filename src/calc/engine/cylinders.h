#pragma once
// Cylinder patterns: 5, 6, 7 are square grids (upright, along the length,
// across); 1 and 2 nest upright rows into the hollows of the row before, 3
// and 4 stack nested rows of lying cylinders. planCylinder works one pattern
// out for one line in one space; commitCylinder records a planned pattern as
// placed blocks and splits the space.
#include "calc/engine/work.h"

namespace tov::engine {

// The nothing-fits score of the least-leftover rule.
constexpr long long kCylNothingFits = 1410065408;

struct CylinderPlan {
    int pattern = 0;
    long long qmax = 0;   // cylinders the pattern holds
    long long score = 0;  // CalMode 1: qmax; CalMode 0: least leftover or kCylNothingFits
    // square patterns
    long long ql = 0, qw = 0, qh = 0;
    int nl = 0, nw = 0, nh = 0;
    // nested patterns
    long long R = 0, R1 = 0, R2 = 0, c1 = 0, c2 = 0, s = 0;
    int d = 0, len = 0, p = 0, P2 = 0, r2 = 0;
    // extents used and left over along, across and up
    long long usedL = 0, usedW = 0, usedH = 0, leftL = 0, leftW = 0, leftH = 0;
};

struct CylinderArgs {
    int spaceW = 0, spaceL = 0, spaceH = 0;
    int d = 0, len = 0;
    bool lTop = false, wTop = false, hTop = false;
    long long left = 0;
    int stack = 0;
    double weight = 0;
    bool WLM = false;
    double payload = 0;
    int calMode = 1;
};

CylinderPlan planCylinder(int pattern, const CylinderArgs& a);

// Axis code of a pattern: "1" upright (5, 1, 2), "2" across (7, 3), "3" along (6, 4).
int cylinderAxis(int pattern);

// Records the plan for line `line` in space `row` (nothing when it holds no
// cylinder).
void commitCylinder(Work& w, const CylinderPlan& plan, int line, int row);

}  // namespace tov::engine
