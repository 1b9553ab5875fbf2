#pragma once
// Controls and shared variables of the record databases: the pages
// "Container Database", "Cargo Database" and the hidden "Customer Database",
// and the hidden entry points of the listings and deletions.
#include <string>

#include "app/form_base.h"

namespace tov {

struct RecordControls : virtual FormBase {
    RecordControls();

    // Hidden entry points
    Button ListContainer{reg, "ListContainer", &TabItem18, "ListContainer"};
    Button LoadSTDCon{reg, "LoadSTDCon", &TabItem18, "LoadSTDCon"};
    Button ListCargo{reg, "ListCargo", &TabItem18, "ListCargo"};
    Button Button16{reg, "Button16", &TabItem18, "Sample cargo"};
    Button DelAllCon{reg, "DelAllCon", &TabItem18, "DelAllCon"};
    Button DelAllCar{reg, "DelAllCar", &TabItem18, "DelAllCar"};

    // ---- page "Container Database"
    ListBox ListBoxContainerDB{reg, "ListBoxContainerDB", &TabContainerDatabase};
    Edit Edit23{reg, "Edit23", &TabContainerDatabase};  // container count
    ComboBox ComboBox2{reg, "ComboBox2", &TabContainerDatabase};
    Label Unit2{reg, "Unit2", &TabContainerDatabase, "cm."};
    Label Unit6{reg, "Unit6", &TabContainerDatabase, "cm."};
    Label Text37{reg, "Text37", &TabContainerDatabase, "cm."};
    Label Unit4{reg, "Unit4", &TabContainerDatabase, "kg."};
    Label Text41{reg, "Text41", &TabContainerDatabase, "cbm."};

    // ---- page "Cargo Database"
    ListBox ListBoxCargoDB{reg, "ListBoxCargoDB", &TabCargoDatabase};
    Edit Edit24{reg, "Edit24", &TabCargoDatabase};  // cargo count
    ComboBox ComboBox3{reg, "ComboBox3", &TabCargoDatabase};
    RadioButton isBox{reg, "isBox", &TabCargoDatabase, "Box", "CargoType"};
    RadioButton isPallet{reg, "isPallet", &TabCargoDatabase, "Pallet", "CargoType"};
    RadioButton isCylinder{reg, "isCylinder", &TabCargoDatabase, "Cylinder", "CargoType"};
    Label Unit1{reg, "Unit1", &TabCargoDatabase, "cm."};
    Label Unit5{reg, "Unit5", &TabCargoDatabase, "cm."};
    Label Unit7{reg, "Unit7", &TabCargoDatabase, "cm."};
    Label Unit8{reg, "Unit8", &TabCargoDatabase, "cm."};
    Label Unit3{reg, "Unit3", &TabCargoDatabase, "kg."};
    Label Text71{reg, "Text71", &TabCargoDatabase, "kg."};
    Label Text62{reg, "Text62", &TabCargoDatabase, "cbm."};

    // ---- page "Customer Database" (hidden)
    ListBox ListBoxCustomerDB{reg, "ListBoxCustomerDB", &TabCustomerDatabase};
    Edit Edit44{reg, "Edit44", &TabCustomerDatabase};

    // ---- unit-level variables
    bool LoadStandardContainer = false;
};

}  // namespace tov
