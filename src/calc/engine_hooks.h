#pragma once
// The placement engine as the calculation driver's placement (CalcHooks).
//
// makeRunner reads the shipment's cargo rows once into typed lines and
// orders them once per sort order (the line-number order, then the order the
// trial's sort-order number selects; nothing is sorted in FILO mode, with
// one line, or with two lines for any order but 1 and 2). Each trial copies
// the ordered lines and runs the engine's pure trial, so the runner may be
// called from several threads at once. The outcome's tables are written to
// the work grids only when the driver asks for them.
//
// loadOrder puts the placed blocks into load order as the XYZsort button
// does; checkBest is the engine's volume-first fit for one free space.
#include "calc/driver.h"

namespace tov {

CalcHooks engineHooks();

// The runner alone (also used by the benchmark).
TrialRunner makeEngineRunner(const CalcInput& input);

}  // namespace tov
