#pragma once
// Typed views of the placed-block table StringGrid12 and the free-space
// table StringGrid3 for the operations that finish a load: centring on a
// pallet, merging adjacent blocks, the final load, joining free spaces and
// depth slicing.
//
// A row is read once into a small struct: its numbers parsed from the cells
// and all its cells kept as text, so that every column an operation does
// not touch goes back exactly as it was. Writers put the numbers back as
// plain decimal text.
#include <functional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace tov {

struct PlacedBlock {
    std::vector<std::string> cells;  // every column of the row
    long long qty = 0;
    long long x = 0, y = 0, z = 0;               // origin, hundredths
    long long deep = 0, side = 0, floor = 0;     // counts along X, Y, Z
    long long depth = 0, width = 0, height = 0;  // piece size along X, Y, Z
    long long endX() const { return x + deep * depth; }
    long long endY() const { return y + side * width; }
    long long endZ() const { return z + floor * height; }
    // Puts the numbers back into `cells`.
    void store();
};

// Rows 1..count of StringGrid12 (a cell that is no number stops with the
// conversion message).
std::vector<PlacedBlock> readBlocks(const StringGrid& g, int count);
// Rows 1..n of `g` become the blocks (all columns of `g`); row count n + 1.
void writeBlocks(StringGrid& g, const std::vector<PlacedBlock>& blocks);

// Moves every block by one offset so that the load's extent from the origin
// is centred on a space of length mnl and width mnw.
void centreBlocks(std::vector<PlacedBlock>& blocks, long long mnl, long long mnw);

// One merge pass over the blocks in table order (see Merge12Click): each
// block takes part in at most one merge; returns whether anything merged.
bool mergePass(std::vector<PlacedBlock>& blocks);
// The same, calling eachRow(row, rows) after the partner scan of each row.
bool mergePassWith(std::vector<PlacedBlock>& blocks, const std::function<void(int, int)>& eachRow);

struct FreeSpaceRow {
    std::vector<std::string> cells;
    long long x = 0, y = 0, z = 0, l = 0, w = 0, h = 0;
    const std::string& status() const { return cells[0]; }
    void store();
};
std::vector<FreeSpaceRow> readSpaces(const StringGrid& g);  // rows 1..last
void writeSpaces(StringGrid& g, const std::vector<FreeSpaceRow>& spaces);

}  // namespace tov
