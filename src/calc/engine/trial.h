#pragma once
// One trial: one complete placement of the shipment under one parameter set.
//
//   TrialInput in;
//   in.lines   = readCargoLines(f.CargoList, n);   // typed lines, already in
//                                                  // the trial's sort order
//   resetCounts(in.lines);                         // load 0, left = Qty
//   in.space   = {mnl, mnw, mnh, payload};         // hundredths; payload of NumberBox5
//   in.options = {WLM, FILOO, MinMinSize};         // as read at calculation start
//   in.params  = {way, CalMode, WidthMinus, LengthMinus, NOOVERH, ITL,
//                 sortOrder, FILOMODE};            // what the trial log records
//   TrialResult r = runTrial(in);                  // pure: no controls, no events
//
// runTrial is what Step1 with its repeated Step2 passes does for one
// parameter set: it makes the whole space the first free space, places the
// first block (by `way`, or by the fit functions in FILO mode and with more
// than 10 lines) or an interlock pattern, and runs fill passes until a pass
// adds no free space. It touches nothing outside its arguments, so trials
// may run on several threads with the same results as one by one. The sort
// order is the caller's: order the lines (patterns/sort_orders.h) before.
//
// The result holds the placed blocks (StringGrid12 rows 1..blockCount), the
// free spaces (StringGrid3), the lines with their load and left counts
// (CargoList columns 2 and 3) and the totals the trial log records:
// volume (the value of the "0.00" text of the loaded volume), the block
// count, noofout (a trial leaves it at 0; the driver sets it) and whether an
// interlock pattern was placed. Writers of these tables are in tables.h; the
// load order of a block table in patterns/load_order.h.
#include <atomic>
#include <functional>
#include <vector>

#include "calc/engine/work.h"
#include "calc/volume.h"

namespace tov::engine {

struct LoadingSpace {
    int mnl = 0, mnw = 0, mnh = 0;  // hundredths; length the larger of length and width
    double payload = 0;             // weight capacity
};

struct TrialOptions {
    bool weightLimit = false;  // WLM
    bool filo = false;         // FILOO
    int minMinSize = 0;        // MinMinSize (minMinSizeOf)
};

struct TrialParams {
    int way = 0;             // turn of the first block, 0..5
    int calMode = 1;         // 1 most volume, 0 least leftover
    int widthMinus = 0;
    int lengthMinus = 0;
    bool noOverhang = false; // NOOVERH (check4 = 0)
    int itl = 0;             // 1: interlock patterns may be placed
    int sortOrder = 0;       // Check7, recorded only
    int filoMode = 0;        // FILOMODE 0..3
};

struct TrialInput {
    std::vector<CargoLine> lines;
    LoadingSpace space;
    TrialOptions options;
    TrialParams params;
};

struct TrialResult {
    std::vector<Block> blocks;      // [0] caption row; blocks 1..blockCount
    std::vector<FreeSpace> spaces;  // [0] caption row
    std::vector<CargoLine> lines;   // the trial's lines with load and left
    double volume = 0;              // loaded volume, value of its "0.00" text
    double rawVolume = 0;           // sum of load x piece volume before the text
    // The exact loaded volume: load x the product of the piece's length,
    // width and height in hundredths, summed over the lines (calc/volume.h).
    worktables::ExactVolume exactVolume = 0;
    int blockCount = 0;             // output
    int noofout = 0;
    bool interlock = false;         // hasInterlock
    double weightLoaded = 0;        // CurrentWgtLoaded
    int sortOrder = 0, filoMode = 0;
};

// Optional hooks: a stop request tested before each fill pass (as the fill
// loop tests cancelcalculation), and a report after each free-space row of a
// pass (row, running) for the rebuild's progress display.
struct TrialHooks {
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(int row, int running)> afterRow;
};

TrialResult runTrial(const TrialInput& in, const TrialHooks* hooks = nullptr);
// The same trial run in w, a Work left by an earlier trial: its tables keep
// their room, so a thread running trial after trial allocates next to
// nothing. The result holds the counts and totals only; the tables and the
// lines with their load and left stay in w.
TrialResult runTrialIn(Work& w, const TrialInput& in, const TrialHooks* hooks = nullptr);

// Work set-up for a trial (used by runTrial and by the work page's buttons).
Work makeWork(const TrialInput& in);
// Step1: the trial start with its fill passes.
void step1(Work& w, const TrialHooks* hooks = nullptr);
// Step2: one fill pass.
void step2(Work& w, const TrialHooks* hooks = nullptr);

// Loaded volume of lines: the sum of load x piece volume, in line order.
double loadedVolume(const std::vector<CargoLine>& lines);
// The same from the pieces' sizes, exact (calc/volume.h).
worktables::ExactVolume exactLoadedVolume(const std::vector<CargoLine>& lines);
// Smallest MinSize in hundredths over the lines (100000000 when none).
int minMinSizeOf(const std::vector<CargoLine>& lines);
// Before a trial: load 0, left = Qty.
void resetCounts(std::vector<CargoLine>& lines);

}  // namespace tov::engine
