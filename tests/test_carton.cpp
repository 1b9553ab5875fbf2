// Carton designer: the carton calculation, its summary text, the layout
// and its camera, driven through the designer page as a user would.
#include <cmath>

#include "carton/design.h"
#include "carton/layout.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using namespace tov::carton;

namespace {

struct DesignCase {
    const char* what;
    DesignInput in;
    int layers;
    const char* caption;
    long long cartons;
    double l, w, h, nw, gw, volume;
    const char* productVolume;
};

DesignInput box(double l, double w, double h, double per, double along, double across) {
    DesignInput in;
    in.length = l;
    in.width = w;
    in.height = h;
    in.perCarton = per;
    in.alongLength = along;
    in.acrossWidth = across;
    return in;
}

DesignInput with(DesignInput in, void (*change)(DesignInput&)) {
    change(in);
    return in;
}

// Every value worked out by hand from the carton rules.
const DesignCase kDesigns[] = {
    // 24 in 4 x 3: two full layers; block 200 x 90 x 120.
    {"balanced", DesignInput{}, 2, "layers", 60, 200, 90, 120, 12000, 12000, 2.16, "0.09"},
    // 25 in 4 x 3: three layers (36 positions); 1441 / 25 = 57.64 -> 58.
    {"unbalanced", with(DesignInput{}, [](DesignInput& d) { d.perCarton = 25; d.orderQuantity = 1441; }), 3,
     "layers", 58, 200, 90, 180, 12500, 12500, 3.24, "0.09"},
    // 10 in 4 x 3: one layer holds them all.
    {"one layer", with(DesignInput{}, [](DesignInput& d) { d.perCarton = 10; }), 1, "layer", 144, 200, 90, 60,
     5000, 5000, 1.08, "0.09"},
    // Cylinder of 10 x 20, 8 in 2 x 2, board 0.5: block 20 x 20 x 40, outside
    // 21.5 x 21 x 42; the width field plays no part.
    {"cylinder", with(box(10, 99, 20, 8, 2, 2), [](DesignInput& d) { d.cylinder = true; d.board = 0.5; d.weight = 2;
                                                                      d.packageWeight = 0.4; d.orderQuantity = 1441; }),
     2, "layers", 181, 21.5, 21, 42, 16, 16.4, 0.02, "0.00"},
    // Wider than long: the shown length is the width side.
    {"wider than long", with(box(10, 50, 10, 4, 2, 2), [](DesignInput& d) { d.weight = 1; }), 1, "layer", 360, 100,
     20, 10, 4, 4, 0.02, "0.01"},
    // Gaps: 4 x 1 of 10-cubes with 1 between along the length (3 gaps), the
    // width gap unused with one across; clearances 2 per axis; board 1 gives
    // 3, 2 and 4 boards.
    {"gaps and board", with(box(10, 10, 10, 4, 4, 1), [](DesignInput& d) {
         d.gapL = 1; d.gapW = 5; d.gapH = 7; d.clearL = 2; d.clearW = 2; d.clearH = 2; d.board = 1; d.weight = 1; }),
     1, "layer", 360, 48, 14, 16, 4, 4, 0.01, "0.00"},
    // A carton of 50 x 40 x 30 cm holds 0.06 cubic metres, not more.
    {"volume as computed", with(box(50, 40, 30, 1, 1, 1), [](DesignInput& d) { d.weight = 1; d.orderQuantity = 1; }),
     1, "layer", 1, 50, 40, 30, 1, 1, 0.06, "0.06"},
    // Imperial: a 12-inch cube is one cubic foot.
    {"imperial", with(box(12, 12, 12, 1, 1, 1), [](DesignInput& d) { d.metric = false; d.weight = 1; d.orderQuantity = 3; }),
     1, "layer", 3, 12, 12, 12, 1, 1, 1, "1.00"},
};

class CartonTest : public AppFixture {
protected:
    TForm1& startIn(bool metric) {
        writeText(settingsPath(), std::string("[data]\nIsCM=") + (metric ? "1" : "0") + "\n");
        return start();
    }
    // Sets a number field as typed and leaves it.
    static void type(NumberBox& n, double v) {
        n.setValue(v);
        n.exit();
    }
};

}  // namespace

TEST(CartonDesign, TableOfDesigns) {
    for (const DesignCase& c : kDesigns) {
        SCOPED_TRACE(c.what);
        const DesignResult r = computeDesign(c.in);
        EXPECT_EQ(r.layers, c.layers);
        EXPECT_EQ(r.layerCaption, c.caption);
        EXPECT_EQ(r.cartons, c.cartons);
        EXPECT_DOUBLE_EQ(r.cartonL, c.l);
        EXPECT_DOUBLE_EQ(r.cartonW, c.w);
        EXPECT_DOUBLE_EQ(r.cartonH, c.h);
        EXPECT_DOUBLE_EQ(r.netWeight, c.nw);
        EXPECT_DOUBLE_EQ(r.grossWeight, c.gw);
        EXPECT_DOUBLE_EQ(r.cartonVolume, c.volume);
        EXPECT_EQ(r.productVolumeText, c.productVolume);
    }
}

TEST(CartonDesign, SceneCubesHoldSingleprecisionSceneUnits) {
    // 33.33 x 3 = 99.99 length units: the cube holds 9.999 as a float, and
    // the shown carton length is back at two decimals.
    const DesignResult r = computeDesign(box(33.33, 10, 10, 3, 3, 1));
    EXPECT_EQ(r.block.depth, static_cast<float>(99.99 / 10));
    EXPECT_DOUBLE_EQ(r.cartonL, 99.99);
    // The scene size is the largest outside dimension in scene units.
    EXPECT_NEAR(r.maxSize, 9.999, 1e-5);
    EXPECT_NEAR(computeDesign(DesignInput{}).maxSize, 20, 1e-6);
}

TEST_F(CartonTest, WindowCreationComputesTheDefaultDesign) {
    TForm1& f = startIn(true);
    EXPECT_EQ(f.QTYLAYER.value(), 2);
    EXPECT_EQ(f.Text92.text(), "layers");
    EXPECT_EQ(f.NumberBox10.text(), "60");
    EXPECT_EQ(f.Text126.text(), "ctn.");
    EXPECT_EQ(f.NumberBox13.text(), "200.00");
    EXPECT_EQ(f.NumberBox14.text(), "90.00");
    EXPECT_EQ(f.NumberBox15.text(), "120.00");
    EXPECT_EQ(f.NumberBox19.text(), "12000.00");
    EXPECT_EQ(f.NumberBox17.text(), "2.16");
    EXPECT_EQ(f.CTNVOL.text(), "0.09");
    EXPECT_TRUE(f.GroupBox19.isEnabled());
}

TEST_F(CartonTest, EveryInputExitRecomputes) {
    TForm1& f = startIn(true);
    // A typed layer count never survives a run.
    f.QTYLAYER.setValue(7);
    f.QTYLAYER.exit();
    EXPECT_EQ(f.QTYLAYER.value(), 2);
    type(f.QTYPCTN, 10);
    EXPECT_EQ(f.Text92.text(), "layer");
    type(f.CTNPTH, 1);  // 200 + 3, 90 + 2, 60 + 4
    EXPECT_EQ(f.NumberBox13.text(), "203.00");
    EXPECT_EQ(f.NumberBox14.text(), "92.00");
    EXPECT_EQ(f.NumberBox15.text(), "64.00");
    type(f.CTNPWG, 3.5);
    EXPECT_EQ(f.NumberBox18.text(), "5003.50");
}

TEST_F(CartonTest, ShapeChangeHidesTheWidthAndRenamesTheLength) {
    TForm1& f = startIn(true);
    f.RadioButton2.click();
    EXPECT_FALSE(f.CTNW.isVisible());
    EXPECT_FALSE(f.Text114.isVisible());
    EXPECT_EQ(f.Text115.text(), "Diameter");
    // 50 across 3 instead of 30: the block is 200 x 150.
    EXPECT_EQ(f.NumberBox14.text(), "150.00");
    f.RadioButton1.click();
    EXPECT_TRUE(f.CTNW.isVisible());
    EXPECT_EQ(f.Text115.text(), "Length");
    EXPECT_EQ(f.NumberBox14.text(), "90.00");
}

TEST_F(CartonTest, CountingUnitReachesBothCaptions) {
    TForm1& f = startIn(true);
    f.Edit52.setText("pcs");
    EXPECT_EQ(f.Text84.text(), "pcs");
    EXPECT_EQ(f.Text86.text(), "pcs");
}

TEST_F(CartonTest, PickedColourRedraws) {
    TForm1& f = startIn(true);
    f.ColorButton2.click();
    EXPECT_TRUE(f.ColorListBox2.isVisible());
    f.ColorListBox2.setColor(0xFF112233u);
    EXPECT_EQ(f.ColorButton2.color(), 0xFF112233u);
    ASSERT_FALSE(f.CartonLayout.products.empty());
    EXPECT_EQ(f.CartonLayout.products.front().color, 0xFF112233u);
}

TEST_F(CartonTest, SummaryTextOfAnUnbalancedDesignWithPartition) {
    TForm1& f = startIn(true);
    f.Edit68.setText("C-1");
    f.Edit67.setText("Mugs");
    type(f.QTYPCTN, 25);
    type(f.ISL, 1);
    type(f.CTNPTH, 0.5);
    type(f.CTNPWG, 2);
    // Block 203 x 90 x 180; outside 204.5 x 91 x 182; 3386929 / 1000000.
    const std::string expected =
        "*** Product detail ***\r\rID : C-1\rDescription : Mugs\r"
        "Size 50.00 x 30.00 x 60.00 cm.\r"
        "Volume 0.09 cbm.  Weight 500.00 kg."
        "\rQuantity 1440 "
        "\rShape : box\r\r"
        "*** Product arrange ***\r\rQuantity per carton 25 \r"
        "Layout 4 x 3 x 3  = 36 \rUnbalance 11 \r\r"
        "\r*** Partition ***\r\rInside | 1.00 | 0.00 | 0.00 | cm.\r\r\r"
        "*** Package detail ***\r\rPaper thickness 0.50 cm.\rPackage weight 2.00 kg.\rJoin flap 10.00 cm.\r\r"
        "*** Carton summary ***\r\rQuantity 58 ctn.\rSize 204.50 x 91.00 x 182.00 cm.\rVolume 3.39 cbm.\r"
        "N.W. 12500.00 kg.  G.W. 12502.00 kg.";
    EXPECT_EQ(f.carton.summaryText(), expected);
}

TEST_F(CartonTest, SummaryTextOfABalancedCylinderInImperialUnits) {
    TForm1& f = startIn(false);
    f.RadioButton2.click();
    type(f.CTNL, 10);
    type(f.CTNH, 20);
    type(f.QTYPCTN, 8);
    type(f.LQTY, 2);
    type(f.WQTY, 2);
    type(f.CTNWGT, 2);
    type(f.OSH, 1);
    type(f.CTNQTY, 16);
    // 20 x 20 x 41 inch; 16400 / 1728 = 9.49; one product 1570 / 1728 = 0.91.
    const std::string expected =
        "*** Product detail ***\r\rID : \rDescription : \r"
        "Diameter 10.00 x Height 20.00 inch\r"
        "Volume 0.91 cu.ft.  Weight 2.00 lbs"
        "\rQuantity 16 "
        "\rShape : cylinder\r\r"
        "*** Product arrange ***\r\rQuantity per carton 8 \r"
        "Layout 2 x 2 x 2 \r\r"
        "\r*** Partition ***\r\rOutside | 0.00 | 0.00 | 1.00 | inch\r\r\r"
        "*** Package detail ***\r\rPaper thickness 0.00 inch\rPackage weight 0.00 lbs\rJoin flap 10.00 inch\r\r"
        "*** Carton summary ***\r\rQuantity 2 ctn.\rSize 20.00 x 20.00 x 41.00 inch\rVolume 9.49 cu.ft.\r"
        "N.W. 16.00 lbs  G.W. 16.00 lbs";
    EXPECT_EQ(f.carton.summaryText(), expected);
}

// ------------------------------------------------------------ camera and layout

TEST(CartonCamera, RuleForATableOfSliders) {
    struct Case {
        double m, e, a, x, y, z;
    };
    const Case cases[] = {
        {6, 70, 32, 9.0, -3.6, -5.4},
        {20, 70, 0, 34.2, -12.6, 0},    // 18.79 -> 19; 6.84 -> 7
        {10, 5, 90, 0, -18, -1.8},      // 0.87 -> 1 on Z; 9.96 -> 10 on Y
        {10, 45, 180, -12.6, -12.6, 0}, // 7.07 -> 7 behind the carton
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << " " << c.e << " " << c.a);
        const Vec3 p = cameraPosition(c.m, c.e, c.a);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        EXPECT_NEAR(p.y, c.y, 1e-9);
        EXPECT_NEAR(p.z, c.z, 1e-9);
    }
}

TEST(CartonLayout, BalancedDesignShowsEveryPosition) {
    const DesignInput in;  // 24 in 4 x 3
    const Layout l = buildLayout(in, computeDesign(in), 0xFFFFD700u);
    ASSERT_EQ(l.frames.size(), 3u);
    EXPECT_EQ(l.frames[0].name, "StrokeOUTSIDE");
    EXPECT_EQ(l.positions, 24);
    EXPECT_EQ(l.products.size(), 48u);  // a solid and an outline each
    EXPECT_FALSE(l.truncated);
}

TEST(CartonLayout, UnbalancedTopLayerHoldsOnlyThePackedProducts) {
    DesignInput in;
    in.perCarton = 25;
    const Layout l = buildLayout(in, computeDesign(in), 0xFFFFD700u);
    EXPECT_EQ(l.positions, 36);
    ASSERT_EQ(l.products.size(), 50u);
    // Position 25: top layer (k = 2), row 0, the place created first (i = 2).
    // Block 20 x 9 x 18 scene units; product 5 deep, 3 wide, 6 high.
    const SceneObject& solid = l.products[48];
    const SceneObject& outline = l.products[49];
    EXPECT_EQ(solid.position, 25);
    EXPECT_EQ(solid.kind, SceneObject::Kind::BoxSolid);
    EXPECT_EQ(outline.kind, SceneObject::Kind::BoxOutline);
    EXPECT_NEAR(outline.centre.z, -0.005 + 10 - 2.5, 1e-5);
    EXPECT_NEAR(outline.centre.x, -0.005 + 4.5 - 1.5 - 6, 1e-5);
    EXPECT_NEAR(outline.centre.y, -0.005 + 9 - 3 - 12, 1e-5);
    EXPECT_NEAR(solid.centre.x, outline.centre.x + 0.005, 1e-9);
    EXPECT_NEAR(solid.centre.y, outline.centre.y - 0.005, 1e-9);
    EXPECT_NEAR(solid.centre.z, outline.centre.z + 0.005, 1e-9);
    EXPECT_NEAR(solid.depth, 4.99, 1e-9);
    EXPECT_NEAR(solid.width, 2.99, 1e-9);
    EXPECT_NEAR(solid.height, 5.99, 1e-9);
}

TEST(CartonLayout, CylindersStepByTheDiameterAndTheGaps) {
    DesignInput in = box(10, 99, 20, 8, 2, 2);
    in.cylinder = true;
    in.gapL = 1;  // two rows: one gap
    in.gapW = 1;  // two places: one gap
    const Layout l = buildLayout(in, computeDesign(in), 0xFF00FF00u);
    ASSERT_EQ(l.products.size(), 8u);
    // Block 2.1 deep, 2.1 wide, 4 high. Position 4: layer 0, row 1, place 0.
    const SceneObject& c = l.products[3];
    EXPECT_EQ(c.kind, SceneObject::Kind::Cylinder);
    EXPECT_EQ(c.endColor, kSilver);
    EXPECT_NEAR(c.centre.z, 1.05 - 0.5 - 1 - 0.1 - 0.05, 1e-5);
    EXPECT_NEAR(c.centre.x, 1.05 - 0.5 - 0.05, 1e-5);
    EXPECT_NEAR(c.centre.y, 2 - 1 - 0.05, 1e-5);
    // Position 1 is the far place of the first row (i = 1).
    EXPECT_NEAR(l.products[0].centre.x, 1.05 - 0.5 - 1 - 0.1 - 0.05, 1e-5);
}

TEST(CartonLayout, MoreProductsThanTheViewDrawsAreCutAndSaidSo) {
    DesignInput in = box(1, 1, 1, 1500, 50, 30);
    const Layout l = buildLayout(in, computeDesign(in), 0xFF000000u);
    EXPECT_EQ(l.positions, 1500);
    EXPECT_EQ(l.products.size(), 2u * kMaxLayoutPositions);
    EXPECT_TRUE(l.truncated);
}

TEST_F(CartonTest, ViewSaysWhenTheLayoutIsCutShort) {
    TForm1& f = startIn(true);
    type(f.LQTY, 40);
    type(f.WQTY, 40);
    type(f.QTYPCTN, 12000);
    EXPECT_EQ(f.QTYLAYER.value(), 8);
    EXPECT_TRUE(f.LayoutNote.isVisible());
    EXPECT_NE(f.LayoutNote.text().find("1000"), std::string::npos);
    EXPECT_EQ(f.CartonLayout.products.size(), 2000u);
    type(f.QTYPCTN, 24);
    EXPECT_FALSE(f.LayoutNote.isVisible());
}

TEST_F(CartonTest, DragAndGesturesTurnTheCamera) {
    TForm1& f = startIn(true);
    auto drag = [&](double dx, double dy) {
        f.Viewport3D2.pointer({PointerEvent::Type::Down, 100, 100, true});
        f.Viewport3D2.pointer({PointerEvent::Type::Move, 100 + dx, 100 + dy, true});
    };
    f.TrackBar10.setValue(70);
    f.TrackBar16.setValue(355);
    drag(10, 0);
    EXPECT_EQ(f.TrackBar16.value(), 5);
    f.TrackBar16.setValue(3);
    drag(-10, 0);
    EXPECT_EQ(f.TrackBar16.value(), 353);
    drag(0, 100);
    EXPECT_EQ(f.TrackBar10.value(), 5);
    const Vec3 expected = cameraPosition(f.MaxSizeCTN, 5, 353);
    EXPECT_DOUBLE_EQ(f.CameraCTN.x, expected.x);
    EXPECT_DOUBLE_EQ(f.CameraCTN.y, expected.y);
    // A move without the button only follows the pointer.
    f.Viewport3D2.pointer({PointerEvent::Type::Move, 300, 300, false});
    EXPECT_EQ(f.TrackBar16.value(), 353);

    PointerEvent pan{PointerEvent::Type::Pan};
    pan.delta = 0;
    pan.delta2 = 100;
    f.TrackBar10.setValue(70);
    f.Viewport3D2.pointer(pan);
    EXPECT_EQ(f.TrackBar10.value(), 15);

    PointerEvent pinch{PointerEvent::Type::Zoom};
    pinch.delta = 20;
    f.TrackBar15.setValue(60);
    f.Viewport3D2.pointer(pinch);
    EXPECT_EQ(f.TrackBar15.value(), 40);
    f.TrackBar15.setValue(60);
    pinch.delta = 40;
    f.Viewport3D2.pointer(pinch);
    EXPECT_EQ(f.TrackBar15.value(), 30);
    EXPECT_EQ(f.CameraCTNAngle, 30);
}

TEST_F(CartonTest, PanelsSwitch) {
    TForm1& f = startIn(true);
    f.Button33.click();
    EXPECT_TRUE(f.PanelPartition.isVisible());
    f.SpeedButton14.click();
    EXPECT_TRUE(f.Panel12.isVisible());
    EXPECT_FALSE(f.PanelCTNdetail.isVisible());
    EXPECT_FALSE(f.PanelPartition.isVisible());
    f.SpeedButton15.click();
    EXPECT_FALSE(f.Panel12.isVisible());
    EXPECT_TRUE(f.PanelCTNdetail.isVisible());
}

TEST(CartonLayout, PictureShowsTheProductsInTheMiddle) {
    const DesignInput in;  // gold boxes, 20 x 9 x 12 scene units outside
    const DesignResult r = computeDesign(in);
    const Layout l = buildLayout(in, r, 0xFFFFD700u);
    const QImage img = drawLayout(l, cameraPosition(r.maxSize, 70, 32), 60, 320, 240);
    ASSERT_EQ(img.width(), 320);
    const QColor centre = img.pixelColor(160, 120), corner = img.pixelColor(2, 2);
    EXPECT_EQ(corner.rgba(), kLayoutBackground);
    // Gold, shaded: more red than blue.
    EXPECT_GT(centre.red(), centre.blue() + 40);
    // With nothing to look at (a camera at the centre) the picture stays empty.
    const QImage none = drawLayout(l, Vec3{}, 60, 10, 10);
    EXPECT_EQ(none.pixelColor(5, 5).rgba(), kLayoutBackground);
}

TEST_F(CartonTest, LayoutViewIsDrawnAndFollowsTheDrag) {
    TForm1& f = startIn(true);
    f.Viewport3D2.setPixelSize(200, 150);
    const QImage before = f.Viewport3D2.picture();
    ASSERT_EQ(before.width(), 200);
    f.Viewport3D2.pointer({PointerEvent::Type::Down, 10, 10, true});
    f.Viewport3D2.pointer({PointerEvent::Type::Move, 60, 10, true});
    EXPECT_NE(f.Viewport3D2.picture(), before);
}

TEST_F(CartonTest, VolumesFollowTheUnitSystemTheProgramStartsIn) {
    TForm1& f = startIn(false);
    // 200 x 90 x 120 inch = 2160000 / 1728; one product 90000 / 1728.
    EXPECT_EQ(f.NumberBox17.text(), "1250.00");
    EXPECT_EQ(f.CTNVOL.text(), "52.08");
    EXPECT_EQ(f.Text123.text(), "cu.ft.");
}
