#pragma once
// Controls and shared state of the reports and trade documents: the report
// selector, the drawing surfaces, and the document editor with its item
// tables, column layout, shipper, customer and document fields.
#include <array>
#include <memory>
#include <string>

#include "app/form_base.h"

namespace tov {

struct ReportsControls : virtual FormBase {
    ReportsControls();

    Container PanelReportOption{reg, "PanelReportOption", &TabShipment};
    Container PanelReportSelector{reg, "PanelReportSelector", &TabShipment};
    SpeedButton SpeedButton20{reg, "SpeedButton20", &PanelReportSelector, "Commercial invoice"};
    SpeedButton SpeedButton21{reg, "SpeedButton21", &PanelReportSelector, "Cargo position"};
    SpeedButton SpeedButton22{reg, "SpeedButton22", &PanelReportSelector, "Packing list"};
    Surface ImageMain{reg, "ImageMain", &PanelReportOption};
    Surface ImageReport{reg, "ImageReport", &PanelReportOption};

    // ---- document editor
    TabControl TabControlReport{reg, "TabControlReport", &PanelReportOption};
    TabItem TabShipmentDetail{reg, "TabShipmentDetail", TabControlReport, "Shipment details"};
    TabItem TabShipTo{reg, "TabShipTo", TabControlReport, "Ship to"};
    TabItem TabItemsLayout{reg, "TabItemsLayout", TabControlReport, "Items"};
    Container ToolBar21{reg, "ToolBar21", &PanelReportOption, Kind::ToolBar};

    // Item tables of the commercial invoice (7 columns) and the packing list
    // (6 columns); row 0 holds the column captions.
    StringGrid StringGridCIcargoList{reg, "StringGridCIcargoList", &TabItemsLayout};
    StringGrid StringGridPKcargoList{reg, "StringGridPKcargoList", &TabItemsLayout};
    Button SaveDefLayout{reg, "SaveDefLayout", &TabItemsLayout, "Save as default"};

    DateEdit RefData22{reg, "RefData22", &TabShipmentDetail};
    DateEdit RefDataSP1data{reg, "RefDataSP1data", &TabShipmentDetail};
    DateEdit RefDataSP2data{reg, "RefDataSP2data", &TabShipmentDetail};

    // Charges
    NumberBox FCValue{reg, "FCValue", &TabShipmentDetail, -1e12, 1e12, 2, 0};
    NumberBox ICValue{reg, "ICValue", &TabShipmentDetail, -1e12, 1e12, 2, 0};
    NumberBox OCValue{reg, "OCValue", &TabShipmentDetail, -1e12, 1e12, 2, 0};
    Edit FCText{reg, "FCText", &TabShipmentDetail, "Freight charges"};
    Edit ICText{reg, "ICText", &TabShipmentDetail, "Insurance charges"};
    Edit OCText{reg, "OCText", &TabShipmentDetail, "Other charges"};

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

    // The document editor's "Save": a save of the shipment under its name.
    Button Button47{reg, "Button47", &ToolBar21, "Save"};
    Label Text192{reg, "Text192", &ToolBar21, "Save already !"};

    // Shipping marks (header line and twelve lines) and the loaded products
    // per counting unit, kept with the shipment.
    std::array<std::unique_ptr<Edit>, 13> Shippingmark;  // Shippingmark00 ... Shippingmark12
    Edit& Shippingmarkn(int n) { return *Shippingmark.at(static_cast<size_t>(n)); }

    bool FirstReport = true;
};

}  // namespace tov
