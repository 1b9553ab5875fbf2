#pragma once
// The frame every part of the main window hangs on: the registry of named
// controls, the window itself, the main tab control with its pages and the
// first-run panel. Each subsystem declares its own controls in a struct that
// derives virtually from FormBase (src/<subsystem>/controls.h), so that all
// of them share this one frame and `TForm1` sees every control by its name.
#include <string>

#include "platform/controls.h"

namespace tov {

struct FormBase {
    FormBase() = default;
    FormBase(const FormBase&) = delete;
    FormBase& operator=(const FormBase&) = delete;

    Registry reg;
    Window Form1{reg, "Form1"};

    TabControl TabControl3{reg, "TabControl3", nullptr};
    TabItem TabShipmentlist{reg, "TabShipmentlist", TabControl3, "Shipment list"};
    TabItem TabShipment{reg, "TabShipment", TabControl3, "Shipment"};
    TabItem TabContainerDatabase{reg, "TabContainerDatabase", TabControl3, "Container Database"};
    TabItem TabCargoDatabase{reg, "TabCargoDatabase", TabControl3, "Cargo Database"};
    TabItem TabItem18{reg, "TabItem18", TabControl3, "Work"};
    TabItem TabCustomerDatabase{reg, "TabCustomerDatabase", TabControl3, "Customer Database"};
    TabItem TabCartonDesigner{reg, "TabCartonDesigner", TabControl3, "Carton Designer"};
    TabItem TabSetting{reg, "TabSetting", TabControl3, "Setting"};

    // The first-run unit-system choice, outside the tab control.
    Container PanelDefSetting{reg, "PanelDefSetting", nullptr};
};

}  // namespace tov
