#pragma once
// Controls and shared state of the 3D load view and the result side lists,
// and the small previews of the cargo and container record editors.
//
// The camera lives in three hidden sliders (turn `TrackBarRotate`,
// elevation `TrackbarElevation`, angle of view `TrackBarZoom`); the step
// slider `TrackBarLoadPlan` holds the last step drawn. Step slider model:
// the redraw sets its minimum to 1 and its maximum to `output`; a bound that
// clamps the value is a change and redraws (once, after the redraw that
// moved the bound). With no placed block the maximum (0) lies below the
// minimum and the value stays 1, but nothing is drawn: the rows drawn never
// go past `output` nor past the rows of the placed-block table.
#include <string>

#include "app/form_base.h"
#include "view3d/scenes.h"

namespace tov {

struct View3dControls : virtual FormBase, View3dScenes {
    View3dControls();

    Container PanelLoadPlan{reg, "PanelLoadPlan", &TabShipment};
    Surface Viewport3D1{reg, "Viewport3D1", &PanelLoadPlan, Kind::Viewport};
    // The loaded list shown in place of the 3D view ("Loaded list").
    StringGrid StringLoadedList{reg, "StringLoadedList", &PanelLoadPlan};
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

    // ---- load-plan tool bar
    Switch Switch1{reg, "Switch1", &Panel4};  // hidden; on once the shown load has been post-processed
    TrackBar TrackBarLoadPlan{reg, "TrackBarLoadPlan", &Panel4, 1, 0, 1};
    SpeedButton Wireframe3D{reg, "Wireframe3D", &Panel4, "W", "DisplayMode", true};
    SpeedButton Color3D{reg, "Color3D", &Panel4, "C", "DisplayMode", true};
    SpeedButton Texture3D{reg, "Texture3D", &Panel4, "T", "DisplayMode", true};
    SpeedButton SpeedButton3{reg, "SpeedButton3", &Panel4, "F", "", true};  // floor grid
    SpeedButton ButtonZoomOut{reg, "ButtonZoomOut", &Panel4, "+", "Zoom", true};
    SpeedButton ButtonZoomSTD{reg, "ButtonZoomSTD", &Panel4, "STD", "Zoom", true};
    SpeedButton ButtonZoomIN{reg, "ButtonZoomIN", &Panel4, "-", "Zoom", true};
    Button ButtonRotate{reg, "ButtonRotate", &Panel4, "Rotate"};
    Button ButtonFull{reg, "ButtonFull", &Panel4, "Full"};
    Button ButtonEmpty{reg, "ButtonEmpty", &Panel4, "Empty"};

    // ---- hidden entry points and camera sliders
    Button ButtonDraw{reg, "ButtonDraw", &PanelLoadPlan, "ButtonDraw"};
    TrackBar TrackBarRotate{reg, "TrackBarRotate", &PanelLoadPlan, 0, 360, 45};
    TrackBar TrackbarElevation{reg, "TrackbarElevation", &PanelLoadPlan, 5, 85, 70};
    TrackBar TrackBarZoom{reg, "TrackBarZoom", &PanelLoadPlan, 1, 45, 28};
    TrackBar TrackBarExplode{reg, "TrackBarExplode", &PanelLoadPlan, 0, 100, 0};
    TrackBar TrackBar2{reg, "TrackBar2", &PanelLoadPlan, 0, 360, 45};
    TrackBar TrackBar14{reg, "TrackBar14", &PanelLoadPlan, 0, 360, 45};
    TrackBar TrackBar11{reg, "TrackBar11", &PanelLoadPlan, 1, 45, 28};

    // ---- side panel: step information and loaded totals
    Edit Edepth{reg, "Edepth", &SideResult};
    Edit Ewidth{reg, "Ewidth", &SideResult};
    Edit Eheight{reg, "Eheight", &SideResult};
    Label Xdepth{reg, "Xdepth", &SideResult, "x 0"};
    Label Xwidth{reg, "Xwidth", &SideResult, "x 0"};
    Label Xheight{reg, "Xheight", &SideResult, "x 0"};
    Label Text30{reg, "Text30", &SideResult, "0 / 0"};
    Edit Edit14{reg, "Edit14", &SideResult};  // pieces of the step's block
    Edit Edit3{reg, "Edit3", &SideResult};    // hidden
    Edit Edit16{reg, "Edit16", &SideResult};  // hidden
    Edit Edit5{reg, "Edit5", &Panel1};        // volume, % of capacity
    Edit Edit15{reg, "Edit15", &Panel1};      // gross weight, % of capacity
    Edit Edit7{reg, "Edit7", &Panel1};        // pieces
    Edit TotProductText{reg, "TotProductText", &Panel1};
    Edit Edit12{reg, "Edit12", &Panel1};  // value
    Edit Edit9{reg, "Edit9", &Panel1};    // volume
    Edit Edit8{reg, "Edit8", &Panel1};    // gross weight
    Edit Edit48{reg, "Edit48", &Panel1};  // net weight
    Container GroupBox7{reg, "GroupBox7", &SideResult, Kind::GroupBox};
    Container GroupBox8{reg, "GroupBox8", &SideResult, Kind::GroupBox};
    SpeedButton ButtonLoadList{reg, "ButtonLoadList", &SideResult, "Load list", "SideList", true};
    SpeedButton ButtonCargoList{reg, "ButtonCargoList", &SideResult, "Cargo list", "SideList", true};
    SpeedButton PlanView{reg, "PlanView", &PanelLoadPlan, "3D Plan", "PlanOrList", true};
    SpeedButton ListView{reg, "ListView", &PanelLoadPlan, "Loaded list", "PlanOrList", true};
    Button ButtonReport{reg, "ButtonReport", &SideResult, "Report"};

    // ---- previews of the record editors
    Button Drawcargo{reg, "Drawcargo", &TabCargoDatabase, "Drawcargo"};
    Surface ViewportCargo3D{reg, "ViewportCargo3D", &TabCargoDatabase, Kind::Viewport};
    TrackBar TrackBar13{reg, "TrackBar13", &TabCargoDatabase, 0, 90, 28};  // angle of view
    TrackBar TrackBar9{reg, "TrackBar9", &TabCargoDatabase, 0, 360, 45};   // turn (hidden)
    TrackBar TrackBar10{reg, "TrackBar10", &TabCargoDatabase, 5, 85, 70};  // elevation (hidden)
    TrackBar TrackBar1{reg, "TrackBar1", &TabCargoDatabase, 0, 100, 50};
    TrackBar TrackBar6{reg, "TrackBar6", &TabCargoDatabase, 0, 100, 50};
    Button DrawContainer{reg, "DrawContainer", &TabContainerDatabase, "DrawContainer"};
    Surface ViewportContainer3D{reg, "ViewportContainer3D", &TabContainerDatabase, Kind::Viewport};
    TrackBar TrackBar12{reg, "TrackBar12", &TabContainerDatabase, 0, 360, 45};  // hidden

    // The white picture behind the 3D view during report runs (hidden).
    Surface Image1{reg, "Image1", &PanelLoadPlan};

    // ---- view state
    bool DrawSelectLoad = false;
    double FLastAngleNow = 0;
    std::string ShowCargo;  // cargo ID shown alone; empty shows every line
    bool Fullmode = false;  // draw the whole load at once
    bool ReportMode = false;  // current step in colour over earlier steps in white
    bool FinalLoadStat = false;  // while set, a redraw leaves the scene as it is
    int StepLoad = 0;  // step shown by the playback
    bool Clockwise = true;  // direction of the automatic rotation
    double StartXX = 0, StartYY = 0;  // previous mouse location on the load view
    double FLastPositionX = 0, FLastPositionY = 0;  // previous pan location, load view
    double FLastPosition3X = 0, FLastPosition3Y = 0;  // previous pan location, cargo preview
};

}  // namespace tov
