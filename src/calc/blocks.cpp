/*
 * Moves rows of the placed-block and free-space tables in and out of typed structs and runs block
 * operations on them. Readers parse the numeric columns and keep every cell's text, operations
 * change numbers together with their cells, and writers replace the table's data rows with the
 * structs' cells. Centring shifts every origin by one offset, and a merge pass joins pairs of
 * blocks that touch.
 */
#include "calc/blocks.h"

#include <functional>

#include "calc/work_tables.h"

namespace tov {

using namespace worktables;

namespace {
long long num(const std::vector<std::string>& cells, int c) { return strToInt64(cells[c]); }
}  // namespace

// Only these ten columns are rewritten and any other cell keeps its text, so call this after
// changing a number or the cell still shows the old value.
void PlacedBlock::store() {
    cells[block::Qty] = std::to_string(qty);
    cells[block::X] = std::to_string(x);
    cells[block::Y] = std::to_string(y);
    cells[block::Z] = std::to_string(z);
    cells[block::Deep] = std::to_string(deep);
    cells[block::Side] = std::to_string(side);
    cells[block::Floor] = std::to_string(floor);
    cells[block::Depth] = std::to_string(depth);
    cells[block::Width] = std::to_string(width);
    cells[block::Height] = std::to_string(height);
}

std::vector<PlacedBlock> readBlocks(const StringGrid& g, int count) {
    std::vector<PlacedBlock> out;
    for (int r = 1; r <= count && r < g.rowCount(); ++r) {
        PlacedBlock b;
        // At least block::Count cells are taken, so every block:: index used below stays inside
        // cells even when the grid is narrower.
        for (int c = 0; c < std::max(g.colCount(), static_cast<int>(block::Count)); ++c) b.cells.push_back(g.cells(c, r));
        b.qty = num(b.cells, block::Qty);
        b.x = num(b.cells, block::X);
        b.y = num(b.cells, block::Y);
        b.z = num(b.cells, block::Z);
        b.deep = num(b.cells, block::Deep);
        b.side = num(b.cells, block::Side);
        b.floor = num(b.cells, block::Floor);
        b.depth = num(b.cells, block::Depth);
        b.width = num(b.cells, block::Width);
        b.height = num(b.cells, block::Height);
        out.push_back(std::move(b));
    }
    return out;
}

void writeBlocks(StringGrid& g, const std::vector<PlacedBlock>& blocks) {
    // The old rows are blanked first because the copy below writes only as many columns as a block
    // has cells, and the rest would keep their old text.
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, "");
    g.setRowCount(static_cast<int>(blocks.size()) + 1);
    for (size_t i = 0; i < blocks.size(); ++i)
        for (int c = 0; c < g.colCount() && c < static_cast<int>(blocks[i].cells.size()); ++c)
            g.setCells(c, static_cast<int>(i) + 1, blocks[i].cells[c]);
}

void centreBlocks(std::vector<PlacedBlock>& blocks, long long mnl, long long mnw) {
    if (blocks.empty()) return;
    // Extents are measured from the origin: maxD is the furthest end of any block along X, and
    // maxW the furthest along Y. Example: ends of 800 and 600 with mnl 1000 and mnw 800 give
    // shifts of 100 and 100.
    long long maxD = 0, maxW = 0;
    for (const PlacedBlock& b : blocks) {
        maxD = std::max(maxD, b.endX());
        maxW = std::max(maxW, b.endY());
    }
    // Integer halves truncate toward zero: a gap of 101 moves by 50, an
    // overhang of 3 by -1.
    const long long shiftD = (mnl - maxD) / 2, shiftW = (mnw - maxW) / 2;
    for (PlacedBlock& b : blocks) {
        b.x += shiftD;
        b.y += shiftW;
        b.cells[block::X] = std::to_string(b.x);
        b.cells[block::Y] = std::to_string(b.y);
    }
}

namespace {

// One way two blocks may join: the thirteen listed columns must hold identical text in both.
struct MergeKind {
    int equal[13];
    int originCol;  // origin cell of the later block that must meet the earlier one's end
    int countCol;   // the count that is summed
};

// Height, length and width merges, tried in this order.
constexpr MergeKind kKinds[3] = {
    {{2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}, block::Z, block::Floor},
    {{3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, block::X, block::Deep},
    {{2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, block::Y, block::Side},
};

long long endOn(const PlacedBlock& b, int originCol) {
    switch (originCol) {
        case block::Z: return b.endZ();
        case block::X: return b.endX();
        default: return b.endY();
    }
}

}  // namespace

bool mergePassWith(std::vector<PlacedBlock>& blocks, const std::function<void(int, int)>& eachRow) {
    const int n = static_cast<int>(blocks.size());
    std::vector<bool> marked(n, false);
    std::vector<PlacedBlock> kept;
    bool merged = false;
    for (int e = 0; e < n; ++e) {
        // The scan stops once e has merged, so each block joins at most one partner per pass, and
        // later blocks that are already marked are skipped.
        for (int l = e + 1; l < n && !marked[e]; ++l) {
            if (marked[l]) continue;
            const PlacedBlock& E = blocks[e];
            const PlacedBlock& L = blocks[l];
            for (const MergeKind& k : kKinds) {
                bool same = true;
                for (int c : k.equal)
                    if (E.cells[c] != L.cells[c]) {
                        same = false;
                        break;
                    }
                // The end is compared as decimal text with the later block's origin cell. Example
                // for the height kind: the earlier block has z 0, floor 2 and height 50, so endZ
                // is 100, and the later block's Z cell must read exactly 100.
                if (!same || std::to_string(endOn(E, k.originCol)) != L.cells[k.originCol]) continue;
                // The merged block keeps the earlier block's origin and every other cell, and only
                // the summed count and Qty change, so floors of 2 and 3 become 5.
                PlacedBlock m = E;
                const long long count = num(E.cells, k.countCol) + num(L.cells, k.countCol);
                if (k.countCol == block::Floor) m.floor = count;
                if (k.countCol == block::Deep) m.deep = count;
                if (k.countCol == block::Side) m.side = count;
                m.cells[k.countCol] = std::to_string(count);
                m.qty = E.qty + L.qty;
                m.cells[block::Qty] = std::to_string(m.qty);
                // The merged block is appended while row e is handled, so it takes the earlier
                // block's place in table order.
                kept.push_back(std::move(m));
                marked[e] = marked[l] = true;
                merged = true;
                break;
            }
        }
        if (eachRow) eachRow(e + 1, n);
        // A later block that merged is marked, so when its own turn comes it is neither scanned
        // nor kept.
        if (!marked[e]) kept.push_back(blocks[e]);
    }
    blocks = std::move(kept);
    return merged;
}

bool mergePass(std::vector<PlacedBlock>& blocks) { return mergePassWith(blocks, nullptr); }

void FreeSpaceRow::store() {
    cells[space::X] = std::to_string(x);
    cells[space::Y] = std::to_string(y);
    cells[space::Z] = std::to_string(z);
    cells[space::L] = std::to_string(l);
    cells[space::W] = std::to_string(w);
    cells[space::H] = std::to_string(h);
}

std::vector<FreeSpaceRow> readSpaces(const StringGrid& g) {
    std::vector<FreeSpaceRow> out;
    for (int r = 1; r < g.rowCount(); ++r) {
        FreeSpaceRow s;
        for (int c = 0; c < std::max(g.colCount(), static_cast<int>(space::Count)); ++c) s.cells.push_back(g.cells(c, r));
        // Unlike readBlocks, an empty cell reads as 0 here.
        auto v = [&](int c) { return s.cells[c].empty() ? 0 : strToInt64(s.cells[c]); };
        s.x = v(space::X);
        s.y = v(space::Y);
        s.z = v(space::Z);
        s.l = v(space::L);
        s.w = v(space::W);
        s.h = v(space::H);
        out.push_back(std::move(s));
    }
    return out;
}

void writeSpaces(StringGrid& g, const std::vector<FreeSpaceRow>& spaces) {
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, "");
    g.setRowCount(static_cast<int>(spaces.size()) + 1);
    for (size_t i = 0; i < spaces.size(); ++i)
        for (int c = 0; c < g.colCount() && c < static_cast<int>(spaces[i].cells.size()); ++c)
            g.setCells(c, static_cast<int>(i) + 1, spaces[i].cells[c]);
}

}  // namespace tov
