// Block commit: the placed block, the booking and the three new spaces.
#include <gtest/gtest.h>

#include "calc/engine/placement.h"
#include "calc/engine/tables.h"
#include "engine_fixtures.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::test;

namespace {

using Cells = std::vector<std::string>;

// X, Y, Z, L, W, H of a space row.
Cells geometry(const Work& w, int row) {
    const auto t = spaceTexts(w.spaces[static_cast<size_t>(row)]);
    return Cells(t.begin() + 1, t.begin() + 7);
}

Work commitInto(int SL, int SW, int SH, int dL, int dW, int dH, bool noOverhang, LineSpec s = {}) {
    s.qty = 100;
    Work w = workWith({makeLine(1, s)}, spaceAt(0, 0, 0, SL, SW, SH));
    w.NOOVERH = noOverhang;
    BlockCommit c;
    c.row = 1, c.dL = dL, c.dW = dW, c.dH = dH, c.nL = 1, c.nW = 1, c.nH = 1;
    commitBlock(w, c);
    return w;
}

}  // namespace

TEST(EnginePlacement, SpaceSplitInLeftoverOrder) {
    // l 400, w 200, h 100: cut order L, W, H in both variants.
    for (bool nv : {true, false}) {
        Work w = commitInto(1000, 500, 400, 600, 300, 300, nv);
        EXPECT_EQ(geometry(w, 2), (Cells{"0", "0", "300", "600", "300", "100"}));
        EXPECT_EQ(geometry(w, 3), (Cells{"0", "300", "0", "600", "200", "400"}));
        EXPECT_EQ(geometry(w, 4), (Cells{"600", "0", "0", "400", "500", "400"}));
    }
    // l 100, w 200, h 200: test 3. Without overhang W, L, H.
    Work nv = commitInto(1000, 500, 400, 900, 300, 200, true);
    EXPECT_EQ(geometry(nv, 2), (Cells{"0", "0", "200", "900", "300", "200"}));
    EXPECT_EQ(geometry(nv, 3), (Cells{"900", "0", "0", "100", "300", "400"}));
    EXPECT_EQ(geometry(nv, 4), (Cells{"0", "300", "0", "1000", "200", "400"}));
    // With overhang H, W, L: the space above spans the whole old floor.
    Work ov = commitInto(1000, 500, 400, 900, 300, 200, false);
    EXPECT_EQ(geometry(ov, 2), (Cells{"900", "0", "0", "100", "300", "200"}));
    EXPECT_EQ(geometry(ov, 3), (Cells{"0", "300", "0", "1000", "200", "200"}));
    EXPECT_EQ(geometry(ov, 4), (Cells{"0", "0", "200", "1000", "500", "200"}));
    // Minsize and key of the new rows; the used row.
    EXPECT_EQ(spaceTexts(ov.spaces[4])[15], "200");
    EXPECT_EQ(spaceTexts(ov.spaces[4])[14], "2E-10");
    EXPECT_EQ(spaceTexts(ov.spaces[1])[0], "0");
    EXPECT_EQ(spaceTexts(ov.spaces[1])[13], "1");
}

TEST(EnginePlacement, SpaceAboveIsClosedByNothingOnTopOrTheStackLimit) {
    LineSpec notTop;
    notTop.notTop = true;
    LineSpec atStack;
    atStack.stack = 1;
    for (bool nv : {true, false})
        for (const LineSpec& s : {notTop, atStack}) {
            // above is the first cut here (h largest without overhang) or last
            Work w = commitInto(1000, 500, 4000, 900, 300, 200, nv, s);
            int closed = 0;
            for (int r = 2; r <= 4; ++r)
                if (w.spaces[static_cast<size_t>(r)].output == "-12") {
                    ++closed;
                    EXPECT_EQ(geometry(w, r)[2], "200");  // it is the space above
                }
            EXPECT_EQ(closed, 1);
        }
    // A block filling the space on one axis leaves a side of 0.
    Work w = commitInto(1000, 500, 400, 1000, 300, 200, true);
    EXPECT_EQ(spaceTexts(w.spaces[3])[15], "0");
}

TEST(EnginePlacement, BookingAndTheBlockRow) {
    LineSpec s;
    s.qty = 100, s.gw = 2.5;
    Work w = workWith({makeLine(7, s)}, spaceAt(100, 200, 300, 1000, 1000, 1000), 1);
    w.blocks.assign(1, Block{});
    w.CurrentCargoWgt = 2.5;
    w.MaxContainerWgt = 1000;
    BlockCommit c;
    c.row = 1, c.dL = 100, c.dW = 100, c.dH = 100, c.nL = 2, c.nW = 3, c.nH = 4;
    commitBlock(w, c);
    EXPECT_EQ(w.lines[0].left, 76);
    EXPECT_EQ(w.lines[0].load, 24);
    EXPECT_DOUBLE_EQ(w.CurrentWgtLoaded, 60);
    EXPECT_DOUBLE_EQ(w.MaxContainerWgt, 940);
    const auto t = blockTexts(w.blocks[1]);
    EXPECT_EQ((Cells(t.begin(), t.begin() + 12)),
              (Cells{"100.0002000003", "24", "100", "200", "300", "2", "3", "4", "100", "100", "100", "7"}));
    EXPECT_EQ(t[12], "A");
    EXPECT_EQ(t[35], "PCS");
    EXPECT_EQ(t[16], "100");
}

TEST(EnginePlacement, CylinderBlocksCarryTheirAxis) {
    LineSpec c;
    c.type = 2, c.l = 1, c.w = 2;  // d 100, len 200
    struct Case {
        int dL, dW, dH;
        const char* axis;
    };
    for (const Case& k : {Case{100, 100, 200, "1"}, Case{100, 200, 100, "2"}, Case{200, 100, 100, "3"}}) {
        Work w = commitInto(1000, 1000, 1000, k.dL, k.dW, k.dH, true, c);
        EXPECT_EQ(blockTexts(w.blocks.back())[16], k.axis);
    }
    c.w = 1;  // diameter equal to the length: always upright
    Work w = commitInto(1000, 1000, 1000, 100, 100, 100, true, c);
    EXPECT_EQ(blockTexts(w.blocks.back())[16], "1");
}

TEST(EnginePlacement, SideWallShiftInTheOverhangVariant) {
    struct Case {
        int y;
        int minMinSize;
        bool noOverhang;
        int recordedY;
    };
    for (const Case& k : {Case{1200, 200, false, 1350}, Case{1200, 150, false, 1200}, Case{1200, 200, true, 1200},
                          Case{0, 5000, false, 0}}) {
        Work w = workWith({makeLine(1, LineSpec{})}, spaceAt(0, k.y, 0, 1000, 1150, 1000), 1, k.minMinSize);
        w.mnw = 2350;
        w.NOOVERH = k.noOverhang;
        BlockCommit c;
        c.row = 1, c.dL = 100, c.dW = 1000, c.dH = 100, c.nL = 1, c.nW = 1, c.nH = 1;
        commitBlock(w, c);
        EXPECT_EQ(w.blocks.back().y, k.recordedY) << k.y << " " << k.minMinSize;
        // the spaces are cut from where the block stood
        bool beside = false;
        for (int r = 2; r <= 4; ++r) beside = beside || w.spaces[static_cast<size_t>(r)].y == k.y + 1000;
        EXPECT_TRUE(beside);
    }
}
