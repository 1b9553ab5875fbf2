#pragma once
// Controls and shared state of the 3D load view and the result side lists,
// and the small previews of the cargo and container record editors.
#include <array>
#include <cstdint>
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

    // ---- previews of the record editors
    Button Drawcargo{reg, "Drawcargo", &TabCargoDatabase, "Drawcargo"};
    Surface ViewportCargo3D{reg, "ViewportCargo3D", &TabCargoDatabase, Kind::Viewport};
    TrackBar TrackBar13{reg, "TrackBar13", &TabCargoDatabase, 10, 90, 28};   // zoom (angle of view)
    TrackBar TrackBar9{reg, "TrackBar9", &TabCargoDatabase, 0, 360, 45};     // rotation
    TrackBar TrackBar10{reg, "TrackBar10", &TabCargoDatabase, 0, 180, 60};   // elevation (hidden)
    TrackBar TrackBar1{reg, "TrackBar1", &TabCargoDatabase, 0, 100, 50};
    TrackBar TrackBar6{reg, "TrackBar6", &TabCargoDatabase, 0, 100, 50};
    Button DrawContainer{reg, "DrawContainer", &TabContainerDatabase, "DrawContainer"};
    Surface ViewportContainer3D{reg, "ViewportContainer3D", &TabContainerDatabase, Kind::Viewport};
    TrackBar TrackBar12{reg, "TrackBar12", &TabContainerDatabase, 0, 360, 45};  // hidden

    // ---- restored by opening a shipment, held back by the backup
    TrackBar TrackBarRotate{reg, "TrackBarRotate", &PanelLoadPlan, 0, 360, 45};       // camera turn, degrees
    TrackBar TrackBarZoom{reg, "TrackBarZoom", &PanelLoadPlan, 1, 45, 28};            // angle of view
    TrackBar TrackbarElevation{reg, "TrackbarElevation", &PanelLoadPlan, 5, 85, 70};  // angle from the vertical
    TrackBar TrackBarLoadPlan{reg, "TrackBarLoadPlan", &Panel4, 0, 0, 0};             // step shown
    SpeedButton ButtonLoadList{reg, "ButtonLoadList", &SideResult, "Load list", "SideList", true};
    SpeedButton ButtonCargoList{reg, "ButtonCargoList", &SideResult, "Cargo list", "SideList", true};
    Button ButtonReport{reg, "ButtonReport", &PanelLoadPlan, "Report"};
    // Colour of each cargo line's material (ColorMat1 ... ColorMat40), ARGB.
    std::array<std::uint32_t, 40> ColorMat{};

    bool DrawSelectLoad = false;
    double FLastAngleNow = 0;
    std::string ShowCargo;
};

}  // namespace tov
