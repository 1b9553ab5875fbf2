#pragma once
// Controls and shared state of the 3D load view and the result side lists.
#include <string>

#include "app/form_base.h"

namespace tov {

struct View3dControls : virtual FormBase {
    View3dControls();

    Container PanelLoadPlan{reg, "PanelLoadPlan", &TabShipment};
    Surface Viewport3D1{reg, "Viewport3D1", &PanelLoadPlan, Kind::Viewport};
    Container Panel1{reg, "Panel1", &TabShipment};
    Container SideResult{reg, "SideResult", &TabShipment};
    Container Panel4{reg, "Panel4", &SideResult};
    StringGrid StringToploadd{reg, "StringToploadd", &SideResult};
    StringGrid StringLoadCargoList{reg, "StringLoadCargoList", &SideResult};
    Button ButtonOutput{reg, "ButtonOutput", &TabShipment, "Output"};
    Button ButtonInput{reg, "ButtonInput", &PanelLoadPlan, "Input"};
    Button ButtonPlay{reg, "ButtonPlay", &Panel4, ""};
    Label Unit14{reg, "Unit14", &SideResult, "kg."};
    Label Unit15{reg, "Unit15", &SideResult, "cbm."};
    Timer Timer1{reg, "Timer1", 1000};
    Timer Timer2{reg, "Timer2", 2000};

    bool DrawSelectLoad = false;
    double FLastAngleNow = 0;
    std::string ShowCargo;
};

}  // namespace tov
