#include "shipment/records.h"

#include <algorithm>

#include "app/folder_ops.h"
#include "app/form.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shipment/records_common.h"

namespace tov {

void RecordDb::bind() {
    f.ListContainer.onClick = [this] { ListContainerClick(); };
    f.ListCargo.onClick = [this] { ListCargoClick(); };
    f.ListCustomer.onClick = [this] { ListCustomerClick(); };
    f.LoadSTDCon.onClick = [this] { LoadSTDConClick(); };
    f.DelAllCon.onClick = [this] { DelAllConClick(); };
    f.DelAllCar.onClick = [this] { DelAllCarClick(); };
    f.ComboBox2.onChange = [this] { ComboBox2Change(); };
    f.ComboBox3.onChange = [this] { ComboBox3Change(); };
    f.ComboBox27.onChange = [this] { ComboBox27Change(); };
    f.Button15.onClick = [this] { Button15Click(); };
    f.Button18.onClick = [this] { Button18Click(); };
    f.Button32.onClick = [this] { Button32Click(); };

    f.Button43.onClick = [this] { Button43Click(); };
    f.Button11.onClick = [this] { Button11Click(); };
    f.ListBoxCargoDB.onItemClick = [this](int) { ListBoxCargoDBItemClick(); };
    f.Button16.onClick = [this] { Button16Click(); };
    f.ComboBox20.onChange = [this] { ComboBox20Change(); };
    f.ColorButton1.onClick = [this] { ColorButton1Click(); };
    f.ColorListBox1.onChange = [this] { ColorListBox1ItemClick(); };

    f.Button44.onClick = [this] { Button44Click(); };
    f.Button17.onClick = [this] { Button17Click(); };
    f.ListBoxContainerDB.onItemClick = [this](int) { ListBoxContainerDBItemClick(); };
    f.ContainerIsPallet.onClick = [this] { ContainerIsPalletClick(); };
    f.ConH.onExit = [this] { ConHExit(); };
    // Leaving the maximum load height redraws like leaving the other sizes:
    // the volume capacity is computed from it. The carton designer's result
    // fields redraw the container preview too.
    for (NumberBox* n : {&f.MaxLoadH, &f.NumberBox13, &f.NumberBox14, &f.NumberBox15, &f.NumberBox17, &f.NumberBox18,
                         &f.NumberBox19})
        n->onExit = [this] { f.DrawContainer.click(); };
    // The volume capacity follows every size as soon as it reaches the editor,
    // also when it is taken without leaving the field (Return, or a click on a
    // button that takes no focus).
    for (NumberBox* n : {&f.ConL, &f.ConW, &f.ConH, &f.MaxLoadH}) n->onChange = [this] { showContainerVolume(); };

    f.Button39.onClick = [this] { Button39Click(); };
    f.Button31.onClick = [this] { Button31Click(); };
    f.ListBoxCustomerDB.onItemClick = [this](int) { ListBoxCustomerDBItemClick(); };

    // The cargo tools of the Shipment page are bound with the records whose
    // editor they share.
    f.cargoTools.bind();
}

namespace records {

void fill(ListBox& list, const std::vector<std::string>& items) {
    list.clear();
    for (const std::string& i : items) list.add(i);
}

void copyItems(const ListBox& from, ListBox& to) {
    to.clear();
    for (const ListItem& i : from.items()) to.add(i.text);
}

bool saveIni(IniFile& ini, bool tell) {
    try {
        ini.updateFile();
        return true;
    } catch (const EFileError&) {
        // Not written again when the object goes: the record stays as the
        // message says, even if room is made while it shows.
        ini.discardChanges();
        if (tell) app().dialogs().showMessage("Can not save file\r" + ini.fileName());
        return false;
    }
}

bool existsForSave(const std::string& path) { return files::fileExists(path) || files::linkExists(path); }

std::string padded(int n, int digits) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<size_t>(digits) - s.size(), '0');
    return s;
}

}  // namespace records

using records::copyItems;
using records::fill;

std::optional<std::string> RecordDb::recordPath(const std::string& dir, const std::string& id,
                                                const std::string& ext) {
    auto path = files::pathInside(dir, id, ext, true);
    // Every folder on the way must exist as well (pathInside refuses links).
    for (size_t slash = id.find('/'); path && slash != std::string::npos; slash = id.find('/', slash + 1))
        if (!files::directoryExists(dir + "/" + id.substr(0, slash))) path.reset();
    if (!path) app().dialogs().showMessage("Invalid ID : \r" + id);
    return path;
}

// ------------------------------------------------------------ listings

void RecordDb::ListContainerClick() {
    fill(f.ListBoxContainerDB, listRecordItems(f.ContainerDbPath, ".co"));
    copyItems(f.ListBoxContainerDB, f.ListBox4);
    f.Edit23.setText(std::to_string(f.ListBoxContainerDB.count()));
    if (f.ListBoxContainerDB.count() == 0) {
        f.LoadSTDCon.click();
        copyItems(f.ListBoxContainerDB, f.ListBox4);
    }
}

void RecordDb::ListCargoClick() {
    fill(f.ListBoxCargoDB, listRecordItems(f.CargoDbPath, ".cg"));
    copyItems(f.ListBoxCargoDB, f.ListBox3);
    f.Edit24.setText(std::to_string(f.ListBoxCargoDB.count()));
}

void RecordDb::ListCustomerClick() {
    fill(f.ListBoxCustomerDB, listRecordItems(f.CustomerDbPath, ".cs"));
    f.Edit44.setText(std::to_string(f.ListBoxCustomerDB.count()));
    copyItems(f.ListBoxCustomerDB, f.ListBox1);
}

// ------------------------------------------------------------ deletions

// Deletes the record selected in `list` after a confirmation; on success
// the item leaves the list, the pick list follows and the count is
// rewritten. Returns whether the file was deleted.
bool RecordDb::deleteSelected(ListBox& list, const std::string& dir, const std::string& ext, ListBox& pick,
                              Edit& count) {
    Dialogs& d = app().dialogs();
    const std::string item = list.selectedText();
    if (!d.confirm("Please confirm to delete : \r" + item)) return false;
    auto path = recordPath(dir, item, ext);
    if (!path) return false;
    if (!files::fileExists(*path)) {
        d.showMessage("File not exist");
        return false;
    }
    if (!files::deleteFile(*path)) {
        d.showMessage("Can not delete file");
        return false;
    }
    list.remove(list.itemIndex());
    copyItems(list, pick);
    count.setText(std::to_string(list.count()));
    return true;
}

void RecordDb::Button15Click() {
    ListBox& list = f.ListBoxCargoDB;
    Dialogs& d = app().dialogs();
    f.Edit24.setText(std::to_string(list.count()));
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to delete");
        return;
    }
    f.ComboBox20.setItemIndex(0);
    if (list.showCheckboxes()) {
        if (!d.confirm("Please confirm to delete all selected Cargos")) return;
        for (int i = list.count() - 1; i >= 0; --i) {
            if (!list.isItemChecked(i)) continue;
            auto path = files::pathInside(f.CargoDbPath, list.item(i), ".cg", true);
            if (path && files::fileExists(*path) && files::deleteFile(*path)) list.remove(i);
            f.Edit24.setText(std::to_string(list.count()));
        }
        // The pick list of the Shipment page follows, as after a single delete.
        copyItems(list, f.ListBox3);
        return;
    }
    deleteSelected(list, f.CargoDbPath, ".cg", f.ListBox3, f.Edit24);
}

void RecordDb::Button18Click() {
    ListBox& list = f.ListBoxContainerDB;
    Dialogs& d = app().dialogs();
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to delete");
        return;
    }
    deleteSelected(list, f.ContainerDbPath, ".co", f.ListBox4, f.Edit23);
    f.UseThisContainer.setEnabled(false);
}

void RecordDb::Button32Click() {
    ListBox& list = f.ListBoxCustomerDB;
    Dialogs& d = app().dialogs();
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to delete");
        return;
    }
    if (deleteSelected(list, f.CustomerDbPath, ".cs", f.ListBox1, f.Edit44)) f.ListCustomer.click();
}

void RecordDb::DelAllConClick() {
    deleteAllFiles(f.ContainerDbPath);
    f.ListBoxContainerDB.clear();
    f.Edit23.setText("");
}

void RecordDb::DelAllCarClick() {
    deleteAllFiles(f.CargoDbPath);
    f.ListBoxCargoDB.clear();
    f.Edit24.setText("");
}

// ------------------------------------------------------------ column counts

namespace {
// A selector without a selection (the settings loader sets the two one
// after the other) has no count to store.
void storeColumns(TForm1& f) {
    IniFile ini(f.settingsFile());
    if (f.ComboBox2.itemIndex() >= 0) ini.writeInteger("data", "columncon", f.ComboBox2.itemIndex());
    if (f.ComboBox3.itemIndex() >= 0) ini.writeInteger("data", "columncargo", f.ComboBox3.itemIndex());
    f.shell.storeSettings(ini);
}
}  // namespace

void RecordDb::ComboBox2Change() {
    storeColumns(f);
    if (f.ComboBox2.itemIndex() >= 0) f.ListBoxContainerDB.setColumns(strToInt(f.ComboBox2.selectedText()));
}

void RecordDb::ComboBox3Change() {
    storeColumns(f);
    if (f.ComboBox3.itemIndex() >= 0) f.ListBoxCargoDB.setColumns(strToInt(f.ComboBox3.selectedText()));
}

void RecordDb::ComboBox27Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "column27", f.ComboBox27.itemIndex());
        f.shell.storeSettings(ini);
    }
    if (f.ComboBox27.itemIndex() >= 0) f.ListBox3.setColumns(strToInt(f.ComboBox27.selectedText()));
}

// ------------------------------------------------------------ customer records

bool RecordDb::writeCustomer(const std::string& path) {
    IniFile ini(path);
    for (int i = 1; i <= 14; ++i) ini.writeString("data", "data" + std::to_string(i), f.CustoDn(i).text());
    return records::saveIni(ini);
}

void RecordDb::Button31Click() {
    Dialogs& d = app().dialogs();
    std::string id;
    // The box comes back until an ID is given; cancelling ends the save.
    while (id.empty()) {
        auto answer = d.inputBox("Save", "Please enter Customer ID", f.CustoDn(1).text());
        if (!answer) return;
        id = *answer;
    }
    if (id.size() < 2) {
        d.showMessage("Please define your Customer ID before save data");
        return;
    }
    auto path = recordPath(f.CustomerDbPath, id, ".cs");
    if (!path) return;
    // A link there counts as an existing record: asked about, then replaced
    // itself, never read or written through.
    if (records::existsForSave(*path)) {
        if (d.confirm("Please confirm to\rreplace : \r" + id)) writeCustomer(*path);
        return;
    }
    if (!writeCustomer(*path)) return;
    f.ListBoxCustomerDB.add(id);
    f.Edit44.setText(std::to_string(f.ListBoxCustomerDB.count()));
    copyItems(f.ListBoxCustomerDB, f.ListBox1);
}

void RecordDb::ListBoxCustomerDBItemClick() {
    if (f.ListBoxCustomerDB.itemIndex() < 0) return;
    auto path = recordPath(f.CustomerDbPath, f.ListBoxCustomerDB.selectedText(), ".cs");
    if (!path) return;
    IniFile ini(*path);
    for (int i = 1; i <= 14; ++i) f.CustoDn(i).setText(ini.readString("data", "data" + std::to_string(i), ""));
}

void RecordDb::Button39Click() {
    if (!app().dialogs().confirm("Please confirm to\rcreate new customer ?")) return;
    for (int i = 1; i <= 14; ++i) f.CustoDn(i).setText("");
    f.ComboBox6.setItemIndex(0);
}

}  // namespace tov
