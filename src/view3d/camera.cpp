// Camera of the load view, automatic rotation and step playback.
//
// The camera's state is the three hidden sliders; the orbit rule places it
// on a sphere around the centre of the loading space:
//   F = 1 + 6 S / L   (S, L: smallest and largest side of the space)
//   X = F * round(cos r * sin e * L/500)
//   Y = -F * round(cos e * L/500)
//   Z = -F * round(sin r * sin e * L/500)
// with r the turn and e the elevation (from the vertical), rounding halves to
// even. A space with a side of 0 leaves the camera where it is.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/form.h"
#include "platform/application.h"
#include "platform/format.h"
#include "view3d/handlers.h"

namespace tov {

namespace {
constexpr double kDeg = std::numbers::pi / 180;

// A turn wrapped into 0..360 the way the mouse and the pan gesture do it.
double wrapTurn(double t) {
    if (t > 360) t -= 360;
    if (t < 0) t += 360;
    return t;
}
}  // namespace

void View3dHandlers::orbit() {
    f.Camera1->angleOfView = f.TrackBarZoom.value();
    const double S = std::min({f.mnl, f.mnw, f.mainconH}), L = std::max({f.mnl, f.mnw, f.mainconH});
    if (S <= 0 || L <= 0) return;
    const double F = 1 + 6 * S / L;
    const double r = f.TrackBarRotate.value() * kDeg, e = f.TrackbarElevation.value() * kDeg;
    const double R = L / 500;
    f.Camera1->setPosition(F * double(roundHalfEven(std::cos(r) * std::sin(e) * R)),
                           -F * double(roundHalfEven(std::cos(e) * R)),
                           -F * double(roundHalfEven(std::sin(r) * std::sin(e) * R)));
}

void View3dHandlers::TrackBarRotateChange() {
    orbit();
    refreshLoadView();
}

void View3dHandlers::TrackBarZoomChange() {
    f.Camera1->angleOfView = f.TrackBarZoom.value();
    refreshLoadView();
}

void View3dHandlers::Timer1Timer() {
    if (f.Clockwise) {
        f.TrackBarRotate.setValue(f.TrackBarRotate.value() + 2);
        if (f.TrackBarRotate.value() == 360) f.Clockwise = false;
    } else {
        f.TrackBarRotate.setValue(f.TrackBarRotate.value() - 2);
        if (f.TrackBarRotate.value() == 0) f.Clockwise = true;
    }
}

void View3dHandlers::Button45Click() {
    f.Timer1.setEnabled(!f.Timer1.isEnabled());
    if (f.Timer1.isEnabled()) f.Clockwise = true;
}

void View3dHandlers::zoomButtonsAfter() {
    TrackBarRotateChange();
    f.ButtonZoomSTD.setPressed(true);
    f.ButtonZoomOut.setPressed(false);
    f.ButtonZoomIN.setPressed(false);
}

void View3dHandlers::SpeedButton25Click() {
    f.TrackBarZoom.setValue(f.TrackBarZoom.value() - 1);
    zoomButtonsAfter();
}

void View3dHandlers::SpeedButton23Click() {
    f.TrackBarZoom.setValue(f.TrackBarZoom.value() + 1);
    zoomButtonsAfter();
}

void View3dHandlers::SpeedButton24Click() {
    f.TrackBarZoom.setValue(28);
    f.TrackbarElevation.setValue(70);
    f.FLastAngleNow = 45.0;
    f.TrackBarRotate.setValue(45);
    zoomButtonsAfter();
}

void View3dHandlers::Viewport3D1MouseDown(double x, double y) {
    f.StartXX = x;
    f.StartYY = y;
}

void View3dHandlers::Viewport3D1MouseMove(bool leftButton, double x, double y) {
    const double dx = double(roundHalfEven(f.StartXX - x)), dy = double(roundHalfEven(f.StartYY - y));
    f.StartXX = x;
    f.StartYY = y;
    if (!leftButton) return;
    f.TrackbarElevation.setValue(f.TrackbarElevation.value() + dy);
    f.TrackBarRotate.setValue(wrapTurn(f.TrackBarRotate.value() - dx));
    f.Camera1->angleOfView = f.TrackBarZoom.value();
    orbit();
    refreshLoadView();
}

void View3dHandlers::Viewport3D1Gesture(bool first, double x, double y) {
    if (!first) {
        const double turn = wrapTurn(f.TrackBarRotate.value() + (x - f.FLastPositionX));
        const double elevation = std::clamp(f.TrackbarElevation.value() - (y - f.FLastPositionY), 5.0, 90.0);
        f.TrackbarElevation.setValue(elevation);
        f.TrackBarRotate.setValue(turn);
        TrackBarRotateChange();
    }
    f.FLastPositionX = x;
    f.FLastPositionY = y;
}

// The real window's pointer: a left drag orbits, the wheel and a pinch zoom
// like "+" and "-", a pan gesture turns and tilts.
void View3dHandlers::onLoadPointer(const PointerEvent& e) {
    using T = PointerEvent::Type;
    switch (e.type) {
    case T::Down:
        panStarted_ = false;
        Viewport3D1MouseDown(e.x, e.y);
        break;
    case T::Move: Viewport3D1MouseMove(e.leftButton, e.x, e.y); break;
    case T::Up:
    case T::DoubleClick: break;
    case T::Wheel:
    case T::Zoom:
        if (e.delta > 0) f.ButtonZoomOut.click();
        if (e.delta < 0) f.ButtonZoomIN.click();
        break;
    case T::Pan:
        if (!panStarted_) {
            panStarted_ = true;
            panX_ = panY_ = 0;
            Viewport3D1Gesture(true, panX_, panY_);
        }
        panX_ += e.delta;
        panY_ += e.delta2;
        Viewport3D1Gesture(false, panX_, panY_);
        break;
    }
}

void View3dHandlers::ButtonPlayClick() {
    if (f.output <= 0) return;
    f.Timer2.setEnabled(!f.Timer2.isEnabled());
    f.ButtonPlay.setStyleLookup(f.Timer2.isEnabled() ? "pausetoolbutton" : "playtoolbutton");
}

void View3dHandlers::Timer2Timer() {
    if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
    f.ShowCargo.clear();
    ++f.StepLoad;
    if (f.StepLoad > f.TrackBarLoadPlan.max()) f.StepLoad = 1;
    f.Fullmode = false;
    f.TrackBarLoadPlan.setValue(f.StepLoad);
    f.ButtonPlay.setStyleLookup("pausetoolbutton");
}

void View3dHandlers::ButtonFullClick() {
    if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
    f.Timer2.setEnabled(false);
    f.Panel4.setEnabled(false);
    f.StepLoad = static_cast<int>(f.TrackBarLoadPlan.max());
    f.Fullmode = true;
    const bool wasAtMax = f.TrackBarLoadPlan.value() == f.TrackBarLoadPlan.max();
    if (!wasAtMax || !f.ShowCargo.empty()) {
        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
        if (!wasAtMax || !f.ShowCargo.empty()) {
            f.ShowCargo.clear();
            TrackBarLoadPlanChange();
        }
    }
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.Panel4.setEnabled(true);
    for (Edit* e : {&f.Edit30, &f.Edit31, &f.Edit14}) e->setText("-");
    app().processMessages();
}

}  // namespace tov
