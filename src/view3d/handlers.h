#pragma once
// Handlers of the 3D load view and the result lists, and of the previews of
// the cargo, container and cargo-line editors.
//
// Pictures: every handler that changes what a view shows marks that view's
// picture out of date (`refreshLoadView`, the previews at the end of their
// redraw); the surface draws it with the software renderer, at its pixel
// size, when the picture is read: by the real window when it paints a view
// that is on screen (at most once per screen frame), or by whoever asks for
// it. So a view that changes at every new reference of a calculation, or is
// not shown, costs no drawing in between. The reports take their pictures
// with `picture`.
//
// Redraws never nest: a redraw request (`ButtonDraw`, the step slider, a
// display-mode button, a playback tick) that arrives while a redraw runs
// (the cylinder drawing lets pending events run) is remembered and runs
// once, after the current redraw ends.
#include <QImage>

#include "platform/controls.h"
#include "platform/scene.h"

namespace tov {

class TForm1;

class View3dHandlers {
public:
    explicit View3dHandlers(TForm1& f) : f(f) {}
    void bind();
    // Window creation: the report drawing surfaces get pictures of their size.
    void createReportBitmaps();

    // ---- for other subsystems
    // The load scene as it stands, seen by the current camera, `width` x
    // `height` pixels. For a report: set the step slider, `ReportMode`,
    // `Fullmode` and `ShowCargo` and click `ButtonDraw` first; in report mode
    // the redraw keeps earlier steps and whitens them (clear the scene with
    // `clearLoadScene` before the first step).
    QImage picture(int width, int height);
    // Deletes every block drawn (the children of ContainerArea).
    void clearLoadScene();
    // Colour materials ColorMat1..40 from column 18 of the cargo lines.
    void setColorMaterials();
    // The load view's picture is out of date: drawn again, at its surface's
    // size, when read.
    void refreshLoadView();
    // The loaded totals and their fields, the loaded lists and the packing
    // list's item descriptions, from the loaded counts of the cargo lines
    // (what "Output" rebuilds). A capacity of 0 shows "0.00" percent.
    void computeLoadedResults();

    // ---- load scene
    void ButtonDrawClick();
    void TrackBarLoadPlanChange();
    void SpeedButton3Click();

    // ---- camera, rotation, playback
    void TrackBarRotateChange();
    void TrackBarZoomChange();
    void Timer1Timer();
    void Button45Click();
    void SpeedButton25Click();  // "+"
    void SpeedButton23Click();  // "-"
    void SpeedButton24Click();  // "STD"
    void Viewport3D1MouseDown(double x, double y);
    void Viewport3D1MouseMove(bool leftButton, double x, double y);
    // A pan gesture; `first` marks the first event of a gesture.
    void Viewport3D1Gesture(bool first, double x, double y);
    void ButtonPlayClick();
    void Timer2Timer();
    void ButtonFullClick();

    // ---- result view and side lists
    void ButtonOutputClick();
    void SpeedButton12Click();  // "Load list"
    void SpeedButton13Click();  // "Cargo list"
    void StringLoadCargoListSelectCell(int col, int row, bool& canSelect);
    void PlanViewClick();
    void ListViewClick();
    void Viewport3D1DblClick();

    // ---- editor previews
    // Cargo record editor: fields for the type, the preview, the piece volume.
    void DrawcargoClick();
    // Container record editor: maximum load height within the height, the
    // preview, the volume capacity.
    void DrawContainerClick();
    void ViewportCargo3DGesture(bool first, double x, double y);
    // The cargo-line editor's preview (Viewport3D3), from its fields.
    void drawLinePreview();

private:
    void redrawOnce();
    void drawRows(int first, int last);
    void orbit();
    void zoomButtonsAfter();
    void onLoadPointer(const PointerEvent& e);
    void onCargoPointer(const PointerEvent& e);
    QImage paintLoadView(int width, int height);

    TForm1& f;
    bool drawing_ = false;
    bool drawPending_ = false;
    bool panStarted_ = false, pan3Started_ = false;
    double panX_ = 0, panY_ = 0, pan3X_ = 0, pan3Y_ = 0;
};

}  // namespace tov
