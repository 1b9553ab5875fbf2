#pragma once
// Controls and shared state of the reports and trade documents: the report
// selector with its output choice, the cell and page images, and the
// document editor with its six tabs: item tables, column layout, shipper,
// customer, document fields, charges and shipping marks.
#include <array>
#include <memory>
#include <string>

#include "app/form_base.h"

namespace tov {

struct ReportsControls : virtual FormBase {
    ReportsControls();

    // ---- report selector over the 3D view
    Container PanelReportSelector{reg, "PanelReportSelector", &TabShipment};
    SpeedButton SpeedButton2{reg, "SpeedButton2", &PanelReportSelector, "Load summary"};
    SpeedButton SpeedButton7{reg, "SpeedButton7", &PanelReportSelector, "Load plan"};
    SpeedButton SpeedButton21{reg, "SpeedButton21", &PanelReportSelector, "Cargo position"};
    SpeedButton SpeedButton20{reg, "SpeedButton20", &PanelReportSelector, "Commercial invoice"};
    SpeedButton SpeedButton22{reg, "SpeedButton22", &PanelReportSelector, "Packing list"};
    Container Panel24{reg, "Panel24", &PanelReportSelector, Kind::GroupBox, "Output"};
    RadioButton RadioPrint{reg, "RadioPrint", &Panel24, "Print report", "PrintOrSave"};
    RadioButton RadioSave{reg, "RadioSave", &Panel24, "Save as image", "PrintOrSave"};
    // Hidden entry points of the page painters.
    Button Draw6Steps{reg, "Draw6Steps", &PanelReportSelector, "Draw6Steps"};
    Button DrawSummaryReport{reg, "DrawSummaryReport", &PanelReportSelector, "DrawSummaryReport"};

    // ---- document editor overlay
    Container PanelReportOption{reg, "PanelReportOption", &TabShipment};
    // Cell and page images of the report runs (not shown on screen).
    Surface ImageMain{reg, "ImageMain", &PanelReportOption};
    Surface ImageReport{reg, "ImageReport", &PanelReportOption};

    Container ToolBar21{reg, "ToolBar21", &PanelReportOption, Kind::ToolBar};
    Container GroupBoxOutput{reg, "GroupBoxOutput", &ToolBar21, Kind::GroupBox, "Output"};
    RadioButton RPrint{reg, "RPrint", &GroupBoxOutput, "Print report", "DocPrintOrSave"};
    RadioButton RSave{reg, "RSave", &GroupBoxOutput, "Save as image", "DocPrintOrSave"};
    Button GenCommercialInvoice{reg, "GenCommercialInvoice", &ToolBar21, "Create Commercial Invoice"};
    Button GenPackingList{reg, "GenPackingList", &ToolBar21, "Create Packing List"};
    Button SaveDefLayout{reg, "SaveDefLayout", &ToolBar21, "Save as default layout"};
    Button Button47{reg, "Button47", &ToolBar21, "Save"};
    Label Text192{reg, "Text192", &ToolBar21, "Save already !"};
    Button Button46{reg, "Button46", &ToolBar21, "Close"};
    ComboBox ComboReportFontsize{reg, "ComboReportFontsize", &ToolBar21};

    TabControl TabControlReport{reg, "TabControlReport", &PanelReportOption};
    TabItem TabShipmentDetail{reg, "TabShipmentDetail", TabControlReport, "Shipment details"};
    TabItem TabShipper{reg, "TabShipper", TabControlReport, "Shipper"};
    TabItem TabShipTo{reg, "TabShipTo", TabControlReport, "Ship to"};
    TabItem TabShipCargo{reg, "TabShipCargo", TabControlReport, "Cargo list"};
    TabItem TabShipCargoPK{reg, "TabShipCargoPK", TabControlReport, "Cargo list"};
    TabItem TabShippingMark{reg, "TabShippingMark", TabControlReport, "Shipping Mark"};

    Label Text137{reg, "Text137", &TabShipmentDetail, "Report name for invoice"};
    // The cargo-line editor already has a label named Text145 ("N.W."); the
    // packing-list title label goes by a name of its own.
    Label Text145Report{reg, "Text145Report", &TabShipmentDetail, "Report name for packing list"};
    Label Text193{reg, "Text193", &TabShipmentDetail, "Authorized Name"};
    Label Text194{reg, "Text194", &TabShipmentDetail, "Position"};
    Button ButtonRetriveSTDForm{reg, "ButtonRetriveSTDForm", &TabShipmentDetail,
                                "Update to current data as in setting page"};
    ComboBox ComboBox19{reg, "ComboBox19", &TabShipmentDetail};  // Incoterms picker
    Button Button52{reg, "Button52", &TabShipper, "Update to current data as in setting page"};

    // Item tables of the commercial invoice (7 columns) and the packing list
    // (6 columns); row 0 holds the column captions.
    StringGrid StringGridCIcargoList{reg, "StringGridCIcargoList", &TabShipCargo};
    StringGrid StringGridPKcargoList{reg, "StringGridPKcargoList", &TabShipCargoPK};
    Container ToolBarCharges{reg, "ToolBarCharges", &TabShipCargo, Kind::ToolBar};

    DateEdit RefData22{reg, "RefData22", &TabShipmentDetail};
    DateEdit RefDataSP1data{reg, "RefDataSP1data", &TabShipmentDetail};
    DateEdit RefDataSP2data{reg, "RefDataSP2data", &TabShipmentDetail};

    // Charges (bar under the invoice table)
    NumberBox FCValue{reg, "FCValue", &ToolBarCharges, -1e12, 1e12, 2, 0};
    NumberBox ICValue{reg, "ICValue", &ToolBarCharges, -1e12, 1e12, 2, 0};
    NumberBox OCValue{reg, "OCValue", &ToolBarCharges, -1e12, 1e12, 2, 0};
    Edit FCText{reg, "FCText", &ToolBarCharges, "Freight charges"};
    Edit ICText{reg, "ICText", &ToolBarCharges, "Insurance charges"};
    Edit OCText{reg, "OCText", &ToolBarCharges, "Other charges"};

    // Numbered field families, created in the constructor; the accessors
    // take the number the field carries in its name.
    std::array<std::unique_ptr<Edit>, 14> Cust;           // Cust1 ... Cust14
    std::array<std::unique_ptr<Edit>, 14> RepShipper;     // RepShipper1 ... RepShipper14
    std::array<std::unique_ptr<Edit>, 21> RefData;        // RefData1 ... RefData21
    std::array<std::unique_ptr<Edit>, 12> RefDataValue;   // RefData3data ... RefData14data
    std::array<std::unique_ptr<Edit>, 5> RefDataSP;       // RefDataSP1 ... RefDataSP5
    std::array<std::unique_ptr<Edit>, 3> RefDataSPValue;  // RefDataSP3data ... RefDataSP5data
    std::array<std::unique_ptr<Edit>, 7> RepCIcargo;      // RepCIcargo01 ... RepCIcargo07
    std::array<std::unique_ptr<SpinBox>, 7> SpinIV;       // SpinIV01 ... SpinIV07
    std::array<std::unique_ptr<Edit>, 6> RepPKcargo;      // RepPKcargo01 ... RepPKcargo06
    std::array<std::unique_ptr<SpinBox>, 6> SpinPK;       // SpinPK01 ... SpinPK06
    std::array<std::unique_ptr<Edit>, 13> Shippingmark;   // Shippingmark00 ... Shippingmark12

    Edit& Custn(int n) { return *Cust.at(static_cast<size_t>(n - 1)); }
    Edit& RepShippern(int n) { return *RepShipper.at(static_cast<size_t>(n - 1)); }
    Edit& RefDatan(int n) { return *RefData.at(static_cast<size_t>(n - 1)); }
    Edit& RefDataDatan(int n) { return *RefDataValue.at(static_cast<size_t>(n - 3)); }  // 3..14
    Edit& RefDataSPn(int n) { return *RefDataSP.at(static_cast<size_t>(n - 1)); }
    Edit& RefDataSPDatan(int n) { return *RefDataSPValue.at(static_cast<size_t>(n - 3)); }  // 3..5
    Edit& RepCIcargon(int n) { return *RepCIcargo.at(static_cast<size_t>(n - 1)); }
    SpinBox& SpinIVn(int n) { return *SpinIV.at(static_cast<size_t>(n - 1)); }
    Edit& RepPKcargon(int n) { return *RepPKcargo.at(static_cast<size_t>(n - 1)); }
    SpinBox& SpinPKn(int n) { return *SpinPK.at(static_cast<size_t>(n - 1)); }
    Edit& Shippingmarkn(int n) { return *Shippingmark.at(static_cast<size_t>(n)); }  // 0..12

    // ---- unit-level variables of the reports
    bool FirstReport = true;
    int Totalpage = 0, pagenow = 0, currentstep = 0;
    // The shipment's report folder, set when the selector opens. Report and
    // document pages go here; unlike ReportDbPath, which the carton design
    // images also point elsewhere, nothing else changes it.
    std::string ShipmentReportPath;
};

}  // namespace tov
