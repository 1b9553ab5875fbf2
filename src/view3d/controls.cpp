/*
 * Sets the view's starting look: fixed starting bounds for the three viewports, the colour,
 * standard-zoom, plan-view and load-list buttons pressed, the play button in its play style, the
 * camera and preview sliders and the draw entry points hidden, and the result fields read-only.
 */
#include "view3d/controls.h"

namespace tov {

View3dControls::View3dControls() {
    ButtonPlay.setStyleLookup("playtoolbutton");
    Viewport3D1.setBounds(0, 0, 900, 640);
    ViewportCargo3D.setBounds(0, 0, 320, 240);
    ViewportContainer3D.setBounds(0, 0, 320, 240);
    Color3D.setPressed(true);
    ButtonZoomSTD.setPressed(true);
    PlanView.setPressed(true);
    ButtonLoadList.setPressed(true);
    GroupBox8.setHeight(285);
    for (Control* c : std::initializer_list<Control*>{
             &Drawcargo, &DrawContainer, &TrackBar1, &TrackBar6, &TrackBar9, &TrackBar10, &TrackBar12, &ButtonDraw, &TrackBarRotate,
             &TrackbarElevation, &TrackBarZoom, &TrackBarExplode, &TrackBar2, &TrackBar14, &TrackBar11, &Edit3,
             &Edit16, &GroupBox7, &Switch1})
        c->setVisible(false);
    // These fields are filled only by code: the step's block details and the loaded totals.
    for (Edit* e : {&Edepth, &Ewidth, &Eheight, &Edit14, &Edit5, &Edit15, &Edit7, &TotProductText, &Edit12, &Edit9,
                    &Edit8, &Edit48})
        e->setReadOnly(true);
    // The white picture behind the 3D view during report runs; the real
    // window draws nothing of it.
    Image1.setVisible(false);
}

}  // namespace tov
