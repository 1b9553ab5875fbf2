#pragma once
// Controls and shared state of the load calculation: the CALCULATE button,
// the calculation options, the work tables on the hidden work page and the
// unit-level variables every step of the calculation shares.
//
// The work tables keep every cell as text. Their layouts, and the rule that
// ties the text to the numbers the calculation uses, are in work_tables.h.
#include <string>
#include <vector>

#include "app/form_base.h"
#include "calc/volume.h"
#include "calc/work_tables.h"

namespace tov {

struct CalcControls : virtual FormBase {
    CalcControls();

    Button Button1{reg, "Button1", &TabShipment, "CALCULATE"};
    ProgressBar ProgressBar1{reg, "ProgressBar1", &TabShipment};
    Edit Edit30{reg, "Edit30", &TabShipment};
    Edit Edit31{reg, "Edit31", &TabShipment};

    // Calculation options
    CheckBox AllowOverHang{reg, "AllowOverHang", &TabShipment, "Allow overhang"};
    CheckBox Ultimate{reg, "Ultimate", &TabShipment, "Ultimate"};
    CheckBox Wgtlmt{reg, "Wgtlmt", &TabShipment, "Weight limit"};
    CheckBox FILO{reg, "FILO", &TabShipment, "FILO"};
    CheckBox PreferInterlock{reg, "PreferInterlock", &TabShipment, "Prefer interlock"};

    // A group of the work page that opening a shipment holds back.
    Container GroupBox5{reg, "GroupBox5", &TabItem18, Kind::GroupBox};

    // Work tables (hidden work page)
    StringGrid StringGrid3{reg, "StringGrid3", &TabItem18};
    StringGrid StringGrid4{reg, "StringGrid4", &TabItem18};
    StringGrid StringGrid5{reg, "StringGrid5", &TabItem18};
    StringGrid StringGrid12{reg, "StringGrid12", &TabItem18};
    StringGrid StringBestlist{reg, "StringBestlist", &TabItem18};
    StringGrid StringBest{reg, "StringBest", &TabItem18};
    StringGrid CargoList{reg, "CargoList", &TabItem18};
    StringGrid CargoListTemp{reg, "CargoListTemp", &TabItem18};
    StringGrid StringLoadedListDetails{reg, "StringLoadedListDetails", &TabItem18};
    StringGrid StringCalSum{reg, "StringCalSum", &TabItem18};
    StringGrid StringOutput{reg, "StringOutput", &TabItem18};
    StringGrid StringOutput2{reg, "StringOutput2", &TabItem18};

    // ---- placement engine: hidden work buttons (bound in calc/engine/work_buttons.cpp)
    Button Step1{reg, "Step1", &TabItem18, "Step1"};
    Button Step2{reg, "Step2", &TabItem18, "Step2"};
    Button CheckInterlock{reg, "CheckInterlock", &TabItem18, "CheckInterlock"};
    Button Interlock1{reg, "Interlock1", &TabItem18, "Interlock1"};
    Button Interlock2{reg, "Interlock2", &TabItem18, "Interlock2"};
    Button Interlock3{reg, "Interlock3", &TabItem18, "Interlock3"};
    Button Doubleinterlock{reg, "Doubleinterlock", &TabItem18, "Doubleinterlock"};
    Button SortNo{reg, "SortNo", &TabItem18, "SortNo"};
    Button SortQty{reg, "SortQty", &TabItem18, "SortQty"};
    Button SortVol{reg, "SortVol", &TabItem18, "SortVol"};
    Button SortVol2{reg, "SortVol2", &TabItem18, "SortVol2"};
    Button SortWgt{reg, "SortWgt", &TabItem18, "SortWgt"};
    Button SortLength{reg, "SortLength", &TabItem18, "SortLength"};
    Button SortWidth{reg, "SortWidth", &TabItem18, "SortWidth"};
    Button SortHeight{reg, "SortHeight", &TabItem18, "SortHeight"};
    Button SortMinSize{reg, "SortMinSize", &TabItem18, "SortMinSize"};
    Button SortFILO{reg, "SortFILO", &TabItem18, "SortFILO"};
    Button XYZsort{reg, "XYZsort", &TabItem18, "XYZsort"};
    Button Button14{reg, "Button14", &TabItem18, "Button14"};  // fit result of one free space (bound to nothing)
    Edit Edit34{reg, "Edit34", &TabItem18};
    CheckBox CK4{reg, "CK4", &TabItem18, "CK4"};
    long long mnlr = 0, mnwr = 0, mnhr = 0;  // leftovers of the last fit result

    // ---- unit-level variables (lengths in hundredths of the user's unit)
    int Totitems = 0;         // cargo lines = rows of CargoList
    int Maximumitems = worktables::cargo::kMaxCalcLines;  // most cargo lines one calculation accepts
    long long TotqtyIn = 0;   // total pieces ordered
    int way = 0, check1 = 0, check2 = 0, check3 = 0, check4 = 0;
    int CalMode = 0;
    int WidthMinus = 0, LengthMinus = 0;
    int Check7 = 0;
    int FILOMODE = 0;
    int ITL = 0;
    bool NOOVERH = false;
    bool ULTM = false, WLM = false, FILOO = false, PIT = false;
    bool CheckBox4 = false, CheckBox5 = false, CheckBox6 = false, CheckBox16 = false;
    int output = 0;           // placed blocks = rows 1..output of StringGrid12
    int noofout = 0;
    int running = 0;          // last used row of StringGrid3
    int mnl = 0, mnw = 0, mnh = 0;
    int mainconH = 0, CONPH = 0;
    bool ConPallet = false;
    bool CargoPallet = false;
    int CurrentCargo = 0;
    int mainl = 0, mainw = 0, mainh = 0, CPH = 0, Maxst = 0;
    long long mainqty = 0;  // pieces left of the current line: a 64-bit count
    bool STL = false, STW = false, STH = false;
    double wm = 0, lm = 0, hm = 0, cw = 0, Cvol = 0, cww = 0;
    int MinMinSize = 0;
    double MaxContainerWgt = 0;
    double CurrentWgtLoaded = 0, CurrentCargoWgt = 0;
    double best22 = 0;
    // The exact loaded volume of each row of StringBestlist (row r at r - 1)
    // as the calculation found it; empty when the list was read from a file.
    std::vector<worktables::ExactVolume> bestVolumes;
    bool hasInterlock = false;
    std::string interlocktype;
    long long Qmax = 0;  // a piece count, 64 bits like the counts it is taken from
    int Checkin = 0, CheckIn2 = 0, StartCheck = 0;
    double TotLoadedVol = 0, TotLoadedWgt = 0, TotLoadedNWgt = 0, TotLoadedQty = 0, TotLoadedProduct = 0,
           TotLoadedAmount = 0;
    long long ToTalLoaded = 0;  // pieces loaded by the shown result
    int CurrentTopPos = 0;
    bool LoadOK = false;
    bool cancelcalculation = true;
    bool cancelmode = false;
    bool TopLoadClick = false;
    bool MoveToCenter = false;
    // ---- calculation driver: entry points, options and counters
    Button Button21{reg, "Button21", &TabShipment, "CALCULATE"};  // second CALCULATE (hidden)
    Button Calculate{reg, "Calculate", &TabItem18, "Calculate"};
    Button moveandsort{reg, "moveandsort", &TabItem18, "moveandsort"};
    Button MergeOutput{reg, "MergeOutput", &TabItem18, "MergeOutput"};
    Button FinalLoad{reg, "FinalLoad", &TabItem18, "FinalLoad"};
    Button MergeSpace{reg, "MergeSpace", &TabItem18, "MergeSpace"};
    Button SlideOutput{reg, "SlideOutput", &TabShipment, "SlideOutput"};
    CheckBox CheckBox1{reg, "CheckBox1", &TabShipment, "Limit to wgt. cap."};
    Label Text21{reg, "Text21", &TabShipment, ""};  // currency caption
    // Trial counts are 64-bit: small pieces in a large space give very many.
    long long maxpos = 0, counter = 0, seq = 0;
    long long TotalNew = 0, MaxQ = 0;
    bool calcRunning = false;  // the driver is between its start and its end
    // The view state (FinalLoadStat, Fullmode, ReportMode, StepLoad,
    // ShowCargo, FLastAngleNow, Clockwise) lives with the 3D view.
};

}  // namespace tov
