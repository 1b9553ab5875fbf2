/*
 * Sets the shell's controls to their starting state: the window's caption and size, the hidden
 * first-run panel, and all main pages but the shipment list disabled until SaveDefClick in the
 * shell enables them. It also presses metric, hides the settings sub-pages and default fields, and
 * fills the date formats. Last, it creates the 16 user-detail edits and the 17 report-text edits
 * on their hidden sub-pages.
 */
#include "app/controls.h"

namespace tov {

AppControls::AppControls() {
    Form1.setText("Tovrena for Mac");
    Form1.setBounds(0, 0, 1484, 880);
    PanelDefSetting.setBounds(0, 0, 640, 320);
    PanelDefSetting.setVisible(false);

    // Pages other than "Shipment list" open once the shipment list is loaded.
    for (TabItem* t : {&TabShipment, &TabContainerDatabase, &TabCargoDatabase, &TabCustomerDatabase,
                       &TabCartonDesigner, &TabSetting})
        t->setEnabled(false);
    TabCustomerDatabase.setVisible(false);

    IsCM.setPressed(true);
    BLoadDef.setVisible(false);
    // RadioButton4 is the metric choice of the first-run panel, so it starts selected in line with
    // IsCM pressed above.
    RadioButton4.setChecked(true);

    TabUserDetails.setVisible(false);
    TabReportOption.setVisible(false);
    ReportSizeA4.setChecked(true);
    // The ten items keep the order of kDateFormats in shell.cpp, which ComboDateFormatChange picks
    // by item index, so adding or moving one here needs the same change there.
    ComboDateFormat.setItems({"January 31, 2020", "31 January 2020", "Jan 31 2020", "31 Jan 2020", "Jan-31-2020",
                              "31-Jan-2020", "01/31/2020", "31/01/2020", "01.31.2020", "31.01.2020"});
    ShowRandomCargo.setChecked(true);
    Text212.setVisible(false);
    Text161.setVisible(false);
    Text176.setVisible(false);
    for (Edit* e : {&DefShipmentCurrency, &DefCountryOfOrigin, &DefHsCodeCargo, &DefUnitCargo, &DefBoxName,
                    &DefPalletName, &DefCylinderName})
        e->setVisible(false);
    SaveLastLoadingOption.setVisible(false);

    for (size_t i = 0; i < UserD.size(); ++i)
        UserD[i] = std::make_unique<Edit>(reg, "UserD" + std::to_string(i + 1), &TabUserDetails);
    for (size_t i = 0; i < DefRepData.size(); ++i)
        DefRepData[i] = std::make_unique<Edit>(reg, "DefRepData" + std::to_string(i + 1), &TabReportOption);
}

}  // namespace tov
