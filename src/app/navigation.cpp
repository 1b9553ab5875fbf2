/*
 * Prepares each main page on entry and returns from the 3D result to the input by clicking hidden
 * command controls whose handlers sit in other subsystems. A page whose list has not been loaded
 * is marked by an empty edit (Edit23, Edit24, Edit44, Edit53). The handler puts "0" there and
 * clicks the list command, so the listing runs only while that edit is empty. Every page handler
 * except the shipment page first stops the 3D result's timers. The reset commands ask twice before
 * clicking the matching delete-all command.
 */
#include "app/navigation.h"

#include "app/form.h"
#include "platform/application.h"
#include "shipment/records_common.h"

namespace tov {

void Navigation::bind() {
    f.TabShipment.onClick = [this] { TabShipmentClick(); };
    f.TabContainerDatabase.onClick = [this] { TabContainerDatabaseClick(); };
    f.TabCargoDatabase.onClick = [this] { TabCargoDatabaseClick(); };
    f.TabCartonDesigner.onClick = [this] { TabCartonDesignerClick(); };
    f.TabCustomerDatabase.onClick = [this] { TabCustomerDatabaseClick(); };
    f.ButtonInput.onClick = [this] { ButtonInputClick(); };
    // "Shipment list" and "Setting" need no preparation; their handlers and
    // the reset commands exist but no control of this layout runs them.
}

// The 3D result's timers run only while the result is in front.
void Navigation::stopPlayback() {
    f.Timer1.setEnabled(false);
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
}

void Navigation::TabShipmentClick() {
    f.VertScrollBox3.setVisible(false);
    f.Button24.setText("Add");
    // Copied on every entry, so changes made to the container database list since the last visit
    // show in ListBox4.
    records::copyItems(f.ListBoxContainerDB, f.ListBox4);
    f.Edit49.setText("");
    f.Edit50.setText("");
    if (f.PanelInput.isVisible() || f.PanelCargolist.isVisible()) f.Panel1.setVisible(false);
    f.UpdateInput.click();
}

void Navigation::TabContainerDatabaseClick() {
    stopPlayback();
    if (f.Edit23.text().empty()) {
        f.Edit23.setText("0");
        f.ListContainer.click();
    }
    f.DrawContainer.click();
}

void Navigation::TabCargoDatabaseClick() {
    stopPlayback();
    if (f.Edit24.text().empty()) {
        f.Edit24.setText("0");
        f.ListCargo.click();
        // After the first listing, a cargo counter still at "0" leads to Button16 being clicked
        // and the cargo list being run a second time.
        if (f.Edit24.text() == "0") {
            f.Button16.click();
            f.ListCargo.click();
        }
    }
    f.Drawcargo.click();
}

void Navigation::TabCartonDesignerClick() {
    stopPlayback();
    f.Text86.setText(f.Edit52.text());
    f.Text84.setText(f.Edit52.text());
    if (f.Edit53.text().empty()) {
        f.Edit53.setText("0");
        f.listCTN.click();
    }
}

void Navigation::TabCustomerDatabaseClick() {
    stopPlayback();
    if (f.Edit44.text().empty()) {
        f.Edit44.setText("0");
        f.ListCustomer.click();
    }
}

void Navigation::TabShipmentlistClick() { stopPlayback(); }

void Navigation::TabSettingClick() { stopPlayback(); }

void Navigation::ButtonInputClick() {
    stopPlayback();
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO}) c->setEnabled(true);
    // FILO was enabled on the line before, so PreferInterlock ends up enabled too.
    f.PreferInterlock.setEnabled(f.FILO.isEnabled());
    for (Control* c : std::initializer_list<Control*>{&f.PanelReportSelector, &f.PanelLoadPlan, &f.Panel1,
                                                      &f.SideResult, &f.Panel4})
        c->setVisible(false);
    f.PanelInput.setVisible(true);
    f.GroupBox10.setEnabled(true);
    f.GroupBox11.setEnabled(true);
    f.PanelCargolist.setVisible(true);
    // Lets pending events run so the panel changes show before the handler returns.
    app().processMessages();
}

namespace {
// Destructive resets ask twice; any answer but Yes leaves everything.
bool confirmTwice(const std::string& what) {
    Dialogs& d = app().dialogs();
    // Short-circuit evaluation of && asks the second question only after the first is confirmed.
    return d.confirm("\rConfirm to delete all " + what + " ?") &&
           d.confirm("\rConfirm [again] to delete all " + what + " ?");
}
}  // namespace

void Navigation::DelShipClick() {
    if (!confirmTwice("shipment")) return;
    f.DelAllShip.click();
    f.ClearNewShipment.click();
    app().dialogs().showMessage("Finish delete all shipment.");
}

void Navigation::DelConClick() {
    if (!confirmTwice("container")) return;
    f.DelAllCon.click();
    // Unlike the cargo and carton resets, the container reset lists again at once, and the
    // shipment reset also clears the shown shipment.
    f.ListContainer.click();
    app().dialogs().showMessage("Finish delete all container.\r\rAll default container will retrieve");
}

void Navigation::DelCarClick() {
    if (!confirmTwice("cargo")) return;
    f.DelAllCar.click();
    app().dialogs().showMessage("Finish delete all cargo.");
}

void Navigation::DelCTNClick() {
    if (!confirmTwice("carton design")) return;
    f.DelAllCTN.click();
    app().dialogs().showMessage("Finish delete all carton design.");
}

}  // namespace tov
