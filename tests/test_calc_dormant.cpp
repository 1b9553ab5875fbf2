// The work page's operations that no control reaches: final load, joining
// free spaces, depth slicing, on hand-made tables.
#include "calc_support.h"

using namespace tov;
using namespace tov::test;

namespace {

struct S {
    long long x, y, z, l, w, h;
    const char* status = "";
};

void setSpaces(TForm1& f, const std::vector<S>& spaces) {
    StringGrid& g = f.StringGrid3;
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, "");
    g.setRowCount(static_cast<int>(spaces.size()) + 1);
    for (size_t i = 0; i < spaces.size(); ++i) {
        const S& s = spaces[i];
        const int r = static_cast<int>(i) + 1;
        const std::vector<std::string> cells = {s.status, std::to_string(s.x), std::to_string(s.y),
                                                std::to_string(s.z), std::to_string(s.l), std::to_string(s.w),
                                                std::to_string(s.h)};
        for (size_t c = 0; c < cells.size(); ++c) g.setCells(static_cast<int>(c), r, cells[c]);
    }
}

// Status, origin and size of every free-space row.
std::vector<std::vector<std::string>> spaceRows(TForm1& f) {
    std::vector<std::vector<std::string>> out;
    for (int r = 1; r < f.StringGrid3.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c <= 6; ++c) row.push_back(f.StringGrid3.cells(c, r));
        out.push_back(row);
    }
    return out;
}

class CalcDormant : public AppFixture {
protected:
    CalcDormant() : f(start()) { f.cancelcalculation = false; }
    TForm1& f;
};

}  // namespace

TEST_F(CalcDormant, FinalLoadBooksABlockInTheRearHalfLikeAnyOther) {
    setShipment(f, {{.qty = 10, .gw = "5"}});
    f.cancelcalculation = false;
    f.mnl = 1000;
    f.CurrentWgtLoaded = 0;
    // Blocks at the front and at 850; free spaces at the front, in the rear,
    // and in the rear where the block at 850 would be hit.
    setBlocks(f, {{0, 0, 0, 2, 1, 1}, {850, 0, 0, 1, 1, 1}});
    setSpaces(f, {{200, 0, 0, 300, 100, 100}, {600, 0, 0, 200, 100, 100}, {700, 0, 0, 200, 100, 100}});
    std::vector<int> asked;
    f.calc.hooks.checkBest = [&](TForm1&, int row) {
        asked.push_back(row);
        return std::string("0|100|100|100|2|1|1|2|0|0|0|0|1|0|");
    };
    f.FinalLoad.click();
    EXPECT_EQ(asked, (std::vector<int>{2, 3}));  // the front half is not tried
    // The rear block is booked: key, pieces, origin, counts, sizes, line.
    ASSERT_EQ(f.output, 3);
    EXPECT_EQ(f.StringGrid12.cells(0, 3), worktables::loadOrderKeyText(600, 0, 0));
    for (auto [col, text] : std::vector<std::pair<int, const char*>>{
             {1, "2"}, {2, "600"}, {5, "2"}, {6, "1"}, {7, "1"}, {8, "100"}, {11, "1"}, {12, "SKU1"}})
        EXPECT_EQ(f.StringGrid12.cells(col, 3), text) << col;
    EXPECT_EQ(f.CargoList.cells(2, 0), "2");
    EXPECT_EQ(f.CargoList.cells(3, 0), "8");
    EXPECT_DOUBLE_EQ(f.CurrentWgtLoaded, 10);
    EXPECT_EQ(f.StringGrid3.cells(0, 2), "0");
    EXPECT_EQ(f.StringGrid3.cells(13, 2), "2");
    // The space that collides stays free.
    EXPECT_EQ(f.StringGrid3.cells(0, 3), "");
    EXPECT_EQ(f.TotalNew, 2 + 1 + 2);
    EXPECT_EQ(f.noofout, 3);
}

TEST_F(CalcDormant, SpaceMergingJoinsNeighboursComparingSizesAsNumbers) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        std::vector<S> spaces;
        Rows after;
    };
    const Case cases[] = {
        {"stacked, same footprint", {{0, 0, 0, 100, 200, 50}, {0, 0, 50, 100, 200, 70}},
         {{"", "0", "0", "0", "100", "200", "120"}, {"MERGE", "0", "0", "0", "100", "200", "50"},
          {"MERGE", "0", "0", "50", "100", "200", "70"}}},
        // widths 900 and 1000: as text "900" > "1000", as numbers not
        {"lengthened, tops level", {{0, 0, 0, 1000, 900, 500}, {1000, 0, 0, 500, 1000, 500}},
         {{"", "0", "0", "0", "1500", "900", "500"}, {"", "1000", "0", "0", "500", "1000", "0"},
          {"MERGE", "0", "0", "0", "1000", "900", "500"}, {"MERGE", "1000", "0", "0", "500", "1000", "500"}}},
        {"a used space is left alone", {{0, 0, 0, 100, 200, 50, "LOAD"}, {0, 0, 50, 100, 200, 70}},
         {{"LOAD", "0", "0", "0", "100", "200", "50"}, {"", "0", "0", "50", "100", "200", "70"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSpaces(f, c.spaces);
        f.MergeSpace.click();
        EXPECT_EQ(spaceRows(f), c.after);
    }
}

TEST_F(CalcDormant, DepthSlicingCutsBlocksAtHalfTheLength) {
    // Nothing to slice: the source table has no rows; nothing changes.
    setBlocks(f, {{0, 0, 0, 10, 1, 2}});
    f.Switch1.setChecked(false);
    f.SlideOutput.click();
    EXPECT_EQ(f.output, 1);
    EXPECT_EQ(f.StringGrid12.cells(5, 1), "10");
    EXPECT_FALSE(f.Switch1.isChecked());

    // A block 10 deep from 0 in a space 1000 long: the first 6 pieces reach
    // past the middle, the other 4 make the second slice.
    f.mnl = 1000;
    StringGrid& src = f.StringOutput;
    src.setColCount(worktables::block::Count);
    src.setRowCount(2);
    for (int c = 0; c < src.colCount(); ++c) src.setCells(c, 1, f.StringGrid12.cells(c, 1));
    f.SlideOutput.click();
    ASSERT_EQ(f.output, 2);
    EXPECT_EQ(shape(f), (std::vector<std::vector<std::string>>{{"0", "0", "0", "6", "1", "2", "12"},
                                                               {"600", "0", "0", "4", "1", "2", "8"}}));
    EXPECT_EQ(f.StringGrid12.cells(11, 1), "1");
    EXPECT_EQ(f.StringGrid12.cells(11, 2), "2");
    EXPECT_EQ(f.StringGrid12.cells(12, 2), "SKU1");  // the cargo columns come back
    EXPECT_TRUE(f.Switch1.isChecked());
}
