// The new shipment (button "New") and the blank shipment (hidden button
// ClearNewShipment): both empty the one shipment the window holds.
#include "app/form.h"
#include "platform/application.h"
#include "shipment/input.h"

namespace tov {

void ShipmentInput::NewShipmentClick() {
    // Timers stop and the play button's look resets before any prompt, so they stay stopped even
    // when saving or confirming is declined.
    f.Timer1.setEnabled(false);
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    buildContainerListsIfNeeded();

    Dialogs& d = app().dialogs();
    // A false answer from the save step leaves the shipment untouched.
    if (!f.files.saveChangesFirst()) return;
    if (!d.confirm("Please confirm to\rcreate new shipment ?")) return;

    // Unlike the blank shipment, this keeps the container list open and zeroes Edit43, Edit39 and
    // NumberBox2.
    reset(true);

    f.DateEdit1.setDate(today());
    f.Confirmtosave = true;
    f.VertScrollBox4.setVisible(true);
    f.PanelInput.setEnabled(true);
    f.TabControl3.setActiveTab(f.TabShipment);
    f.Edit35.setFocus();
}

// There is no save prompt and no confirmation, so anything unsaved is lost. Edit43, Edit39 and
// NumberBox2 keep their values.
void ShipmentInput::ClearNewShipmentClick() { reset(false); }

void ShipmentInput::reset(bool newShipment) {
    // 1
    f.CurFilename.clear();
    f.TabShipment.setEnabled(true);
    f.Editrow = 0;
    f.ShowCargo.clear();
    // This runs while CargoList still has its rows, so LoadOK and ToTalLoaded drop and Output is
    // hidden before the table clearing removes the rows.
    dropShownLoad();
    if (!newShipment) f.VertScrollBox4.setVisible(false);
    // The line editor must not stay open on a line that no longer exists.
    f.Panel26.setVisible(false);
    // 2, 3
    f.cancelcalculation = true;
    f.ShipmentCurrency.setText(f.DefShipmentCurrency.text());
    // 4, 5
    f.PanelLoadPlan.setVisible(false);
    f.SideResult.setVisible(false);
    f.Panel4.setVisible(false);
    f.Panel1.setVisible(false);
    f.PanelCargolist.setVisible(true);
    f.PanelInput.setVisible(true);
    f.Button1.setText("CALCULATE");
    f.Button1.setEnabled(true);
    // 6
    f.StringCargoInputList.setRowCount(0);
    f.CargoList.setRowCount(0);
    f.Totitems = 0;
    f.StringGridCIcargoList.setRowCount(1);
    f.StringGrid12.setRowCount(0);
    f.ToTalLoaded = 0;
    // 7
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO}) {
        c->setChecked(false);
        c->setEnabled(true);
    }
    // FILO was just enabled, so PreferInterlock ends enabled.
    f.PreferInterlock.setEnabled(f.FILO.isEnabled());
    // 8 to 11
    for (int i = 1; i <= 14; ++i) f.Custn(i).setText("");
    f.reports.resetDocumentFields();
    f.reports.resetColumnLayout();
    f.FCValue.setValue(0);
    f.ICValue.setValue(0);
    f.OCValue.setValue(0);
    f.FCText.setText("Freight charges");
    f.ICText.setText("Insurance charges");
    f.OCText.setText("Other charges");
    // 12
    for (Edit* e : {&f.Edit35, &f.Edit36, &f.Edit37, &f.Edit38}) e->setText("");
    if (newShipment) {
        f.Edit43.setText("0");
        f.Edit39.setText("0");
    }
    // 13
    f.Edit26.setText("");
    f.Edit18.setText("");
    f.Speedbutton11.setChecked(false);
    if (newShipment) f.NumberBox2.setValue(0);
    // All six numbers are 10, so the maximum load height equals the height and its upper bound
    // also becomes 10.
    setContainerNumbers(10, 10, 10, 10, 10, 10);
    // 14
    f.UpdateInput.click();
    // 15: the load-plan view takes the window's gestures again (3D view).
    // 16
    f.ButtonOutput.setText("Output");
    f.VertScrollBox3.setVisible(false);
    f.VertScrollBox5.setVisible(false);
    f.Button24.setText("Add");
    // 17
    buildContainerListsIfNeeded();
}

}  // namespace tov
