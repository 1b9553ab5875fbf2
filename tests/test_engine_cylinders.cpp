// Cylinder patterns: counts, cuts, scores, and the blocks a commit writes.
#include <gtest/gtest.h>

#include "calc/engine/cylinders.h"
#include "calc/engine/tables.h"
#include "engine_fixtures.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

CylinderArgs args(int L, int W, int H, int d, int len, long long left) {
    CylinderArgs a;
    a.spaceL = L, a.spaceW = W, a.spaceH = H;
    a.d = d, a.len = len, a.left = left;
    a.lTop = a.wTop = a.hTop = true;
    a.weight = 100;
    a.payload = 1e9;
    a.calMode = 1;
    return a;
}

}  // namespace

TEST(EngineCylinders, SquarePatternCuts) {
    // Room for 4 x 3 x 2 and 5 left: ql drops to 1 (6), then qw to 2 (4).
    CylinderPlan c = planCylinder(5, args(400, 300, 200, 100, 100, 5));
    EXPECT_EQ(c.qmax, 4);
    EXPECT_EQ(c.ql, 1);
    EXPECT_EQ(c.qw, 2);
    EXPECT_EQ(c.qh, 2);
    // Weight: 4 x 2 x 1 of 100 with 350 left: ql drops to 1 (200).
    CylinderArgs a = args(400, 200, 100, 100, 100, 100);
    a.WLM = true;
    a.payload = 350;
    EXPECT_EQ(planCylinder(5, a).qmax, 2);
    // With 150 left ql reaches 0: nothing, although one would fit.
    a.payload = 150;
    c = planCylinder(5, a);
    EXPECT_EQ(c.qmax, 0);
    a.calMode = 0;
    EXPECT_EQ(planCylinder(5, a).score, kCylNothingFits);
    // A forbidden pattern scores the nothing-fits value or 0.
    CylinderArgs f = args(400, 300, 200, 100, 100, 50);
    f.hTop = false;
    EXPECT_EQ(planCylinder(5, f).score, 0);
    f.calMode = 0;
    EXPECT_EQ(planCylinder(5, f).score, kCylNothingFits);
    // Stack caps the layers.
    CylinderArgs s = args(100, 100, 1000, 100, 100, 50);
    s.stack = 3;
    EXPECT_EQ(planCylinder(5, s).qh, 3);
}

TEST(EngineCylinders, NestedPatterns) {
    // Pattern 1: 100 x 100 x 100, d 20, len 50: p = 17, R = 5 (3 odd, 2
    // even), c1 = 5, c2 = 4, s = 2: 46 cylinders using 88 x 100 x 100.
    CylinderPlan c = planCylinder(1, args(100, 100, 100, 20, 50, 1000));
    EXPECT_EQ(c.p, 17);
    EXPECT_EQ(c.P2, 35);
    EXPECT_EQ(c.R1, 3);
    EXPECT_EQ(c.R2, 2);
    EXPECT_EQ(c.c1, 5);
    EXPECT_EQ(c.c2, 4);
    EXPECT_EQ(c.s, 2);
    EXPECT_EQ(c.qmax, 46);
    EXPECT_EQ(c.usedL, 88);
    EXPECT_EQ(c.usedW, 100);
    EXPECT_EQ(c.usedH, 100);
    CylinderArgs a0 = args(100, 100, 100, 20, 50, 1000);
    a0.calMode = 0;
    EXPECT_EQ(planCylinder(1, a0).score, 0);
    // Pattern 2 is the same turned: rows follow across.
    EXPECT_EQ(planCylinder(2, args(100, 100, 100, 20, 50, 1000)).qmax, 46);
    // A quantity that fits in one odd row stacked s high: nothing.
    EXPECT_EQ(planCylinder(1, args(100, 100, 100, 20, 50, 10)).qmax, 0);
    // 14 left: one odd row (10), the even row would pass 14: nothing either.
    EXPECT_EQ(planCylinder(1, args(100, 100, 100, 20, 50, 14)).qmax, 0);
    // 30 left: odd 10, even 8, odd 10 = 28; the next even row passes 30.
    EXPECT_EQ(planCylinder(1, args(100, 100, 100, 20, 50, 30)).qmax, 28);

    // Patterns 3 and 4: a row-length side of 2.5 d gives c1 = 2, c2 = 1.
    c = planCylinder(3, args(50, 100, 100, 20, 50, 1000));
    EXPECT_EQ(c.c1, 2);
    EXPECT_EQ(c.c2, 1);
    EXPECT_GT(c.qmax, 0);
    // 1.4 d: c1 = 1, c2 = 0: nothing.
    EXPECT_EQ(planCylinder(3, args(28, 100, 100, 20, 50, 1000)).qmax, 0);
    EXPECT_EQ(planCylinder(4, args(100, 28, 100, 20, 50, 1000)).qmax, 0);
}

TEST(EngineCylinders, UprightNestedPatternsAreCutToThePayload) {
    // The 46-cylinder pattern 1 with 30 weight units left, 1 each: rows are
    // filled while the payload carries them (10 + 8 + 10 = 28).
    CylinderArgs a = args(100, 100, 100, 20, 50, 1000);
    a.weight = 1;
    a.WLM = true;
    a.payload = 30;
    EXPECT_EQ(planCylinder(1, a).qmax, 28);
    EXPECT_EQ(planCylinder(2, a).qmax, 28);
    a.payload = 0.5;
    EXPECT_EQ(planCylinder(1, a).qmax, 0);
}

TEST(EngineCylinders, SquareCommitWritesOneBlockAndThreeSpaces) {
    LineSpec s;
    s.type = 2, s.l = 0.4, s.w = 1.0, s.qty = 20;  // d 40, len 100
    Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 130, 90, 240));
    w.blocks.assign(1, Block{});
    const CylinderPlan c = planCylinder(5, args(130, 90, 240, 40, 100, 20));
    ASSERT_EQ(c.qmax, 12);
    commitCylinder(w, c, 0, 1);
    ASSERT_EQ(w.output(), 1);
    const auto b = blockTexts(w.blocks[1]);
    EXPECT_EQ(b[1], "12");
    EXPECT_EQ((std::vector<std::string>(b.begin() + 2, b.begin() + 11)),
              (std::vector<std::string>{"0", "0", "0", "3", "2", "2", "40", "40", "100"}));
    EXPECT_EQ(b[16], "1");
    EXPECT_EQ(w.spaces[1].status, "Cy5-1");
    EXPECT_EQ(w.spaces[1].output, "12");
    ASSERT_EQ(w.running(), 4);
    auto cells = [&](int row) {
        const auto t = spaceTexts(w.spaces[static_cast<size_t>(row)]);
        return std::vector<std::string>(t.begin() + 1, t.begin() + 8);
    };
    EXPECT_EQ(cells(4), (std::vector<std::string>{"120", "0", "0", "10", "90", "240", "L5-1"}));
    EXPECT_EQ(cells(3), (std::vector<std::string>{"0", "80", "0", "120", "10", "240", "W5-1"}));
    EXPECT_EQ(cells(2), (std::vector<std::string>{"0", "0", "200", "120", "80", "40", "H5-1"}));
    EXPECT_EQ(w.spaces[2].output, "");
    EXPECT_EQ(w.lines[0].left, 8);
    EXPECT_EQ(w.lines[0].load, 12);
}

TEST(EngineCylinders, NestedCommitWritesOneBlockPerRow) {
    LineSpec s;
    s.type = 2, s.l = 0.2, s.w = 0.5, s.qty = 1000, s.cyIntersect = true, s.notTop = true;
    Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 100, 100, 100));
    w.blocks.assign(1, Block{});
    commitCylinder(w, planCylinder(1, args(100, 100, 100, 20, 50, 1000)), 0, 1);
    ASSERT_EQ(w.output(), 5);
    struct Row {
        int x, y;
        long long qty, side;
    };
    // Rows 17 apart, the pitch the pattern books 88 along by (20 + 4 x 17):
    // the last odd row ends at 88, where the space beyond begins. (Rows put
    // at the double pitch rounded on its own, 35, would end at 90.)
    const Row want[] = {{17, 10, 8, 4}, {51, 10, 8, 4}, {0, 0, 10, 5}, {34, 0, 10, 5}, {68, 0, 10, 5}};
    for (int i = 0; i < 5; ++i) {
        const Block& b = w.blocks[static_cast<size_t>(i + 1)];
        EXPECT_EQ(b.x, want[i].x) << i;
        EXPECT_EQ(b.y, want[i].y) << i;
        EXPECT_EQ(b.qty, want[i].qty) << i;
        EXPECT_EQ(b.side, want[i].side) << i;
        EXPECT_EQ(b.floor, 2) << i;
        EXPECT_EQ(blockTexts(b)[0], "0");  // the space origin's key for all
    }
    // Nothing on top: the space above is closed at once.
    EXPECT_EQ(w.spaces[2].output, "-12");
    EXPECT_EQ(w.lines[0].load, 46);

    // Every row lies within the extent the pattern books, so nothing placed
    // in the three new spaces meets a roll: rolls of 42 (pitch 36.37, the
    // double pitch rounding a hundredth past twice the pitch), and of 23,
    // whose shifted rows reach the half diameter the pattern books (11).
    struct Nest {
        int pattern, L, W, H, d, len;
    };
    for (const Nest& n : {Nest{1, 100, 100, 100, 20, 50}, Nest{1, 400, 100, 100, 42, 50}, Nest{2, 100, 400, 100, 42, 50},
                          Nest{3, 100, 50, 400, 42, 50}, Nest{4, 50, 100, 400, 42, 50}, Nest{1, 100, 104, 100, 23, 50},
                          Nest{2, 104, 100, 100, 23, 50}, Nest{4, 50, 35, 100, 23, 50}}) {
        SCOPED_TRACE(std::to_string(n.pattern) + " d " + std::to_string(n.d));
        Work wn = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, n.L, n.W, n.H));
        wn.blocks.assign(1, Block{});
        const CylinderPlan c = planCylinder(n.pattern, args(n.L, n.W, n.H, n.d, n.len, 1000));
        ASSERT_GT(c.qmax, 0);
        commitCylinder(wn, c, 0, 1);
        long long reachL = 0, reachW = 0, reachH = 0;
        for (int i = 1; i <= wn.output(); ++i) {
            const Block& b = wn.blocks[static_cast<size_t>(i)];
            reachL = std::max(reachL, b.x + b.deep * b.depth);
            reachW = std::max(reachW, b.y + b.side * b.width);
            reachH = std::max(reachH, b.z + b.floor * b.height);
        }
        EXPECT_EQ(reachL, c.usedL);
        EXPECT_EQ(reachW, c.usedW);
        EXPECT_EQ(reachH, c.usedH);
        EXPECT_EQ(wn.spaces[4].x, c.usedL);  // beyond
        EXPECT_EQ(wn.spaces[3].y, c.usedW);  // beside
        EXPECT_EQ(wn.spaces[2].z, c.usedH);  // above
    }

    // Pattern 3 labels its rows in column 35.
    Work w3 = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 50, 100, 100));
    w3.blocks.assign(1, Block{});
    commitCylinder(w3, planCylinder(3, args(50, 100, 100, 20, 50, 1000)), 0, 1);
    ASSERT_GE(w3.output(), 2);
    EXPECT_EQ(blockTexts(w3.blocks[1])[35], "3E-1");
    EXPECT_EQ(blockTexts(w3.blocks[1])[16], "2");
    EXPECT_EQ(blockTexts(w3.blocks[static_cast<size_t>(w3.output())])[35].substr(0, 3), "3O-");

    // A pattern that holds nothing changes nothing.
    Work w0 = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 10, 10, 10));
    commitCylinder(w0, planCylinder(5, args(10, 10, 10, 20, 50, 1000)), 0, 1);
    EXPECT_EQ(w0.running(), 1);
    EXPECT_EQ(w0.spaces[1].status, "");
    EXPECT_EQ(w0.lines[0].load, 0);
}
