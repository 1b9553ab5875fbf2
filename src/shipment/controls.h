#pragma once
// Controls and shared variables of the shipment input on the page
// "Shipment": the shipment and container groups, the container and customer
// pick lists, the input table with its totals bar and tool bar, and the
// hidden entry points of the totals and the blank shipment.
#include <string>

#include "app/form_base.h"

namespace tov {

struct ShipmentControls : virtual FormBase {
    ShipmentControls();

    // ---- page "Shipment": input side
    Container PanelInput{reg, "PanelInput", &TabShipment};
    Container GroupBox10{reg, "GroupBox10", &PanelInput, Kind::GroupBox, "Shipment"};
    Container GroupBox11{reg, "GroupBox11", &PanelInput, Kind::GroupBox, "Container"};
    Edit Edit35{reg, "Edit35", &GroupBox10};  // shipment ID
    Edit Edit36{reg, "Edit36", &GroupBox10};  // shipment details, first line
    Edit Edit37{reg, "Edit37", &GroupBox10};  // shipment details, second line
    Edit ShipmentCurrency{reg, "ShipmentCurrency", &GroupBox10};
    DateEdit DateEdit1{reg, "DateEdit1", &GroupBox10};  // ship date
    Edit Edit38{reg, "Edit38", &GroupBox10};  // customer name (hidden in this layout)

    Edit Edit26{reg, "Edit26", &GroupBox11};  // container ID
    Edit Edit18{reg, "Edit18", &GroupBox11};  // container description (hidden)
    CheckBox Speedbutton11{reg, "Speedbutton11", &GroupBox11, "Pallet"};  // container is a pallet (hidden)
    Label Text57{reg, "Text57", &GroupBox11, "Length"};
    NumberBox NumberBox7{reg, "NumberBox7", &GroupBox11, 1, 12000, 2, 10};   // inside length
    Label Text58{reg, "Text58", &GroupBox11, "Width"};
    NumberBox NumberBox8{reg, "NumberBox8", &GroupBox11, 1, 12000, 2, 10};   // inside width
    Label Text56{reg, "Text56", &GroupBox11, "Height"};
    NumberBox NumberBox9{reg, "NumberBox9", &GroupBox11, 1, 12000, 2, 10};   // inside height
    Label Text59{reg, "Text59", &GroupBox11, "Max load height"};
    NumberBox NumberBox12{reg, "NumberBox12", &GroupBox11, 1, 12000, 2, 10}; // maximum load height
    Label Text60{reg, "Text60", &GroupBox11, "Weight capacity"};
    // A container record may hold up to 1200000 in its weight capacity.
    NumberBox NumberBox5{reg, "NumberBox5", &GroupBox11, 1, 1200000, 2, 10};  // weight capacity
    Label Text51{reg, "Text51", &GroupBox11, "Pallet height"};
    NumberBox NumberBox4{reg, "NumberBox4", &GroupBox11, 1, 12000, 2, 10};   // pallet height
    Label Text63{reg, "Text63", &GroupBox11, "Volume capacity"};
    Edit Edit29{reg, "Edit29", &GroupBox11};                // loading-space volume
    Label Text55{reg, "Text55", &GroupBox11, "cm."};
    Label Text50{reg, "Text50", &GroupBox11, "cm."};
    Label Text61{reg, "Text61", &GroupBox11, "cm."};
    Label Text49{reg, "Text49", &GroupBox11, "kg."};
    Label Text53{reg, "Text53", &GroupBox11, "cbm."};

    // Container pick list (left of the input table)
    Container VertScrollBox4{reg, "VertScrollBox4", &TabShipment, Kind::ScrollBox};
    ListBox ListBox4{reg, "ListBox4", &VertScrollBox4};
    Container ToolBar13{reg, "ToolBar13", &VertScrollBox4, Kind::ToolBar};
    Button Button4{reg, "Button4", &ToolBar13, "Hide container list"};

    // Customer pick list (dormant in this layout)
    Container VertScrollBox5{reg, "VertScrollBox5", &TabShipment, Kind::ScrollBox};
    ListBox ListBox1{reg, "ListBox1", &VertScrollBox5};
    Container ToolBar12{reg, "ToolBar12", &VertScrollBox5, Kind::ToolBar};
    Button Button29{reg, "Button29", &ToolBar12, "Remove customer"};

    // Input table with its totals bar above and its tool bar below
    Container PanelCargolist{reg, "PanelCargolist", &TabShipment};
    Container GroupBox12{reg, "GroupBox12", &PanelCargolist, Kind::GroupBox};
    Label Text64{reg, "Text64", &GroupBox12, "Volume"};
    Edit Edit33{reg, "Edit33", &GroupBox12};  // total volume
    Label Text73{reg, "Text73", &GroupBox12, "cbm."};
    Label Text65{reg, "Text65", &GroupBox12, "Weight"};
    Edit Edit32{reg, "Edit32", &GroupBox12};  // total gross weight
    Label Text75{reg, "Text75", &GroupBox12, "kg."};
    Label Text66{reg, "Text66", &GroupBox12, "Qty."};
    Edit Edit40{reg, "Edit40", &GroupBox12};  // total pieces
    Label Text67{reg, "Text67", &GroupBox12, "Product"};
    Edit Edit41{reg, "Edit41", &GroupBox12};  // total products
    Label Text68{reg, "Text68", &GroupBox12, "Value"};
    Edit Edit42{reg, "Edit42", &GroupBox12};  // total value
    Label Text79{reg, "Text79", &GroupBox12, ""};  // currency
    StringGrid StringCargoInputList{reg, "StringCargoInputList", &PanelCargolist};
    Container ToolBar7{reg, "ToolBar7", &PanelCargolist, Kind::ToolBar};
    Label Text69{reg, "Text69", &ToolBar7, "Volume"};
    Edit Edit43{reg, "Edit43", &ToolBar7};  // volume use, %
    Label Text72{reg, "Text72", &ToolBar7, "% Weight"};
    Edit Edit39{reg, "Edit39", &ToolBar7};  // weight use, %
    Label Text74{reg, "Text74", &ToolBar7, "%"};
    Button DirectInput{reg, "DirectInput", &ToolBar7, "Direct Input"};
    Button ShowDet{reg, "ShowDet", &ToolBar7, "Edit"};
    Button Button23{reg, "Button23", &ToolBar7, "Delete"};
    Button DeleteAll{reg, "DeleteAll", &ToolBar7, "Delete all"};

    // Hidden mirror fields of the selected input row
    Container GroupBox9{reg, "GroupBox9", &TabShipment, Kind::GroupBox};
    Edit Edit49{reg, "Edit49", &GroupBox9};                               // cargo ID
    Edit Edit50{reg, "Edit50", &GroupBox9};                               // description
    NumberBox NumberBox1{reg, "NumberBox1", &GroupBox9, -1e12, 1e12, 2, 0};  // unit price
    NumberBox NumberBox2{reg, "NumberBox2", &GroupBox9, 0, 10000, 0, 0};  // quantity

    // Hidden entry points
    Button UpdateInput{reg, "UpdateInput", &PanelInput, "Checkbest"};
    Button ClearNewShipment{reg, "ClearNewShipment", &TabItem18, "ClearNewShipment"};

    // ---- unit-level variables
    int Editrow = 0;  // input row last selected for editing; -1 = none
    int ShipmentCount = 0;
};

}  // namespace tov
