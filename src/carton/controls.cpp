/*
 * Puts the carton designer page in its starting state: Design panel and Layout view pressed, the
 * design list, partition group, colour list, pattern image and layout note hidden, and computed
 * fields read-only or disabled.
 */
#include "carton/controls.h"

namespace tov {

CartonControls::CartonControls() {
    GroupBox19.setEnabled(false);
    Edit68.setPrompt("Cargo ID");
    Edit67.setPrompt("Description");
    Edit52.setPrompt("PCS");
    Edit52.setVisible(false);
    RadioButton1.setChecked(true);
    // The button and the colour list start on the same colour, so the first layout uses it before
    // any pick.
    ColorButton2.setColor(0xFFFFD700u);
    ColorListBox2.setVisible(false);
    ColorListBox2.setColor(0xFFFFD700u);
    CTNVOL.setReadOnly(true);
    Edit53.setReadOnly(true);
    PanelPartition.setVisible(false);
    Panel12.setVisible(false);
    SpeedButton15.setPressed(true);
    SpeedButton17.setPressed(true);
    ListBoxCTNDB.setSorted(true);
    ImageCTN.setVisible(false);
    LayoutNote.setVisible(false);
    Viewport3D2.setBounds(0, 0, 640, 480);
    ImageCTN.setBounds(0, 0, 640, 480);
    // The layout of the results only: nothing typed there survives a run.
    for (NumberBox* n : {&NumberBox10, &NumberBox13, &NumberBox14, &NumberBox15, &NumberBox17, &NumberBox18,
                         &NumberBox19})
        n->setEnabled(false);
    // These stay hidden but are still driven from code: handlers call DrawCTN.click(), and pointer
    // gestures on the viewport set the track bars.
    for (Control* c : std::initializer_list<Control*>{&DrawCTN, &listCTN, &DelAllCTN, &TrackBar15, &TrackBar16})
        c->setVisible(false);
}

}  // namespace tov
