// Texts and typed tables: a table the engine wrote reads back into the
// same texts.
#include <gtest/gtest.h>

#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "calc/work_tables.h"
#include "plan_checker.h"
#include "support.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

// Copies a grid's texts row by row; cells takes the column first, then the row.
std::vector<std::vector<std::string>> texts(const StringGrid& g) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < g.rowCount(); ++r) {
        out.emplace_back();
        for (int c = 0; c < g.colCount(); ++c) out.back().push_back(g.cells(c, r));
    }
    return out;
}

}  // namespace

// Runs a real trial, writes its lines, blocks and spaces into the form's grids, and reads them
// back as typed values. It then writes those values into emptied grids, and every text must come
// out the same as the first write.
TEST_F(AppFixture, EngineTablesRoundTrip) {
    TForm1& f = start(false);
    // A trial with boxes, a cylinder line with nested rows and pallets.
    std::vector<CargoLine> lines;
    LineSpec a;
    a.l = 120, a.w = 80, a.h = 100, a.qty = 30;
    lines.push_back(makeLine(1, a));
    LineSpec c;
    c.type = 2, c.l = 60, c.w = 90, c.qty = 60, c.cyIntersect = true;
    lines.push_back(makeLine(2, c));
    LineSpec p;
    p.l = 120, p.w = 100, p.h = 90, p.type = 1, p.palletH = 15, p.qty = 6, p.lTop = p.wTop = false;
    lines.push_back(makeLine(3, p));
    TrialInput in;
    in.lines = lines;
    in.space = {120300, 23500, 23900, 30000};
    in.options.minMinSize = minMinSizeOf(lines);
    in.params.calMode = 1;
    const TrialResult r = runTrial(in);
    // The plan is checked first, so the round trip runs on a plan the checker accepts and that has
    // more than three blocks.
    ASSERT_TRUE(checkPlan(r, in.space, false, !in.params.noOverhang).ok());
    ASSERT_GT(r.blockCount, 3);

    f.CargoList.setRowCount(3);
    writeCargoRows(f.CargoList, r.lines);
    writeBlocks(f.StringGrid12, r.blocks);
    writeSpaces(f.StringGrid3, r.spaces);
    EXPECT_EQ(f.StringGrid12.rowCount(), r.blockCount + 1);
    EXPECT_EQ(f.StringGrid12.cells(12, 0), "12 ");  // captions stay
    EXPECT_EQ(f.CargoList.cells(2, 0), std::to_string(r.lines[0].load));

    const auto cargo = texts(f.CargoList), blocks = texts(f.StringGrid12), spaces = texts(f.StringGrid3);
    // The counts read back, three cargo lines and blockCount blocks, come from the trial rather
    // than from the grids.
    const auto lines2 = readCargoLines(f.CargoList, 3);
    const auto blocks2 = readBlocks(f.StringGrid12, r.blockCount);
    const auto spaces2 = readSpaces(f.StringGrid3);
    // Empties the cargo cells and cuts the block and space grids to one row, so the second write
    // cannot match by leaving the old texts in place.
    f.CargoList.clearCells();
    f.StringGrid12.setRowCount(1);
    f.StringGrid3.setRowCount(1);
    writeCargoRows(f.CargoList, lines2);
    writeBlocks(f.StringGrid12, blocks2);
    writeSpaces(f.StringGrid3, spaces2);
    EXPECT_EQ(texts(f.CargoList), cargo);
    EXPECT_EQ(texts(f.StringGrid12), blocks);
    EXPECT_EQ(texts(f.StringGrid3), spaces);
    // The typed numbers are the values of the texts.
    EXPECT_EQ(lines2[1].load, r.lines[1].load);
    EXPECT_EQ(blocks2[2].x, r.blocks[2].x);
    // A cylinder block's axis comes back from the code in column 16.
    int cylinders = 0;
    // Blocks are numbered from 1; row 0 of the block table is not a block.
    for (int i = 1; i <= r.blockCount; ++i) {
        EXPECT_EQ(blocks2[i].axis, r.blocks[i].axis) << i;
        cylinders += r.blocks[i].axis != 0;
    }
    EXPECT_GT(cylinders, 0);
}

// A cell that does not parse as a number makes makeCargoLine throw, with the cell text quoted in
// the message; reaching FAIL means nothing was thrown.
TEST(EngineTables, MalformedCellsStopWithTheConversionMessage) {
    LineSpec a;
    CargoLine l = makeLine(1, a);
    CellTexts t = *l.text;
    t[6] = "12,x";
    try {
        makeCargoLine(t);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "'12,x' is not a valid floating point value");
    }
}
