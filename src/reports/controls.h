#pragma once
// Controls and shared state of the reports and trade documents.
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
    StringGrid StringGridCIcargoList{reg, "StringGridCIcargoList", &PanelReportOption};
    StringGrid StringGridPKcargoList{reg, "StringGridPKcargoList", &PanelReportOption};
    DateEdit RefData22{reg, "RefData22", &PanelReportOption};
    DateEdit RefDataSP1data{reg, "RefDataSP1data", &PanelReportOption};
    DateEdit RefDataSP2data{reg, "RefDataSP2data", &PanelReportOption};

    bool FirstReport = true;
};

}  // namespace tov
