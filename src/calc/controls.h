#pragma once
// Controls and shared state of the load calculation: the CALCULATE button,
// the calculation options and the work tables on the hidden work page.
#include <string>

#include "app/form_base.h"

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

    // Work tables (hidden work page)
    StringGrid StringGrid3{reg, "StringGrid3", &TabItem18};
    StringGrid StringGrid4{reg, "StringGrid4", &TabItem18};
    StringGrid StringGrid5{reg, "StringGrid5", &TabItem18};
    StringGrid StringGrid12{reg, "StringGrid12", &TabItem18};
    StringGrid StringBestlist{reg, "StringBestlist", &TabItem18};
    StringGrid CargoList{reg, "CargoList", &TabItem18};
    StringGrid CargoListTemp{reg, "CargoListTemp", &TabItem18};
    StringGrid StringLoadedList{reg, "StringLoadedList", &TabItem18};
    StringGrid StringLoadedListDetails{reg, "StringLoadedListDetails", &TabItem18};
    StringGrid StringCalSum{reg, "StringCalSum", &TabItem18};
    StringGrid StringOutput2{reg, "StringOutput2", &TabItem18};

    // ---- unit-level variables
    int Maximumitems = 20;
    bool LoadOK = false;
    bool cancelcalculation = true;
    int output = 0;
    int Totitems = 0;
    double ToTalLoaded = 0;
};

}  // namespace tov
