/*
 * Declares the cargo-tool controls on the page "Shipment" as members, each built with reg, a name
 * and a parent container. There are four groups: the cargo pick list with its add and hide
 * buttons, the cargo-line editor in Panel26 with its 3D preview in Panel27, the random-cargo tool
 * bar, and the hidden test generators. The constructor in the matching source file sets their
 * prompts, lists and starting visibility. FormBase is a virtual base, so the struct shares one
 * FormBase subobject with any other control struct of the form that also inherits it virtually.
 */
#pragma once
// Controls of the cargo tools on the page "Shipment": the cargo pick list
// that adds lines from cargo records, the cargo-line editor and the
// random-cargo tool bar.
#include <string>

#include "app/form_base.h"
#include "shipment/record_controls.h"

namespace tov {

struct CargoToolsControls : virtual FormBase {
    CargoToolsControls();

    // Commands under the input table
    Button Button24{reg, "Button24", &TabShipment, "Add"};
    Button HideInputPanel{reg, "HideInputPanel", &TabShipment, "Hide options"};

    // Cargo pick list
    Container VertScrollBox3{reg, "VertScrollBox3", &TabShipment, Kind::ScrollBox};  // cargo pick list
    ListBox ListBox3{reg, "ListBox3", &VertScrollBox3};  // cargo pick list
    Button Button20{reg, "Button20", &VertScrollBox3, "<< Add"};
    Button CloseP{reg, "CloseP", &VertScrollBox3, "Hide cargo database"};
    // Labelled by Text47 "Quantity"; the constructor gives it the items 1 to 5 and selects the
    // first.
    ComboBox ComboBox27{reg, "ComboBox27", &VertScrollBox3};
    Label Text47{reg, "Text47", &VertScrollBox3, "Quantity"};
    Label Text70{reg, "Text70", &VertScrollBox3, ""};  // currency (hidden)

    // Cargo-line editor
    Container Panel26{reg, "Panel26", &TabShipment};
    Container GroupBox33{reg, "GroupBox33", &Panel26, Kind::GroupBox};
    Edit Edit51{reg, "Edit51", &GroupBox33};  // cargo ID
    Edit Edit58{reg, "Edit58", &GroupBox33};  // description
    Label Text141{reg, "Text141", &GroupBox33, "Length"};
    // Takes 0.01 to 12000 with two decimals and starts at 10. The height box below starts its
    // range at 0.1 instead.
    NumberBox NumberBox20{reg, "NumberBox20", &GroupBox33, 0.01, 12000, 2, 10};
    Label Text144{reg, "Text144", &GroupBox33, "cm."};
    // Each of length, width and height has its own "allow to top" box.
    CheckBox CheckBox666{reg, "CheckBox666", &GroupBox33, "allow to top"};
    Label Text142{reg, "Text142", &GroupBox33, "Width"};
    NumberBox NumberBox21{reg, "NumberBox21", &GroupBox33, 0.01, 12000, 2, 10};
    Label Text169{reg, "Text169", &GroupBox33, "cm."};
    CheckBox CheckBox7{reg, "CheckBox7", &GroupBox33, "allow to top"};
    Label Text143{reg, "Text143", &GroupBox33, "Height"};
    NumberBox NumberBox22{reg, "NumberBox22", &GroupBox33, 0.1, 12000, 2, 10};
    Label Text168{reg, "Text168", &GroupBox33, "cm."};
    CheckBox CheckBox555{reg, "CheckBox555", &GroupBox33, "allow to top"};
    Label Text145{reg, "Text145", &GroupBox33, "N.W."};
    // Net and gross weight take up to 1200000 with two decimals, the same top as a container's
    // weight capacity.
    NumberBox NumberBox28{reg, "NumberBox28", &GroupBox33, 0, 1200000, 2, 0};
    Label Text146{reg, "Text146", &GroupBox33, "G.W."};
    NumberBox NumberBox23{reg, "NumberBox23", &GroupBox33, 0, 1200000, 2, 0};
    Label Text209{reg, "Text209", &GroupBox33, "kg."};
    // A whole number from 1 to 1000 that starts at 1, the pack a direct-input line also gets.
    NumberBox NumberBox26{reg, "NumberBox26", &GroupBox33, 1, 1000, 0, 1};  // pack
    // A whole number from 1 to 1000 that starts at 99, the stack a direct-input line also gets.
    NumberBox NumberBox25{reg, "NumberBox25", &GroupBox33, 1, 1000, 0, 99};  // stack
    Label Text147{reg, "Text147", &GroupBox33, "Pallet height"};
    // Starts at 14.4. The constructor hides it together with its labels Text147 and Text164.
    NumberBox NumberBox24{reg, "NumberBox24", &GroupBox33, 1, 12000, 2, 14.4};
    Label Text164{reg, "Text164", &GroupBox33, "cm."};
    CheckBox CheckBox8{reg, "CheckBox8", &GroupBox33, "Must be on the floor"};
    CheckBox CheckBox9{reg, "CheckBox9", &GroupBox33, "No other product on top"};
    CheckBox CheckBox444{reg, "CheckBox444", &GroupBox33, "Allow Intersection"};
    ColorButtonControl ColorButton3{reg, "ColorButton3", &GroupBox33};
    ColorControl ColorListBox3{reg, "ColorListBox3", &GroupBox33, Kind::ColorList};
    Label Text148{reg, "Text148", &GroupBox33, "Unit price"};
    // Takes 0 to 120000000. A price typed into the input table is checked against
    // col::kMaxUnitPrice instead, and there it may be negative.
    NumberBox NumberBox30{reg, "NumberBox30", &GroupBox33, 0, 120000000, 2, 0};
    Label Text215{reg, "Text215", &GroupBox33, ""};  // currency
    Label Text149{reg, "Text149", &GroupBox33, "Quantity"};
    // A whole number from 0 to 12000. When a quantity is typed into the row being edited,
    // StringCargoInputListEditingDone writes it here too.
    NumberBox NumberBox31{reg, "NumberBox31", &GroupBox33, 0, 12000, 0, 0};
    Edit Edit61{reg, "Edit61", &GroupBox33};  // country of origin (hidden)
    Edit Edit62{reg, "Edit62", &GroupBox33};  // HS code (hidden)
    Edit Edit60{reg, "Edit60", &GroupBox33};  // counting unit (hidden)
    // Read-only, set in the constructor.
    Edit Edit59{reg, "Edit59", &GroupBox33};  // volume per piece
    Label Text208{reg, "Text208", &GroupBox33, "cbm."};
    Button SaveCargo{reg, "SaveCargo", &GroupBox33, "Save"};
    Button BHideP{reg, "BHideP", &GroupBox33, "Hide"};
    Container Panel27{reg, "Panel27", &Panel26};
    Surface Viewport3D3{reg, "Viewport3D3", &Panel27, Kind::Viewport};
    // The three radio buttons share the group "LineCargoType", so only one cargo type is chosen at
    // a time.
    RadioButton RadioButton5{reg, "RadioButton5", &Panel27, "Box", "LineCargoType"};
    RadioButton RadioButton6{reg, "RadioButton6", &Panel27, "Pallet", "LineCargoType"};
    RadioButton RadioButton7{reg, "RadioButton7", &Panel27, "Cylinder", "LineCargoType"};
    Button DrawCargoInput{reg, "DrawCargoInput", &Panel27, "DrawCargoInput"};

    // Random test cargo tool bar
    Container ToolBar9{reg, "ToolBar9", &TabShipment, Kind::ToolBar};
    Button Button25{reg, "Button25", &ToolBar9, "Random cargo for testing"};
    ComboBox ComboBox5{reg, "ComboBox5", &ToolBar9};
    CheckBox CheckBox44{reg, "CheckBox44", &ToolBar9, "Box"};
    CheckBox CheckBox55{reg, "CheckBox55", &ToolBar9, "Pallet"};
    CheckBox CheckBox66{reg, "CheckBox66", &ToolBar9, "Cylinder"};
    Button BHideRandom{reg, "BHideRandom", &ToolBar9, "Hide random panel"};
    Button Button38{reg, "Button38", &ToolBar9, "Gen"};  // test loop switch (hidden)
    // Hidden, together with the test loop switch above it.
    NumberBox NumberBox6{reg, "NumberBox6", &ToolBar9, 0, 10000, 0, 0};  // quantity (hidden)
    // Has no parent container, unlike every other member here; its 5000 is the third constructor
    // argument.
    Timer Timer3{reg, "Timer3", 5000};

    // Hidden test generators
    Button Button3{reg, "Button3", &TabShipment, "Random"};
    // These three sit on the page of the cargo database, not on "Shipment", and the constructor
    // hides them.
    Button ButtonTest{reg, "ButtonTest", &TabCargoDatabase, "Test"};
    Button Button6{reg, "Button6", &TabCargoDatabase, "Test"};
    Edit Edit10{reg, "Edit10", &TabCargoDatabase};  // name of a test record
};

}  // namespace tov
