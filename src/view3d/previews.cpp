// The 3D previews of the cargo editor, the container editor and the
// cargo-line editor. They only size, place, colour, show and hide their
// fixed objects, place their cameras by a simple orbit and draw a picture.
//
// Preview orbit: with the largest side M, turn r and elevation e,
// X = kx * round(cos r * sin e * M), Y = -ky * round(cos e * M),
// Z = -kx * round(sin r * sin e * M), rounding halves to even.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/format.h"
#include "platform/render.h"
#include "view3d/handlers.h"

namespace tov {

namespace {

// Places a preview camera on a sphere sized by the largest side M. The turn r swings it around the
// Y axis, and the elevation e is measured from that axis. kx scales both horizontal coordinates
// and ky the vertical one. Example: M = 100, turn 45, elevation 45, kx 2.8 and ky 3 give X = 2.8 ×
// 50 = 140, Y = -3 × 71 = -213 and Z = -2.8 × 50 = -140.
void previewOrbit(scene::Object& cam, double M, double turnDeg, double elevationDeg, double kx, double ky) {
    // The test is written as !(M > 0), so a NaN size also returns here.
    if (!(M > 0)) return;  // nothing to look at: the camera keeps its place
    const double r = turnDeg * std::numbers::pi / 180, e = elevationDeg * std::numbers::pi / 180;
    cam.setPosition(kx * double(roundHalfEven(std::cos(r) * std::sin(e) * M)),
                    -ky * double(roundHalfEven(std::cos(e) * M)),
                    -kx * double(roundHalfEven(std::sin(r) * std::sin(e) * M)));
}

}  // namespace

// Relabels and shows the size fields to match the two type boxes, then rebuilds the cargo preview,
// the volume field and the camera from the current values. When both boxes are checked, the
// cylinder decides the shape and the volume, but the pallet box is still drawn.
void View3dHandlers::DrawcargoClick() {
    const bool pallet = f.isPallet.isChecked();
    const bool cylinder = f.isCylinder.isChecked();
    f.ComboBox20.setVisible(pallet);
    // The cylinder below is sized from CargoL twice and CargoW once, so those two fields carry the
    // diameter and the height.
    if (cylinder) {
        f.Text1.setText("Diameter");
        f.Text2.setText("Height");
        f.CheckBox11.setText("H to depth");
        f.CheckBox10.setText("H to width");
        f.CheckBox12.setText("H to top");
    } else {
        f.Text1.setText("Length");
        f.Text2.setText("Width");
        for (CheckBox* c : {&f.CheckBox11, &f.CheckBox10, &f.CheckBox12}) c->setText("allow to top");
    }
    for (Control* c : std::initializer_list<Control*>{&f.Text3, &f.CargoH, &f.Unit7}) c->setVisible(!cylinder);
    f.AllowIntersect.setVisible(cylinder);
    for (Control* c : std::initializer_list<Control*>{&f.Text16, &f.CargoPalletH, &f.Unit5}) c->setVisible(pallet);

    f.CameraCargo->angleOfView = f.TrackBar13.value();
    const double l = f.CargoL.value(), w = f.CargoW.value(), h = f.CargoH.value(), ph = f.CargoPalletH.value();
    for (scene::Object* o : {f.StrokeCubeCargo, f.Cargo3D}) {
        o->setSize(w, h, l);
        o->setPosition(0, 0, 0);
    }
    f.Cylinder3D->setSize(l, l, w);
    f.Cylinder3D->rotX = 90;
    f.ColorMaterialSource1.color = f.ColorButton1.color();
    f.Cargo3D->setAllMaterials(&f.ColorMaterialSource1);
    f.Cylinder3D->setAllMaterials(&f.ColorMaterialSource1);

    // These are hidden first, so unchecking the pallet box hides a pallet left from an earlier
    // call.
    f.Pallet3D->visible = f.StrokeCubePallet->visible = false;
    if (pallet) {
        for (scene::Object* o : {f.Pallet3D, f.StrokeCubePallet}) {
            o->setSize(w, ph, l);
            // The pallet is centred half the cargo height plus half its own height along Y, so it
            // touches the cargo's face: h = 40 and ph = 15 put it at 27.5.
            o->setPosition(0, h / 2 + ph / 2, 0);
            o->visible = true;
        }
        f.Pallet3D->setAllMaterials(&f.ColorMaterialSource3);
    }
    f.Cargo3D->visible = f.StrokeCubeCargo->visible = !cylinder;
    f.Cylinder3D->visible = cylinder;

    // Cylinders: diameter x diameter x length, as in the cargo-line editor.
    double v = l * w * h;
    // Later assignments override earlier ones. l = 100, w = 50, h = 40 and ph = 15 give 275000
    // with a pallet, and a checked cylinder replaces that with l × l × w.
    if (pallet) v = l * w * (h + ph);
    if (cylinder) v = l * l * w;
    f.Edit27.setText(formatFloat("0.00", v / worktables::volumeDivisor(f.IsCM.isPressed())));

    const double M = std::max({l, w, pallet ? h + ph : h});
    previewOrbit(*f.CameraCargo, M, f.TrackBar9.value(), f.TrackBar10.value(), 2.8, 3);
    f.ViewportCargo3D.invalidate();
}

// Follows the cargo preview's steps at one tenth scale: a container length of 1200 becomes a
// 120-unit box.
void View3dHandlers::DrawContainerClick() {
    // The maximum load height is pulled down to the container height before anything is drawn.
    if (f.MaxLoadH.value() > f.ConH.value()) f.MaxLoadH.setValue(f.ConH.value());
    f.CameraContainer->angleOfView = f.TrackBar13.value();
    const double L = f.ConL.value(), W = f.ConW.value(), H = f.ConH.value(), PH = f.ConPalletH.value();
    for (scene::Object* o : {f.StrokeCon3D, f.Con3D}) {
        o->setSize(W / 10, H / 10, L / 10);
        o->setPosition(0, 0, 0);
    }
    f.ColorMaterialSource1.color = f.ColorButton1.color();
    f.Con3D->setAllMaterials(&f.ColorMaterialSource1);
    // Con3D is never made visible here, so the space shows only as the StrokeCon3D outline.
    f.Con3D->visible = f.ConPallet3D->visible = f.StrokePallet3D->visible = false;
    if (f.ContainerIsPallet.isPressed()) {
        for (scene::Object* o : {f.StrokePallet3D, f.ConPallet3D}) {
            o->setSize(W / 10, PH / 10, L / 10);
            o->setPosition(0, H / 20 + PH / 20, 0);
            o->visible = true;
        }
        f.ConPallet3D->setAllMaterials(&f.ColorMaterialSource3);
    }
    f.records.showContainerVolume();
    // The turn comes from TrackBar12, while the elevation shares TrackBar10 with the other
    // previews.
    previewOrbit(*f.CameraContainer, std::max({L, W, H}) / 10, f.TrackBar12.value(), f.TrackBar10.value(), 2.5, 2.8);
    f.ViewportContainer3D.invalidate();
}

// Horizontal movement adds to the turn and vertical movement lowers the elevation. The first call
// only records the start point.
void View3dHandlers::ViewportCargo3DGesture(bool first, double x, double y) {
    if (!first) {
        double turn = f.TrackBar9.value() + (x - f.FLastPosition3X);
        // A single wrap keeps any step under one lap inside 0..360: 350 plus a step of 20 becomes
        // 10.
        if (turn > 360) turn -= 360;
        if (turn < 0) turn += 360;
        // The 15..85 clamp keeps the camera off the Y axis (e = 0) and off the horizontal plane.
        const double elevation = std::clamp(f.TrackBar10.value() - (y - f.FLastPosition3Y), 15.0, 85.0);
        f.TrackBar10.setValue(elevation);
        f.TrackBar9.setValue(turn);
        DrawcargoClick();
    }
    f.FLastPosition3X = x;
    f.FLastPosition3Y = y;
}

// Pan deltas are summed into a running position that starts at 0, 0, so the gesture can work from
// differences. Deltas of 5 and then 3 give positions 5 and 8, turning the camera by 5 and then by
// 3.
void View3dHandlers::onCargoPointer(const PointerEvent& e) {
    if (e.type != PointerEvent::Type::Pan) {
        // A Down event ends the gesture, so the next Pan starts a new one at the origin.
        if (e.type == PointerEvent::Type::Down) pan3Started_ = false;
        return;
    }
    if (!pan3Started_) {
        pan3Started_ = true;
        pan3X_ = pan3Y_ = 0;
        ViewportCargo3DGesture(true, 0, 0);
    }
    pan3X_ += e.delta;
    pan3Y_ += e.delta2;
    ViewportCargo3DGesture(false, pan3X_, pan3Y_);
}

void View3dHandlers::drawLinePreview() {
    const bool pallet = f.RadioButton6.isChecked();
    const bool cylinder = f.RadioButton7.isChecked();
    f.Camera2->angleOfView = f.TrackBar13.value();
    const double l = f.NumberBox20.value(), w = f.NumberBox21.value(), h = f.NumberBox22.value();
    const double ph = f.NumberBox24.value();
    for (scene::Object* o : {f.StrokeCube1, f.Rectangle3D1}) {
        o->setSize(w, h, l);
        o->setPosition(0, 0, 0);
    }
    f.Ellipse3D1->setSize(l, l, w);
    f.Ellipse3D1->rotX = 90;
    f.ColorMaterialSource1.color = f.ColorButton3.color();
    f.Rectangle3D1->setAllMaterials(&f.ColorMaterialSource1);
    f.Ellipse3D1->setAllMaterials(&f.ColorMaterialSource1);
    if (pallet) {
        for (scene::Object* o : {f.Rectangle3D2, f.StrokeCube2}) {
            o->setSize(w, ph, l);
            o->setPosition(0, (h + ph) / 2, 0);
        }
        f.Rectangle3D2->setAllMaterials(&f.ColorMaterialSource3);
    }
    f.Rectangle3D2->visible = f.StrokeCube2->visible = pallet;
    f.Rectangle3D1->visible = f.StrokeCube1->visible = !cylinder;
    f.Ellipse3D1->visible = cylinder;
    const double r = std::max({l, w, pallet ? h + ph : h});
    previewOrbit(*f.Camera2, r, f.TrackBar9.value(), f.TrackBar10.value(), 2.8, 3);
    f.Viewport3D3.invalidate();
}

}  // namespace tov
