/*
 * Wires the controls of the load view, the result lists and the editor previews to their handlers,
 * and gives the report surfaces their first white pictures. Every load-scene input ends in
 * ButtonDrawClick, either directly or by clicking ButtonDraw. Each editor input clicks its
 * preview's draw button, so one handler redraws each preview. Each view gets a painter that
 * renders its scene when the picture is read, and resizing a view only marks its picture out of
 * date.
 */
#include "view3d/handlers.h"

#include "app/form.h"
#include "platform/render.h"

namespace tov {

namespace {
// A preview's picture: its scene as it stands, drawn when read.
Surface::Painter painterOf(const scene::Viewport& v) {
    // The lambda holds a reference to the scene, so it renders the scene as it stands at each
    // read; the scene must outlive the surface's painter.
    return [&v](int w, int h) { return scene::render(v, w, h); };
}
}  // namespace

void View3dHandlers::bind() {
    // Load scene
    f.ButtonDraw.onClick = [this] { ButtonDrawClick(); };
    for (SpeedButton* b : {&f.Wireframe3D, &f.Color3D, &f.Texture3D}) b->onClick = [this] { ButtonDrawClick(); };
    f.TrackBarExplode.onChange = [this] { ButtonDrawClick(); };
    f.TrackBarLoadPlan.onChange = [this] { TrackBarLoadPlanChange(); };
    f.SpeedButton3.onClick = [this] { SpeedButton3Click(); };

    // Camera, rotation, playback
    for (TrackBar* t : {&f.TrackBarRotate, &f.TrackBar2, &f.TrackBar14}) t->onChange = [this] { TrackBarRotateChange(); };
    for (TrackBar* t : {&f.TrackBarZoom, &f.TrackBar11}) t->onChange = [this] { TrackBarZoomChange(); };
    f.Timer1.onTimer = [this] { Timer1Timer(); };
    f.Timer2.onTimer = [this] { Timer2Timer(); };
    f.ButtonRotate.onClick = [this] { Button45Click(); };
    f.ButtonZoomOut.onClick = [this] { SpeedButton25Click(); };
    f.ButtonZoomIN.onClick = [this] { SpeedButton23Click(); };
    f.ButtonZoomSTD.onClick = [this] { SpeedButton24Click(); };
    f.ButtonPlay.onClick = [this] { ButtonPlayClick(); };
    f.ButtonFull.onClick = [this] { ButtonFullClick(); };
    // A double click goes to Viewport3D1DblClick and never reaches onLoadPointer, whose
    // DoubleClick case therefore does nothing.
    f.Viewport3D1.onPointer = [this](const PointerEvent& e) {
        if (e.type == PointerEvent::Type::DoubleClick)
            Viewport3D1DblClick();
        else
            onLoadPointer(e);
    };
    f.Viewport3D1.setPainter([this](int w, int h) { return paintLoadView(w, h); });
    f.Viewport3D1.onResize = [this] { refreshLoadView(); };

    // Result view
    f.ButtonOutput.onClick = [this] { ButtonOutputClick(); };
    f.ButtonLoadList.onClick = [this] { SpeedButton12Click(); };
    f.ButtonCargoList.onClick = [this] { SpeedButton13Click(); };
    f.StringLoadCargoList.onSelectCell = [this](int c, int r, bool& can) { StringLoadCargoListSelectCell(c, r, can); };
    f.PlanView.onClick = [this] { PlanViewClick(); };
    f.ListView.onClick = [this] { ListViewClick(); };

    // Editor previews
    f.Drawcargo.onClick = [this] { DrawcargoClick(); };
    // Inputs click the button rather than calling DrawcargoClick, so every redraw goes through the
    // button's own onClick.
    auto drawCargo = [this] { f.Drawcargo.click(); };
    for (RadioButton* r : {&f.isBox, &f.isPallet, &f.isCylinder}) r->onChange = drawCargo;
    // The size fields redraw when focus leaves them, not at each keystroke.
    for (NumberBox* n : {&f.CargoL, &f.CargoW, &f.CargoH}) n->onExit = drawCargo;
    for (TrackBar* t : {&f.TrackBar1, &f.TrackBar6, &f.TrackBar9, &f.TrackBar13}) t->onChange = drawCargo;
    f.ViewportCargo3D.onPointer = [this](const PointerEvent& e) { onCargoPointer(e); };
    // The cargo-line preview shares the cargo preview's pointer handler.
    f.Viewport3D3.onPointer = [this](const PointerEvent& e) { onCargoPointer(e); };
    f.ViewportCargo3D.setPainter(painterOf(f.cargoView));
    f.Viewport3D3.setPainter(painterOf(f.lineView));
    f.ViewportCargo3D.onResize = [this] { f.ViewportCargo3D.invalidate(); };
    f.Viewport3D3.onResize = [this] { f.Viewport3D3.invalidate(); };

    f.DrawContainer.onClick = [this] { DrawContainerClick(); };
    auto drawContainer = [this] { f.DrawContainer.click(); };
    for (NumberBox* n : {&f.ConL, &f.ConW, &f.ConPalletH}) n->onExit = drawContainer;
    f.TrackBar12.onChange = drawContainer;
    f.ViewportContainer3D.setPainter(painterOf(f.containerView));
    f.ViewportContainer3D.onResize = [this] { f.ViewportContainer3D.invalidate(); };
}

void View3dHandlers::createReportBitmaps() {
    auto blank = [](int w, int h) {
        // The std::max(1, ...) calls turn a zero or negative size into 1, so a surface not yet
        // laid out still gets a 1x1 image.
        QImage img(std::max(1, w), std::max(1, h), QImage::Format_ARGB32);
        // Every channel is 0xFF: opaque white.
        img.fill(0xFFFFFFFFu);
        return img;
    };
    // ImageMain takes the load view's pixel size, so a report picture drawn on it matches the
    // view.
    f.ImageMain.setPicture(blank(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight()));
    f.ImageReport.setPicture(blank(f.ImageReport.pixelWidth(), f.ImageReport.pixelHeight()));
}

}  // namespace tov
