/*
 * Declares every control of the carton designer page as a member of CartonControls, each built
 * with the page's registry `reg`, its name and its parent. Members are built in declaration order,
 * and each parent is declared above its children. Names used but not declared here, such as reg,
 * TabCartonDesigner and TabItem18, come from the virtual FormBase base, so a form combining
 * several such structs holds one FormBase. The constructor sets the starting visibility.
 * CartonHandlers reads inputs from these members and writes results back, and it keeps the camera,
 * layout, inside size and pattern in the state fields at the bottom between runs.
 */
#pragma once
// Controls and shared state of the carton designer page. The page reads top
// to bottom: the Design/File switch, the input panel (product, arrangement,
// gaps, package, results) or the design list, then the view tool bar and the
// view (3D layout or die-cut pattern).
#include <string>

#include "app/form_base.h"
#include "carton/layout.h"
#include "carton/pattern.h"
#include "shipment/record_controls.h"

namespace tov {

struct CartonControls : virtual FormBase {
    CartonControls();

    Container ToolBarCTN{reg, "ToolBarCTN", &TabCartonDesigner, Kind::ToolBar};
    // Design and File share the group "CartonView": Design shows PanelCTNdetail and File shows the
    // design list Panel12. showLayout reads Design's pressed state to pick the panel again.
    SpeedButton SpeedButton15{reg, "SpeedButton15", &ToolBarCTN, "Design", "CartonView", true};
    SpeedButton SpeedButton14{reg, "SpeedButton14", &ToolBarCTN, "File", "CartonView", true};
    // Toggles the partition group, which starts hidden.
    Button Button33{reg, "Button33", &ToolBarCTN, "Partition"};
    // Runs the same calculation as the hidden DrawCTN button.
    Button Button36{reg, "Button36", &ToolBarCTN, "DESIGN PACKAGE"};

    // ---- input panel: titled groups, one row of caption, field and unit
    // each (rows are plain layouts)
    Container PanelCTNdetail{reg, "PanelCTNdetail", &TabCartonDesigner};
    // The constructor disables this group; its rows hold the product inputs that designInput
    // reads.
    Container GroupBox19{reg, "GroupBox19", &PanelCTNdetail, Kind::GroupBox, "Product detail"};
    Container RowCTN1{reg, "RowCTN1", &GroupBox19, Kind::Layout};
    Edit Edit68{reg, "Edit68", &RowCTN1};  // product / carton ID
    Edit Edit67{reg, "Edit67", &RowCTN1};  // description
    Label Text113{reg, "Text113", &RowCTN1, "Shape"};
    // Box and Cylinder share the group "CartonShape". The calculation takes a cylinder from
    // RadioButton2, and picking Cylinder hides the width and relabels Length as Diameter.
    RadioButton RadioButton1{reg, "RadioButton1", &RowCTN1, "Box", "CartonShape"};
    RadioButton RadioButton2{reg, "RadioButton2", &RowCTN1, "Cylinder", "CartonShape"};
    // Clicking the button shows or hides ColorListBox2. A pick in the list becomes the button's
    // colour, which buildLayout paints the products in.
    ColorButtonControl ColorButton2{reg, "ColorButton2", &RowCTN1};
    ColorControl ColorListBox2{reg, "ColorListBox2", &RowCTN1, Kind::ColorList};
    Container RowCTN2{reg, "RowCTN2", &GroupBox19, Kind::Layout};
    Label Text115{reg, "Text115", &RowCTN2, "Length"};
    // In each NumberBox the last number equals the DesignInput default for the same input (50
    // here). The third number is 0 for counts and 2 for sizes and weights, matching the
    // two-decimal results.
    NumberBox CTNL{reg, "CTNL", &RowCTN2, 1, 12000, 2, 50};
    Label Text114{reg, "Text114", &RowCTN2, "Width"};
    NumberBox CTNW{reg, "CTNW", &RowCTN2, 1, 12000, 2, 30};
    Container RowCTN3{reg, "RowCTN3", &GroupBox19, Kind::Layout};
    Label Text116{reg, "Text116", &RowCTN3, "Height"};
    NumberBox CTNH{reg, "CTNH", &RowCTN3, 1, 12000, 2, 60};
    // Its text is the length unit that the summary and the pattern print.
    Label Text112{reg, "Text112", &RowCTN3, "cm."};
    Label Text105{reg, "Text105", &RowCTN3, "Weight"};
    NumberBox CTNWGT{reg, "CTNWGT", &RowCTN3, 1, 12000, 2, 500};
    Label Text106{reg, "Text106", &RowCTN3, "kg."};
    Container RowCTN4{reg, "RowCTN4", &GroupBox19, Kind::Layout};
    Label Text109{reg, "Text109", &RowCTN4, "Volume"};
    // Read-only: each run writes the volume of one product into it as "0.00" text.
    Edit CTNVOL{reg, "CTNVOL", &RowCTN4};
    Label Text110{reg, "Text110", &RowCTN4, "cbm."};
    Label Text107{reg, "Text107", &RowCTN4, "Quantity (option)"};
    // The order quantity. At 0 the carton count stays 0, and the summary drops both quantity lines
    // whenever this text is "0".
    NumberBox CTNQTY{reg, "CTNQTY", &RowCTN4, 1, 12000, 0, 1440};
    Edit Edit52{reg, "Edit52", &RowCTN4};  // counting unit (hidden)

    Container GroupBox20{reg, "GroupBox20", &PanelCTNdetail, Kind::GroupBox, "Product arrange"};
    Container RowCTN7{reg, "RowCTN7", &GroupBox20, Kind::Layout};
    Label Text85{reg, "Text85", &RowCTN7, "Quantity per carton"};
    // Products really packed in one carton; the net weight and the carton count use it, not the
    // layout positions.
    NumberBox QTYPCTN{reg, "QTYPCTN", &RowCTN7, 1, 12000, 0, 24};
    Label Text86{reg, "Text86", &RowCTN7};
    Label Text91{reg, "Text91", &RowCTN7, "Height"};
    // Leaving this field runs the calculation, which overwrites it with the computed layer count.
    // The summary reads it back as the layout's third factor.
    NumberBox QTYLAYER{reg, "QTYLAYER", &RowCTN7, 1, 12000, 0, 1};
    Label Text92{reg, "Text92", &RowCTN7, "layer"};
    Container RowCTN8{reg, "RowCTN8", &GroupBox20, Kind::Layout};
    Label Text83{reg, "Text83", &RowCTN8, "Layout"};
    // Products along the length times products across the width give the positions of one layer.
    NumberBox LQTY{reg, "LQTY", &RowCTN8, 1, 12000, 0, 4};
    Label Text87{reg, "Text87", &RowCTN8, "X"};
    NumberBox WQTY{reg, "WQTY", &RowCTN8, 1, 12000, 0, 3};
    // Receives the counting-unit text from Edit52 and is the summary's caption beside counts.
    Label Text84{reg, "Text84", &RowCTN8};

    // Hidden at start and toggled by Button33. Its values still go into the calculation while
    // hidden, and any value above 0 adds the Partition section to the summary.
    Container PanelPartition{reg, "PanelPartition", &PanelCTNdetail, Kind::GroupBox, "Partition"};
    Label Text93{reg, "Text93", &PanelPartition, "Inside [between product and product]"};
    Container RowCTN10{reg, "RowCTN10", &PanelPartition, Kind::Layout};
    Label Text94{reg, "Text94", &RowCTN10, "Length"};
    // Gaps between neighbouring products are added once per pair of neighbours on their axis, so 4
    // products along the length get 3 gaps.
    NumberBox ISL{reg, "ISL", &RowCTN10, 0, 12000, 2, 0};
    Label Text95{reg, "Text95", &RowCTN10, "Width"};
    NumberBox ISW{reg, "ISW", &RowCTN10, 0, 12000, 2, 0};
    Label Text96{reg, "Text96", &RowCTN10, "Height"};
    NumberBox ISH{reg, "ISH", &RowCTN10, 0, 12000, 2, 0};
    Label Text98{reg, "Text98", &PanelPartition, "Outside [between product and package]"};
    Container RowCTN11{reg, "RowCTN11", &PanelPartition, Kind::Layout};
    Label Text99{reg, "Text99", &RowCTN11, "Length"};
    // Clearance between the product block and the carton wall, added once per axis in total.
    NumberBox OSL{reg, "OSL", &RowCTN11, 0, 12000, 2, 0};
    Label Text101{reg, "Text101", &RowCTN11, "Width"};
    NumberBox OSW{reg, "OSW", &RowCTN11, 0, 12000, 2, 0};
    Label Text102{reg, "Text102", &RowCTN11, "Height"};
    NumberBox OSH{reg, "OSH", &RowCTN11, 0, 12000, 2, 0};

    Container GroupBox21{reg, "GroupBox21", &PanelCTNdetail, Kind::GroupBox, "Package detail"};
    Container RowCTN12{reg, "RowCTN12", &GroupBox21, Kind::Layout};
    Label Text103{reg, "Text103", &RowCTN12, "Paper thickness"};
    // Board thickness: the outside adds it 3 times on the length, 2 on the width and 4 on the
    // height.
    NumberBox CTNPTH{reg, "CTNPTH", &RowCTN12, 0, 12000, 2, 0};
    Label Text97{reg, "Text97", &RowCTN12, "cm."};
    Label Text104{reg, "Text104", &RowCTN12, "package weight"};
    NumberBox CTNPWG{reg, "CTNPWG", &RowCTN12, 0, 12000, 2, 0};
    Label Text100{reg, "Text100", &RowCTN12, "kg."};
    Container RowCTN14{reg, "RowCTN14", &GroupBox21, Kind::Layout};
    Label Text127{reg, "Text127", &RowCTN14, "Joint flap"};
    // Read only by the pattern, not by computeDesign.
    NumberBox JointFlap{reg, "JointFlap", &RowCTN14, 1, 12000, 2, 10};
    Label Text128{reg, "Text128", &RowCTN14, "cm."};

    Container GroupBox22{reg, "GroupBox22", &PanelCTNdetail, Kind::GroupBox, "Carton"};
    Container RowCTN15{reg, "RowCTN15", &GroupBox22, Kind::Layout};
    Label Text125{reg, "Text125", &RowCTN15, "Quantity"};
    // Results start at 0 and are disabled by the constructor; DrawCTNClick fills this whole group
    // on every run.
    NumberBox NumberBox10{reg, "NumberBox10", &RowCTN15, 0, 1e12, 0, 0};
    Label Text126{reg, "Text126", &RowCTN15, "ctn."};
    Label Text117{reg, "Text117", &RowCTN15, "Volume"};
    NumberBox NumberBox17{reg, "NumberBox17", &RowCTN15, 0, 1e12, 2, 0};
    Label Text123{reg, "Text123", &RowCTN15, "cbm."};
    Container RowCTN16{reg, "RowCTN16", &GroupBox22, Kind::Layout};
    Label Text121{reg, "Text121", &RowCTN16, "Size"};
    // Outside length, width and height; the length is always the longer horizontal side.
    NumberBox NumberBox13{reg, "NumberBox13", &RowCTN16, 0, 1e12, 2, 0};
    NumberBox NumberBox14{reg, "NumberBox14", &RowCTN16, 0, 1e12, 2, 0};
    NumberBox NumberBox15{reg, "NumberBox15", &RowCTN16, 0, 1e12, 2, 0};
    Label Text122{reg, "Text122", &RowCTN16, "cm."};
    Container RowCTN18{reg, "RowCTN18", &GroupBox22, Kind::Layout};
    Label Text118{reg, "Text118", &RowCTN18, "N.W."};
    NumberBox NumberBox19{reg, "NumberBox19", &RowCTN18, 0, 1e12, 2, 0};
    Label Text119{reg, "Text119", &RowCTN18, "G.W."};
    NumberBox NumberBox18{reg, "NumberBox18", &RowCTN18, 0, 1e12, 2, 0};
    Label Text124{reg, "Text124", &RowCTN18, "kg."};

    // ---- design list
    Container Panel12{reg, "Panel12", &TabCartonDesigner};
    // The saved designs, kept sorted and shown by the File button.
    ListBox ListBoxCTNDB{reg, "ListBoxCTNDB", &Panel12};
    Container RowCTN19{reg, "RowCTN19", &Panel12, Kind::Layout};
    Label Text120{reg, "Text120", &RowCTN19, "Total"};
    Edit Edit53{reg, "Edit53", &RowCTN19};
    Button New{reg, "New", &RowCTN19, "New"};
    Button Button34{reg, "Button34", &RowCTN19, "Save"};
    Button Button37{reg, "Button37", &RowCTN19, "Delete"};

    // ---- view
    Container ToolBarCTNView{reg, "ToolBarCTNView", &TabCartonDesigner, Kind::ToolBar};
    // Layout and Pattern share the group "CartonDraw". DrawCTNClick tests Pattern first.
    SpeedButton SpeedButton17{reg, "SpeedButton17", &ToolBarCTNView, "Layout", "CartonDraw", true};
    SpeedButton SpeedButton19{reg, "SpeedButton19", &ToolBarCTNView, "Pattern", "CartonDraw", true};
    Button Button42{reg, "Button42", &ToolBarCTNView, "Report"};
    Button Button35{reg, "Button35", &ToolBarCTNView, "Save as new cargo"};
    Label LayoutNote{reg, "LayoutNote", &TabCartonDesigner};  // shown when a layout is cut short
    // The layout and pattern pictures: showLayout and showPattern each show one and hide the
    // other.
    Surface Viewport3D2{reg, "Viewport3D2", &TabCartonDesigner, Kind::Viewport};
    Surface ImageCTN{reg, "ImageCTN", &TabCartonDesigner, Kind::Image};
    TrackBar TrackBar15{reg, "TrackBar15", &TabCartonDesigner, 30, 90, 60};   // angle of view
    TrackBar TrackBar16{reg, "TrackBar16", &TabCartonDesigner, 0, 360, 32};   // azimuth

    // ---- hidden entry points
    Button DrawCTN{reg, "DrawCTN", &TabCartonDesigner, "DrawCTN"};
    // listCTN and DelAllCTN have handlers bound in bind(). DelAllCTN sits on TabItem18, not on the
    // designer tab.
    Button listCTN{reg, "listCTN", &TabCartonDesigner, "listCTN"};
    Button DelAllCTN{reg, "DelAllCTN", &TabItem18, "DelAllCTN"};

    // ---- unit-level state
    double MaxSizeCTN = 0;
    // The last pointer position over the layout view.
    double CartonDragX = 0, CartonDragY = 0;
    // The designer's camera: position (scene units) and angle of view.
    carton::Vec3 CameraCTN;
    // Matches TrackBar15's starting value of 60. placeCamera copies the track bar into it on each
    // calculation and gesture.
    double CameraCTNAngle = 60;
    // The layout of the last run while "Layout" was pressed.
    carton::Layout CartonLayout;
    // The carton inside size of the last calculation (scene units) and the
    // pattern drawn from it.
    carton::Cube CartonInside;
    // Set by showPattern from CartonInside and the image's pixel size at that moment.
    carton::PatternGeometry CartonPattern;
};

}  // namespace tov
