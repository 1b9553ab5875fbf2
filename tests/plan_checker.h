#pragma once
// An independent check of a placed-block table, written apart from the
// engine: every block inside the loading space, no two blocks overlapping
// (cylinders of nested patterns by their round cross-sections), every block
// standing on the floor or on what lies under it, every turn one its line
// allows, layers within the stack limit, booked pieces and weight equal to
// the blocks' sums and within the order and the payload.
#include <string>
#include <vector>

#include "calc/engine/trial.h"

namespace tov {
class TForm1;
}

namespace tov::test {

struct PlanReport {
    std::vector<std::string> faults;
    bool ok() const { return faults.empty(); }
    std::string text() const;
};

// `overhang`: the trial allows blocks to reach out over nothing (it is not
// the no-overhang variant).
PlanReport checkPlan(const engine::TrialResult& r, const engine::LoadingSpace& space, bool weightLimit,
                     bool overhang);

// The load a window shows (StringGrid12 rows 1..output and the counts of
// CargoList), checked against its loading space.
PlanReport checkShownLoad(const TForm1& f);

// A cargo line for tests, in user units (cm); the texts are those the input
// side writes.
struct LineSpec {
    double l = 100, w = 100, h = 100;
    long long qty = 10;
    double gw = 10;
    int type = 0;  // 0 box, 1 palletised, 2 cylinder (l = diameter, w = length)
    int stack = 99;
    bool lTop = true, wTop = true, hTop = true;
    double palletH = 0;
    double minSize = -1;  // -1: the smallest side
    bool mof = false, notTop = false, cyIntersect = false;
    std::string sku = "A";
};
engine::CargoLine makeLine(int number, const LineSpec& s);

}  // namespace tov::test
