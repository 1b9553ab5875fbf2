#include "view3d/controls.h"

namespace tov {

View3dControls::View3dControls() {
    ButtonPlay.setStyleLookup("playtoolbutton");
    Viewport3D1.setBounds(0, 0, 900, 640);
    for (Control* c : std::initializer_list<Control*>{&Drawcargo, &DrawContainer, &TrackBar10, &TrackBar12})
        c->setVisible(false);
    // The white picture behind the 3D view during report runs; the real
    // window draws nothing of it.
    Image1.setVisible(false);
    ButtonDraw.setVisible(false);
}

}  // namespace tov
