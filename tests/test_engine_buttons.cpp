// The hidden work buttons run the engine on the form's tables.
#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "plan_checker.h"
#include "support.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

std::vector<CargoLine> twoLines() {
    LineSpec a;
    a.l = 400, a.w = 300, a.h = 500, a.qty = 4, a.minSize = 300;
    LineSpec b;
    b.l = 200, b.w = 200, b.h = 250, b.qty = 10, b.minSize = 150;
    return {makeLine(1, a), makeLine(2, b)};
}

void prepare(TForm1& f, const std::vector<CargoLine>& lines) {
    f.CargoList.setRowCount(static_cast<int>(lines.size()));
    writeCargoRows(f.CargoList, lines);
    f.Totitems = static_cast<int>(lines.size());
    f.mnl = 100000, f.mnw = 60000, f.mnh = 50000;
    f.NumberBox5.setValue(20000);
    f.CalMode = 1;
    f.way = 0;
    f.NOOVERH = true;
    f.MinMinSize = minMinSizeOf(lines);
    f.cancelcalculation = false;
}

}  // namespace

TEST_F(AppFixture, Step1PlacesTheTrialOnTheWorkTables) {
    TForm1& f = start(false);
    const auto lines = twoLines();
    prepare(f, lines);
    f.Step1.click();

    TrialInput in;
    in.lines = lines;
    in.space = {100000, 60000, 50000, 20000};
    in.options.minMinSize = minMinSizeOf(lines);
    in.params.noOverhang = true;
    const TrialResult r = runTrial(in);
    ASSERT_EQ(f.output, 2);
    ASSERT_EQ(f.StringGrid12.rowCount(), 3);
    for (int row = 1; row <= 2; ++row) {
        const auto want = blockTexts(r.blocks[static_cast<size_t>(row)]);
        for (int c = 0; c < 38; ++c) EXPECT_EQ(f.StringGrid12.cells(c, row), want[static_cast<size_t>(c)]) << c;
    }
    EXPECT_EQ(f.StringGrid12.cells(12, 0), "12 ");
    EXPECT_EQ(f.CargoList.cells(2, 1), "6");
    EXPECT_EQ(f.CargoList.cells(3, 1), "4");
    EXPECT_EQ(f.StringGrid3.rowCount(), 8);
    EXPECT_EQ(f.StringGrid3.cells(0, 1), "0-0");
    EXPECT_FALSE(f.AllowOverHang.isEnabled());
    EXPECT_FALSE(f.PreferInterlock.isEnabled());

    // Loading order: the blocks are already ascending; the progress shows
    // every pass and the bar is hidden again.
    f.XYZsort.click();
    EXPECT_EQ(f.Button1.text(), "STEP SORTING [ 100.00 % ]");
    EXPECT_EQ(f.Edit30.text(), "STEP SORTING");
    EXPECT_EQ(f.Edit31.text(), "100.00 %");
    EXPECT_FALSE(f.ProgressBar1.isVisible());
    EXPECT_EQ(f.StringGrid12.cells(0, 1), "0");

    // The fit result of one free space in a message.
    f.Edit34.setText("4");
    f.StringGrid3.setCells(13, 4, "6");
    f.CargoList.setCells(3, 1, "10");
    f.Button14.click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), "1|20000|20000|25000|1|3|2|6|0|0|0|1|1|0|");
}

TEST_F(AppFixture, RebuildShowsTheFillProgress) {
    TForm1& f = start(false);
    prepare(f, twoLines());
    f.TopLoadClick = true;
    f.Step1.click();
    // The last pass ends at its last row: 100 %.
    EXPECT_EQ(f.Button1.text(), "FINAL CALCULATE [ 100.00 % ]");
    EXPECT_EQ(f.Edit30.text(), "FINAL CALCULATE");
    EXPECT_EQ(f.Edit31.text(), "100.00 %");
    EXPECT_EQ(f.output, 2);
}

TEST_F(AppFixture, SortButtonsReorderTheCargoLines) {
    TForm1& f = start(false);
    auto lines = twoLines();
    prepare(f, lines);
    // line 1: 4 x 60 = 240 cbm, line 2: 10 x 10 = 100 cbm
    f.SortVol2.click();
    EXPECT_EQ(f.CargoList.cells(0, 0), "2");
    f.SortVol.click();
    EXPECT_EQ(f.CargoList.cells(0, 0), "1");
    f.SortQty.click();
    EXPECT_EQ(f.CargoList.cells(0, 0), "2");
    f.SortNo.click();
    EXPECT_EQ(f.CargoList.cells(0, 0), "1");
    EXPECT_EQ(f.CargoList.cells(6, 0), "400");
    // In FILO mode the blocks keep their placing order.
    f.FILOO = true;
    f.Button1.setText("CALCULATE");
    f.XYZsort.click();
    EXPECT_EQ(f.Button1.text(), "CALCULATE");
}

TEST_F(AppFixture, DoublePinwheelButton) {
    // The double pinwheel, which no choice names: four blocks of two by two
    // around one hole, 16 pieces a layer.
    TForm1& f = start(false);
    LineSpec s;
    s.l = 400, s.w = 300, s.h = 100, s.qty = 40;
    const std::vector<CargoLine> lines = {makeLine(1, s)};
    prepare(f, lines);
    f.StringGrid3.setRowCount(2);
    const std::vector<std::string> space = {"", "0", "0", "0", "150000", "150000", "20000"};
    for (int c = 0; c < 7; ++c) f.StringGrid3.setCells(c, 1, space[static_cast<size_t>(c)]);
    f.StringGrid12.setRowCount(1);
    f.output = 0;
    f.CheckIn2 = 1, f.Checkin = 1, f.CurrentCargo = 0;
    f.mainl = 40000, f.mainw = 30000, f.mainh = 10000, f.mainqty = 40, f.Maxst = 99;
    f.MaxContainerWgt = 1e9;
    f.CurrentCargoWgt = 10;  // the line's weight, as the placement sets it
    f.Doubleinterlock.click();
    ASSERT_EQ(f.output, 4);
    EXPECT_EQ(f.Qmax, 32);
    EXPECT_EQ(f.StringGrid3.cells(0, 1), "DBLitl");
    EXPECT_EQ(f.StringGrid3.cells(13, 1), "no");
    EXPECT_EQ(f.StringGrid3.rowCount(), 10);
    EXPECT_EQ(f.CargoList.cells(2, 0), "32");
    // block 4 at (2l, 2w), two by two
    EXPECT_EQ(f.StringGrid12.cells(2, 4), "80000");
    EXPECT_EQ(f.StringGrid12.cells(3, 4), "60000");
    EXPECT_EQ(f.StringGrid12.cells(5, 4), "2");
    EXPECT_EQ(f.StringGrid12.cells(6, 4), "2");
    TrialResult r;
    r.blocks = readBlocks(f.StringGrid12, f.output);
    r.blockCount = f.output;
    r.lines = readCargoLines(f.CargoList, 1);
    r.weightLoaded = f.CurrentWgtLoaded;
    const PlanReport rep = checkPlan(r, {150000, 150000, 20000, 1e9}, false, !f.NOOVERH);
    EXPECT_TRUE(rep.ok()) << rep.text();
}
