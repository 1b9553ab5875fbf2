// The load scene as the redraw builds it from the placed-block table: object
// counts, sizes and places by the block formulas, the filter, the display
// modes, playback and report mode, and the limits of one redraw.
//
// Space of the fixture (hundredths): 1000 x 250 x 250 (depth, width,
// height), so in scene units Dc = 200, Wc = 50, Hc = 50; metric, gap 0.1.
#include <cmath>

#include "support.h"

using namespace tov;
using namespace tov::test;
using SK = scene::Kind;

namespace {

struct Block {
    int d, w, h;        // origin, hundredths
    int nD, nW, nH;     // counts
    int pd, pw, ph;     // piece size, hundredths
    int line = 1;
    std::string sku = "A";
    std::string type = "0";
    std::string length = "50", width = "50", heightOrAxis = "50", palletH = "0";
};

class LoadScene : public AppFixture {
protected:
    TForm1& f = start();
    LoadScene() {
        f.IsCM.setPressed(true);
        f.mnl = 100000;
        f.mnw = 25000;
        f.mnh = f.mainconH = 25000;
        for (int k = 0; k < 40; ++k) f.ColorMat[k].color = 0xFF000000u | (k * 0x050301u + 0x402010u);
    }

    void setBlocks(const std::vector<Block>& blocks) {
        StringGrid& g = f.StringGrid12;
        g.setRowCount(static_cast<int>(blocks.size()) + 1);
        for (int i = 0; i < static_cast<int>(blocks.size()); ++i) {
            const Block& b = blocks[i];
            const int r = i + 1;
            const int cells[12] = {r, b.nD * b.nW * b.nH, b.d, b.w, b.h, b.nD, b.nW, b.nH, b.pd, b.pw, b.ph, b.line};
            for (int c = 0; c < 12; ++c) g.setCells(c, r, std::to_string(cells[c]));
            g.setCells(12, r, b.sku);
            g.setCells(13, r, "goods " + b.sku);
            g.setCells(14, r, b.length);
            g.setCells(15, r, b.width);
            g.setCells(16, r, b.heightOrAxis);
            g.setCells(20, r, b.palletH);
            g.setCells(25, r, b.type);
        }
        f.output = static_cast<int>(blocks.size());
    }

    // Redraw up to `step` the way a user's slider move does.
    void drawTo(int step) {
        if (f.TrackBarLoadPlan.value() == step)
            f.ButtonDraw.click();
        else {
            f.TrackBarLoadPlan.setMax(std::max<double>(step, f.TrackBarLoadPlan.max()));
            f.TrackBarLoadPlan.setValue(step);
        }
    }

    const std::vector<std::unique_ptr<scene::Object>>& kids() { return f.ContainerArea->children(); }
    int count(SK k, bool visibleOnly = false) {
        int n = 0;
        for (const auto& o : kids())
            if (o->kind == k && (!visibleOnly || o->visible)) ++n;
        return n;
    }
};

void expectBox(const scene::Object& o, SK kind, scene::Vec3 size, scene::Vec3 pos) {
    EXPECT_EQ(o.kind, kind);
    EXPECT_NEAR(o.width, size.x, 1e-9);
    EXPECT_NEAR(o.height, size.y, 1e-9);
    EXPECT_NEAR(o.depth, size.z, 1e-9);
    EXPECT_NEAR(o.position.x, pos.x, 1e-9);
    EXPECT_NEAR(o.position.y, pos.y, 1e-9);
    EXPECT_NEAR(o.position.z, pos.z, 1e-9);
}

TEST_F(LoadScene, BoxBlockOfSixByOneByFourHasSolidOutlineAndFiveDivisions) {
    // Pieces 10 units each way: block 60 deep, 10 wide, 40 high at the far
    // end, left wall, floor. Centre (-20, 5, 70).
    setBlocks({{0, 0, 0, 6, 1, 4, 5000, 5000, 5000, 3}});
    drawTo(1);
    ASSERT_EQ(kids().size(), 7u);
    expectBox(*kids()[0], SK::SolidBox, {9.9, 39.9, 59.9}, {-20.1, 5.1, 70.1});
    EXPECT_EQ(kids()[0]->front, &f.ColorMat[2]);  // line 3, colour mode
    expectBox(*kids()[1], SK::WireCube, {10, 40, 60}, {-20.15, 5.15, 70.05});
    // along the depth: pieces 2, 4, 6 at Z = 100 - 15, 100 - 35, 100 - 55
    expectBox(*kids()[2], SK::WireCube, {10, 40, 10}, {-20.15, 5.15, 85});
    expectBox(*kids()[3], SK::WireCube, {10, 40, 10}, {-20.15, 5.15, 65});
    expectBox(*kids()[4], SK::WireCube, {10, 40, 10}, {-20.15, 5.15, 45});
    // along the height: pieces 2 and 4 at Y = 25 - 15, 25 - 35
    expectBox(*kids()[5], SK::WireCube, {10, 10, 60}, {-20.15, 10, 70.05});
    expectBox(*kids()[6], SK::WireCube, {10, 10, 60}, {-20.15, -10, 70.05});
    // The space outline, the load height equal to the inside height.
    expectBox(*f.ContainerArea, SK::WireCube, {50, 50, 200}, {0, 0, 0});
    EXPECT_FALSE(f.LoadingArea->visible);
    EXPECT_EQ(f.TrackBarLoadPlan.min(), 1);
    EXPECT_EQ(f.TrackBarLoadPlan.max(), 1);
}

TEST_F(LoadScene, LoadingAreaAndPalletDeck) {
    f.mnh = 20000;  // load height 40 of 50
    f.ConPallet = true;
    f.CONPH = 1500;  // deck 3 units
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000}});
    drawTo(1);
    EXPECT_TRUE(f.LoadingArea->visible);
    expectBox(*f.LoadingArea, SK::WireCube, {50, 40, 200}, {0, 25 - 20 - 40.0 / 500, 0});
    ASSERT_GE(kids().size(), 2u);
    expectBox(*kids()[0], SK::WireCube, {50, 3, 200}, {0, 26.5, 0});
    expectBox(*kids()[1], SK::SolidBox, {49.99, 2.99, 199.99}, {0.005, 26.5, 0.005});
    EXPECT_EQ(kids()[1]->front, &f.ColorMaterialSource3);
    EXPECT_EQ(f.ColorMaterialSource3.color, 0xFFDEB887u);
    EXPECT_EQ(count(SK::SolidBox), 2);  // deck and the one block
}

TEST_F(LoadScene, StepsPlaybackAndFullMode) {
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000},
               {5000, 0, 0, 1, 1, 1, 5000, 5000, 5000},
               {10000, 0, 0, 1, 1, 1, 5000, 5000, 5000}});
    drawTo(2);  // outside playback: rows 1 and 2
    EXPECT_EQ(count(SK::SolidBox), 2);
    drawTo(3);
    EXPECT_EQ(count(SK::SolidBox), 3);

    f.Timer2.setEnabled(true);  // playback adds only the step's block
    drawTo(1);
    EXPECT_EQ(count(SK::SolidBox), 1);
    drawTo(2);
    EXPECT_EQ(count(SK::SolidBox), 2);
    EXPECT_NEAR(kids()[2]->position.z, 100 - 10 - 5 + 0.1, 1e-9);  // row 2 is the one added
    drawTo(3);
    EXPECT_EQ(count(SK::SolidBox), 3);
    drawTo(2);  // a step back during playback adds that block again
    EXPECT_EQ(count(SK::SolidBox), 4);

    f.Fullmode = true;  // full mode draws everything afresh
    f.ButtonDraw.click();
    EXPECT_EQ(count(SK::SolidBox), 2);
    drawTo(3);
    EXPECT_EQ(count(SK::SolidBox), 3);
}

TEST_F(LoadScene, StepInformationDescribesTheLastRowDrawn) {
    f.SideResult.setVisible(true);
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000}, {5000, 0, 0, 2, 3, 4, 1250, 2000, 999, 2, "B"}});
    drawTo(2);
    EXPECT_EQ(f.Edit30.text(), "B");
    EXPECT_EQ(f.Edit31.text(), "goods B");
    EXPECT_EQ(f.Edepth.text(), "12.50");
    EXPECT_EQ(f.Ewidth.text(), "20.00");
    EXPECT_EQ(f.Eheight.text(), "9.99");
    EXPECT_EQ(f.Xdepth.text(), "x 2");
    EXPECT_EQ(f.Xwidth.text(), "x 3");
    EXPECT_EQ(f.Xheight.text(), "x 4");
    EXPECT_EQ(f.Text30.text(), "2 / 2");
    EXPECT_EQ(f.Edit14.text(), "24");

    f.ShowCargo = "A";  // with a filter the fields stay empty
    f.ButtonDraw.click();
    EXPECT_EQ(f.Edit30.text(), "");
    EXPECT_EQ(f.Text30.text(), "");
}

TEST_F(LoadScene, FilterHidesOtherLinesButKeepsTheSpace) {
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000, 1, "A"}, {5000, 0, 0, 1, 1, 1, 5000, 5000, 5000, 2, "B"}});
    f.ShowCargo = "B";
    f.SpeedButton3.click();  // floor on; the click redraws
    drawTo(2);
    EXPECT_EQ(count(SK::SolidBox), 2);
    EXPECT_EQ(count(SK::SolidBox, true), 1);
    EXPECT_EQ(count(SK::WireCube, true), 1);
    EXPECT_TRUE(f.ContainerArea->visible);
    EXPECT_TRUE(f.Floor3D->visible);
    expectBox(*f.Floor3D, SK::GridPlane, {400, 400, 0}, {0, 25, 0});
}

TEST_F(LoadScene, DisplayModes) {
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000, 4},
               {5000, 0, 0, 1, 1, 2, 5000, 5000, 5000, 5, "P", "1", "50", "50", "50", "15"}});
    f.Wireframe3D.click();
    drawTo(2);
    EXPECT_EQ(kids()[0]->front, &f.ColorMaterialSource1);
    EXPECT_EQ(f.ColorMaterialSource1.color, 0x00FFFFFFu);  // only outlines show

    f.Texture3D.click();
    EXPECT_EQ(kids()[0]->front, &f.TextureMaterialSource1);
    EXPECT_FALSE(f.TextureMaterialSource1.texture.isNull());

    f.Color3D.click();
    EXPECT_EQ(kids()[0]->front, &f.ColorMat[3]);
    EXPECT_EQ(f.ColorMaterialSource1.color, 0xFFF0E68Cu);  // palletised goods are khaki
}

TEST_F(LoadScene, PalletisedBlockOfThreeLayers) {
    // Layers 20 units high with a pallet of 15 user units: P = round(1.5) = 2.
    setBlocks({{0, 0, 0, 1, 1, 3, 5000, 5000, 10000, 7, "P", "1", "50", "50", "50", "15"}});
    drawTo(1);
    int goods = 0, bases = 0, outlines = 0;
    for (const auto& o : kids()) {
        if (o->kind == SK::WireCube) ++outlines;
        if (o->kind == SK::SolidBox && o->front == &f.ColorMaterialSource1) ++goods;
        if (o->kind == SK::SolidBox && o->front == &f.ColorMaterialSource2) ++bases;
    }
    EXPECT_EQ(goods, 3);
    EXPECT_EQ(bases, 3);
    EXPECT_EQ(outlines, 3);
    // Layer 1: floor at y1 = 25; block centre c = (-20, -5, 95).
    expectBox(*kids()[0], SK::WireCube, {10.1, 20 - 0.1 - 2, 10.1}, {-19.9, 25 - 11, 94.9});
    expectBox(*kids()[1], SK::SolidBox, {10.0, 17.8, 10.0}, {-19.85, 13.95, 94.95});
    expectBox(*kids()[2], SK::SolidBox, {10.1, 2, 10.1}, {-19.9, 24, 94.9});
    // Layer 3 stands 40 units higher.
    expectBox(*kids()[8], SK::SolidBox, {10.1, 2, 10.1}, {-19.9, -16, 94.9});
}

TEST_F(LoadScene, CylindersPieceByPieceInFullModeAndAsABlockOtherwise) {
    // Upright ("1"), 3 deep, 2 wide, 4 high; diameter 30, length 120.
    setBlocks({{0, 0, 0, 3, 2, 4, 3000, 3000, 12000, 2, "C", "2", "30", "120", "1"}});
    drawTo(1);
    EXPECT_EQ(count(SK::Cylinder), 0);
    EXPECT_EQ(count(SK::SolidBox), 1);
    EXPECT_EQ(count(SK::WireCube), 1 + 1 + 1 + 2);  // outline; depth 1, width 1, height 2

    f.Fullmode = true;
    f.ButtonDraw.click();
    ASSERT_EQ(count(SK::Cylinder), 6);
    const scene::Object& c = *kids()[0];
    EXPECT_NEAR(c.width, 6, 1e-9);
    EXPECT_NEAR(c.depth, (4 / 5.0 - 0.1 / 20) * 120, 1e-9);
    EXPECT_EQ(c.rotX, 90);
    EXPECT_EQ(c.side, &f.ColorMat[1]);
    EXPECT_EQ(c.front, &f.ColorMaterialSource5);
    EXPECT_TRUE(c.visible);
    // Piece (1, 1): X = -25 + 3, Z = 100 - 3, Y the block's centre 25 - 48.
    EXPECT_NEAR(c.position.x, -22, 1e-9);
    EXPECT_NEAR(c.position.y, -23, 1e-9);
    EXPECT_NEAR(c.position.z, 97, 1e-9);
}

TEST_F(LoadScene, ReportModeWhitensEarlierStepsButNotBasesOrDeck) {
    f.ConPallet = true;
    f.CONPH = 1000;
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000, 1},
               {5000, 0, 0, 1, 1, 1, 5000, 5000, 10000, 2, "P", "1", "50", "50", "50", "15"},
               {10000, 0, 0, 1, 1, 1, 5000, 5000, 5000, 3},
               {15000, 0, 0, 1, 1, 1, 5000, 5000, 5000, 4}});
    f.TrackBarLoadPlan.setMax(4);
    f.view3d.clearLoadScene();
    f.ReportMode = true;
    for (int step : {1, 2, 3}) drawTo(step);
    const std::size_t before = kids().size();
    drawTo(4);
    int white = 0, colour4 = 0, black = 0, burly = 0;
    for (const auto& o : kids()) {
        if (o->kind != SK::SolidBox) continue;
        if (o->front == &f.ColorMaterialSource4) ++white;
        if (o->front == &f.ColorMat[3]) ++colour4;
        if (o->front == &f.ColorMaterialSource2) ++black;
        if (o->front == &f.ColorMaterialSource3) ++burly;
    }
    EXPECT_GT(kids().size(), before);  // nothing deleted in report mode
    EXPECT_EQ(white, 3);  // blocks 1 and 3, the goods of block 2
    EXPECT_EQ(colour4, 1);
    EXPECT_EQ(black, 1);
    EXPECT_EQ(burly, 4);  // the deck is added on every redraw
}

TEST_F(LoadScene, RowsNeverGoPastTheTableAndCountsAreCapped) {
    // More blocks claimed than rows exist: only the rows are read.
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000}});
    f.output = 5;
    drawTo(5);
    EXPECT_EQ(count(SK::SolidBox), 1);

    // 1,200 box blocks: the redraw stops counting at 1,000.
    std::vector<Block> many(1200, Block{0, 0, 0, 1, 1, 1, 100, 100, 100});
    setBlocks(many);
    drawTo(1200);
    EXPECT_EQ(count(SK::SolidBox), 1000);

    // Division outlines stop at 4,000: 50 blocks of 200 x 1 x 1 want 5,000.
    std::vector<Block> long_(50, Block{0, 0, 0, 200, 1, 1, 100, 100, 100});
    setBlocks(long_);
    f.TrackBarLoadPlan.setValue(1);
    drawTo(50);
    EXPECT_EQ(count(SK::WireCube), 50 + 4000);

    // A layer count from a damaged file ends too: at most 4,000 layers.
    setBlocks({{0, 0, 0, 1, 1, 1000000000, 100, 100, 100, 1, "P", "1", "50", "50", "50", "15"}});
    f.TrackBarLoadPlan.setValue(1);
    f.ButtonDraw.click();
    EXPECT_EQ(count(SK::SolidBox), 2 * 4000);  // goods and base per layer
}

TEST_F(LoadScene, BadCellStopsTheRedrawWithTheConversionMessage) {
    setBlocks({{0, 0, 0, 1, 1, 1, 5000, 5000, 5000}, {5000, 0, 0, 1, 1, 1, 5000, 5000, 5000}});
    f.StringGrid12.setCells(5, 2, "x");
    drawTo(2);
    EXPECT_EQ(count(SK::SolidBox), 1);  // row 1 stays
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "'x' is not a valid integer value");
    f.StringGrid12.setCells(5, 2, "1");  // a later redraw works again
    f.ButtonDraw.click();
    EXPECT_EQ(count(SK::SolidBox), 2);
}

TEST_F(LoadScene, ARequestDuringARedrawRunsOnceAfterIt) {
    // The cylinder drawing lets pending events run; a tick arriving then
    // must not start a second redraw inside the first.
    setBlocks({{0, 0, 0, 3, 2, 4, 3000, 3000, 12000, 2, "C", "2", "30", "120", "1"}});
    f.Fullmode = true;
    int pumps = 0, requests = 0;
    application.processMessagesHook = [&] {
        if (++pumps == 3) {
            ++requests;
            f.ButtonDraw.click();
            f.Wireframe3D.click();
        }
    };
    drawTo(1);
    EXPECT_EQ(requests, 1);
    // One redraw, then the remembered one: the scene holds one full set.
    EXPECT_EQ(count(SK::Cylinder), 6);
    EXPECT_EQ(pumps, 24);  // two per object in each of the two redraws
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(LoadScene, FrozenSceneAndThePicture) {
    setBlocks({{0, 0, 0, 4, 1, 1, 25000, 25000, 25000}});  // fills the space
    f.view3d.SpeedButton24Click();  // standard camera
    drawTo(1);
    const QImage& pic = f.Viewport3D1.picture();
    ASSERT_EQ(pic.size(), QSize(900, 640));
    // The coloured block is in the middle of the view.
    const QRgb mid = pic.pixel(450, 320);
    EXPECT_NE(mid, 0xFFFFFFFFu);
    EXPECT_EQ(f.view3d.picture(300, 200).size(), QSize(300, 200));

    f.FinalLoadStat = true;  // frozen: the scene keeps its drawing
    setBlocks({});
    f.ButtonDraw.click();
    EXPECT_EQ(count(SK::SolidBox), 1);
}

}  // namespace
