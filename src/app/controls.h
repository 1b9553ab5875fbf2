#pragma once
// Controls and shared variables of the application shell: the settings page
// with its sub-pages, the first-run panel, the unit-system button, the
// hidden settings loader and the folder paths.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/form_base.h"

namespace tov {

struct AppControls : virtual FormBase {
    AppControls();

    // ---- hidden work page: unit system and the settings loader
    SpeedButton IsCM{reg, "IsCM", &TabItem18, "cm."};
    Button BLoadDef{reg, "BLoadDef", &TabItem18, "Load default"};

    // ---- first-run panel
    Label LblChooseUnit{reg, "LblChooseUnit", &PanelDefSetting, "Choose your unit measurement system"};
    Label LblUnitNote{reg, "LblUnitNote", &PanelDefSetting,
                  "You can use only one unit system, You can change later in setting menu"};
    RadioButton RadioButton4{reg, "RadioButton4", &PanelDefSetting,
                             "Metric  [ size=cm. | weight=kg. | volume=cbm ]", "UnitChoice"};
    RadioButton RadioButton3{reg, "RadioButton3", &PanelDefSetting,
                             "Imperial  [ size=inch | weight=lbs. | volume=cu.ft. ]", "UnitChoice"};
    Button SaveDef{reg, "SaveDef", &PanelDefSetting, "Save setting"};

    // ---- page "Setting"
    TabControl TabControl4{reg, "TabControl4", &TabSetting};
    TabItem TabDefaultAndReset{reg, "TabDefaultAndReset", TabControl4, "Default and Reset"};
    TabItem TabUserDetails{reg, "TabUserDetails", TabControl4, "User details"};
    TabItem TabReportOption{reg, "TabReportOption", TabControl4, "Report Options"};

    Label LblCurrentUnit{reg, "LblCurrentUnit", &TabDefaultAndReset, "Current unit system"};
    Label Text34{reg, "Text34", &TabDefaultAndReset, ""};
    Button ChangeUnitSystem{reg, "ChangeUnitSystem", &TabDefaultAndReset, "Change"};
    RadioButton ReportSizeA4{reg, "ReportSizeA4", &TabDefaultAndReset, "Report size A4", "ReportSize"};
    RadioButton ReportSizeLetter{reg, "ReportSizeLetter", &TabDefaultAndReset, "Report size US letter",
                                 "ReportSize"};
    Label LblDateFormat{reg, "LblDateFormat", &TabDefaultAndReset, "Date format for report (January 31, 2020)"};
    ComboBox ComboDateFormat{reg, "ComboDateFormat", &TabDefaultAndReset};
    CheckBox ShowRandomCargo{reg, "ShowRandomCargo", &TabDefaultAndReset, "Show random cargo panel"};
    Button Button56{reg, "Button56", &TabDefaultAndReset, "Save"};
    Label Text212{reg, "Text212", &TabDefaultAndReset, "Save already !"};
    Edit DefShipmentCurrency{reg, "DefShipmentCurrency", &TabDefaultAndReset};
    Edit DefCountryOfOrigin{reg, "DefCountryOfOrigin", &TabDefaultAndReset};
    Edit DefHsCodeCargo{reg, "DefHsCodeCargo", &TabDefaultAndReset};
    Edit DefUnitCargo{reg, "DefUnitCargo", &TabDefaultAndReset};
    Edit DefBoxName{reg, "DefBoxName", &TabDefaultAndReset};
    Edit DefPalletName{reg, "DefPalletName", &TabDefaultAndReset};
    Edit DefCylinderName{reg, "DefCylinderName", &TabDefaultAndReset};
    CheckBox SaveLastLoadingOption{reg, "SaveLastLoadingOption", &TabDefaultAndReset, "Save last loading option"};

    // Hidden sub-pages: the user's company block and the document texts.
    std::array<std::unique_ptr<Edit>, 16> UserD;       // UserD1 ... UserD16
    Button Button49{reg, "Button49", &TabUserDetails, "Save"};
    Label Text161{reg, "Text161", &TabUserDetails, "Save already !"};
    std::array<std::unique_ptr<Edit>, 17> DefRepData;  // DefRepData1 ... DefRepData17
    Button Button50{reg, "Button50", &TabReportOption, "Save"};
    Label Text176{reg, "Text176", &TabReportOption, "Save already !"};

    Edit& UserDn(int n) { return *UserD.at(static_cast<size_t>(n - 1)); }
    Edit& DefRepDatan(int n) { return *DefRepData.at(static_cast<size_t>(n - 1)); }

    // ---- unit-level variables of the shell
    std::string CargoDbPath, ContainerDbPath, CustomerDbPath, ShipmentDbPath, CartonDbPath, ReportDbPath,
        SettingPath;
    std::string UnitSize = "cm.", UnitWGT = "kg.", UnitVOL = "cbm.";
    std::string MTText = "Metric [ cm. / kg. / cbm. ]";
    std::string IMText = "Imperial [ inch / lbs. / cu.ft. ]";
    bool bFormActivated = false;
    bool firstRun = false;  // no settings file was found at window creation
    // Set while the start-up steps run (first show, first activation): a
    // settings write that fails then is told once and the start goes on.
    bool startingUp = false;
    bool settingsFailureTold = false;
    // Standard container files that this run wrote (see the first-run choice).
    std::vector<std::string> standardFilesWritten;

    std::string settingsFile() const { return SettingPath + "/tovset.ini"; }
};

}  // namespace tov
