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

    // ---- what the calculation sets and fires in the load view: step
    // slider, camera sliders, redraw entry points, view buttons, the result
    // and step fields (their drawing belongs to the load view)
    TrackBar TrackBarLoadPlan{reg, "TrackBarLoadPlan", &Panel4, 0, 0, 0};
    TrackBar TrackBarRotate{reg, "TrackBarRotate", &PanelLoadPlan, 0, 360, 45};
    TrackBar TrackBarZoom{reg, "TrackBarZoom", &PanelLoadPlan, 10, 90, 28};
    TrackBar TrackbarElevation{reg, "TrackbarElevation", &PanelLoadPlan, 0, 180, 70};
    Button ButtonDraw{reg, "ButtonDraw", &TabItem18, "ButtonDraw"};
    Button ButtonZoomSTD{reg, "ButtonZoomSTD", &PanelLoadPlan, "STD"};
    SpeedButton PlanView{reg, "PlanView", &Panel1, "Plan", "ResultView", true};
    SpeedButton ListView{reg, "ListView", &Panel1, "List", "ResultView", true};
    Button ButtonReport{reg, "ButtonReport", &Panel1, "Report"};
    Switch Switch1{reg, "Switch1", &Panel4};
    SpeedButton Texture3D{reg, "Texture3D", &Panel4, "T", "Material3D", true};
    SpeedButton Color3D{reg, "Color3D", &Panel4, "C", "Material3D", true};
    Container ContainerArea{reg, "ContainerArea", &PanelLoadPlan, Kind::Layout};
    Container LoadingArea{reg, "LoadingArea", &PanelLoadPlan, Kind::Layout};
    SpeedButton ButtonLoadList{reg, "ButtonLoadList", &SideResult, "Loaded list", "SideList", true};
    SpeedButton ButtonCargoList{reg, "ButtonCargoList", &SideResult, "Cargo list", "SideList", true};
    Button ButtonFull{reg, "ButtonFull", &Panel4, "Full"};
    Button ButtonEmpty{reg, "ButtonEmpty", &Panel4, "Empty"};
    Container GroupBox7{reg, "GroupBox7", &SideResult, Kind::GroupBox};
    Container GroupBox8{reg, "GroupBox8", &SideResult, Kind::GroupBox};
    Edit Edit5{reg, "Edit5", &SideResult};     // volume used, %
    Edit Edit15{reg, "Edit15", &SideResult};   // weight used, %
    Edit Edit7{reg, "Edit7", &SideResult};     // pieces loaded
    Edit TotProductText{reg, "TotProductText", &SideResult};
    Edit Edit12{reg, "Edit12", &SideResult};   // value loaded
    Edit Edit9{reg, "Edit9", &SideResult};     // volume loaded
    Edit Edit8{reg, "Edit8", &SideResult};     // gross weight loaded
    Edit Edit48{reg, "Edit48", &SideResult};   // net weight loaded
    Label Edepth{reg, "Edepth", &Panel4, "-"};
    Label Ewidth{reg, "Ewidth", &Panel4, "-"};
    Label Eheight{reg, "Eheight", &Panel4, "-"};
    Label Xdepth{reg, "Xdepth", &Panel4, "x 0"};
    Label Xwidth{reg, "Xwidth", &Panel4, "x 0"};
    Label Xheight{reg, "Xheight", &Panel4, "x 0"};
    Label Text30{reg, "Text30", &Panel4, ""};
    Edit Edit14{reg, "Edit14", &Panel4};
    Edit Edit3{reg, "Edit3", &Panel4};
    Edit Edit16{reg, "Edit16", &Panel4};
    bool FinalLoadStat = false;  // keep the last drawing during the first rebuild
    bool Fullmode = false;
    bool ReportMode = false;
    bool Clockwise = true;
    int StepLoad = -1;

    bool DrawSelectLoad = false;
    double FLastAngleNow = 0;
    std::string ShowCargo;
};

}  // namespace tov
