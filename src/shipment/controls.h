#pragma once
// Controls and shared variables of the shipment input and the record
// databases: the input panel with the shipment's container, the cargo-line
// tables' visible side, the random-cargo tool bar, and the cargo, container
// and customer pages.
#include <string>

#include "app/form_base.h"

namespace tov {

struct ShipmentControls : virtual FormBase {
    ShipmentControls();

    // ---- page "Shipment": input side
    Container PanelInput{reg, "PanelInput", &TabShipment};
    Container GroupBox10{reg, "GroupBox10", &PanelInput, Kind::GroupBox, "Shipment"};
    Container GroupBox11{reg, "GroupBox11", &PanelInput, Kind::GroupBox, "Container"};
    Edit Edit35{reg, "Edit35", &GroupBox10};  // shipment ID
    Edit ShipmentCurrency{reg, "ShipmentCurrency", &GroupBox10};
    DateEdit DateEdit1{reg, "DateEdit1", &GroupBox10};  // ship date

    Edit Edit26{reg, "Edit26", &GroupBox11};  // container ID
    Edit Edit18{reg, "Edit18", &GroupBox11};  // container description
    CheckBox Speedbutton11{reg, "Speedbutton11", &GroupBox11, "Pallet"};
    NumberBox NumberBox7{reg, "NumberBox7", &GroupBox11};   // inside length
    NumberBox NumberBox8{reg, "NumberBox8", &GroupBox11};   // inside width
    NumberBox NumberBox9{reg, "NumberBox9", &GroupBox11};   // inside height
    NumberBox NumberBox12{reg, "NumberBox12", &GroupBox11}; // maximum load height
    NumberBox NumberBox5{reg, "NumberBox5", &GroupBox11};   // weight capacity
    NumberBox NumberBox4{reg, "NumberBox4", &GroupBox11};   // pallet height
    Edit Edit29{reg, "Edit29", &GroupBox11};                // loading-space volume
    Label Text55{reg, "Text55", &GroupBox11, "cm."};
    Label Text50{reg, "Text50", &GroupBox11, "cm."};
    Label Text61{reg, "Text61", &GroupBox11, "cm."};
    Label Text49{reg, "Text49", &GroupBox11, "kg."};
    Label Text53{reg, "Text53", &GroupBox11, "cbm."};
    Container VertScrollBox4{reg, "VertScrollBox4", &TabShipment, Kind::ScrollBox};
    Container VertScrollBox5{reg, "VertScrollBox5", &TabShipment, Kind::ScrollBox};
    ListBox ListBox4{reg, "ListBox4", &VertScrollBox4};  // container pick list

    Container PanelCargolist{reg, "PanelCargolist", &TabShipment};
    StringGrid StringCargoInputList{reg, "StringCargoInputList", &PanelCargolist};
    Label Text75{reg, "Text75", &PanelCargolist, "kg."};
    Label Text73{reg, "Text73", &PanelCargolist, "cbm."};

    // Hidden entry points
    Button UpdateInput{reg, "UpdateInput", &TabItem18, "UpdateInput"};
    Button ClearNewShipment{reg, "ClearNewShipment", &TabItem18, "ClearNewShipment"};

    // ---- unit-level variables
    int Editrow = 0;
    int ShipmentCount = 0;
};

}  // namespace tov
