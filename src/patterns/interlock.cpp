/*
 * Decides whether an interlocking pinwheel of pieces fits the free space being checked, and places
 * one when asked. checkInterlock tries pattern orders 3, 2 and 1 and keeps the name of the first
 * that fits. placeInterlock stacks n layers of an order-k pattern, with k = 4 for the double one.
 * It appends one block per table entry, one record per block, the free spaces beyond, above and
 * beside the footprint, and the square gaps inside it. Both work on the shared Work: the space at
 * CheckIn2, the current cargo line, the weight totals and the block and space lists.
 */
#include "patterns/interlock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/engine/checked.h"

namespace tov::patterns {

using engine::Block;
using engine::FreeSpace;
using engine::Work;

void checkInterlock(Work& w) {
    w.interlocktype.clear();
    const FreeSpace& sp = w.spaces[w.CheckIn2];
    const long long l = w.mainl, wd = w.mainw, h = w.mainh;
    const int type = w.lines[w.CurrentCargo].type;
    // A piece size of 0 or less takes no pattern.
    const bool ok = sp.status.empty() && l > 0 && wd > 0 && h > 0 &&
                    static_cast<double>(wd) / static_cast<double>(l) > 0.5 && wd != l && sp.h != engine::kNone &&
                    h <= sp.h && w.STH && (type == engine::Box || type == engine::Palletised);
    // The checks require wd < l, since wd/l > 0.5 and wd != l allow wd > l as well.
    if (ok) {
        static const char* const names[3] = {"interlock3", "interlock2", "interlock1"};
        for (int k = 3; k >= 1; --k) {
            // Order k needs (k+1)² pieces in a footprint of k·l+wd by k·wd+l. For example, l=10
            // and wd=6 with k=2 needs 9 pieces, sp.l ≥ 26 and sp.w ≥ 22.
            const long long pieces = (k + 1) * (k + 1);
            const bool fits = sp.l >= k * l + wd && sp.w >= k * wd + l && w.mainqty >= pieces &&
                              (!w.WLM || w.MaxContainerWgt > static_cast<double>(pieces) * w.CurrentCargoWgt);
            // The first fit wins, so the largest order is kept; names[3-k] maps k=3 to
            // "interlock3".
            if (fits) {
                w.interlocktype = names[3 - k];
                break;
            }
        }
    }
    // A pattern name alone does not set hasInterlock; ITL must also be 1.
    if (!w.interlocktype.empty() && w.ITL == 1) w.hasInterlock = true;
}

namespace {

// Offsets as multiples of l and w along X and Y.
struct Offs {
    // A block's corner lies at xl·l + xw·wd along X and yl·l + yw·wd along Y from the space's
    // corner.
    int xl, xw, yl, yw;
};
struct Entry {
    // deep and side are piece counts along X and Y; wl turns the piece so that its depth is wd and
    // its width is l.
    Offs o;
    int deep, side;
    bool wl;
};

// Each table's deep·side products add up to the pieces per layer: 4, 9 and 16. With l=10 and wd=6,
// kP1's four blocks tile a 16×16 square around a 4×4 gap.
const Entry kP1[] = {{{0, 0, 0, 0}, 1, 1, true}, {{0, 0, 1, 0}, 1, 1, false}, {{0, 1, 0, 0}, 1, 1, false},
                     {{1, 0, 0, 1}, 1, 1, true}};
const Entry kP2[] = {{{0, 0, 0, 0}, 1, 1, true},  {{0, 0, 1, 0}, 1, 1, false}, {{0, 1, 0, 0}, 1, 1, false},
                     {{1, 0, 0, 1}, 1, 1, true},  {{1, 1, 0, 0}, 1, 2, false}, {{0, 0, 1, 1}, 2, 1, false},
                     {{2, 0, 0, 2}, 1, 1, true}};
const Entry kP3[] = {{{0, 0, 0, 0}, 1, 1, true},  {{0, 1, 0, 0}, 1, 1, false}, {{0, 0, 1, 0}, 1, 1, false},
                     {{1, 0, 0, 1}, 1, 1, true},  {{1, 1, 0, 0}, 2, 2, false}, {{0, 0, 1, 1}, 2, 2, false},
                     {{2, 0, 0, 2}, 1, 1, true},  {{2, 1, 0, 2}, 1, 1, false}, {{2, 0, 1, 2}, 1, 1, false},
                     {{3, 0, 0, 3}, 1, 1, true}};

}  // namespace

void placeInterlock(Work& w, int k) {
    if (k < 1 || k > 4) return;
    // k = 4 is the double pinwheel: pattern 1 built of two-by-two blocks.
    const bool dbl = k == 4;
    // The double pattern reuses kP1 with every offset and count scaled by g=2, giving 4 blocks of
    // 2×2 = 16 pieces.
    const long long g = dbl ? 2 : 1;
    const int s = w.CheckIn2;
    const long long l = w.mainl, wd = w.mainw, h = w.mainh;
    const long long p = dbl ? 16 : (k + 1) * (k + 1);
    const FreeSpace sp = w.spaces[s];
    const long long X = sp.x, Y = sp.y, Z = sp.z, L = sp.l, W = sp.w, H = sp.h;
    // The layer count n is limited in turn by the space height, the quantity left, Maxst and the
    // weight allowance. Only the Maxst limit marks the stack as capped.
    long long n = h > 0 ? H / h : 0;
    if (n * p > w.mainqty) n = std::max(w.mainqty / p, 1LL);
    bool capped = false;
    if (n > w.Maxst) {
        n = w.Maxst;
        capped = true;
    }
    if (w.WLM)
        while (n > 0 && static_cast<double>(n * p) * w.CurrentCargoWgt > w.MaxContainerWgt) --n;
    if (n < 0) n = 0;
    w.Qmax = n * p;
    // When no layer fits, the function returns before any counter, block or space changes.
    if (w.Qmax == 0) return;

    engine::CargoLine& line = w.lines[w.CurrentCargo];
    const double wgt = static_cast<double>(n * p) * w.CurrentCargoWgt;
    w.CurrentWgtLoaded += wgt;
    w.MaxContainerWgt -= wgt;
    line.left -= w.Qmax;
    line.load += w.Qmax;

    // b must match the length of the chosen table.
    const Entry* table = k == 1 || dbl ? kP1 : k == 2 ? kP2 : kP3;
    const int b = k == 1 || dbl ? 4 : k == 2 ? 7 : 10;
    std::vector<long long> blockQty;
    for (int i = 0; i < b; ++i) {
        const Entry& e = table[i];
        Block bl;
        bl.keyX = engine::checkedInt(X), bl.keyY = engine::checkedInt(Y), bl.keyZ = engine::checkedInt(Z);
        bl.keyStep = i;
        // Each block is keyed to the space's origin, and keyStep keeps the block's order within
        // the pattern.
        bl.x = engine::checkedInt(X + g * (e.o.xl * l + e.o.xw * wd));
        bl.y = engine::checkedInt(Y + g * (e.o.yl * l + e.o.yw * wd));
        bl.z = engine::checkedInt(Z);
        bl.deep = g * e.deep, bl.side = g * e.side, bl.floor = n;
        bl.depth = engine::checkedInt(e.wl ? wd : l);
        bl.width = engine::checkedInt(e.wl ? l : wd);
        bl.height = engine::checkedInt(h);
        bl.qty = bl.deep * bl.side * n;
        bl.cargo = line.text;
        blockQty.push_back(bl.qty);
        w.blocks.push_back(std::move(bl));
    }

    FreeSpace& used = w.spaces[s];
    used.output = k == 2 ? "itl2" : "no";
    used.setPrioText("0");
    if (k == 1) used.status = "ITL-1=" + std::to_string(w.Checkin);
    if (k == 3) used.status = "itl3-" + std::to_string(w.Checkin);
    if (dbl) used.status = "DBLitl";

    // One record per block follows the blocks in the same order, and its output holds that block's
    // quantity.
    for (int i = 0; i < b; ++i) {
        FreeSpace rec;
        rec.status = dbl      ? std::string("DBLitl")
                     : k == 1 ? "ITL-1"
                     : k == 2 ? "L2-" + std::to_string(s)
                              : "itl3-" + std::to_string(i + 1);
        rec.output = std::to_string(blockQty[static_cast<size_t>(i)]);
        rec.setPrioText("0");
        w.spaces.push_back(std::move(rec));
    }

    // P is the stack height. When closed, the beyond and beside spaces keep the full height H, and
    // the space above is limited to the footprint's length.
    const long long Fx = dbl ? 2 * (l + wd) : k * l + wd, Fy = dbl ? 2 * (wd + l) : k * wd + l, P = n * h;
    const bool closed = w.NOOVERH || capped;
    FreeSpace beyond, above, beside;
    beyond.x = engine::checkedInt(X + Fx), beyond.y = engine::checkedInt(Y), beyond.z = engine::checkedInt(Z);
    beyond.l = engine::checkedInt(L - Fx), beyond.w = engine::checkedInt(W), beyond.h = engine::checkedInt(closed ? H : P);
    above.x = engine::checkedInt(X), above.y = engine::checkedInt(Y), above.z = engine::checkedInt(Z + P);
    above.l = engine::checkedInt(closed ? Fx : L), above.w = engine::checkedInt(Fy), above.h = engine::checkedInt(H - P);
    beside.x = engine::checkedInt(X), beside.y = engine::checkedInt(Y + Fy), beside.z = engine::checkedInt(Z);
    beside.l = engine::checkedInt(Fx), beside.w = engine::checkedInt(W - Fy);
    beside.h = engine::checkedInt(closed ? H : (k == 1 ? P : H - P));
    if (capped) above.status = k == 3 ? "itl3-12" : "***";
    // Nothing goes on a column whose line allows nothing on top, nor on one
    // that reaches the stack limit exactly, as with ordinary blocks.
    else if (line.notOnTop || n == w.Maxst)
        above.output = "-12";
    // At the side wall (a Y text of exactly "0", which for the canonical
    // integer texts is Y == 0) a pattern wider than half the space cuts the
    // floor beside it off along the whole space length.
    if (Y == 0 && static_cast<double>(Fy) > static_cast<double>(W) / 2) {
        beyond.w = engine::checkedInt(Fy);
        beside.l = engine::checkedInt(L);
    }
    for (FreeSpace* f : {&beyond, &above, &beside}) f->setPrioText("0");
    // The order of the three spaces depends on the pattern: beside comes before above for k=1 and
    // the double pattern, and after it otherwise.
    if (k == 1 || dbl) {
        w.spaces.push_back(beyond);
        w.spaces.push_back(beside);
        w.spaces.push_back(above);
    } else {
        w.spaces.push_back(beyond);
        w.spaces.push_back(above);
        w.spaces.push_back(beside);
    }
    // Each gap is square with side l−wd and as tall as the stack; k=1 with l=10 and wd=6 gives one
    // 4×4 gap at (X+6, Y+6).
    for (int m = 0; m < (dbl ? 1 : k); ++m) {
        FreeSpace hole;
        hole.x = engine::checkedInt(X + g * (wd + m * l));
        hole.y = engine::checkedInt(Y + g * (wd + m * wd));
        hole.z = engine::checkedInt(Z);
        hole.l = hole.w = engine::checkedInt(g * (l - wd));
        hole.h = engine::checkedInt(P);
        hole.setPrioText("0");
        w.spaces.push_back(std::move(hole));
    }
}

}  // namespace tov::patterns
