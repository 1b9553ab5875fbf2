/*
 * Runs one trial of the placement engine. makeWork or reuseWork loads a TrialInput into a Work,
 * then step1 lays the whole space out as free space 1 and places a first block or an interlock
 * pattern there. After that it repeats step2 fill passes until a pass ends with running() where it
 * began. Each pass walks the free-space rows from StartCheck to the count snapshotted in Checkin,
 * picks a line with checkFit and commits a block, a cylinder plan or a pattern. The steps pass
 * state to one another only through Work fields such as mainl/mainw/mainh, CurrentCargo,
 * mnlr/mnwr/mnhr and StartCheck.
 */
#include "calc/engine/trial.h"

#include <algorithm>

#include "calc/engine/cylinders.h"
#include "calc/engine/fits.h"
#include "calc/engine/placement.h"
#include "calc/work_tables.h"
#include "patterns/interlock.h"
#include "patterns/load_order.h"
#include "platform/format.h"

namespace tov::engine {

namespace {

// Pattern number k (1..4), as placeInterlock takes it, is the name at index k - 1.
const char* const kPatternNames[4] = {"interlock1", "interlock2", "interlock3", "doubleinterlock"};

// The interlock test of the trial start and of every examined space.
void interlockCheck(Work& w) {
    // A cylinder line skips the test and leaves interlocktype as it stands.
    if (w.lines[0].isCylinder()) return;
    // With the weight limit on, the payload must exceed four pieces' weight: a payload of 1000 and
    // a piece of 300 give 1000 > 1200, false, so the name is cleared.
    const bool payloadOk = !w.WLM || w.MaxContainerWgt > 4 * w.CurrentCargoWgt;
    if (w.mainqty >= 4 && payloadOk)
        patterns::checkInterlock(w);
    else
        w.interlocktype.clear();
}

// Fires the pattern whose name interlocktype holds, then runs afterPattern.
// A name the fill passes of afterPattern leave behind belongs to a space
// those passes have already filled with that pattern: it is not fired again
// (the stale space and count would load the pattern twice in one place).
template <class F>
void firePatterns(Work& w, F afterPattern) {
    // Only the first matching name fires. With an empty or unknown name nothing is placed and
    // afterPattern never runs.
    for (int k = 1; k <= 4; ++k)
        if (w.interlocktype == kPatternNames[k - 1]) {
            patterns::placeInterlock(w, k);
            afterPattern();
            return;
        }
}

// With no hooks or no flag, the trial is never cancelled.
bool cancelled(const TrialHooks* h) { return h && h->cancel && h->cancel->load(std::memory_order_relaxed); }

}  // namespace

void resetCounts(std::vector<CargoLine>& lines) {
    for (CargoLine& l : lines) {
        l.load = 0;
        l.left = l.qty;
    }
}

int minMinSizeOf(const std::vector<CargoLine>& lines) {
    // Returned as it stands when lines is empty.
    int m = 100000000;
    for (const CargoLine& l : lines) m = std::min(m, worktables::toHundredths(l.minSize));
    return m;
}

worktables::ExactVolume exactLoadedVolume(const std::vector<CargoLine>& lines) {
    worktables::ExactVolume k = 0;
    // Lines with no load add nothing. The size product is widened before the multiplications, so
    // three int sizes multiply in ExactVolume.
    for (const CargoLine& l : lines)
        if (l.load != 0)
            k = worktables::addPieces(k, l.load,
                                      static_cast<worktables::ExactVolume>(l.hLength) * l.hWidth * l.hHeight);
    return k;
}

double loadedVolume(const std::vector<CargoLine>& lines) {
    double k = 0;
    for (const CargoLine& l : lines) k += static_cast<double>(l.load) * l.vol;
    return k;
}

namespace {

// Everything of a trial's input but its lines.
void setInputs(Work& w, const TrialInput& in) {
    w.mnl = in.space.mnl, w.mnw = in.space.mnw, w.mnh = in.space.mnh;
    w.capacity = in.space.payload;
    w.WLM = in.options.weightLimit;
    w.FILOO = in.options.filo;
    w.MinMinSize = in.options.minMinSize;
    w.way = in.params.way;
    w.CalMode = in.params.calMode;
    w.WidthMinus = in.params.widthMinus;
    w.LengthMinus = in.params.lengthMinus;
    w.NOOVERH = in.params.noOverhang;
    w.ITL = in.params.itl;
    w.FILOMODE = in.params.filoMode;
}

// w back to the state makeWork(in) gives, its tables keeping their room.
void reuseWork(Work& w, const TrialInput& in) {
    // The tables are moved out before w is reset, so `w = Work{}` does not free their buffers.
    // Copy-assigning in.lines and clear() then keep that capacity.
    std::vector<CargoLine> lines = std::move(w.lines);
    std::vector<FreeSpace> spaces = std::move(w.spaces);
    std::vector<Block> blocks = std::move(w.blocks);
    w = Work{};
    lines = in.lines;
    spaces.clear();
    blocks.clear();
    w.lines = std::move(lines);
    w.spaces = std::move(spaces);
    w.blocks = std::move(blocks);
    setInputs(w, in);
}

}  // namespace

Work makeWork(const TrialInput& in) {
    Work w;
    w.lines = in.lines;
    setInputs(w, in);
    return w;
}

void step2(Work& w, const TrialHooks* hooks) {
    // Row 0 is the caption row, so any lower start is raised to 1.
    if (w.StartCheck < 1) w.StartCheck = 1;  // row 0 is the caption row
    // Rows that this pass's commits add lie beyond the snapshot and wait for the next pass. step1
    // compares running() with this value to tell whether a pass added rows.
    w.Checkin = w.running();
    for (int r = w.StartCheck; r <= w.Checkin; ++r) {
        FitResult fit;
        {
            // The reference lives only in this block: the commits below take the whole Work and
            // may resize spaces.
            FreeSpace& sp = w.spaces[r];
            if (sp.status.empty() && sp.minsize == kNone && sp.l != kNone && sp.w != kNone && sp.h != kNone)
                sp.minsize = std::min({sp.l, sp.w, sp.h});
            // Only a free row with a length is examined. Any other row keeps the default FitResult
            // and so is marked "-12" below.
            if (sp.status.empty() && sp.output.empty() && sp.l != kNone) {
                fit = checkFit(w, r);
                w.StartCheck = r + 1;
            }
        }
        if (!fit.fits) {
            w.spaces[r].output = "-12";
        } else {
            const CargoLine& ln = w.lines[fit.line];
            w.CurrentCargo = fit.line;
            w.CurrentCargoWgt = ln.gw;
            w.mnlr = fit.leftL, w.mnwr = fit.leftW, w.mnhr = fit.leftH;
            // cw takes the length before the swap below can change mainl.
            w.mainw = ln.hWidth, w.mainl = ln.hLength, w.mainh = ln.hHeight, w.cw = ln.hLength;
            w.Maxst = ln.stack;
            if (ln.type == Palletised) {
                w.CPH = ln.hPallet;
                w.mainh += w.CPH;
            }
            w.STL = ln.ltoTop, w.STW = ln.wtoTop, w.STH = ln.htoTop;
            // mainl is kept the larger of length and width, except for a cylinder, whose sizes
            // stay as read.
            if (w.mainl < w.mainw && !ln.isCylinder()) std::swap(w.mainl, w.mainw);
            w.mainqty = ln.left;
            w.CheckIn2 = r;
            interlockCheck(w);
            // With ITL 1 a pattern name overrides the fit result for this row.
            if (!w.interlocktype.empty() && w.ITL == 1) {
                firePatterns(w, [] {});
            } else if (fit.n > 0 && fit.kind == 2) {
                const FreeSpace& sp = w.spaces[r];
                CylinderArgs a;
                a.spaceW = sp.w, a.spaceL = sp.l, a.spaceH = sp.h;
                // For a cylinder line hLength is the diameter and hWidth the length.
                a.d = ln.hLength, a.len = ln.hWidth;
                a.lTop = ln.ltoTop, a.wTop = ln.wtoTop, a.hTop = ln.htoTop;
                a.left = ln.left, a.stack = ln.stack, a.weight = ln.gw;
                a.WLM = w.WLM, a.payload = w.MaxContainerWgt, a.calMode = w.CalMode;
                const CylinderPlan plan = planCylinder(fit.pattern, a);
                w.Qmax = plan.qmax;
                commitCylinder(w, plan, fit.line, r);
            } else if (fit.n > 0 && fit.kind == 1) {
                BlockCommit c;
                c.row = r, c.line = fit.line;
                c.dL = fit.dL, c.dW = fit.dW, c.dH = fit.dH;
                c.nL = fit.nL, c.nW = fit.nW, c.nH = fit.nH;
                commitBlock(w, c);
            } else {
                w.spaces[r].output = "Qmax=0";
                w.spaces[r].setPrioText("00");
            }
        }
        if (hooks && hooks->afterRow) hooks->afterRow(r, w.running());
        // In FILO mode the rows from StartCheck on are re-sorted after every row.
        if (w.FILOO) patterns::sortFilo(w.spaces, w.StartCheck);
    }
}

void step1(Work& w, const TrialHooks* hooks) {
    w.MaxContainerWgt = w.capacity;
    w.CurrentCargo = 0;
    w.CurrentWgtLoaded = 0;
    w.hasInterlock = false;
    w.interlocktype.clear();
    const CargoLine& first = w.lines[0];
    w.mainw = first.hWidth, w.mainl = first.hLength, w.mainh = first.hHeight;
    // A cylinder stands with its diameter along length and width and its length upright.
    if (first.isCylinder()) w.mainw = first.hLength, w.mainl = first.hLength, w.mainh = first.hWidth;
    if (first.type == Palletised) {
        w.CPH = first.hPallet;
        w.mainh += w.CPH;
    }
    w.CurrentCargoWgt = first.gw;
    w.STL = first.ltoTop, w.STW = first.wtoTop, w.STH = first.htoTop;
    w.mainqty = first.left;
    w.Maxst = first.stack;

    // Room for the tables of a typical load up front: growing them space by
    // space moves every row again and again.
    w.spaces.reserve(256);
    w.blocks.reserve(96);
    // Row 0 of each table is the caption row; row 1 of the spaces is the whole loading space.
    w.spaces.assign(2, FreeSpace{});
    w.blocks.assign(1, Block{});
    FreeSpace& s1 = w.spaces[1];
    s1.x = s1.y = s1.z = 0;
    s1.l = w.mnl, s1.w = w.mnw, s1.h = w.mnh;
    s1.minsize = std::min({w.mnl, w.mnw, w.mnh});

    const long long SL = w.mnl, SW = w.mnw, SH = w.mnh;
    BlockCommit c;
    c.row = 1, c.firstBlock = true;
    // The fit functions choose the first block in FILO mode or with more than 10 lines; otherwise
    // the `way` turn does.
    if (w.FILOO || w.totitems() > 10) {
        const FitResult fit = checkFit(w, 1);
        if (!fit.fits) {
            w.spaces[1].output = "-12";
            w.spaces[1].setPrioText("00");
        } else {
            c.line = fit.line;
            w.CurrentCargo = fit.line;
            c.dL = fit.dL, c.dW = fit.dW, c.dH = fit.dH;
            c.nL = fit.nL, c.nW = fit.nW, c.nH = fit.nH;
            w.mnlr = fit.leftL, w.mnwr = fit.leftW, w.mnhr = fit.leftH;
            if (fit.kind == 2) {
                // One cylinder, turned as its pattern lays it.
                const CargoLine& ln = w.lines[fit.line];
                const int d = ln.hLength, len = ln.hWidth;
                switch (cylinderAxis(fit.pattern)) {
                    case 1: c.dL = d, c.dW = d, c.dH = len; break;
                    case 2: c.dL = d, c.dW = len, c.dH = d; break;
                    default: c.dL = len, c.dW = d, c.dH = d; break;
                }
                c.nL = c.nW = c.nH = 1;
                // One cylinder is placed, so the leftovers come from its turned size alone.
                w.mnlr = SL - c.dL, w.mnwr = SW - c.dW, w.mnhr = SH - c.dH;
            }
            w.CurrentCargoWgt = w.lines[fit.line].gw;
        }
    } else {
        // Each turn's upright side decides which to-top flag applies: turn 1 ({wd, h, l}) stands
        // the length upright, so it needs LtoTop (flag 0).
        static const int kFlag[6] = {2, 0, 1, 2, 1, 0};  // 0 LtoTop, 1 WtoTop, 2 HtoTop
        const int l = w.mainl, wd = w.mainw, h = w.mainh;
        const int turns[6][3] = {{l, wd, h}, {wd, h, l}, {h, l, wd}, {wd, l, h}, {l, h, wd}, {h, wd, l}};
        // An out-of-range way is clamped to turn 0 or turn 5.
        const int way = std::clamp(w.way, 0, 5);
        c.dL = turns[way][0], c.dW = turns[way][1], c.dH = turns[way][2];
        long long nL = c.dL > 0 ? SL / c.dL : 0, nW = c.dW > 0 ? SW / c.dW : 0, nH = c.dH > 0 ? SH / c.dH : 0;
        const bool flags[3] = {w.STL, w.STW, w.STH};
        // A turn whose upright side may not face up places nothing.
        if (!flags[kFlag[way]]) nH = 0;
        if (nH > w.Maxst) nH = w.Maxst;
        // A minus setting applies only when the count exceeds it.
        if (nW > w.WidthMinus) nW -= w.WidthMinus;
        if (nL > w.LengthMinus) nL -= w.LengthMinus;
        long long n = nL * nW * nH;
        const long long q = w.mainqty;
        // The block is trimmed to the pieces left. With nL 5, nW 4, nH 3 (60): q 30 gives nL 2
        // (24); q 10 gives nL 1, nH 2 (8); q 3 gives nH 1, nW 3.
        if (q < n) {
            if (nW * nH < q)
                nL = q / (nW * nH);
            else {
                nL = 1;
                if (nW < q)
                    nH = q / nW;
                else
                    nH = 1, nW = q;
            }
            n = nL * nW * nH;
        }
        if (w.WLM) {
            const double wgt = w.CurrentCargoWgt, P = w.MaxContainerWgt;
            // A piece heavier than the payload sets nL to 0, so the block is empty.
            if (wgt > P)
                nL = 0;
            else if (static_cast<double>(n) * wgt > P) {
                // The counts shrink in the order nL, nH, nW until the weight is strictly below P.
                // Payload 1000, piece 100, 4x2x2: nL 3 gives 1200, nL 2 gives 800 and stops.
                for (long long* cnt : {&nL, &nH, &nW}) {
                    if (!(static_cast<double>(nL * nW * nH) * wgt > P) || *cnt < 2) continue;
                    while (*cnt > 1) {
                        --*cnt;
                        if (static_cast<double>(nL * nW * nH) * wgt < P) break;
                    }
                }
            }
        }
        c.nL = nL, c.nW = nW, c.nH = nH;
        w.mnlr = SL - nL * c.dL, w.mnwr = SW - nW * c.dW, w.mnhr = SH - nH * c.dH;
    }
    const long long n = c.nL * c.nW * c.nH;
    // Row 1 has now been examined, so the fill passes start at row 2.
    w.CheckIn2 = 1, w.Checkin = 1, w.StartCheck = 2;
    if (first.isCylinder())
        w.interlocktype.clear();
    else
        interlockCheck(w);
    // On the pattern path the first block is never committed, and the fill passes run without the
    // cancel test.
    if (!w.interlocktype.empty() && w.ITL == 1) {
        firePatterns(w, [&] {
            do step2(w, hooks);
            while (w.Checkin != w.running());
        });
        return;
    }
    // With nothing to place, no fill pass runs.
    if (n <= 0) return;
    commitBlock(w, c);
    w.StartCheck = 2;
    // The cancel flag is tested before every pass.
    while (!cancelled(hooks)) {
        step2(w, hooks);
        if (w.running() == w.Checkin) break;
    }
}

namespace {

void summarise(const Work& w, TrialResult& r) {
    r.blockCount = w.output();
    r.interlock = w.hasInterlock;
    r.weightLoaded = w.CurrentWgtLoaded;
    r.rawVolume = loadedVolume(w.lines);
    r.exactVolume = exactLoadedVolume(w.lines);
    // The volume goes through its "0.00" text, so it matches the value the trial log records.
    r.volume = strToFloat(formatFloat("0.00", r.rawVolume));
}

}  // namespace

TrialResult runTrialIn(Work& w, const TrialInput& in, const TrialHooks* hooks) {
    TrialResult r;
    r.sortOrder = in.params.sortOrder;
    r.filoMode = in.params.filoMode;
    reuseWork(w, in);
    // An empty input still resets w, and the result keeps only its sort order and FILO mode.
    if (in.lines.empty()) return r;
    step1(w, hooks);
    summarise(w, r);
    return r;
}

TrialResult runTrial(const TrialInput& in, const TrialHooks* hooks) {
    TrialResult r;
    r.sortOrder = in.params.sortOrder;
    r.filoMode = in.params.filoMode;
    if (in.lines.empty()) return r;
    Work w = makeWork(in);
    step1(w, hooks);
    summarise(w, r);
    // The tables are moved into the result, so w is left without them.
    r.blocks = std::move(w.blocks);
    r.spaces = std::move(w.spaces);
    r.lines = std::move(w.lines);
    return r;
}

}  // namespace tov::engine
