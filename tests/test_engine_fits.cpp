// Fit functions: which line, which turn and how many pieces go into a space.
#include <gtest/gtest.h>

#include "calc/engine/fits.h"
#include "engine_fixtures.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

// A cube of 100 cm (10000 hundredths, 1 cbm).
LineSpec cube(long long qty) {
    LineSpec s;
    s.l = s.w = s.h = 100;
    s.qty = qty;
    s.gw = 100;
    return s;
}

}  // namespace

TEST(EngineFits, FitResultTextOfTheWorkedExample) {
    // Line 3 of 1.2 x 0.8 x 1.0 standing upright in a 500 x 180 x 240 space.
    std::vector<CargoLine> lines;
    for (int i = 0; i < 3; ++i) {
        LineSpec none;
        none.qty = 0;
        lines.push_back(makeLine(i + 1, none));
    }
    LineSpec s;
    s.l = 1.2, s.w = 0.8, s.h = 1.0, s.qty = 100, s.lTop = false, s.wTop = false;
    lines.push_back(makeLine(4, s));
    Work w = workWith(lines, spaceAt(0, 0, 0, 500, 180, 240), 1, 50);
    w.CalMode = 0;
    // Turn 6 leaves 20 as well; the lower turn keeps the score.
    EXPECT_EQ(fitResultText(checkBestMin(w, 1)), "3|120|80|100|4|2|2|16|20|20|40|3|1|0|");
    EXPECT_EQ(fitResultText(FitResult{}), "-12");
}

TEST(EngineFits, CountsAreCutByQuantityReductionsAndWeight) {
    struct Case {
        const char* what;
        int L, W, H;
        long long left;
        int widthMinus;
        bool most;
        bool weightLimit;
        double payload;
        int stack;
        long long nL, nW, nH;
    };
    const Case cases[] = {
        // room for 5 x 4 x 3: 7 left gives one row of 4, 30 left two slices of 12
        {"7 left", 500, 400, 300, 7, 0, true, false, 0, 99, 1, 4, 1},
        {"30 left", 500, 400, 300, 30, 0, true, false, 0, 99, 2, 4, 3},
        {"30 left, least leftover", 500, 400, 300, 30, 0, false, false, 0, 99, 2, 4, 3},
        // WidthMinus 1: every block in the least-leftover rule, only a cut one in the most-volume rule
        {"width minus, least leftover", 400, 400, 100, 1000, 1, false, false, 0, 99, 4, 3, 1},
        {"width minus, most volume", 400, 400, 100, 1000, 1, true, false, 0, 99, 4, 4, 1},
        {"width minus, most volume, cut", 400, 400, 100, 6, 1, true, false, 0, 99, 1, 3, 1},
        // 10 pieces of 100 as 5 x 2 x 1 with 450 payload left: nL 4, 3, 2
        {"weight", 500, 200, 100, 10, 0, true, true, 450, 99, 2, 2, 1},
        {"weight, least leftover", 500, 200, 100, 10, 0, false, true, 450, 99, 2, 2, 1},
        // at n x w = payload the count still drops once more
        {"weight at the payload", 500, 100, 100, 10, 0, true, true, 300, 99, 2, 1, 1},
        {"stack", 100, 100, 500, 10, 0, true, false, 0, 2, 1, 1, 2},
    };
    for (const Case& c : cases) {
        // sizes in the table are in hundredths of the piece
        Work w = workWith({makeLine(1, cube(c.left))}, spaceAt(0, 0, 0, c.L * 100, c.W * 100, c.H * 100));
        w.lines[0].left = c.left;
        w.lines[0].stack = c.stack;
        w.WidthMinus = c.widthMinus;
        w.WLM = c.weightLimit;
        if (c.weightLimit) w.MaxContainerWgt = c.payload;
        const FitResult r = c.most ? checkBest(w, 1) : checkBestMin(w, 1);
        ASSERT_TRUE(r.fits) << c.what;
        EXPECT_EQ(r.nL, c.nL) << c.what;
        EXPECT_EQ(r.nW, c.nW) << c.what;
        EXPECT_EQ(r.nH, c.nH) << c.what;
        EXPECT_EQ(r.n, c.nL * c.nW * c.nH) << c.what;
        EXPECT_EQ(r.leftL, (c.L - c.nL * 100) * 100) << c.what;
    }
}

TEST(EngineFits, LinesThatOfferNothing) {
    // A piece heavier than the payload left: nothing under the weight limit.
    {
        Work w = workWith({makeLine(1, cube(5))}, spaceAt(0, 0, 0, 50000, 50000, 50000));
        w.WLM = true;
        w.MaxContainerWgt = 99;
        EXPECT_FALSE(checkBest(w, 1).fits);
        EXPECT_FALSE(checkBestMin(w, 1).fits);
    }
    // Floor-only line above the floor.
    {
        LineSpec s = cube(5);
        s.mof = true;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 100, 50000, 50000, 50000));
        EXPECT_FALSE(checkBest(w, 1).fits);
        w.spaces[1].z = 0;
        EXPECT_TRUE(checkBest(w, 1).fits);
    }
    // A palletised line never goes on its side, whatever its flags say:
    // 1.0 x 0.5 x 0.5 on a 0.15 pallet is 65 high, the space only 60.
    {
        LineSpec s;
        s.l = 1.0, s.w = 0.5, s.h = 0.5, s.palletH = 0.15, s.type = 1, s.qty = 5;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 300, 300, 60));
        EXPECT_FALSE(checkBestMin(w, 1).fits);
        w.spaces[1].h = 65;
        w.spaces[1].minsize = 65;
        const FitResult r = checkBestMin(w, 1);
        ASSERT_TRUE(r.fits);
        EXPECT_EQ(r.dH, 65);
    }
    // Zero sizes from a file: no fit, no division by zero.
    {
        LineSpec s = cube(5);
        s.l = 0;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 50000, 50000, 50000), 1, -1);
        EXPECT_FALSE(checkBest(w, 1).fits);
        EXPECT_FALSE(checkBestMin(w, 1).fits);
        LineSpec c;
        c.type = 2, c.l = 0, c.w = 1, c.qty = 5;
        Work wc = workWith({makeLine(1, c)}, spaceAt(0, 0, 0, 50000, 50000, 50000), 1, -1);
        EXPECT_FALSE(checkBest(wc, 1).fits);
        EXPECT_FALSE(checkBestMin(wc, 1).fits);
    }
}

TEST(EngineFits, ScanRules) {
    LineSpec big = cube(5);
    big.l = big.w = big.h = 900;
    // While no block is placed only line 0 is examined.
    {
        Work w = workWith({makeLine(1, big), makeLine(2, cube(5))}, spaceAt(0, 0, 0, 50000, 50000, 50000), 0);
        EXPECT_FALSE(checkBest(w, 1).fits);
        w.blocks.resize(2);
        const FitResult r = checkBest(w, 1);
        ASSERT_TRUE(r.fits);
        EXPECT_EQ(r.line, 1);
    }
    // FILO: the first line with pieces left is the only one considered.
    {
        Work w = workWith({makeLine(1, big), makeLine(2, cube(5))}, spaceAt(0, 0, 0, 50000, 50000, 50000));
        w.FILOO = true;
        EXPECT_FALSE(checkBestMin(w, 1).fits);
        w.lines[0].left = 0;
        EXPECT_EQ(checkBestMin(w, 1).line, 1);
    }
    // MinMinSize gate: a space whose smallest side equals it is refused; a
    // line whose MinSize x 100 equals the space's smallest side is taken.
    {
        LineSpec s = cube(5);
        s.minSize = 100;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, 50000, 50000, 10000), 1, 10000);
        EXPECT_FALSE(checkBest(w, 1).fits);
        w.MinMinSize = 9999;
        EXPECT_TRUE(checkBest(w, 1).fits);
        w.lines[0].minSize100 = 10000.5;
        EXPECT_FALSE(checkBest(w, 1).fits);
    }
    // Ties: the earlier line keeps the score.
    {
        Work w = workWith({makeLine(1, cube(5)), makeLine(2, cube(5))}, spaceAt(0, 0, 0, 50000, 50000, 50000));
        EXPECT_EQ(checkBest(w, 1).line, 0);
        EXPECT_EQ(checkBestMin(w, 1).line, 0);
    }
}

TEST(EngineFits, CylinderLines) {
    LineSpec c;
    c.type = 2, c.l = 100, c.w = 250, c.qty = 100;  // diameter 10000, length 25000
    // Most volume: pattern 5 (24 upright) beats 7 (20 across) in a 200 x 600 x 500 cm space.
    {
        Work w = workWith({makeLine(1, c)}, spaceAt(0, 0, 0, 20000, 60000, 50000));
        w.CalMode = 1;
        const FitResult r = checkBest(w, 1);
        EXPECT_EQ(fitResultText(r), "0|10000|10000|25000|1|1|1|1|10000|50000|25000|0|2|5|");
    }
    // Least leftover in FILO mode: a box of diameter x diameter x length.
    {
        Work w = workWith({makeLine(1, c)}, spaceAt(0, 0, 0, 20000, 60000, 50000));
        w.CalMode = 0;
        w.FILOO = true;
        const FitResult r = checkBestMin(w, 1);
        ASSERT_TRUE(r.fits);
        EXPECT_EQ(r.kind, 1);
    }
    // A space no pattern fits: no fit in either rule (not an empty pattern 7).
    {
        Work w = workWith({makeLine(1, c)}, spaceAt(0, 0, 0, 9000, 60000, 50000));
        w.CalMode = 0;
        EXPECT_FALSE(checkBestMin(w, 1).fits);
        w.CalMode = 1;
        EXPECT_FALSE(checkBest(w, 1).fits);
    }
}

TEST(EngineFits, Findbest) {
    EXPECT_EQ(findbest(100, 30, 25, 20), 2);
    EXPECT_EQ(findbest(90, 30, 40, 40), 3);
    EXPECT_EQ(findbest(20, 30, 25, 20), 1);
    EXPECT_EQ(findbest(100, 0, 25, 20), 1);
    EXPECT_EQ(findbest(100, 30, 0, 0), 3);
    // A span of more than 1000 pieces.
    EXPECT_EQ(findbest(100000, 1, 3, 2), 100000);
}

TEST(EngineFits, EachTurnOfABox) {
    // A 100 x 200 x 300 cm piece in a space of exactly one turn's extents:
    // only that turn takes it, and only while its stand-on flag allows.
    struct Case {
        int dL, dW, dH;
        char flag;  // the side that stands upright
    };
    const Case cases[] = {{20000, 30000, 10000, 'L'}, {30000, 20000, 10000, 'L'}, {10000, 30000, 20000, 'W'},
                          {30000, 10000, 20000, 'W'}, {10000, 20000, 30000, 'H'}, {20000, 10000, 30000, 'H'}};
    for (const Case& c : cases) {
        LineSpec s;
        s.l = 100, s.w = 200, s.h = 300, s.qty = 5;
        Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, c.dL, c.dW, c.dH));
        for (bool most : {true, false}) {
            const FitResult r = most ? checkBest(w, 1) : checkBestMin(w, 1);
            ASSERT_TRUE(r.fits) << c.dL << c.dW << c.dH;
            EXPECT_EQ(r.dL, c.dL);
            EXPECT_EQ(r.dW, c.dW);
            EXPECT_EQ(r.dH, c.dH);
            EXPECT_EQ(r.n, 1);
        }
        if (c.flag == 'L') s.lTop = false;
        if (c.flag == 'W') s.wTop = false;
        if (c.flag == 'H') s.hTop = false;
        Work refused = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, c.dL, c.dW, c.dH));
        EXPECT_FALSE(checkBest(refused, 1).fits) << c.flag;
        EXPECT_FALSE(checkBestMin(refused, 1).fits) << c.flag;
    }
}
