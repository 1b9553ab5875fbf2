/*
 * Sets the starting state of the cargo-tool controls. It fills the random-cargo combo box and the
 * pick-list quantity, sorts the cargo pick list and gives it check boxes, gives the line editor
 * its prompts, and hides the unused editor fields and the test controls.
 */
#include "shipment/cargo_tools_controls.h"

namespace tov {

CargoToolsControls::CargoToolsControls() {
    ComboBox5.setItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "14", "15", "18", "20"});
    ComboBox27.setItems({"1", "2", "3", "4", "5"});
    // The pick-list quantity starts at its first item, "1".
    ComboBox27.setItemIndex(0);
    ListBox3.setSorted(true);
    ListBox3.setShowCheckboxes(true);
    Text47.setVisible(false);
    Text70.setVisible(false);

    Edit51.setPrompt("Cargo ID");
    Edit58.setPrompt("Description");
    Edit61.setPrompt("Country of Origin");
    Edit62.setPrompt("HS Code");
    Edit60.setPrompt("Unit");
    Edit59.setReadOnly(true);
    for (Control* c : std::initializer_list<Control*>{&Edit61, &Edit62, &Edit60, &BHideP, &DrawCargoInput,
                                                      &ColorListBox3, &Text147, &NumberBox24, &Text164,
                                                      &CheckBox444})
        c->setVisible(false);

    // Box starts checked as a random cargo kind.
    CheckBox44.setChecked(true);
    // The test loop switch, its quantity box and the hidden test generators start invisible along
    // with Edit10.
    for (Control* c : std::initializer_list<Control*>{&Button38, &NumberBox6, &Button3, &ButtonTest, &Button6,
                                                      &Edit10})
        c->setVisible(false);
}

}  // namespace tov
