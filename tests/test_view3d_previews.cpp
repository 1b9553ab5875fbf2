// Previews of the cargo, container and cargo-line editors: sizes, places,
// materials, visibility, the unit volume and the volume capacity.
#include <functional>

#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

class Previews : public AppFixture {
protected:
    TForm1& f = start();
    Previews() { f.IsCM.setPressed(true); }
    void cargo(RadioButton& type, double l, double w, double h, double palletH = 15) {
        type.setChecked(true);
        f.CargoL.setValue(l);
        f.CargoW.setValue(w);
        f.CargoH.setValue(h);
        f.CargoPalletH.setValue(palletH);
        f.Drawcargo.click();
    }
    static void expectSize(const scene::Object& o, double w, double h, double d) {
        EXPECT_DOUBLE_EQ(o.width, w);
        EXPECT_DOUBLE_EQ(o.height, h);
        EXPECT_DOUBLE_EQ(o.depth, d);
    }
    static int drawnPixels(const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) != 0xFFFFFFFFu;
        return n;
    }
};

TEST_F(Previews, BoxPalletAndCylinder) {
    f.ColorButton1.setColor(0xFF2040C0u);
    cargo(f.isBox, 100, 80, 50);
    EXPECT_EQ(f.Edit27.text(), "0.40");
    expectSize(*f.Cargo3D, 80, 50, 100);
    expectSize(*f.StrokeCubeCargo, 80, 50, 100);
    EXPECT_TRUE(f.Cargo3D->visible);
    EXPECT_FALSE(f.Cylinder3D->visible);
    EXPECT_FALSE(f.Pallet3D->visible);
    EXPECT_EQ(f.ColorMaterialSource1.color, 0xFF2040C0u);
    EXPECT_GT(drawnPixels(f.ViewportCargo3D.picture()), 1000);

    cargo(f.isPallet, 120, 80, 100, 15);
    EXPECT_EQ(f.Edit27.text(), "1.10");  // 120 x 80 x 115
    EXPECT_TRUE(f.Pallet3D->visible);
    EXPECT_TRUE(f.StrokeCubePallet->visible);
    expectSize(*f.Pallet3D, 80, 15, 120);
    EXPECT_DOUBLE_EQ(f.Pallet3D->position.y, 57.5);  // under the goods, Y down
    EXPECT_EQ(f.Pallet3D->front, &f.ColorMaterialSource3);
    EXPECT_TRUE(f.CargoPalletH.isVisible());

    cargo(f.isCylinder, 30, 120, 999);
    EXPECT_TRUE(f.Cylinder3D->visible);
    EXPECT_FALSE(f.Cargo3D->visible);
    EXPECT_FALSE(f.Pallet3D->visible);
    expectSize(*f.Cylinder3D, 30, 30, 120);
    EXPECT_EQ(f.Cylinder3D->rotX, 90);  // stands upright
    EXPECT_FALSE(f.CargoH.isVisible());
    EXPECT_FALSE(f.Text3.isVisible());
    EXPECT_EQ(f.Text1.text(), "Diameter");
    // Diameter x diameter x length from the length field: 30 x 30 x 120;
    // the hidden height field plays no part.
    EXPECT_EQ(f.Edit27.text(), "0.11");
}

TEST_F(Previews, CargoCameraOrbit) {
    // M = 100; turn 0, elevation 70: X = 2.8 * round(93.97), Y = -3 * round(34.20).
    f.TrackBar10.setValue(70);
    f.TrackBar9.setValue(0);
    cargo(f.isBox, 100, 80, 50);
    EXPECT_DOUBLE_EQ(f.CameraCargo->position.x, 2.8 * 94);
    EXPECT_DOUBLE_EQ(f.CameraCargo->position.y, -3 * 34);
    EXPECT_DOUBLE_EQ(f.CameraCargo->position.z, 0);
    f.TrackBar13.setValue(40);
    EXPECT_EQ(f.CameraCargo->angleOfView, 40);
}

TEST_F(Previews, PanOnTheCargoPreviewWrapsAndLimits) {
    f.TrackBar9.setValue(3);
    f.TrackBar10.setValue(20);
    f.view3d.ViewportCargo3DGesture(true, 50, 50);
    f.view3d.ViewportCargo3DGesture(false, 45, 60);  // 5 left, 10 down
    EXPECT_EQ(f.TrackBar9.value(), 358);
    EXPECT_EQ(f.TrackBar10.value(), 15);  // 20 - 10 held at 15
    f.view3d.ViewportCargo3DGesture(false, 50, -100);
    EXPECT_EQ(f.TrackBar9.value(), 3);
    EXPECT_EQ(f.TrackBar10.value(), 85);
}

TEST_F(Previews, ContainerWithLoadHeightAboveItsHeight) {
    f.ContainerIsPallet.setPressed(false);
    f.ConL.setValue(1203);
    f.ConW.setValue(235);
    f.ConH.setValue(238);
    f.MaxLoadH.setValue(250);
    f.DrawContainer.click();
    EXPECT_EQ(f.MaxLoadH.value(), 238);
    expectSize(*f.StrokeCon3D, 23.5, 23.8, 120.3);
    EXPECT_EQ(f.Edit28.text(), "67.28");  // 1203 x 235 x 238 / 1000000
    EXPECT_FALSE(f.Con3D->visible);
    EXPECT_FALSE(f.ConPallet3D->visible);
    EXPECT_GT(drawnPixels(f.ViewportContainer3D.picture()), 100);

    f.ContainerIsPallet.setPressed(true);
    f.ConPalletH.setValue(15);
    f.DrawContainer.click();
    EXPECT_TRUE(f.ConPallet3D->visible);
    expectSize(*f.ConPallet3D, 23.5, 1.5, 120.3);
    EXPECT_DOUBLE_EQ(f.ConPallet3D->position.y, 238 / 20.0 + 15 / 20.0);
}

// Every event that redraws the container preview: the box takes the sizes
// that stood in the fields, the load height is cut to the height, and the
// volume capacity is the one of the cut load height.
TEST_F(Previews, EveryContainerEditorEventRedrawsThePreviewAndTheVolume) {
    struct Case {
        const char* event;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"leaving ConL", [&] { f.ConL.exit(); }},
        {"leaving ConW", [&] { f.ConW.exit(); }},
        {"leaving ConPalletH", [&] { f.ConPalletH.exit(); }},
        {"leaving MaxLoadH", [&] { f.MaxLoadH.exit(); }},
        {"leaving NumberBox13", [&] { f.NumberBox13.exit(); }},
        {"leaving NumberBox14", [&] { f.NumberBox14.exit(); }},
        {"leaving NumberBox15", [&] { f.NumberBox15.exit(); }},
        {"leaving NumberBox17", [&] { f.NumberBox17.exit(); }},
        {"leaving NumberBox18", [&] { f.NumberBox18.exit(); }},
        {"leaving NumberBox19", [&] { f.NumberBox19.exit(); }},
        {"turning TrackBar12", [&] { f.TrackBar12.setValue(f.TrackBar12.value() + 10); }},
        {"the hidden DrawContainer", [&] { f.DrawContainer.click(); }},
        {"the pallet toggle", [&] { f.ContainerIsPallet.click(); }},
        {"entering the Container Database page", [&] { f.TabContainerDatabase.click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        f.ContainerIsPallet.setPressed(false);
        f.ConL.setValue(100);
        f.ConW.setValue(30);
        f.ConH.setValue(40);
        f.MaxLoadH.setValue(40);
        f.DrawContainer.click();
        ASSERT_EQ(f.Edit28.text(), "0.12");

        // Sizes that reach the editor without an event of their own.
        f.ConL.setValue(1203);
        f.ConW.setValue(235);
        f.ConH.setValue(269);
        f.MaxLoadH.setValue(280);
        c.run();
        expectSize(*f.StrokeCon3D, 23.5, 26.9, 120.3);
        EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 269);
        EXPECT_EQ(f.Edit28.text(), "76.05");  // 1203 x 235 x 269 / 1000000
    }

    // Leaving the height sets the load height to it, also when it was lower.
    f.MaxLoadH.setValue(265);
    EXPECT_EQ(f.Edit28.text(), "74.92");  // 1203 x 235 x 265 / 1000000
    f.ConH.setValue(238);
    f.ConH.exit();
    expectSize(*f.StrokeCon3D, 23.5, 23.8, 120.3);
    EXPECT_DOUBLE_EQ(f.MaxLoadH.value(), 238);
    EXPECT_EQ(f.Edit28.text(), "67.28");  // 1203 x 235 x 238 / 1000000
}

TEST_F(Previews, CargoLineEditorPreview) {
    f.ColorButton3.setColor(0xFF10A010u);
    f.NumberBox20.setValue(60);
    f.NumberBox21.setValue(40);
    f.NumberBox22.setValue(30);
    f.NumberBox24.setValue(12);
    f.RadioButton6.setChecked(true);  // palletised: the change redraws
    expectSize(*f.Rectangle3D1, 40, 30, 60);
    EXPECT_TRUE(f.Rectangle3D2->visible);
    EXPECT_DOUBLE_EQ(f.Rectangle3D2->position.y, 21);
    EXPECT_EQ(f.ColorMaterialSource1.color, 0xFF10A010u);
    EXPECT_GT(drawnPixels(f.Viewport3D3.picture()), 100);
    f.RadioButton7.setChecked(true);
    EXPECT_TRUE(f.Ellipse3D1->visible);
    EXPECT_FALSE(f.Rectangle3D1->visible);
    EXPECT_FALSE(f.Rectangle3D2->visible);
    expectSize(*f.Ellipse3D1, 60, 60, 40);
}

}  // namespace
