#include "calc/held_commands.h"

#include "app/form.h"

namespace tov {

std::vector<Control*> lineAndSpaceCommands(TForm1& f) {
    return {
        // the input table's commands: adding, the random cargo with its
        // line count and kinds, direct input, the line editor, deleting
        &f.Button24, &f.Button20, &f.Button25, &f.ComboBox5, &f.CheckBox44, &f.CheckBox55, &f.CheckBox66,
        &f.DirectInput, &f.ShowDet, &f.SaveCargo, &f.Button23, &f.DeleteAll,
        // price and quantity typed into the table
        &f.StringCargoInputList,
        // the container pick list and the records' commands that hand a
        // container or cargo lines to the shipment
        &f.ListBox4, &f.UseThisContainer, &f.AddSelectCargo,
        // the pages of opening and new shipments, the records and the unit
        // system
        &f.TabShipmentlist, &f.TabContainerDatabase, &f.TabCargoDatabase, &f.TabCustomerDatabase,
        &f.TabCartonDesigner, &f.TabSetting,
    };
}

HeldCommands::HeldCommands(TForm1& f) {
    for (Control* c : lineAndSpaceCommands(f)) {
        earlier_.emplace_back(c, c->isEnabled());
        c->setEnabled(false);
    }
}

HeldCommands::~HeldCommands() {
    for (auto& [c, enabled] : earlier_) c->setEnabled(enabled);
}

}  // namespace tov
