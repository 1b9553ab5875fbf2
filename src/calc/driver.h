#pragma once
// The calculation driver: CALCULATE, the search over loading styles, the
// load candidates and the rebuild of a candidate.
//
// One calculation is a fixed grid of trials. A trial is one complete
// placement of the shipment under one parameter set (TrialSpec) and is a
// pure function of that set and of the shipment as it stood when the
// calculation started (CalcInput): it touches no control and pumps no
// events. So the driver runs the trials on a pool of worker threads and
// applies their outcomes strictly in trial order on the user-interface
// thread: the trial log StringGrid5, the reference test, the candidates in
// StringBestlist, the progress texts and everything the user sees are then
// exactly those of a run one trial after the other, whatever the number of
// threads. While workers compute, the user-interface thread lets pending
// events run, so the stop press reaches the driver; outcomes not yet applied
// when the search stops are discarded.
//
// The placement itself is plugged in through CalcHooks:
//   makeRunner(input)  -> TrialRunner, called once per calculation or
//                         rebuild; the runner is called from several threads
//                         at once and must give the same outcome for the
//                         same spec every time.
//   TrialOutcome::writeTables(f)
//                      -> writes that trial's placed blocks (StringGrid12,
//                         rows 1..output), free spaces (StringGrid3), the
//                         loaded and left counts (CargoList columns 2 and 3
//                         of the row whose column 0 holds the line number)
//                         and sets f.output and f.running. The driver calls
//                         it on the user-interface thread for the trials it
//                         shows, and the rebuild for the candidate it rebuilds.
//   loadOrder(f)       -> puts rows 1..output of StringGrid12 into load order.
// Without hooks the program loads nothing ("Can not find any loading style
// for this shipment").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/volume.h"

namespace tov {

class TForm1;

// One trial's parameters: the columns 2 to 6 and 8, 9, 11 of the trial log.
struct TrialSpec {
    int way = 0;          // turn of the first block, 0..5
    int check1 = 1;       // fit rule + 1: 1 least leftover, 2 most volume
    int check2 = 0;       // WidthMinus
    int check3 = 0;       // LengthMinus
    int check4 = 0;       // 1: overhang allowed in this trial
    int itl = 0;          // 1: interlock patterns may be placed
    int sortOrder = 0;    // Check7: 0 line-number order, 1..8 the sort orders
    int filoMode = 0;     // FILOMODE 0..3
    bool operator==(const TrialSpec&) const = default;
};

// What a trial gives back.
struct TrialOutcome {
    // Loaded pieces per cargo line, index = line number - 1. The driver
    // works the loaded volume out from these and the lines' sizes, exactly
    // (exactLoadedVolume).
    std::vector<long long> loaded;
    int blocks = 0;             // placed blocks (output)
    bool interlocked = false;   // the trial placed an interlock pattern
    // Writes the trial into the work tables (see the header comment); may be
    // empty for a trial that places nothing.
    std::function<void(TForm1&)> writeTables;
};

using TrialRunner = std::function<TrialOutcome(const TrialSpec&)>;

// One cargo line as the calculation starts with it: the 29 cells of its
// CargoList row after the preparation pass, in line-number order.
using CargoRow = std::vector<std::string>;

// The shipment as a calculation (or a rebuild) starts with it.
struct CalcInput {
    std::vector<CargoRow> lines;
    int mnl = 0, mnw = 0, mnh = 0;   // loading space, hundredths (mnl >= mnw)
    int mainconH = 0, CONPH = 0;
    bool conPallet = false;
    double payload = 0;              // NumberBox5
    bool ultm = false, wlm = false, filoo = false, pit = false;
    int minMinSize = 0;              // smallest MinSize over the lines, hundredths
    bool metric = true;
};

struct CalcHooks {
    std::function<TrialRunner(const CalcInput&)> makeRunner;
    std::function<void(TForm1&)> loadOrder;
    // The volume-first fit search for one free-space row (the fit-result
    // text, "-12" when nothing fits); used by the final load only.
    std::function<std::string(TForm1&, int spaceRow)> checkBest;
    // Threads of a calculation at most (the user-interface thread counted);
    // 0 = one per core. A small search runs on fewer, or on the
    // user-interface thread alone (the driver decides from its size).
    int threads = 0;
    // Rows the trial log StringGrid5 keeps (the first trials of a search).
    long long logRows = 200000;
};

// Exact piece volume of each line (length x width x height in hundredths,
// calc/volume.h); a size that is no number stops with the conversion message.
std::vector<worktables::ExactVolume> pieceVolumes(const std::vector<CargoRow>& lines);
// Exact loaded volume: the sum of loaded pieces x piece volume.
worktables::ExactVolume exactLoadedVolume(const std::vector<worktables::ExactVolume>& pieces,
                                          const std::vector<long long>& loaded);
// The same as a number in the volume unit.
double loadedVolume(const std::vector<CargoRow>& lines, const std::vector<long long>& loaded, bool metric = true);

// ---- the search space
struct SearchSpace {
    int filoBound = 0;   // FILOMODE 0..filoBound
    int D = 1;           // sort orders 1..D
    int C = 2;           // fit rules 1..C
    long long E = 0;     // WidthMinus 0..E
    long long F = 0;     // LengthMinus 0..F
    int B = 0;           // overhang B down to 0
    int G = 5;           // way 0..G
    long long mainTrials = 0;   // trials of the main phase
    int interlockTrials = 0;    // 0, 2 or 4
    long long maxpos() const { return mainTrials + interlockTrials; }
    // The trial with 0-based number i (main phase first, then the interlock
    // phase), in the order of the nested loops.
    TrialSpec trial(long long i) const;
    bool isInterlockTrial(long long i) const { return i >= mainTrials; }
};

// Bounds for `items` cargo lines and the options; minMinSize <= 0 gives the
// reduction bounds 0.
SearchSpace searchSpace(int items, bool ultimate, bool overhang, bool filo, int mnl, int mnw, int minMinSize);

// Ranks the candidate rows of StringBestlist (rows 1..n, whole rows):
// loaded volume largest first (the exact volumes of f.bestVolumes when the
// calculation left one per row, else column 1), then block count (column 7)
// largest first; equal rows keep their order.
void rankCandidates(TForm1& f);

// Row text of StringToploadd for StringBestlist row r.
std::string toploadText(TForm1& f, int r);

// Snapshot of the shipment for a calculation or a rebuild, from CargoList
// (in line-number order) and the calculation variables; MinMinSize is
// computed here from the lines.
CalcInput snapshotInput(TForm1& f);

// Puts the CargoList rows back in line-number order (column 0).
void restoreLineOrder(TForm1& f);

// Puts the load plan's step slider at `step` and draws that step, also when
// the slider is there already (the load before had as many steps).
void showLoadStep(TForm1& f, double step);

}  // namespace tov
