#pragma once
// Controls of the carton designer page.
#include <string>

#include "app/form_base.h"

namespace tov {

struct CartonControls : virtual FormBase {
    CartonControls();

    Container GroupBox19{reg, "GroupBox19", &TabCartonDesigner, Kind::GroupBox, "Product detail"};
    TrackBar TrackBar15{reg, "TrackBar15", &TabCartonDesigner};
    Surface Viewport3D2{reg, "Viewport3D2", &TabCartonDesigner, Kind::Viewport};
    SpeedButton SpeedButton15{reg, "SpeedButton15", &TabCartonDesigner, "Design", "CartonView", true};
    Button DrawCTN{reg, "DrawCTN", &TabCartonDesigner, "DrawCTN"};
    Button listCTN{reg, "listCTN", &TabCartonDesigner, "listCTN"};
    Button DelAllCTN{reg, "DelAllCTN", &TabItem18, "DelAllCTN"};
    ListBox ListBoxCTNDB{reg, "ListBoxCTNDB", &TabCartonDesigner};
    Edit Edit53{reg, "Edit53", &TabCartonDesigner};
    Edit Edit52{reg, "Edit52", &TabCartonDesigner};
    Label Text84{reg, "Text84", &TabCartonDesigner};
    Label Text86{reg, "Text86", &TabCartonDesigner};
    Label Text112{reg, "Text112", &TabCartonDesigner, "cm."};
    Label Text97{reg, "Text97", &TabCartonDesigner, "cm."};
    Label Text128{reg, "Text128", &TabCartonDesigner, "cm."};
    Label Text122{reg, "Text122", &TabCartonDesigner, "cm."};
    Label Text106{reg, "Text106", &TabCartonDesigner, "kg."};
    Label Text124{reg, "Text124", &TabCartonDesigner, "kg."};
    Label Text100{reg, "Text100", &TabCartonDesigner, "kg."};
    Label Text110{reg, "Text110", &TabCartonDesigner, "cbm."};
    Label Text123{reg, "Text123", &TabCartonDesigner, "cbm."};
    Label Text126{reg, "Text126", &TabCartonDesigner, "ctn."};
};

}  // namespace tov
