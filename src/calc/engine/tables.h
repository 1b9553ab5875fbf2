#pragma once
// Readers and writers between the work grids and the engine's typed tables.
// A reader takes each number from its cell text (a malformed cell stops the
// operation with the conversion message); a writer makes the texts the grids
// hold. Reading a table the program wrote and writing it back gives the same
// texts.
#include <string>
#include <vector>

#include "calc/engine/types.h"
#include "platform/controls.h"

namespace tov::engine {

// A cargo line from the texts of one CargoList row (29 cells).
CargoLine makeCargoLine(CellTexts texts);
CargoLine readCargoLine(const StringGrid& cargoList, int row);
// Rows 0..count-1 of CargoList.
std::vector<CargoLine> readCargoLines(const StringGrid& cargoList, int count);
// CargoList columns 2 (load) and 3 (left) of rows 0..n-1 from the lines.
void writeCargoCounts(StringGrid& cargoList, const std::vector<CargoLine>& lines);
// Whole CargoList rows 0..n-1 (the sort orders move whole rows).
void writeCargoRows(StringGrid& cargoList, const std::vector<CargoLine>& lines);

// StringGrid3: every row (row 0, the caption row, is kept as it stands).
std::vector<FreeSpace> readSpaces(const StringGrid& grid);
void writeSpaces(StringGrid& grid, const std::vector<FreeSpace>& spaces);
std::vector<std::string> spaceTexts(const FreeSpace& s);

// StringGrid12: rows 1..output; the row count becomes output + 1 and row 0
// keeps its captions.
std::vector<Block> readBlocks(const StringGrid& grid, int output);
void writeBlocks(StringGrid& grid, const std::vector<Block>& blocks);
std::vector<std::string> blockTexts(const Block& b);

}  // namespace tov::engine
