#pragma once
// Controls and shared state of the 3D load view and the result side lists,
// and the small previews of the cargo and container record editors.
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

    // ---- result view as the report runs use it: entry points, camera and
    // step sliders, step fields and loaded totals
    Button ButtonReport{reg, "ButtonReport", &PanelLoadPlan, "Report"};
    Button ButtonDraw{reg, "ButtonDraw", &PanelLoadPlan, "ButtonDraw"};
    Button ButtonEmpty{reg, "ButtonEmpty", &Panel4, "Empty"};
    Button ButtonFull{reg, "ButtonFull", &Panel4, "Full"};
    SpeedButton PlanView{reg, "PlanView", &PanelLoadPlan, "3D", "ResultView"};
    SpeedButton ListView{reg, "ListView", &PanelLoadPlan, "List", "ResultView"};
    Button ButtonLoadList{reg, "ButtonLoadList", &SideResult, "Loaded list"};
    Button ButtonCargoList{reg, "ButtonCargoList", &SideResult, "Cargo list"};
    TrackBar TrackBarLoadPlan{reg, "TrackBarLoadPlan", &Panel4, 0, 0, 0};
    TrackBar TrackBarRotate{reg, "TrackBarRotate", &PanelLoadPlan, 0, 360, 45};
    TrackBar TrackBarZoom{reg, "TrackBarZoom", &PanelLoadPlan, 10, 90, 28};
    TrackBar TrackbarElevation{reg, "TrackbarElevation", &PanelLoadPlan, 0, 180, 70};
    Surface Image1{reg, "Image1", &PanelLoadPlan};
    Label Text30{reg, "Text30", &SideResult, ""};
    Edit Edit14{reg, "Edit14", &SideResult};
    Edit Edepth{reg, "Edepth", &SideResult};
    Edit Ewidth{reg, "Ewidth", &SideResult};
    Edit Eheight{reg, "Eheight", &SideResult};
    Label Xdepth{reg, "Xdepth", &SideResult, ""};
    Label Xwidth{reg, "Xwidth", &SideResult, ""};
    Label Xheight{reg, "Xheight", &SideResult, ""};
    Edit Edit5{reg, "Edit5", &Panel1};    // volume efficiency, %
    Edit Edit15{reg, "Edit15", &Panel1};  // weight efficiency, %
    Edit Edit7{reg, "Edit7", &Panel1};    // loaded pieces
    Edit TotProductText{reg, "TotProductText", &Panel1};
    Edit Edit12{reg, "Edit12", &Panel1};  // loaded value
    Edit Edit8{reg, "Edit8", &Panel1};    // loaded gross weight
    Edit Edit9{reg, "Edit9", &Panel1};    // loaded volume
    Edit Edit48{reg, "Edit48", &Panel1};  // loaded net weight
    Label Text21{reg, "Text21", &Panel1, ""};  // shipment currency
    bool Fullmode = false;
    bool ReportMode = false;
    int StepLoad = 0;

    bool DrawSelectLoad = false;
    double FLastAngleNow = 0;
    std::string ShowCargo;
};

}  // namespace tov
