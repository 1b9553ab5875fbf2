#pragma once
// Controls of the cargo tools on the page "Shipment": the cargo pick list
// that adds lines from cargo records, the cargo-line editor and the
// random-cargo tool bar.
#include <string>

#include "app/form_base.h"

namespace tov {

struct CargoToolsControls : virtual FormBase {
    CargoToolsControls();

    // Cargo pick list
    Container VertScrollBox3{reg, "VertScrollBox3", &TabShipment, Kind::ScrollBox};  // cargo pick list
    ListBox ListBox3{reg, "ListBox3", &VertScrollBox3};  // cargo pick list
    ComboBox ComboBox27{reg, "ComboBox27", &VertScrollBox3};

    // Cargo-line editor
    Container Panel26{reg, "Panel26", &TabShipment};
    Label Text144{reg, "Text144", &Panel26, "cm."};
    Label Text169{reg, "Text169", &Panel26, "cm."};
    Label Text168{reg, "Text168", &Panel26, "cm."};
    Label Text164{reg, "Text164", &Panel26, "cm."};
    Label Text209{reg, "Text209", &Panel26, "kg."};
    Label Text208{reg, "Text208", &Panel26, "cbm."};

    // Random test cargo tool bar
    Container ToolBar9{reg, "ToolBar9", &TabShipment, Kind::ToolBar};
    ComboBox ComboBox5{reg, "ComboBox5", &ToolBar9};
    CheckBox CheckBox66{reg, "CheckBox66", &ToolBar9, "Cylinder"};
};

}  // namespace tov
