// Whole trials, checked cell by cell against loads worked out by hand, and
// every trial through the independent plan checker.
#include <gtest/gtest.h>

#include <thread>

#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "plan_checker.h"
#include "calc/engine/work.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

using Cells = std::vector<std::string>;

// Every trial goes through the plan checker, so a test also fails when the report is not ok, and
// the report's text is attached; the result is returned either way. Counts are reset first, and
// the smallest minimum size is taken from the lines.
TrialResult run(std::vector<CargoLine> lines, LoadingSpace space, TrialParams p, bool wlm = false, bool filo = false) {
    TrialInput in;
    in.lines = std::move(lines);
    resetCounts(in.lines);
    in.space = space;
    in.options.weightLimit = wlm;
    in.options.filo = filo;
    in.options.minMinSize = minMinSizeOf(in.lines);
    in.params = p;
    TrialResult r = runTrial(in);
    const PlanReport rep = checkPlan(r, space, wlm, !p.noOverhang);
    EXPECT_TRUE(rep.ok()) << rep.text();
    return r;
}

// The first twelve block cells: key, pieces, x, y, z, piece counts along L, W and H, the three
// piece sizes and the line number.
Cells head(const Block& b, int n = 12) {
    const auto t = blockTexts(b);
    return Cells(t.begin(), t.begin() + n);
}

// Cells 1 to 6 of a space row: X, Y, Z, L, W, H.
Cells geometry(const FreeSpace& s) {
    const auto t = spaceTexts(s);
    return Cells(t.begin() + 1, t.begin() + 7);
}

// The tables and the LoadingSpace hold sizes 100 times those given here, so box(400, 300, 500,
// ...) shows up as 40000, 30000, 50000.
LineSpec box(double l, double w, double h, long long qty, double minSize = -1) {
    LineSpec s;
    s.l = l, s.w = w, s.h = h, s.qty = qty, s.minSize = minSize;
    return s;
}

}  // namespace

// In 1200 x 235 x 239, boxes of 120 x 80 x 100 fit 10 x 2 x 2 = 40. With 30 pieces only 7 steps of
// 2 x 2 fit (28), and with 3 pieces one step of 2 x 1. With a payload of 1000 at 40 each, 25
// pieces allow 6 steps (24).
TEST(EngineTrial, FirstBlockByTurnIsCutByQuantityAndWeight) {
    // 1200 x 235 x 239 space, 120 x 80 x 100 boxes, way 0.
    const LoadingSpace space{120000, 23500, 23900, 100000};
    struct Case {
        long long qty;
        bool wlm;
        double payload;
        long long nL, nW, nH;
    };
    for (const Case& c : {Case{500, false, 1e9, 10, 2, 2}, Case{30, false, 1e9, 7, 2, 2}, Case{3, false, 1e9, 1, 2, 1},
                          Case{30, true, 1000, 6, 2, 2}}) {
        LineSpec s = box(120, 80, 100, c.qty);
        s.gw = 40;
        TrialParams p;
        p.way = 0;
        const TrialResult r = run({makeLine(1, s)}, {space.mnl, space.mnw, space.mnh, c.payload}, p, c.wlm);
        ASSERT_GE(r.blockCount, 1);
        const Block& b = r.blocks[1];
        EXPECT_EQ(b.deep, c.nL) << c.qty;
        EXPECT_EQ(b.side, c.nW) << c.qty;
        EXPECT_EQ(b.floor, c.nH) << c.qty;
    }
    // The first block's space: marker line index "-" way, key "0".
    LineSpec s = box(120, 80, 100, 500);
    const TrialResult r = run({makeLine(1, s)}, space, TrialParams{});
    EXPECT_EQ(r.spaces[1].status, "0-0");
    EXPECT_EQ(r.spaces[1].output, "40");
    EXPECT_EQ(spaceTexts(r.spaces[1])[14], "0");
}

TEST(EngineTrial, RefusedTurnsGiveAnEmptyTrial) {
    LineSpec s = box(120, 80, 100, 50);
    s.lTop = false;
    TrialParams p;
    p.way = 1;
    // Way 1 with lTop false places nothing: no blocks, zero volume, and all 50 pieces left.
    const TrialResult r = run({makeLine(1, s)}, {120000, 23500, 23900, 1e9}, p);
    EXPECT_EQ(r.blockCount, 0);
    EXPECT_EQ(r.volume, 0);
    EXPECT_EQ(r.lines[0].left, 50);
    // A palletised line only stands upright: way 0 and 3 place, the others not.
    LineSpec pal = box(120, 100, 100, 8);
    pal.type = 1, pal.palletH = 15, pal.lTop = false, pal.wTop = false;
    for (int way = 0; way < 6; ++way) {
        p.way = way;
        const TrialResult t = run({makeLine(1, pal)}, {24000, 20000, 23000, 1e9}, p);
        EXPECT_EQ(t.blockCount > 0, way == 0 || way == 3) << way;
    }
    p.way = 0;
    // With the 15 pallet each piece stands 115 high, so 2 x 2 x 2 pieces fill 240 x 200 x 230 of
    // the 240 x 200 x 230 space.
    const TrialResult t = run({makeLine(1, pal)}, {24000, 20000, 23000, 1e9}, p);
    // 2 x 2 x 2 pieces 115 high with their pallet.
    EXPECT_EQ(head(t.blocks[1], 11), (Cells{"0", "8", "0", "0", "0", "2", "2", "2", "12000", "10000", "11500"}));
}

TEST(EngineTrial, TwoLinesCellByCell) {
    // 1000 x 600 x 500: 4 boxes of 400 x 300 x 500 fill 800 of the length;
    // the 200 beyond take 6 of 200 x 200 x 250 upright (1 x 3 x 2).
    std::vector<CargoLine> lines = {makeLine(1, box(400, 300, 500, 4, 300)), makeLine(2, box(200, 200, 250, 10, 150))};
    TrialParams p;
    p.noOverhang = true;
    const TrialResult r = run(lines, {100000, 60000, 50000, 1e9}, p);
    ASSERT_EQ(r.blockCount, 2);
    // The second block sits at x 80000: 1 x 3 x 2 pieces of 200 x 200 x 250 fill the 200 x 600 x
    // 500 beyond the first.
    EXPECT_EQ(head(r.blocks[1]), (Cells{"0", "4", "0", "0", "0", "2", "2", "1", "40000", "30000", "50000", "1"}));
    EXPECT_EQ(head(r.blocks[2]),
              (Cells{"80000", "6", "80000", "0", "0", "1", "3", "2", "20000", "20000", "25000", "2"}));
    ASSERT_EQ(r.spaces.size(), 8u);
    // The first block fills the full height and width, so the space above has H 0 and the space
    // beside has W 0. Both are closed with -12, as are the three rows left by the second block,
    // which fills its space.
    EXPECT_EQ(geometry(r.spaces[2]), (Cells{"0", "0", "50000", "80000", "60000", "0"}));
    EXPECT_EQ(geometry(r.spaces[3]), (Cells{"0", "60000", "0", "80000", "0", "50000"}));
    EXPECT_EQ(geometry(r.spaces[4]), (Cells{"80000", "0", "0", "20000", "60000", "50000"}));
    EXPECT_EQ(spaceTexts(r.spaces[4])[0], "1");
    // Row 4, the 200 beyond, took the second block: cell 13 holds its 6 pieces and the key is its
    // x, 80000.
    EXPECT_EQ(spaceTexts(r.spaces[4])[13], "6");
    EXPECT_EQ(spaceTexts(r.spaces[4])[14], "80000");
    for (int row : {2, 3, 5, 6, 7}) EXPECT_EQ(r.spaces[static_cast<size_t>(row)].output, "-12") << row;
    EXPECT_EQ(r.lines[0].load, 4);
    EXPECT_EQ(r.lines[1].load, 6);
    EXPECT_EQ(r.lines[1].left, 4);
    // Volume counts piece boxes over 1,000,000 of these units: 4 x 400 x 300 x 500 = 240 plus 6 x
    // 200 x 200 x 250 = 60.
    EXPECT_DOUBLE_EQ(r.volume, 300);
}

TEST(EngineTrial, CylinderLineAfterABoxLine) {
    LineSpec cyl;
    // l is the diameter and w the length: the blocks show pieces of 100 x 100 x 250.
    cyl.type = 2, cyl.l = 100, cyl.w = 250, cyl.qty = 100, cyl.minSize = 100;
    const TrialResult r = run({makeLine(1, box(400, 300, 500, 4, 300)), makeLine(2, cyl)}, {100000, 60000, 50000, 1e9},
                              TrialParams{});
    ASSERT_EQ(r.blockCount, 2);
    const auto t = blockTexts(r.blocks[2]);
    // Upright cylinders fill the 200 x 600 x 500 beyond the boxes with 2 x 6 x 2 = 24 pieces,
    // leaving 76 of 100. Axis code 1 goes with the length along H. The volume adds 24 x 100 x 100
    // x 250 / 1,000,000 = 60 to the boxes' 240.
    EXPECT_EQ(Cells(t.begin(), t.begin() + 12),
              (Cells{"80000", "24", "80000", "0", "0", "2", "6", "2", "10000", "10000", "25000", "2"}));
    EXPECT_EQ(t[16], "1");
    EXPECT_EQ(r.spaces[4].status, "Cy5-4");
    EXPECT_EQ(spaceTexts(r.spaces[5])[7], "H5-4");
    EXPECT_EQ(r.lines[1].left, 76);
    EXPECT_DOUBLE_EQ(r.volume, 300);
}

TEST(EngineTrial, FiloTakesTheFirstBlockFromTheFitFunction) {
    // Boxes that may stand only on their width: turned to 400 x 200 x 300.
    LineSpec s = box(400, 300, 200, 3);
    s.hTop = false, s.lTop = false;
    TrialParams p;
    p.calMode = 0;
    p.noOverhang = true;
    const TrialResult r = run({makeLine(1, s)}, {100000, 60000, 50000, 1e9}, p, false, true);
    ASSERT_EQ(r.blockCount, 1);
    // The three turned pieces stand side by side across the 600 width, 1 x 3 x 1, so the volume is
    // 3 x 400 x 200 x 300 / 1,000,000 = 72.
    EXPECT_EQ(head(r.blocks[1], 11), (Cells{"0", "3", "0", "0", "0", "1", "3", "1", "40000", "20000", "30000"}));
    EXPECT_DOUBLE_EQ(r.volume, 72);
}

TEST(EngineTrial, ElevenLinesWithACylinderFirst) {
    LineSpec cyl;
    cyl.type = 2, cyl.l = 100, cyl.w = 250, cyl.qty = 5;
    std::vector<CargoLine> lines = {makeLine(1, cyl)};
    for (int i = 2; i <= 11; ++i) lines.push_back(makeLine(i, box(100, 100, 100, 5)));
    TrialParams p;
    p.way = 4;  // not used with more than 10 lines
    const TrialResult r = run(lines, {100000, 60000, 50000, 1e9}, p);
    ASSERT_GE(r.blockCount, 1);
    // Pattern 7 (5 across) wins; the first block is one cylinder lying across.
    const auto t = blockTexts(r.blocks[1]);
    // The sizes 10000 x 25000 x 10000 put the 250 length along W, and axis code 2 goes with that.
    EXPECT_EQ(Cells(t.begin() + 1, t.begin() + 11),
              (Cells{"1", "0", "0", "0", "1", "1", "1", "10000", "25000", "10000"}));
    EXPECT_EQ(t[16], "2");
    EXPECT_FALSE(r.interlock);
}

TEST(EngineTrial, PinwheelOfFour) {
    // 400 x 300 x 100 pieces in 800 x 750 x 300: pattern 1, three layers.
    LineSpec s = box(400, 300, 100, 12);
    TrialParams p;
    p.itl = 1;
    p.noOverhang = true;
    // Pattern 1 needs 400 + 300 = 700 each way, which fits in 800 x 750. The 12 pieces make four
    // columns of three layers, one block each.
    const TrialResult r = run({makeLine(1, s)}, {80000, 75000, 30000, 1e9}, p);
    EXPECT_TRUE(r.interlock);
    ASSERT_EQ(r.blockCount, 4);
    EXPECT_EQ(head(r.blocks[1], 11), (Cells{"0", "3", "0", "0", "0", "1", "1", "3", "30000", "40000", "10000"}));
    // The columns' keys rise by 1E-9 per block (0, 1E-9, 2E-9, 3E-9) instead of following their
    // positions.
    EXPECT_EQ(head(r.blocks[2], 11), (Cells{"1E-9", "3", "0", "40000", "0", "1", "1", "3", "40000", "30000", "10000"}));
    EXPECT_EQ(head(r.blocks[3], 5), (Cells{"2E-9", "3", "30000", "0", "0"}));
    EXPECT_EQ(head(r.blocks[4], 5), (Cells{"3E-9", "3", "40000", "30000", "0"}));
    EXPECT_EQ(r.spaces[1].status, "ITL-1=1");
    EXPECT_EQ(r.spaces[1].output, "no");
    EXPECT_EQ(r.spaces[2].status, "ITL-1");
    // beyond (narrowed to the pattern at the side wall), beside (the whole
    // length), above, and the hole in the middle
    EXPECT_EQ(geometry(r.spaces[6]), (Cells{"70000", "0", "0", "10000", "70000", "30000"}));
    EXPECT_EQ(geometry(r.spaces[7]), (Cells{"0", "70000", "0", "80000", "5000", "30000"}));
    EXPECT_EQ(geometry(r.spaces[8]), (Cells{"0", "0", "30000", "70000", "70000", "0"}));
    EXPECT_EQ(geometry(r.spaces[9]), (Cells{"30000", "30000", "0", "10000", "10000", "30000"}));
    EXPECT_EQ(r.lines[0].load, 12);
}

TEST(EngineTrial, PinwheelLayerLimits) {
    TrialParams p;
    p.itl = 1;
    p.noOverhang = true;
    // 9 left: three layers would need 12, so 2 layers (8) and 1 stays.
    {
        // Pattern 1 holds 4 pieces per layer, so 9 pieces give two full layers.
        const TrialResult r = run({makeLine(1, box(400, 300, 100, 9))}, {80000, 75000, 30000, 1e9}, p);
        EXPECT_EQ(r.blocks[1].floor, 2);
        EXPECT_EQ(r.lines[0].load, 8);
    }
    // Stack limit 2 in room for 5 layers: the space above is closed.
    {
        LineSpec s = box(400, 300, 100, 40);
        s.stack = 2;
        p.noOverhang = false;
        // The 500 height would allow 5 layers, but stack 2 caps the columns at 2.
        const TrialResult r = run({makeLine(1, s)}, {80000, 75000, 50000, 1e9}, p);
        EXPECT_EQ(r.blocks[1].floor, 2);
        EXPECT_EQ(r.spaces[8].status, "***");
        EXPECT_EQ(geometry(r.spaces[8])[3], "70000");  // closed split
        p.noOverhang = true;
    }
    // A column that reaches the stack limit exactly, or whose line allows
    // nothing on top, gets no more pieces above it.
    {
        LineSpec s = box(400, 300, 100, 40);
        s.stack = 3;
        const TrialResult r = run({makeLine(1, s)}, {80000, 75000, 30000, 1e9}, p);
        EXPECT_EQ(r.blocks[1].floor, 3);
        EXPECT_EQ(r.spaces[8].status, "");
        EXPECT_EQ(r.spaces[8].output, "-12");
        LineSpec t = box(400, 300, 100, 40);
        t.notTop = true;
        p.noOverhang = false;
        // With nothing allowed on top, the five layers fill the 500 height. Later blocks must then
        // all start below that height.
        const TrialResult q = run({makeLine(1, t)}, {80000, 75000, 50000, 1e9}, p);
        EXPECT_EQ(q.blocks[1].floor, 5);
        EXPECT_EQ(geometry(q.spaces[8])[3], "80000");  // the overhang split
        EXPECT_EQ(q.spaces[8].output, "-12");
        for (int b = 5; b <= q.blockCount; ++b) EXPECT_LT(q.blocks[static_cast<size_t>(b)].z, 50000);
        p.noOverhang = true;
    }
    // Pattern 2 with payload for 13.5 pieces: one layer of 9.
    {
        LineSpec s = box(400, 300, 100, 27);
        s.gw = 10;
        // The 1200 x 1000 floor takes pattern 2 (2 x 400 + 300 = 1100 by 2 x 300 + 400 = 1000). At
        // 10 each the payload of 135 allows 13 pieces, fewer than two layers of 9, so the seven
        // blocks make one layer.
        const TrialResult r = run({makeLine(1, s)}, {120000, 100000, 30000, 135}, p, true);
        EXPECT_TRUE(r.interlock);
        ASSERT_GE(r.blockCount, 7);
        long long pieces = 0;
        for (int b = 1; b <= 7; ++b) {
            EXPECT_EQ(r.blocks[static_cast<size_t>(b)].floor, 1);
            pieces += r.blocks[static_cast<size_t>(b)].qty;
        }
        EXPECT_EQ(pieces, 9);
        EXPECT_EQ(r.spaces[1].output, "itl2");
        EXPECT_LE(r.weightLoaded, 135);
    }
    // Pattern 3, two layers of 16.
    {
        // The 1500 x 1300 floor fits pattern 3, 16 pieces per layer, and the 200 height allows two
        // layers: 32 pieces in 10 blocks.
        const TrialResult r = run({makeLine(1, box(400, 300, 100, 32))}, {150000, 130000, 20000, 1e9}, p);
        ASSERT_EQ(r.blockCount, 10);
        EXPECT_EQ(r.lines[0].load, 32);
        EXPECT_EQ(r.spaces[1].status, "itl3-1");
        EXPECT_EQ(r.spaces[11].status, "itl3-10");
    }
    // Without the interlock phase the same line takes an ordinary block.
    {
        p.itl = 0;
        // p.itl is cleared here, so the same 32 pieces must be placed without the pinwheel.
        const TrialResult r = run({makeLine(1, box(400, 300, 100, 32))}, {150000, 130000, 20000, 1e9}, p);
        EXPECT_FALSE(r.interlock);
        EXPECT_GT(r.blockCount, 0);
    }
}

TEST(EngineTrial, ManyLinesStayWithinTheOrderAndThePayload) {
    // A mixed shipment under every rule pair: the plan checker guards them.
    std::vector<CargoLine> lines;
    lines.push_back(makeLine(1, box(120, 80, 100, 30)));
    LineSpec pal = box(120, 100, 90, 12);
    pal.type = 1, pal.palletH = 15, pal.lTop = false, pal.wTop = false, pal.gw = 500;
    lines.push_back(makeLine(2, pal));
    LineSpec cyl;
    cyl.type = 2, cyl.l = 60, cyl.w = 90, cyl.qty = 40, cyl.cyIntersect = true;
    lines.push_back(makeLine(3, cyl));
    LineSpec flat = box(60, 40, 30, 200);
    flat.notTop = true;
    lines.push_back(makeLine(4, flat));
    LineSpec low = box(50, 50, 50, 100);
    low.stack = 2, low.mof = true;
    lines.push_back(makeLine(5, low));
    // The loops give 2 x 2 x 2 x 6 = 48 combinations, then the four FILO modes. Only the plan
    // check inside run and a non-negative volume are asserted.
    for (int calMode : {0, 1})
        for (bool nv : {true, false})
            for (bool wlm : {false, true})
                for (int way = 0; way < 6; ++way) {
                    TrialParams p;
                    p.way = way, p.calMode = calMode, p.noOverhang = nv, p.widthMinus = way % 2;
                    const TrialResult r = run(lines, {120300, 23500, 23900, 8000}, p, wlm);
                    EXPECT_GE(r.volume, 0);
                }
    for (int mode = 0; mode < 4; ++mode) {
        TrialParams p;
        p.calMode = 0, p.filoMode = mode;
        run(lines, {120300, 23500, 23900, 8000}, p, false, true);
    }
}

TEST(EngineTrial, OneFillPassExaminesAFixedRange) {
    // Rows 2, 3, 4 wait; a block goes into row 2 and appends rows 5 to 7,
    // which this pass leaves for the next; rows 3 and 4 are too small.
    Work w;
    // One line of 100 x 100 x 100 pieces, so a space needs at least 10000 on each side to take
    // one.
    w.lines = {makeLine(1, box(100, 100, 100, 50, 100))};
    w.spaces.resize(2);
    w.spaces[1].status = "0-0";
    auto space = [](int x, int l, int wd, int h) {
        FreeSpace s;
        s.x = x, s.y = 0, s.z = 0, s.l = l, s.w = wd, s.h = h;
        return s;
    };
    w.spaces.push_back(space(0, 20000, 20000, 20000));
    w.spaces.push_back(space(20000, 5000, 5000, 5000));
    FreeSpace closed = space(30000, 50000, 50000, 50000);
    closed.output = "-12";
    w.spaces.push_back(closed);
    // The tables start with row 0 and row 1 already present, as the rows a trial uses before this
    // pass.
    w.blocks.assign(2, Block{});
    w.MinMinSize = minMinSizeOf(w.lines);
    w.mnl = w.mnw = w.mnh = 100000;
    w.MaxContainerWgt = 1e9;
    w.StartCheck = 2;
    // The pass runs from StartCheck 2 to row 4, the last row present when it began. Row 2 takes 2
    // x 2 x 2 = 8 pieces, row 3 (5000 each side) is too small and gets -12, and row 4 is skipped
    // since it is already closed.
    step2(w);
    EXPECT_EQ(w.Checkin, 4);
    EXPECT_EQ(w.running(), 7);
    EXPECT_EQ(w.spaces[2].output, "8");
    EXPECT_EQ(w.spaces[3].output, "-12");
    EXPECT_EQ(w.spaces[4].output, "-12");  // never examined, keeps its code
    for (int r = 5; r <= 7; ++r) EXPECT_EQ(w.spaces[static_cast<size_t>(r)].output, "") << r;
    EXPECT_EQ(w.StartCheck, 4);
    // The second pass resumes at the stored StartCheck and reaches row 7, giving the three new
    // rows their codes.
    step2(w);
    EXPECT_EQ(w.Checkin, 7);
    for (int r = 5; r <= 7; ++r) EXPECT_FALSE(w.spaces[static_cast<size_t>(r)].output.empty()) << r;
}

TEST(EngineTrial, TrialsOnSeveralThreadsMatchOneByOne) {
    std::vector<CargoLine> lines;
    for (int i = 0; i < 8; ++i) {
        LineSpec s = box(40 + i * 11, 30 + (i * 7) % 40, 25 + (i * 13) % 60, 20 + i * 9);
        if (i == 3) s.type = 2, s.w = 90, s.cyIntersect = true;
        lines.push_back(makeLine(i + 1, s));
    }
    // Builds 12 inputs, one for each of 6 ways x 2 modes, over the same eight lines, one of them a
    // cylinder.
    std::vector<TrialInput> inputs;
    for (int way = 0; way < 6; ++way)
        for (int calMode : {0, 1}) {
            TrialInput in;
            in.lines = lines;
            in.space = {120300, 23500, 23900, 26500};
            in.options.minMinSize = minMinSizeOf(lines);
            in.params.way = way, in.params.calMode = calMode;
            inputs.push_back(in);
        }
    std::vector<TrialResult> seq, par(inputs.size());
    for (const auto& in : inputs) seq.push_back(runTrial(in));
    std::vector<std::thread> threads;
    // Each thread reads only its own input and writes only par[i]. par was sized before any thread
    // started, so no slot moves while the threads run.
    for (size_t i = 0; i < inputs.size(); ++i) threads.emplace_back([&, i] { par[i] = runTrial(inputs[i]); });
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < inputs.size(); ++i) {
        EXPECT_EQ(par[i].volume, seq[i].volume) << i;
        ASSERT_EQ(par[i].blockCount, seq[i].blockCount) << i;
        for (int b = 1; b <= seq[i].blockCount; ++b)
            EXPECT_EQ(blockTexts(par[i].blocks[static_cast<size_t>(b)]), blockTexts(seq[i].blocks[static_cast<size_t>(b)]));
        // The plan check runs on the sequential results, which the parallel ones were required to
        // match block by block.
        EXPECT_TRUE(checkPlan(seq[i], inputs[i].space, false, !inputs[i].params.noOverhang).ok());
    }
}

// One Work used for trial after trial must leave nothing behind: every trial
// gives the totals and tables of a trial run on fresh tables, whatever ran
// in that Work before (large loads before small ones, FILO and interlock
// trials in between).
TEST(EngineTrial, AReusedWorkGivesTheSameTrialsAsFreshOnes) {
    std::vector<CargoLine> lines;
    for (int i = 0; i < 6; ++i) lines.push_back(makeLine(i + 1, box(30 + i * 17, 25 + (i * 9) % 50, 20 + (i * 11) % 70, 8 + i * 23)));
    std::vector<CargoLine> few{makeLine(1, box(50, 40, 30, 4))};
    // Builds 2 x 3 x 2 x 2 = 24 inputs: the six-line set comes first, then the single line of 4
    // pieces, so every small trial follows larger ones in the same Work.
    std::vector<TrialInput> inputs;
    for (const auto* ls : {&lines, &few})
        for (int way : {0, 3, 5})
            for (bool filo : {false, true})
                for (int itl : {0, 1}) {
                    TrialInput in;
                    in.lines = *ls;
                    resetCounts(in.lines);
                    in.space = {120300, 23500, 23900, 26500};
                    in.options.filo = filo;
                    in.options.minMinSize = minMinSizeOf(in.lines);
                    // When FILO is on, filoMode is way % 4, giving modes 0, 3 and 1.
                    in.params.way = way, in.params.itl = itl, in.params.filoMode = filo ? way % 4 : 0;
                    inputs.push_back(in);
                }
    Work w;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const TrialResult fresh = runTrial(inputs[i]);
        const TrialResult kept = runTrialIn(w, inputs[i]);
        EXPECT_EQ(kept.volume, fresh.volume) << i;
        EXPECT_EQ(kept.rawVolume, fresh.rawVolume) << i;
        EXPECT_EQ(kept.interlock, fresh.interlock) << i;
        EXPECT_EQ(kept.weightLoaded, fresh.weightLoaded) << i;
        ASSERT_EQ(kept.blockCount, fresh.blockCount) << i;
        // The tables are read from w itself, so rows left over from a larger earlier trial would
        // show up as a size mismatch here.
        ASSERT_EQ(w.blocks.size(), fresh.blocks.size()) << i;
        for (size_t b = 1; b < fresh.blocks.size(); ++b) EXPECT_EQ(blockTexts(w.blocks[b]), blockTexts(fresh.blocks[b])) << i;
        ASSERT_EQ(w.spaces.size(), fresh.spaces.size()) << i;
        for (size_t s = 1; s < fresh.spaces.size(); ++s) EXPECT_EQ(geometry(w.spaces[s]), geometry(fresh.spaces[s])) << i;
        ASSERT_EQ(w.lines.size(), fresh.lines.size());
        for (size_t l = 0; l < fresh.lines.size(); ++l) EXPECT_EQ(w.lines[l].load, fresh.lines[l].load) << i;
    }
}
