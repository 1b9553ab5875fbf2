#include "files/handlers.h"

#include "app/folder_ops.h"
#include "app/form.h"
#include "platform/inifile.h"

namespace tov {

void FilesHandlers::bind() {
    f.ListShipment.onClick = [this] { ListShipmentClick(); };
    f.DelAllShip.onClick = [this] { DelAllShipClick(); };
    f.ComboBox4.onChange = [this] { ComboBox4Change(); };
}

void FilesHandlers::ListShipmentClick() {
    f.ListShipment.setText("please wait moment ...");
    f.ListBoxShipmentDB.clear();
    for (const std::string& item : listRecordItems(f.ShipmentDbPath, ".tvs")) f.ListBoxShipmentDB.add(item);
    f.Edit25.setText(std::to_string(f.ListBoxShipmentDB.count()));
    for (Control* c : std::initializer_list<Control*>{&f.Edit25, &f.NewShipment, &f.ButtonOpenShipment,
                                                      &f.ButtonSaveShipment, &f.ComboBox4, &f.Button10,
                                                      &f.SelectShipment})
        c->setVisible(true);
    for (TabItem* t : {&f.TabShipment, &f.TabContainerDatabase, &f.TabCargoDatabase, &f.TabCustomerDatabase,
                       &f.TabCartonDesigner, &f.TabSetting})
        t->setEnabled(true);
    f.ListShipment.setVisible(false);
}

void FilesHandlers::DelAllShipClick() {
    deleteAllFiles(f.ShipmentDbPath);
    f.ListBoxShipmentDB.clear();
    f.Edit25.setText("0");
}

void FilesHandlers::ComboBox4Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "columnshipment", f.ComboBox4.itemIndex());
        ini.updateFile();
    }
    if (f.ComboBox4.itemIndex() >= 0) f.ListBoxShipmentDB.setColumns(strToInt(f.ComboBox4.selectedText()));
}

}  // namespace tov
