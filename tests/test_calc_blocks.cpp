// Finishing a load on hand-made placed-block tables: merging adjacent
// blocks and centring the load on a pallet.
#include "calc_support.h"

using namespace tov;
using namespace tov::test;

namespace {

// Each test runs on one started window; cancelcalculation is cleared because, as the second test
// shows, a set flag makes merging leave the table alone and set the caption to "No [merge".
class CalcBlocks : public AppFixture {
protected:
    CalcBlocks() : f(start()) { f.cancelcalculation = false; }
    TForm1& f;
};

}  // namespace

// Each block is origin x, y, z, then counts along length, width and height, and optionally its
// cargo line; each expected row is origin, counts and pieces. In the first case the later block
// starts at z 100, right on the earlier one, so the two become one block of 2 x 2 x 2 = 8 pieces.
TEST_F(CalcBlocks, MergingJoinsFlushBlocksOfOneLine) {
    using Rows = std::vector<std::vector<std::string>>;
    struct Case {
        const char* what;
        std::vector<B> blocks;
        Rows after;
        const char* caption;
    };
    const Case cases[] = {
        {"later block on top of the earlier", {{0, 0, 0, 2, 2, 1}, {0, 0, 100, 2, 2, 1}},
         {{"0", "0", "0", "2", "2", "2", "8"}}, "Merge=2"},
        {"later block below the earlier: never joined", {{0, 0, 100, 2, 2, 1}, {0, 0, 0, 2, 2, 1}},
         {{"0", "0", "100", "2", "2", "1", "4"}, {"0", "0", "0", "2", "2", "1", "4"}}, "Merge=1"},
        {"three stacked: joined over two passes", {{0, 0, 0, 1, 1, 1}, {0, 0, 100, 1, 1, 1}, {0, 0, 200, 1, 1, 1}},
         {{"0", "0", "0", "1", "1", "3", "3"}}, "Merge=3"},
        {"along the length", {{0, 0, 0, 2, 1, 3}, {200, 0, 0, 1, 1, 3}}, {{"0", "0", "0", "3", "1", "3", "9"}},
         "Merge=2"},
        {"across", {{0, 0, 0, 1, 2, 1}, {0, 200, 0, 1, 3, 1}}, {{"0", "0", "0", "1", "5", "1", "5"}}, "Merge=2"},
        {"different cargo lines", {{0, 0, 0, 1, 1, 1, "1"}, {0, 0, 100, 1, 1, 1, "2"}},
         {{"0", "0", "0", "1", "1", "1", "1"}, {"0", "0", "100", "1", "1", "1", "1"}}, "Merge=1"},
        {"touching but DEEP differs", {{0, 0, 0, 2, 1, 1}, {0, 0, 100, 1, 1, 1}},
         {{"0", "0", "0", "2", "1", "1", "2"}, {"0", "0", "100", "1", "1", "1", "1"}}, "Merge=1"},
        {"row 1 joins row 3, row 2 stays after it",
         {{0, 0, 0, 1, 1, 1}, {500, 0, 0, 1, 1, 1, "2"}, {0, 0, 100, 1, 1, 1}},
         {{"0", "0", "0", "1", "1", "2", "2"}, {"500", "0", "0", "1", "1", "1", "1"}}, "Merge=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset before every case, so the caption read afterwards is the one this merge wrote.
        f.TabItem18.setText("Work");
        setBlocks(f, c.blocks);
        f.MergeOutput.click();
        EXPECT_EQ(shape(f), c.after);
        // One header row sits above the blocks, so the grid keeps output + 1 rows after rows are
        // joined away.
        EXPECT_EQ(f.StringGrid12.rowCount(), f.output + 1);
        EXPECT_EQ(f.TabItem18.text(), c.caption);
        EXPECT_EQ(f.StringGrid12.cells(12, 1), "SKU1");  // the other columns travel with the row
    }
}

TEST_F(CalcBlocks, MergingDoesNothingForOneBlockOrAfterAStop) {
    f.TabItem18.setText("Work");
    setBlocks(f, {{0, 0, 0, 1, 1, 1}});
    f.MergeOutput.click();
    // A single block gives nothing to join, and the caption keeps its text.
    EXPECT_EQ(f.TabItem18.text(), "Work");

    setBlocks(f, {{0, 0, 0, 1, 1, 1}, {0, 0, 100, 1, 1, 1}});
    f.cancelcalculation = true;
    f.MergeOutput.click();
    // The stop leaves both blocks as they were, the second still at z 100.
    EXPECT_EQ(f.output, 2);
    EXPECT_EQ(f.StringGrid12.cells(4, 2), "100");
    EXPECT_EQ(f.TabItem18.text(), "No [merge");
}

TEST_F(CalcBlocks, CentringMovesTheLoadToTheMiddleOfAPallet) {
    struct Case {
        const char* what;
        bool pallet, flag;
        int mnl, mnw;
        const char* x0;
        const char* y0;
    };
    // The load: two blocks, 1000 long and 800 wide in all.
    const Case cases[] = {
        {"pallet 1200 x 800", true, true, 1200, 800, "100", "0"},
        {"odd gap halved downward", true, true, 1101, 800, "50", "0"},
        {"overhang shared by both ends", true, true, 997, 800, "-1", "0"},
        {"wider pallet", true, true, 1000, 1000, "0", "100"},
        {"not a pallet", false, true, 1200, 800, "0", "0"},
        {"fired without the flag", true, false, 1200, 800, "0", "0"},
    };
    // Worked: the load is 1000 long, so a 1200 pallet leaves 200 and x moves by 100; 1101 leaves
    // 101, halved down to 50; 997 leaves -3, giving -1; a 1000-wide pallet against 800 of load
    // moves y by 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setBlocks(f, {{0, 0, 0, 5, 4, 1}, {500, 0, 0, 5, 8, 2}});
        f.ConPallet = c.pallet;
        f.MoveToCenter = c.flag;
        f.mnl = c.mnl;
        f.mnw = c.mnw;
        f.moveandsort.click();
        EXPECT_EQ(f.StringGrid12.cells(2, 1), c.x0);
        EXPECT_EQ(f.StringGrid12.cells(3, 1), c.y0);
        // Every block moves by the same offset; heights and keys stay.
        EXPECT_EQ(strToInt(f.StringGrid12.cells(2, 2)) - strToInt(f.StringGrid12.cells(2, 1)), 500);
        EXPECT_EQ(f.StringGrid12.cells(3, 2), c.y0);
        EXPECT_EQ(f.StringGrid12.cells(4, 2), "0");
        // The load-order key keeps the block's place from before the move.
        EXPECT_EQ(f.StringGrid12.cells(0, 2), worktables::loadOrderKeyText(500, 0, 0));
    }
}
