// Camera of the load view, automatic rotation, mouse and pan, zoom buttons
// and step playback, acted through the controls.
#include <cmath>

#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

// f is started by the member initializer, so each test gets a fresh started form.
class Camera : public AppFixture {
protected:
    TForm1& f = start();
    // A 40-foot space: 1203 x 235 x 238 cm in hundredths.
    void fortyFoot() {
        f.mnl = 120300;
        f.mnw = 23500;
        f.mnh = f.mainconH = 23800;
    }
    // Returns the current position of Camera1 for the checks.
    scene::Vec3 cam() { return f.Camera1->position; }
};

TEST_F(Camera, OrbitRuleForATableOfSliderValues) {
    fortyFoot();
    // F = 1 + 6 * 23500 / 120300, R = 240.6.
    const double F = 1 + 6 * 23500.0 / 120300;
    struct Case {
        double turn, elevation;
        double x, y, z;  // rounded parts before F
    } cases[] = {
        {45, 70, 160, -82, -160},  // 0.7071 * 0.9397 * 240.6 = 159.87; 0.3420 * 240.6 = 82.29
        {0, 85, 240, -21, 0},      // 0.9962 * 240.6 = 239.68; 0.0872 * 240.6 = 20.97
        {90, 5, 0, -240, -21},
        {180, 45, -170, -170, 0},  // 0.7071 * 240.6 = 170.13
        {270, 30, 0, -208, 120},   // 0.8660 * 240.6 = 208.37; 0.5 * 240.6 = 120.3
    };
    // The elevation is set first, so the turn change below recomputes the camera with both values.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turn << " elevation " << c.elevation);
        f.TrackbarElevation.setValue(c.elevation);
        // Moving the slider to a different value first makes setting c.turn a real change, so the
        // camera is placed even when the slider already shows that turn.
        f.TrackBarRotate.setValue(c.turn == f.TrackBarRotate.value() ? c.turn + 1 : c.turn);
        f.TrackBarRotate.setValue(c.turn);
        // The tight tolerance demands F times the rounded part exactly, not merely a nearby point.
        EXPECT_NEAR(cam().x, F * c.x, 1e-9);
        EXPECT_NEAR(cam().y, F * c.y, 1e-9);
        EXPECT_NEAR(cam().z, F * c.z, 1e-9);
    }
    // At the standard camera it stands about 520 units from the centre.
    f.ButtonZoomSTD.click();
    // From the centre, the standard camera stands about 520 units away with a 28-degree view.
    const double dist = std::sqrt(cam().x * cam().x + cam().y * cam().y + cam().z * cam().z);
    EXPECT_NEAR(dist, 520, 5);
    EXPECT_EQ(f.Camera1->angleOfView, 28);
}

TEST_F(Camera, ASpaceWithoutSizeLeavesTheCameraInPlace) {
    fortyFoot();
    f.ButtonZoomSTD.click();
    const scene::Vec3 before = cam();
    // With no length, a turn leaves x and z where they were, and y must stay finite rather than
    // becoming NaN or infinity.
    f.mnl = 0;
    f.TrackBarRotate.setValue(90);
    EXPECT_EQ(cam().x, before.x);
    EXPECT_EQ(cam().z, before.z);
    EXPECT_TRUE(std::isfinite(cam().y));
    f.mnl = f.mnw = f.mainconH = 0;
    f.TrackBarRotate.setValue(100);
    EXPECT_EQ(cam().x, before.x);
}

TEST_F(Camera, AutomaticRotationSwingsBetweenZeroAnd360) {
    f.ButtonRotate.click();
    EXPECT_TRUE(f.Timer1.isEnabled());
    EXPECT_TRUE(f.Clockwise);
    // Each tick moves the turn by 2, here from 45 to 47.
    f.Timer1.tick();
    EXPECT_EQ(f.TrackBarRotate.value(), 47);
    f.Timer1.tick();
    EXPECT_EQ(f.TrackBarRotate.value(), 49);
    while (f.TrackBarRotate.value() < 359) f.Timer1.tick();
    f.Timer1.tick();
    EXPECT_EQ(f.TrackBarRotate.value(), 360);  // the slider stops the sum
    EXPECT_FALSE(f.Clockwise);
    f.Timer1.tick();
    EXPECT_EQ(f.TrackBarRotate.value(), 358);
    while (f.TrackBarRotate.value() > 0) f.Timer1.tick();
    EXPECT_TRUE(f.Clockwise);
    f.Timer1.tick();
    EXPECT_EQ(f.TrackBarRotate.value(), 2);
    f.ButtonRotate.click();
    EXPECT_FALSE(f.Timer1.isEnabled());
}

TEST_F(Camera, MouseDragTurnsAndTiltsWrappingThroughZero) {
    fortyFoot();
    f.TrackBarRotate.setValue(3);
    // Each drag is Down, Move and Up with the button held; one point of movement is one degree.
    auto drag = [&](double fromX, double fromY, double toX, double toY) {
        f.Viewport3D1.pointer({PointerEvent::Type::Down, fromX, fromY, true});
        f.Viewport3D1.pointer({PointerEvent::Type::Move, toX, toY, true});
        f.Viewport3D1.pointer({PointerEvent::Type::Up, toX, toY, true});
    };
    drag(100, 100, 95, 100);  // 5 points left
    // 3 - 5 = -2 wraps to 358.
    EXPECT_EQ(f.TrackBarRotate.value(), 358);
    drag(100, 100, 105, 100);  // 5 points right
    EXPECT_EQ(f.TrackBarRotate.value(), 3);
    drag(100, 100, 100, 90);  // up 10: the camera sinks toward the horizontal
    // Ten points up raise the elevation by 10, from 70 to 80.
    EXPECT_EQ(f.TrackbarElevation.value(), 80);
    drag(100, 100, 100, 50);
    // Fifty more would give 130, which the slider holds at 85.
    EXPECT_EQ(f.TrackbarElevation.value(), 85);
    // A move without the button only remembers where the mouse is.
    f.Viewport3D1.pointer({PointerEvent::Type::Move, 300, 300, false});
    EXPECT_EQ(f.TrackBarRotate.value(), 3);
}

TEST_F(Camera, PanGestureLimitsTheElevation) {
    f.TrackbarElevation.setValue(10);
    f.view3d.Viewport3D1Gesture(true, 0, 0);
    f.view3d.Viewport3D1Gesture(false, 0, 20);  // 10 - 20: held at 5
    EXPECT_EQ(f.TrackbarElevation.value(), 5);
    f.view3d.Viewport3D1Gesture(false, 0, -100);  // 5 + 120 -> 90, the slider holds 85
    EXPECT_EQ(f.TrackbarElevation.value(), 85);
    f.TrackBarRotate.setValue(358);
    f.view3d.Viewport3D1Gesture(false, 5, -100);  // 358 + 5 -> 3
    EXPECT_EQ(f.TrackBarRotate.value(), 3);
    // The real window's pan events carry the move since the last one.
    f.Viewport3D1.pointer({PointerEvent::Type::Pan, 0, 0, false, false, false, -4, 0});
    f.Viewport3D1.pointer({PointerEvent::Type::Pan, 0, 0, false, false, false, -4, 0});
    EXPECT_EQ(f.TrackBarRotate.value(), 355);
}

TEST_F(Camera, ZoomButtonsWheelAndStandard) {
    f.ButtonZoomOut.click();  // "+": one degree less
    // The zoom starts at 28, and "+" lowers it to 27.
    EXPECT_EQ(f.TrackBarZoom.value(), 27);
    f.ButtonZoomIN.click();
    f.ButtonZoomIN.click();
    // Two clicks of ButtonZoomIN take 27 to 29, and the camera's angle of view follows the slider.
    EXPECT_EQ(f.TrackBarZoom.value(), 29);
    EXPECT_EQ(f.Camera1->angleOfView, 29);
    f.Viewport3D1.pointer({PointerEvent::Type::Wheel, 0, 0, false, false, false, 15});
    // A wheel step of 15 lowers the zoom by one degree, from 29 to 28.
    EXPECT_EQ(f.TrackBarZoom.value(), 28);
    f.TrackBarZoom.setValue(1);
    f.ButtonZoomOut.click();
    // 1 is the lower limit, so "+" at 1 changes nothing.
    EXPECT_EQ(f.TrackBarZoom.value(), 1);

    f.TrackBarRotate.setValue(200);
    f.TrackbarElevation.setValue(10);
    f.FLastAngleNow = 3;
    // The standard view resets zoom to 28, elevation to 70, turn to 45 and FLastAngleNow to 45.
    // Only its own button stays pressed.
    f.ButtonZoomSTD.click();
    EXPECT_EQ(f.TrackBarZoom.value(), 28);
    EXPECT_EQ(f.TrackbarElevation.value(), 70);
    EXPECT_EQ(f.TrackBarRotate.value(), 45);
    EXPECT_EQ(f.FLastAngleNow, 45.0);
    EXPECT_TRUE(f.ButtonZoomSTD.isPressed());
    EXPECT_FALSE(f.ButtonZoomOut.isPressed());
    EXPECT_FALSE(f.ButtonZoomIN.isPressed());
}

// Fills StringGrid12 with three equal blocks that differ only in column 2 (0, 5000, 10000) and the
// group in column 12 (A, B, A). Playback starts at the last step, 3.
class Playback : public Camera {
protected:
    Playback() {
        fortyFoot();
        StringGrid& g = f.StringGrid12;
        g.setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            const char* cells[] = {"1", "1", "0", "0", "0", "1", "1", "1", "5000", "5000", "5000", "1"};
            for (int c = 0; c < 12; ++c) g.setCells(c, r, cells[c]);
            g.setCells(2, r, std::to_string((r - 1) * 5000));
            // Only row 2 is in group B, so a "B" filter would show a single block.
            g.setCells(12, r, r == 2 ? "B" : "A");
            g.setCells(25, r, "0");
        }
        f.output = 3;
        f.TrackBarLoadPlan.setMax(3);
        f.TrackBarLoadPlan.setValue(3);
        f.StepLoad = 3;  // as a rebuilt load leaves it
    }
    // Counts the solid boxes under ContainerArea, one for each drawn block.
    int solids() {
        int n = 0;
        for (const auto& o : f.ContainerArea->children()) n += o->kind == scene::Kind::SolidBox;
        return n;
    }
};

TEST_F(Playback, PlaysStepsInALoopAndClearsTheFilter) {
    f.ShowCargo = "B";
    f.ButtonPlay.click();
    EXPECT_TRUE(f.Timer2.isEnabled());
    EXPECT_EQ(f.ButtonPlay.styleLookup(), "pausetoolbutton");
    // Playing loops 1, 2, 3 and back to 1, showing as many blocks as the step. Each tick clears
    // the "B" filter and leaves full mode off.
    const int expected[] = {1, 2, 3, 1, 2};
    const int shown[] = {1, 2, 3, 1, 2};
    for (int i = 0; i < 5; ++i) {
        f.Timer2.tick();
        EXPECT_EQ(f.TrackBarLoadPlan.value(), expected[i]);
        EXPECT_EQ(solids(), shown[i]);
        EXPECT_EQ(f.ShowCargo, "");
        EXPECT_FALSE(f.Fullmode);
    }
    f.ButtonPlay.click();
    EXPECT_FALSE(f.Timer2.isEnabled());
    EXPECT_EQ(f.ButtonPlay.styleLookup(), "playtoolbutton");
}

TEST_F(Playback, PlayDoesNothingWithoutBlocks) {
    // With no blocks (output 0), Play does not start the timer.
    f.output = 0;
    f.ButtonPlay.click();
    EXPECT_FALSE(f.Timer2.isEnabled());
}

TEST_F(Playback, FullLoadRedrawsOnlyWhenSomethingIsMissing) {
    f.ButtonDraw.click();
    // At the last step without a filter: nothing is redrawn.
    f.ContainerArea->add(scene::Kind::Group, "marker");
    f.ButtonFull.click();
    EXPECT_EQ(f.ContainerArea->children().back()->name, "marker");
    EXPECT_TRUE(f.Fullmode);
    EXPECT_EQ(f.StepLoad, 3);
    EXPECT_EQ(f.Edit30.text(), "-");
    EXPECT_TRUE(f.Panel4.isEnabled());

    // With a filter, or below the last step, the whole load comes back.
    f.ShowCargo = "B";
    f.ButtonFull.click();
    EXPECT_EQ(f.ShowCargo, "");
    EXPECT_EQ(solids(), 3);
    EXPECT_NE(f.ContainerArea->children().back()->name, "marker");
    // The running timer stops, and the step at 1 is moved back to the last step, 3.
    f.Timer2.setEnabled(true);
    f.TrackBarLoadPlan.setValue(1);
    f.ButtonFull.click();
    EXPECT_FALSE(f.Timer2.isEnabled());
    EXPECT_EQ(f.TrackBarLoadPlan.value(), 3);
    EXPECT_EQ(solids(), 3);
}

}  // namespace
