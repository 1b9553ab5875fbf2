#include "calc/engine/placement.h"

#include <algorithm>

#include "calc/engine/checked.h"

namespace tov::engine {

void commitBlock(Work& w, const BlockCommit& c) {
    CargoLine& line = w.lines[c.line];
    const long long n = c.nL * c.nW * c.nH;
    const FreeSpace sp = w.spaces[c.row];
    const long long SL = sp.l, SW = sp.w, SH = sp.h;
    const long long BL = c.nL * c.dL, BW = c.nW * c.dW, BH = c.nH * c.dH;
    const long long l = SL - BL, wl = SW - BW, h = SH - BH;

    w.CurrentWgtLoaded += static_cast<double>(n) * w.CurrentCargoWgt;
    w.MaxContainerWgt -= static_cast<double>(n) * w.CurrentCargoWgt;
    line.left = (c.firstBlock ? w.mainqty : line.left) - n;
    line.load += n;

    Block b;
    b.keyX = sp.x, b.keyY = sp.y, b.keyZ = sp.z;
    b.qty = n;
    b.x = sp.x, b.y = sp.y, b.z = sp.z;
    b.deep = c.nL, b.side = c.nW, b.floor = c.nH;
    b.depth = c.dL, b.width = c.dW, b.height = c.dH;
    b.cargo = line.text;
    if (line.type == Cylinder) b.axis = line.hWidth == c.dH ? 1 : line.hWidth == c.dW ? 2 : 3;
    // A block left with a gap too narrow for any line at the far side wall
    // is pushed against that wall; the spaces are cut from where it stood.
    // (The test "Y text is not 0" is integer inequality: the engine writes
    // origins as canonical integer texts.)
    if (!c.firstBlock && !w.NOOVERH && b.y != 0 && w.mnw - (sp.y + BW) < w.MinMinSize)
        b.y = checkedInt(w.mnw - BW);
    w.blocks.push_back(std::move(b));

    FreeSpace& used = w.spaces[c.row];
    used.status = c.firstBlock ? std::to_string(c.line) + "-" + std::to_string(w.way) : std::to_string(c.line);
    used.lc = c.nL, used.wc = c.nW, used.hc = c.nH;
    used.label.clear();
    used.ln = c.dL, used.wn = c.dW, used.hn = c.dH;
    used.output = std::to_string(n);
    if (c.firstBlock) used.setPrioText("0");

    // Cut order, the first test that holds.
    enum Axis { AL, AW, AH };
    Axis order[3];
    const bool nv = w.NOOVERH;
    auto set = [&](Axis a, Axis b2, Axis c2) { order[0] = a, order[1] = b2, order[2] = c2; };
    if (l >= wl && wl >= h)
        set(AL, AW, AH);
    else if (l >= h && h >= wl)
        nv ? set(AL, AW, AH) : set(AL, AH, AW);
    else if (h >= wl && wl >= l)
        nv ? set(AW, AL, AH) : set(AH, AW, AL);
    else if (h >= l && l >= wl)
        nv ? set(AL, AW, AH) : set(AH, AL, AW);
    else if (wl >= h && h >= l)
        nv ? set(AW, AL, AH) : set(AW, AH, AL);
    else
        set(AW, AL, AH);

    // A cut takes the part beyond the block's far face on its axis; on an
    // axis cut before it the new space has the block's extent, on one cut
    // after it the space's full extent.
    auto make = [&](int k) {
        const Axis a = order[k];
        auto extent = [&](Axis other, long long block, long long full) {
            for (int i = 0; i < k; ++i)
                if (order[i] == other) return block;
            return full;
        };
        FreeSpace s;
        s.x = sp.x, s.y = sp.y, s.z = sp.z;
        long long L = extent(AL, BL, SL), W = extent(AW, BW, SW), H = extent(AH, BH, SH);
        if (a == AL) s.x = checkedInt(sp.x + BL), L = l;
        if (a == AW) s.y = checkedInt(sp.y + BW), W = wl;
        if (a == AH) s.z = checkedInt(sp.z + BH), H = h;
        s.l = checkedInt(L), s.w = checkedInt(W), s.h = checkedInt(H);
        if (a == AH && (line.notOnTop || c.nH == line.stack)) s.output = "-12";
        s.minsize = std::min({s.l, s.w, s.h});
        s.setOwnKey();
        return s;
    };
    // The third cut goes to the first new row, the first cut to the last.
    FreeSpace third = make(2), second = make(1), first = make(0);
    w.spaces.push_back(std::move(third));
    w.spaces.push_back(std::move(second));
    w.spaces.push_back(std::move(first));
}

}  // namespace tov::engine
