/*
 * Scores every cargo line against one free space and returns the best candidate without placing
 * anything. scan runs once per rule: Most ranks by volume × count, the other by least leftover or
 * by the FILO rule. Box lines try each turn, cut to the pieces left, the margins and the payload,
 * while cylinder lines ask planCylinder for each pattern. The winner's sizes, counts and leftovers
 * fill a FitResult, which fitResultText writes as pipe-separated text. findbest is a separate
 * helper that picks a count of pieces along one length.
 */
#include "calc/engine/fits.h"

#include <algorithm>
#include <vector>

#include "calc/engine/cylinders.h"
#include "calc/engine/checked.h"

namespace tov::engine {

namespace {

// Larger than any leftover, and only a strictly smaller score replaces it, so a candidate scored
// with this value never wins.
constexpr double kLeastStart = 10000000000.0;  // start value of the least-leftover rule

// A cylinder candidate has counts 1 × 1 × 1, kind 2 and its pattern; a box candidate has kind 1
// and pattern 0.
struct Candidate {
    int dL = 0, dW = 0, dH = 0;
    long long nL = 0, nW = 0, nH = 0;
    int kind = 1, pattern = 0;
};

// Weight cut: while the block is heavier than the payload left, take pieces
// off nL, then nH, then nW, one at a time, down to 1 or until it is lighter.
void weightCut(long long& nL, long long& nW, long long& nH, double wgt, double payload) {
    auto heavy = [&] { return static_cast<double>(nL * nW * nH) * wgt > payload; };
    // 5 × 2 × 2 pieces of 10 against 150: nL goes to 4 (160, still heavy), then to 3 (120), and
    // the cut ends at 3 × 2 × 2.
    for (long long* q : {&nL, &nH, &nW}) {
        if (!heavy() || *q < 2) continue;
        while (*q > 1) {
            --*q;
            if (static_cast<double>(nL * nW * nH) * wgt < payload) break;
        }
    }
}

template <bool Most>
FitResult scan(Work& w, int row) {
    FitResult res;
    const FreeSpace& sp = w.spaces[row];
    // Skips a space whose minsize is unset or not above MinMinSize, or whose output cell is
    // filled, as it is in used spaces (their count) and in closed ones ("-12").
    if (sp.minsize == kNone || sp.minsize <= w.MinMinSize || !sp.output.empty()) return res;
    const long long L = sp.l, W = sp.w, H = sp.h;
    // A space with a side of 0 or less takes nothing.
    if (L <= 0 || W <= 0 || H <= 0) return res;
    double best = Most ? 0.0 : kLeastStart;
    int chosen = -1;
    Candidate pick;
    const int total = w.totitems();
    for (int i = 0; i < total; ++i) {
        const CargoLine& ln = w.lines[i];
        double lineBest = Most ? 0.0 : kLeastStart;
        Candidate lc;
        // A line is tried only if its smallest side, in hundredths, fits the space's smallest
        // side, it has pieces left and, with mof set, the space is on the floor.
        const bool takes = sp.minsize >= ln.minSize100 && ln.left > 0 && (!ln.mof || sp.z <= 0);
        if (takes) {
            const double wgt = ln.gw;
            w.CurrentCargoWgt = wgt;
            const double M = w.MaxContainerWgt;
            // In FILO mode the least-leftover rule treats cylinder lines through their box turns.
            const bool cylinders = ln.isCylinder() && (Most || !w.FILOO);
            if (cylinders) {
                CylinderArgs a;
                a.spaceW = checkedInt(W), a.spaceL = checkedInt(L), a.spaceH = checkedInt(H);
                a.d = ln.fitL, a.len = ln.fitH;
                a.lTop = ln.ltoTop, a.wTop = ln.wtoTop, a.hTop = ln.htoTop;
                a.left = ln.left, a.stack = ln.stack, a.weight = wgt;
                a.WLM = w.WLM, a.payload = M, a.calMode = w.CalMode;
                // Patterns run from 7 down, through the nested 4 to 1 only with cyIntersect; a
                // score must be strictly better, so a tie keeps the higher-numbered pattern.
                const int firstPattern = ln.cyIntersect ? 1 : 5;
                for (int pat = 7; pat >= firstPattern; --pat) {
                    const CylinderPlan c = planCylinder(pat, a);
                    // A pattern that holds no cylinder is no fit in either rule.
                    if (c.qmax < 1) continue;
                    double score;
                    if (Most) {
                        score = ln.vol * static_cast<double>(c.score);
                        if (!(c.score > 0 && score > lineBest)) continue;
                    } else {
                        score = static_cast<double>(c.score);
                        if (w.WLM && wgt > M) score = kLeastStart;
                        if (!(score < lineBest)) continue;
                    }
                    lineBest = score;
                    lc = Candidate{ln.fitL, ln.fitL, ln.fitH, 1, 1, 1, 2, pat};
                }
            } else {
                const long long left = ln.left;
                for (const Turn& t : ln.turns) {
                    if (t.dL <= 0 || t.dW <= 0 || t.dH <= 0) continue;
                    long long nL = L / t.dL, nW = W / t.dW, nH = H / t.dH;
                    if (nH > ln.stack) nH = ln.stack;
                    if (!Most) {
                        // The least-leftover rule holds back WidthMinus and LengthMinus pieces,
                        // but only where the count exceeds them.
                        if (nW > w.WidthMinus) nW -= w.WidthMinus;
                        if (nL > w.LengthMinus) nL -= w.LengthMinus;
                    }
                    long long n = nL * nW * nH;
                    if (t.refused) n = 0;
                    if (n <= 0) continue;
                    // Cut to the pieces left: whole nW × nH slices if more than one slice is left,
                    // else one slice of whole columns, else part of a column. With nW 3 and nH 4,
                    // 20 left gives nL 1, 10 left gives 1 × 3 × 3, and 2 left gives 1 × 2 × 1.
                    if (left < n) {
                        if (left > nW * nH)
                            nL = left / (nW * nH);
                        else {
                            nL = 1;
                            if (left > nW)
                                nH = left / nW;
                            else
                                nH = 1, nW = left;
                        }
                        if (nW > w.WidthMinus) nW -= w.WidthMinus;
                        if (nL > w.LengthMinus) nL -= w.LengthMinus;
                        n = nL * nW * nH;
                    }
                    // Most drops a turn whose single piece, or whose block after the cut, still
                    // weighs more than the payload left.
                    if (w.WLM) {
                        if (wgt > M) {
                            if (Most) n = 0;
                        } else if (static_cast<double>(n) * wgt > M) {
                            weightCut(nL, nW, nH, wgt, M);
                            n = nL * nW * nH;
                        }
                        if (Most && static_cast<double>(n) * wgt > M) n = 0;
                    }
                    double score;
                    if (Most) {
                        score = ln.vol * static_cast<double>(n);
                        if (!(score > lineBest)) continue;
                    } else {
                        // The score is the smallest leftover side; under FILO, mode 0 scores the
                        // used length, 1 the smaller of width and height left, 2 the height left,
                        // and others the width left.
                        const long long lL = L - nL * t.dL, lW = W - nW * t.dW, lH = H - nH * t.dH;
                        long long s = std::min({lL, lW, lH});
                        if (w.FILOO) {
                            switch (w.FILOMODE) {
                                case 0: s = nL * t.dL; break;
                                case 1: s = std::min(lW, lH); break;
                                case 2: s = lH; break;
                                default: s = lW; break;
                            }
                        }
                        score = static_cast<double>(s);
                        if (w.WLM && wgt > M) score = kLeastStart;
                        if (!(score < lineBest)) continue;
                    }
                    lineBest = score;
                    lc = Candidate{t.dL, t.dW, t.dH, nL, nW, nH, 1, 0};
                }
            }
            // Lines compare strictly, so on a tie the earlier line stays.
            if (Most ? lineBest > best : lineBest < best) {
                best = lineBest;
                chosen = i;
                pick = lc;
            }
        }
        // In FILO mode the scan ends after the first line with pieces left, so later lines are not
        // tried until it is used up.
        if (w.FILOO && ln.left > 0) break;
        if (w.output() == 0) break;
    }
    if (chosen < 0) return res;
    res.fits = true;
    res.line = chosen;
    res.dL = pick.dL, res.dW = pick.dW, res.dH = pick.dH;
    res.nL = pick.nL, res.nW = pick.nW, res.nH = pick.nH;
    // For a cylinder pick the counts are 1, so n is 1 and the leftovers are those of one d × d ×
    // len piece.
    res.n = pick.nL * pick.nW * pick.nH;
    res.leftL = L - pick.dL * pick.nL;
    res.leftW = W - pick.dW * pick.nW;
    res.leftH = H - pick.dH * pick.nH;
    res.kind = pick.kind;
    res.pattern = pick.pattern;
    return res;
}

}  // namespace

FitResult checkBest(Work& w, int row) { return scan<true>(w, row); }
FitResult checkBestMin(Work& w, int row) { return scan<false>(w, row); }

std::string fitResultText(const FitResult& r) {
    if (!r.fits) return "-12";
    std::string s;
    // The line index is written twice, first and twelfth.
    for (long long v : {static_cast<long long>(r.line), static_cast<long long>(r.dL), static_cast<long long>(r.dW),
                        static_cast<long long>(r.dH), r.nL, r.nW, r.nH, r.n, r.leftL, r.leftW, r.leftH,
                        static_cast<long long>(r.line), static_cast<long long>(r.kind),
                        static_cast<long long>(r.pattern)}) {
        s += std::to_string(v);
        s += '|';
    }
    return s;
}

// With t 1000, p 300 and sizes 250 and 120: k 1 leaves 700 and wastes 700 mod 120 = 100; k 2
// leaves 400 and wastes 40; k 3 leaves 100, which takes neither size, so it wastes 100. k 2 is
// chosen.
int findbest(int t, int p, int a, int b) {
    if (p <= 0 || t < p) return 1;
    const int big = std::max(a, b), small = std::min(a, b);
    const int K = t / p;
    std::vector<long long> waste(static_cast<size_t>(K) + 1, 0);
    for (int k = 1; k <= K; ++k) {
        const long long r = static_cast<long long>(t) - static_cast<long long>(k) * p;
        long long wst = r;
        const long long byBig = big > 0 ? r / big : 0, bySmall = small > 0 ? r / small : 0;
        // As big ≥ small, this holds only when both sizes fit equally often; then big fills the
        // rest and small fills big's remainder.
        if (big > 0 && byBig > 0 && byBig >= bySmall) {
            wst = r % big;
            if (small > 0 && (r % big) / small > 0) wst = (r % big) % small;
        } else if (small > 0 && bySmall > 0 && byBig < bySmall) {
            wst = r % small;
        }
        waste[static_cast<size_t>(k)] = wst;
    }
    long long best = waste[1];
    int chosen = 1;
    // Ties go to the larger k.
    for (int k = 1; k <= K; ++k)
        if (waste[static_cast<size_t>(k)] <= best || waste[static_cast<size_t>(k)] == 0) {
            best = waste[static_cast<size_t>(k)];
            chosen = k;
        }
    return chosen;
}

}  // namespace tov::engine
