#include "shipment/records.h"

#include <algorithm>

#include "app/folder_ops.h"
#include "app/form.h"
#include "platform/inifile.h"

namespace tov {

void RecordDb::bind() {
    f.ListContainer.onClick = [this] { ListContainerClick(); };
    f.ListCargo.onClick = [this] { ListCargoClick(); };
    f.LoadSTDCon.onClick = [this] { LoadSTDConClick(); };
    f.DelAllCon.onClick = [this] { DelAllConClick(); };
    f.DelAllCar.onClick = [this] { DelAllCarClick(); };
    f.ComboBox2.onChange = [this] { ComboBox2Change(); };
    f.ComboBox3.onChange = [this] { ComboBox3Change(); };
    f.ComboBox27.onChange = [this] { ComboBox27Change(); };
}

namespace {
void fill(ListBox& list, const std::vector<std::string>& items) {
    list.clear();
    for (const std::string& i : items) list.add(i);
}
void copyItems(const ListBox& from, ListBox& to) {
    to.clear();
    for (const ListItem& i : from.items()) to.add(i.text);
}
}  // namespace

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

void RecordDb::LoadSTDConClick() {
    f.LoadStandardContainer = true;
    for (const std::string& p : writeStandardContainers())
        if (std::find(f.standardFilesWritten.begin(), f.standardFilesWritten.end(), p) == f.standardFilesWritten.end())
            f.standardFilesWritten.push_back(p);
    f.LoadStandardContainer = false;
    fill(f.ListBoxContainerDB, listRecordItems(f.ContainerDbPath, ".co"));
    f.Edit23.setText(std::to_string(f.ListBoxContainerDB.count()));
}

std::vector<std::string> RecordDb::writeStandardContainers() { return {}; }

void RecordDb::rewriteStandardContainers(const std::vector<std::string>&) {}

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

void RecordDb::ComboBox2Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "columncon", f.ComboBox2.itemIndex());
        ini.writeInteger("data", "columncargo", f.ComboBox3.itemIndex());
        ini.updateFile();
    }
    if (f.ComboBox2.itemIndex() >= 0) f.ListBoxContainerDB.setColumns(strToInt(f.ComboBox2.selectedText()));
}

void RecordDb::ComboBox3Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "columncon", f.ComboBox2.itemIndex());
        ini.writeInteger("data", "columncargo", f.ComboBox3.itemIndex());
        ini.updateFile();
    }
    if (f.ComboBox3.itemIndex() >= 0) f.ListBoxCargoDB.setColumns(strToInt(f.ComboBox3.selectedText()));
}

void RecordDb::ComboBox27Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "column27", f.ComboBox27.itemIndex());
        ini.updateFile();
    }
    if (f.ComboBox27.itemIndex() >= 0) f.ListBox3.setColumns(strToInt(f.ComboBox27.selectedText()));
}

}  // namespace tov
