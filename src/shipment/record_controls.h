/*
 * Declares the controls of the record database pages as members of one struct. Each is built in
 * its initializer from the shared registry `reg`, a name, a parent and, for some, a caption or
 * numbers. Members are built in declaration order after the `FormBase` base, so every parent, such
 * as a tool bar or group box, is declared before the controls placed in it, and the tab pages come
 * from the base. The constructor in record_controls.cpp then sets items, prompts, defaults and
 * visibility, and creates the customer edits itself. A small colour-button class adds a click
 * event to `ColorControl`.
 */
#pragma once
// Controls and shared variables of the record databases: the pages
// "Container Database", "Cargo Database" and the hidden "Customer Database",
// and the hidden entry points of the listings and deletions.
#include <array>
#include <memory>
#include <string>

#include "app/form_base.h"

namespace tov {

// A colour button of the editors: it shows a colour and is clicked to open
// or close its colour list.
class ColorButtonControl : public ColorControl {
public:
    // Passes Kind::ColorButton to the base, so callers give only the registry, the name and the
    // parent.
    ColorButtonControl(Registry& reg, std::string name, Control* parent)
        : ColorControl(reg, std::move(name), parent, Kind::ColorButton) {}
    // Runs whatever handler onClick holds through the base's fire, so code can act as a user
    // click.
    void click() { fire(onClick); }
    Handler onClick;
};

// With virtual inheritance, a class that derives from this struct and from other structs deriving
// virtually from FormBase holds one FormBase, and so one `reg` and one set of tab pages, shared by
// all of them.
struct RecordControls : virtual FormBase {
    RecordControls();

    // Hidden entry points
    Button ListContainer{reg, "ListContainer", &TabItem18, "ListContainer"};
    Button LoadSTDCon{reg, "LoadSTDCon", &TabItem18, "LoadSTDCon"};
    Button ListCargo{reg, "ListCargo", &TabItem18, "ListCargo"};
    Button ListCustomer{reg, "ListCustomer", &TabItem18, "ListCustomer"};
    Button Button16{reg, "Button16", &TabItem18, "Sample cargo"};
    Button DelAllCon{reg, "DelAllCon", &TabItem18, "DelAllCon"};
    Button DelAllCar{reg, "DelAllCar", &TabItem18, "DelAllCar"};

    // ---- page "Container Database"
    ListBox ListBoxContainerDB{reg, "ListBoxContainerDB", &TabContainerDatabase};
    Container ToolBarContainerDB{reg, "ToolBarContainerDB", &TabContainerDatabase, Kind::ToolBar};
    // Edit23 is read-only and also acts as a flag. While its text is empty, the shipment input
    // sets it to "0" and clicks ListContainer to build the container lists.
    Edit Edit23{reg, "Edit23", &ToolBarContainerDB};  // container count
    Label Text38{reg, "Text38", &ToolBarContainerDB, "Column"};
    ComboBox ComboBox2{reg, "ComboBox2", &ToolBarContainerDB};

    Container GroupBox3{reg, "GroupBox3", &TabContainerDatabase, Kind::GroupBox, "Container"};
    Edit Edit22{reg, "Edit22", &GroupBox3};  // container ID
    Edit Edit11{reg, "Edit11", &GroupBox3};  // description
    SpeedButton ContainerIsPallet{reg, "ContainerIsPallet", &GroupBox3, "pallet", "", true};
    Label Text8{reg, "Text8", &GroupBox3, "Length"};
    NumberBox ConL{reg, "ConL", &GroupBox3, 1, 12000, 2, 100};
    Label Unit2{reg, "Unit2", &GroupBox3, "cm."};
    Label Text9{reg, "Text9", &GroupBox3, "Width"};
    NumberBox ConW{reg, "ConW", &GroupBox3, 1, 12000, 2, 30};
    Label Text37{reg, "Text37", &GroupBox3, "cm."};
    Label Text10{reg, "Text10", &GroupBox3, "Height"};
    NumberBox ConH{reg, "ConH", &GroupBox3, 1, 12000, 2, 40};
    Label Text11{reg, "Text11", &GroupBox3, "Max load height"};
    NumberBox MaxLoadH{reg, "MaxLoadH", &GroupBox3, 1, 120000, 2, 40};
    Label Text12{reg, "Text12", &GroupBox3, "Max weight"};
    NumberBox ConMaxWgt{reg, "ConMaxWgt", &GroupBox3, 1, 1200000, 2, 20};
    Label Unit4{reg, "Unit4", &GroupBox3, "kg."};
    // The constructor hides Text13, ConPalletH and Unit6.
    Label Text13{reg, "Text13", &GroupBox3, "Pallet height"};
    NumberBox ConPalletH{reg, "ConPalletH", &GroupBox3, 1, 120000, 2, 14.4};
    Label Unit6{reg, "Unit6", &GroupBox3, "cm."};
    Edit Edit28{reg, "Edit28", &GroupBox3};  // volume capacity
    Label Text41{reg, "Text41", &GroupBox3, "cbm."};
    Button Button44{reg, "Button44", &GroupBox3, "New"};
    Button Button17{reg, "Button17", &GroupBox3, "Save"};
    Button Button18{reg, "Button18", &GroupBox3, "Delete"};
    // UseThisContainer starts disabled. Once enabled, the shipment input asks for confirmation,
    // then takes the selected ListBoxContainerDB item as the shipment's container.
    Button UseThisContainer{reg, "UseThisContainer", &GroupBox3, "Use This Container"};

    // ---- page "Cargo Database"
    ListBox ListBoxCargoDB{reg, "ListBoxCargoDB", &TabCargoDatabase};
    Container ToolBarCargoDB{reg, "ToolBarCargoDB", &TabCargoDatabase, Kind::ToolBar};
    Edit Edit24{reg, "Edit24", &ToolBarCargoDB};  // cargo count
    Label Text42{reg, "Text42", &ToolBarCargoDB, "Column"};
    ComboBox ComboBox3{reg, "ComboBox3", &ToolBarCargoDB};
    Button SelectCargo{reg, "SelectCargo", &ToolBarCargoDB, "Select Cargo"};
    Button AddSelectCargo{reg, "AddSelectCargo", &ToolBarCargoDB, "Add Selected Cargo"};
    // The constructor hides this together with the entry points.
    Button Button2{reg, "Button2", &ToolBarCargoDB, "Add new cargo"};  // hidden test generator

    Container GroupBox2{reg, "GroupBox2", &TabCargoDatabase, Kind::GroupBox, "Cargo"};
    // The three cargo type buttons share the last argument "CargoType"; the constructor checks
    // isBox.
    RadioButton isBox{reg, "isBox", &GroupBox2, "Box", "CargoType"};
    RadioButton isPallet{reg, "isPallet", &GroupBox2, "Pallet", "CargoType"};
    RadioButton isCylinder{reg, "isCylinder", &GroupBox2, "Cylinder", "CargoType"};
    // Item 0 is the placeholder "Option", and the other seven presets match ComboCargoPallet. Both
    // combos start hidden.
    ComboBox ComboBox20{reg, "ComboBox20", &GroupBox2};        // pallet presets
    ComboBox ComboCargoPallet{reg, "ComboCargoPallet", &GroupBox2};  // dormant
    Edit Edit4{reg, "Edit4", &GroupBox2};    // cargo ID
    Edit Edit21{reg, "Edit21", &GroupBox2};  // description
    Label Text1{reg, "Text1", &GroupBox2, "Length"};
    NumberBox CargoL{reg, "CargoL", &GroupBox2, 0.01, 12000, 2, 10};
    Label Unit1{reg, "Unit1", &GroupBox2, "cm."};
    CheckBox CheckBox11{reg, "CheckBox11", &GroupBox2, "allow to top"};
    Label Text2{reg, "Text2", &GroupBox2, "Width"};
    NumberBox CargoW{reg, "CargoW", &GroupBox2, 0.01, 12000, 2, 10};
    Label Unit8{reg, "Unit8", &GroupBox2, "cm."};
    CheckBox CheckBox10{reg, "CheckBox10", &GroupBox2, "allow to top"};
    Label Text3{reg, "Text3", &GroupBox2, "Height"};
    NumberBox CargoH{reg, "CargoH", &GroupBox2, 0.01, 12000, 2, 10};
    Label Unit7{reg, "Unit7", &GroupBox2, "cm."};
    CheckBox CheckBox12{reg, "CheckBox12", &GroupBox2, "allow to top"};
    CheckBox AllowIntersect{reg, "AllowIntersect", &GroupBox2, "Allow Intersection"};
    Label Text16{reg, "Text16", &GroupBox2, "Pallet height"};
    NumberBox CargoPalletH{reg, "CargoPalletH", &GroupBox2, 0.01, 12000, 2, 14.4};
    Label Unit5{reg, "Unit5", &GroupBox2, "cm."};
    Label Text4{reg, "Text4", &GroupBox2, "N.W."};
    NumberBox CargoNW{reg, "CargoNW", &GroupBox2, 0.01, 1200000, 2, 10};
    Label Text71{reg, "Text71", &GroupBox2, "kg."};
    Label Text5{reg, "Text5", &GroupBox2, "G.W."};
    NumberBox CargoGW{reg, "CargoGW", &GroupBox2, 0.01, 1200000, 2, 10};
    Label Unit3{reg, "Unit3", &GroupBox2, "kg."};
    Label Text6{reg, "Text6", &GroupBox2, "Pack"};
    NumberBox Pack{reg, "Pack", &GroupBox2, 1, 1000, 0, 1};
    Label Text7{reg, "Text7", &GroupBox2, "Stack"};
    NumberBox MaxStack{reg, "MaxStack", &GroupBox2, 1, 1000, 0, 99};
    Edit Edit27{reg, "Edit27", &GroupBox2};  // volume of one piece
    Label Text62{reg, "Text62", &GroupBox2, "cbm."};
    ColorButtonControl ColorButton1{reg, "ColorButton1", &GroupBox2};
    ColorControl ColorListBox1{reg, "ColorListBox1", &GroupBox2, Kind::ColorList};
    CheckBox Mof{reg, "Mof", &GroupBox2, "Must be on the floor"};
    CheckBox NoTop{reg, "NoTop", &GroupBox2, "No other product on top"};
    Edit Edit46{reg, "Edit46", &GroupBox2};  // country of origin (hidden)
    Edit Edit47{reg, "Edit47", &GroupBox2};  // HS code (hidden)
    Edit Edit45{reg, "Edit45", &GroupBox2};  // counting unit (hidden)
    NumberBox UnitPrice{reg, "UnitPrice", &GroupBox2, 0, 120000000, 2, 1};  // hidden
    Edit Edit6{reg, "Edit6", &GroupBox2};                                  // currency (hidden)
    Button Button43{reg, "Button43", &GroupBox2, "New"};
    Button Button11{reg, "Button11", &GroupBox2, "Save"};
    Button Button15{reg, "Button15", &GroupBox2, "Delete"};

    // ---- page "Customer Database" (hidden)
    ListBox ListBoxCustomerDB{reg, "ListBoxCustomerDB", &TabCustomerDatabase};
    Edit Edit44{reg, "Edit44", &TabCustomerDatabase};
    Container GroupBox6{reg, "GroupBox6", &TabCustomerDatabase, Kind::GroupBox, "Customer"};
    // The initializers leave these empty; the constructor body fills them, named CustoD1 to
    // CustoD14, under GroupBox6. The array is declared after GroupBox6, so it is destroyed first
    // and the parent outlives these edits.
    std::array<std::unique_ptr<Edit>, 14> CustoD;  // CustoD1 ... CustoD14
    ComboBox ComboBox6{reg, "ComboBox6", &GroupBox6};  // countries; bound to nothing
    Button Button39{reg, "Button39", &GroupBox6, "New"};
    Button Button31{reg, "Button31", &GroupBox6, "Save"};
    Button Button32{reg, "Button32", &GroupBox6, "Delete"};

    // Takes a 1-based number: CustoDn(1) is CustoD[0] and CustoDn(14) is CustoD[13]. For 0 (which
    // converts to a huge size_t) and for 15 (past the end), at() throws std::out_of_range.
    Edit& CustoDn(int n) { return *CustoD.at(static_cast<size_t>(n - 1)); }

    // ---- unit-level variables
    bool LoadStandardContainer = false;
};

}  // namespace tov
