#pragma once
// Commit of a block of equal pieces into a free space: the placed block is
// recorded, the line's counts and the payload are booked, and the rest of
// the space is cut at the block's three far faces into three new spaces,
// in the order of the leftovers (largest first; without overhang the height
// cut always comes last, so the space above never reaches past the block).
#include <string>

#include "calc/engine/work.h"

namespace tov::engine {

struct BlockCommit {
    int row = 1;   // the free space
    int line = 0;  // cargo line (row of the trial's order)
    int dL = 0, dW = 0, dH = 0;
    long long nL = 0, nW = 0, nH = 0;
    bool firstBlock = false;  // trial start: marker "line-way", key "0", no side-wall shift
};

void commitBlock(Work& w, const BlockCommit& c);

}  // namespace tov::engine
