#include "files/controls.h"

namespace tov {

FilesControls::FilesControls() {
    ComboBox4.setItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    ListBoxShipmentDB.setSorted(true);
    Edit25.setReadOnly(true);
    // The list's tool bar appears once the shipment files are listed.
    for (Control* c : std::initializer_list<Control*>{&Text45, &Text46, &Edit25, &NewShipment, &ButtonOpenShipment,
                                                      &ButtonSaveShipment, &ComboBox4, &Button10, &SelectShipment})
        c->setVisible(false);
    DelAllShip.setVisible(false);
    SaveLastLoad1.setVisible(false);
    SaveShip.setVisible(false);
}

}  // namespace tov
