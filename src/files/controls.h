#pragma once
// Controls and shared state of the shipment files: the page "Shipment list"
// and the save and backup state.
#include <string>

#include "app/form_base.h"

namespace tov {

struct FilesControls : virtual FormBase {
    FilesControls();

    ListBox ListBoxShipmentDB{reg, "ListBoxShipmentDB", &TabShipmentlist};
    Edit Edit25{reg, "Edit25", &TabShipmentlist};  // shipment file count
    Button NewShipment{reg, "NewShipment", &TabShipmentlist, "New"};
    Button ButtonOpenShipment{reg, "ButtonOpenShipment", &TabShipmentlist, "Open"};
    Button ButtonSaveShipment{reg, "ButtonSaveShipment", &TabShipmentlist, "Save"};
    ComboBox ComboBox4{reg, "ComboBox4", &TabShipmentlist};
    Button Button10{reg, "Button10", &TabShipmentlist, "Delete"};
    Button SelectShipment{reg, "SelectShipment", &TabShipmentlist, "Select"};
    Button ButtonSaveAs{reg, "ButtonSaveAs", &TabShipmentlist, "Save as"};
    Label Text45{reg, "Text45", &TabShipmentlist, "Total"};
    Label Text46{reg, "Text46", &TabShipmentlist, "Column"};
    Button ListShipment{reg, "ListShipment", &TabShipmentlist, "List shipment"};
    Button DelAllShip{reg, "DelAllShip", &TabItem18, "DelAllShip"};
    Button SaveLastLoad1{reg, "SaveLastLoad1", &TabItem18, "SaveLastLoad1"};
    Button SaveShip{reg, "SaveShip", &TabItem18, "SaveShip"};  // the shipment writer

    std::string CurFilename;
    bool ShipChange = false;
    bool Confirmtosave = true;
    bool OnSaveLastLoad = false;
    std::string FShipname;  // job name of the file being written
};

}  // namespace tov
