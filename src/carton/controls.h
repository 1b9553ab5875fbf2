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
    SpeedButton SpeedButton15{reg, "SpeedButton15", &ToolBarCTN, "Design", "CartonView", true};
    SpeedButton SpeedButton14{reg, "SpeedButton14", &ToolBarCTN, "File", "CartonView", true};
    Button Button33{reg, "Button33", &ToolBarCTN, "Partition"};
    Button Button36{reg, "Button36", &ToolBarCTN, "DESIGN PACKAGE"};

    // ---- input panel
    Container PanelCTNdetail{reg, "PanelCTNdetail", &TabCartonDesigner};
    Container GroupBox19{reg, "GroupBox19", &PanelCTNdetail, Kind::GroupBox, "Product detail"};
    Edit Edit68{reg, "Edit68", &GroupBox19};  // product / carton ID
    Edit Edit67{reg, "Edit67", &GroupBox19};  // description
    Label Text113{reg, "Text113", &GroupBox19, "Shape"};
    RadioButton RadioButton1{reg, "RadioButton1", &GroupBox19, "Box", "CartonShape"};
    RadioButton RadioButton2{reg, "RadioButton2", &GroupBox19, "Cylinder", "CartonShape"};
    ColorButtonControl ColorButton2{reg, "ColorButton2", &GroupBox19};
    ColorControl ColorListBox2{reg, "ColorListBox2", &GroupBox19, Kind::ColorList};
    Label Text115{reg, "Text115", &GroupBox19, "Length"};
    NumberBox CTNL{reg, "CTNL", &GroupBox19, 1, 12000, 2, 50};
    Label Text114{reg, "Text114", &GroupBox19, "Width"};
    NumberBox CTNW{reg, "CTNW", &GroupBox19, 1, 12000, 2, 30};
    Label Text116{reg, "Text116", &GroupBox19, "Height"};
    NumberBox CTNH{reg, "CTNH", &GroupBox19, 1, 12000, 2, 60};
    Label Text112{reg, "Text112", &GroupBox19, "cm."};
    Label Text105{reg, "Text105", &GroupBox19, "Weight"};
    NumberBox CTNWGT{reg, "CTNWGT", &GroupBox19, 1, 12000, 2, 500};
    Label Text106{reg, "Text106", &GroupBox19, "kg."};
    Label Text109{reg, "Text109", &GroupBox19, "Volume"};
    Edit CTNVOL{reg, "CTNVOL", &GroupBox19};
    Label Text110{reg, "Text110", &GroupBox19, "cbm."};
    Label Text107{reg, "Text107", &GroupBox19, "Quantity (option)"};
    NumberBox CTNQTY{reg, "CTNQTY", &GroupBox19, 1, 12000, 0, 1440};
    Edit Edit52{reg, "Edit52", &GroupBox19};  // counting unit (hidden)

    Container GroupBox20{reg, "GroupBox20", &PanelCTNdetail, Kind::GroupBox, "Product arrange"};
    Label Text85{reg, "Text85", &GroupBox20, "Quantity per carton"};
    NumberBox QTYPCTN{reg, "QTYPCTN", &GroupBox20, 1, 12000, 0, 24};
    Label Text86{reg, "Text86", &GroupBox20};
    Label Text83{reg, "Text83", &GroupBox20, "Layout"};
    NumberBox LQTY{reg, "LQTY", &GroupBox20, 1, 12000, 0, 4};
    Label Text87{reg, "Text87", &GroupBox20, "X"};
    NumberBox WQTY{reg, "WQTY", &GroupBox20, 1, 12000, 0, 3};
    Label Text84{reg, "Text84", &GroupBox20};
    Label Text91{reg, "Text91", &GroupBox20, "Height"};
    NumberBox QTYLAYER{reg, "QTYLAYER", &GroupBox20, 1, 12000, 0, 1};
    Label Text92{reg, "Text92", &GroupBox20, "layer"};

    Container PanelPartition{reg, "PanelPartition", &PanelCTNdetail, Kind::GroupBox, "Partition"};
    Label Text93{reg, "Text93", &PanelPartition, "Inside [between product and product]"};
    Label Text94{reg, "Text94", &PanelPartition, "Length"};
    NumberBox ISL{reg, "ISL", &PanelPartition, 0, 12000, 2, 0};
    Label Text95{reg, "Text95", &PanelPartition, "Width"};
    NumberBox ISW{reg, "ISW", &PanelPartition, 0, 12000, 2, 0};
    Label Text96{reg, "Text96", &PanelPartition, "Height"};
    NumberBox ISH{reg, "ISH", &PanelPartition, 0, 12000, 2, 0};
    Label Text98{reg, "Text98", &PanelPartition, "Outside [between product and package]"};
    Label Text99{reg, "Text99", &PanelPartition, "Length"};
    NumberBox OSL{reg, "OSL", &PanelPartition, 0, 12000, 2, 0};
    Label Text101{reg, "Text101", &PanelPartition, "Width"};
    NumberBox OSW{reg, "OSW", &PanelPartition, 0, 12000, 2, 0};
    Label Text102{reg, "Text102", &PanelPartition, "Height"};
    NumberBox OSH{reg, "OSH", &PanelPartition, 0, 12000, 2, 0};

    Container GroupBox21{reg, "GroupBox21", &PanelCTNdetail, Kind::GroupBox, "Package detail"};
    Label Text103{reg, "Text103", &GroupBox21, "Paper thickness"};
    NumberBox CTNPTH{reg, "CTNPTH", &GroupBox21, 0, 12000, 2, 0};
    Label Text97{reg, "Text97", &GroupBox21, "cm."};
    Label Text104{reg, "Text104", &GroupBox21, "package weight"};
    NumberBox CTNPWG{reg, "CTNPWG", &GroupBox21, 0, 12000, 2, 0};
    Label Text100{reg, "Text100", &GroupBox21, "kg."};
    Label Text127{reg, "Text127", &GroupBox21, "Joint flap"};
    NumberBox JointFlap{reg, "JointFlap", &GroupBox21, 1, 12000, 2, 10};
    Label Text128{reg, "Text128", &GroupBox21, "cm."};

    Container GroupBox22{reg, "GroupBox22", &PanelCTNdetail, Kind::GroupBox, "Carton"};
    NumberBox NumberBox10{reg, "NumberBox10", &GroupBox22, 0, 1e12, 0, 0};
    Label Text126{reg, "Text126", &GroupBox22, "ctn."};
    Label Text121{reg, "Text121", &GroupBox22, "Size"};
    NumberBox NumberBox13{reg, "NumberBox13", &GroupBox22, 0, 1e12, 2, 0};
    NumberBox NumberBox14{reg, "NumberBox14", &GroupBox22, 0, 1e12, 2, 0};
    NumberBox NumberBox15{reg, "NumberBox15", &GroupBox22, 0, 1e12, 2, 0};
    Label Text122{reg, "Text122", &GroupBox22, "cm."};
    Label Text117{reg, "Text117", &GroupBox22, "Volume"};
    NumberBox NumberBox17{reg, "NumberBox17", &GroupBox22, 0, 1e12, 2, 0};
    Label Text123{reg, "Text123", &GroupBox22, "cbm."};
    Label Text118{reg, "Text118", &GroupBox22, "N.W."};
    NumberBox NumberBox19{reg, "NumberBox19", &GroupBox22, 0, 1e12, 2, 0};
    Label Text119{reg, "Text119", &GroupBox22, "G.W."};
    NumberBox NumberBox18{reg, "NumberBox18", &GroupBox22, 0, 1e12, 2, 0};
    Label Text124{reg, "Text124", &GroupBox22, "kg."};

    // ---- design list
    Container Panel12{reg, "Panel12", &TabCartonDesigner};
    ListBox ListBoxCTNDB{reg, "ListBoxCTNDB", &Panel12};
    Label Text120{reg, "Text120", &Panel12, "Total"};
    Edit Edit53{reg, "Edit53", &Panel12};
    Button New{reg, "New", &Panel12, "New"};
    Button Button34{reg, "Button34", &Panel12, "Save"};
    Button Button37{reg, "Button37", &Panel12, "Delete"};

    // ---- view
    Container ToolBarCTNView{reg, "ToolBarCTNView", &TabCartonDesigner, Kind::ToolBar};
    SpeedButton SpeedButton17{reg, "SpeedButton17", &ToolBarCTNView, "Layout", "CartonDraw", true};
    SpeedButton SpeedButton19{reg, "SpeedButton19", &ToolBarCTNView, "Pattern", "CartonDraw", true};
    Button Button42{reg, "Button42", &ToolBarCTNView, "Report"};
    Button Button35{reg, "Button35", &ToolBarCTNView, "Save as new cargo"};
    Label LayoutNote{reg, "LayoutNote", &TabCartonDesigner};  // shown when a layout is cut short
    Surface Viewport3D2{reg, "Viewport3D2", &TabCartonDesigner, Kind::Viewport};
    Surface ImageCTN{reg, "ImageCTN", &TabCartonDesigner, Kind::Image};
    TrackBar TrackBar15{reg, "TrackBar15", &TabCartonDesigner, 30, 90, 60};   // angle of view
    TrackBar TrackBar16{reg, "TrackBar16", &TabCartonDesigner, 0, 360, 32};   // azimuth

    // ---- hidden entry points
    Button DrawCTN{reg, "DrawCTN", &TabCartonDesigner, "DrawCTN"};
    Button listCTN{reg, "listCTN", &TabCartonDesigner, "listCTN"};
    Button DelAllCTN{reg, "DelAllCTN", &TabItem18, "DelAllCTN"};

    // ---- unit-level state
    double MaxSizeCTN = 0;
    // The last pointer position over the layout view.
    double CartonDragX = 0, CartonDragY = 0;
    // The designer's camera: position (scene units) and angle of view.
    carton::Vec3 CameraCTN;
    double CameraCTNAngle = 60;
    // The layout of the last run while "Layout" was pressed.
    carton::Layout CartonLayout;
    // The carton inside size of the last calculation (scene units) and the
    // pattern drawn from it.
    carton::Cube CartonInside;
    carton::PatternGeometry CartonPattern;
};

}  // namespace tov
