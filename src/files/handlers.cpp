#include "files/handlers.h"

#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/folder_ops.h"
#include "app/form.h"
#include "files/row_text.h"
#include "files/shipment_file.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/inifile.h"

namespace tov {

void FilesHandlers::bind() {
    f.ListShipment.onClick = [this] { ListShipmentClick(); };
    f.DelAllShip.onClick = [this] { DelAllShipClick(); };
    f.ComboBox4.onChange = [this] { ComboBox4Change(); };
    f.ButtonSaveShipment.onClick = [this] { ButtonSaveShipmentClick(); };
    f.SaveShip.onClick = [this] { SaveShipClick(); };
    f.ButtonSaveAs.onClick = [this] { ButtonSaveAsClick(); };
    f.SelectShipment.onClick = [this] { SelectShipmentClick(); };
    f.Button10.onClick = [this] { Button10Click(); };
    f.ButtonOpenShipment.onClick = [this] { Button8Click(); };
    f.ListBoxShipmentDB.onDblClick = [this] { Button8Click(); };
    f.SaveLastLoad1.onClick = [this] { SaveLastLoad1Click(); };
    f.Button47.onClick = [this] { Button47Click(); };
}

void FilesHandlers::ListShipmentClick() {
    f.ListShipment.setText("please wait moment ...");
    f.ListBoxShipmentDB.clear();
    // Every job name is listed, a one-character one too; only the nameless
    // file ".tvs" is not.
    const std::string root = f.ShipmentDbPath + "/";
    const std::string ext = ".tvs";
    for (const std::string& full : files::listFiles(f.ShipmentDbPath, ext, true)) {
        if (full.size() <= root.size() + ext.size() || full.compare(0, root.size(), root) != 0) continue;
        f.ListBoxShipmentDB.add(full.substr(root.size(), full.size() - root.size() - ext.size()));
        f.ListShipment.setText("please wait moment ... " + std::to_string(f.ListBoxShipmentDB.count()));
        app().processMessages();
    }
    f.Edit25.setText(std::to_string(f.ListBoxShipmentDB.count()));
    for (Control* c : std::initializer_list<Control*>{&f.Text45, &f.Text46, &f.Edit25, &f.NewShipment,
                                                      &f.ButtonOpenShipment, &f.ButtonSaveShipment, &f.ComboBox4,
                                                      &f.Button10, &f.SelectShipment})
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
        f.shell.storeSettings(ini);
    }
    if (f.ComboBox4.itemIndex() >= 0) f.ListBoxShipmentDB.setColumns(strToInt(f.ComboBox4.selectedText()));
}

// ------------------------------------------------------------ saving

namespace {
const char* const kData = "data";

void enableAfterSave(TForm1& f) {
    f.TabControlReport.setEnabled(true);
    f.TabControl3.setEnabled(true);
    f.ToolBar21.setEnabled(true);
}
}  // namespace

void FilesHandlers::ButtonSaveShipmentClick() { saveShipment(); }

bool FilesHandlers::saveChangesFirst() {
    if (f.CurFilename.empty() || !f.ShipChange) return true;
    if (!app().dialogs().confirm("Do You want to save change to\r\rshipment : " + f.CurFilename + "\r" + "\r" +
                                 " before open this shipment ?"))
        return true;
    // The save writes the new file completely and only then puts it in place
    // of the earlier one; when it writes nothing the shipment stays as it is.
    f.Confirmtosave = false;
    return saveShipment();
}

bool FilesHandlers::saveShipment() {
    Dialogs& d = app().dialogs();
    // A save without a current name asks for one; a nameless ".tvs" is
    // never written. The opened backup is saved as a new shipment: its name
    // is the program's own, refused as a job name.
    const bool backupShown = shipfile::isBackupName(f.CurFilename);
    if (f.CurFilename.empty() || backupShown) f.Confirmtosave = true;
    const bool asked = f.Confirmtosave;
    if (asked && f.Timer3.isEnabled()) {
        // The test loop names its shipments with random six-digit numbers.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%06d", app().random().next(1000000));
        f.FShipname = buf;
    } else if (asked) {
        std::string name;
        while (name.empty()) {
            std::optional<std::string> answer = d.inputBox("Save", "Please enter your job name", f.Edit35.text());
            // Dismissing the box gives back the proposed name, the shipment
            // ID; with no ID there is nothing to save under. For the opened
            // backup, dismissing the box saves nothing.
            if (!answer) {
                if (f.Edit35.text().empty() || backupShown) return false;
                answer = f.Edit35.text();
            }
            name = *answer;
        }
        f.FShipname = name;
    } else {
        f.FShipname = f.CurFilename;
    }

    // The backup's name is the program's own: the next CALCULATE would
    // replace the shipment without a word.
    if (shipfile::isBackupName(f.FShipname)) {
        d.showMessage(shipfile::backupNameMessage(f.FShipname));
        f.Confirmtosave = true;
        return false;
    }
    const std::optional<std::string> path = shipfile::pathOf(f, f.FShipname);
    if (!path) {
        d.showMessage(shipfile::invalidNameMessage(f.FShipname));
        f.Confirmtosave = true;
        return false;
    }

    const bool exists = files::fileExists(*path) || files::linkExists(*path);
    if (asked && exists && !d.confirm("Please confirm to replace : \r" + f.FShipname)) return false;

    const bool written = writeShipment(*path);
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(false);
    if (written && asked) {
        f.CurFilename = f.FShipname;
        // A replaced file is listed already; a name is listed once.
        if (listIndexOf(f.FShipname) < 0) {
            f.ListBoxShipmentDB.add(f.FShipname);
            f.Edit25.setText(std::to_string(f.ListBoxShipmentDB.count()));
        }
    }
    f.Confirmtosave = true;
    enableAfterSave(f);
    return written;
}

int FilesHandlers::listIndexOf(const std::string& jobName) const {
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
        if (f.ListBoxShipmentDB.item(i) == jobName) return i;
    return -1;
}

void FilesHandlers::SaveShipClick() {
    if (shipfile::isBackupName(f.FShipname))
        app().dialogs().showMessage(shipfile::backupNameMessage(f.FShipname));
    else if (const std::optional<std::string> path = shipfile::pathOf(f, f.FShipname))
        writeShipment(*path);
    else
        app().dialogs().showMessage(shipfile::invalidNameMessage(f.FShipname));
}

void FilesHandlers::composeShipment(IniFile& ini, shipfile::Flavor flavor, const RowStep& beforeRow) {
    for (const std::string& section : ini.sections()) ini.eraseSection(section);
    shipfile::writeHeaderKeys(ini, f, flavor);
    for (const shipfile::Table& t : shipfile::tables(f)) {
        const int rows = t.grid.rowCount();
        ini.writeInteger(kData, std::string(t.prefix) + "rowcount", rows);
        for (int r = 0; r < rows; ++r) {
            if (beforeRow) beforeRow(t, r, rows);
            shipfile::writeTableRows(ini, t, flavor, r);
        }
    }
    shipfile::writeStateKeys(ini, f, flavor);
}

bool FilesHandlers::differsFromItsFile() {
    using shipfile::Flavor;
    const std::optional<std::string> path =
        f.CurFilename.empty() ? std::nullopt : shipfile::pathOf(f, f.CurFilename);
    const std::optional<std::string> held = path ? files::readFile(*path) : std::nullopt;
    // Nothing saved yet: only lines are worth keeping.
    if (!held) return f.StringCargoInputList.rowCount() > 0;

    // The file as a save would write it now, composed in memory. The shown
    // backup is compared as the backup writes it.
    IniFile now(*path);
    // Never written back, also when composing fails half-way: the INI
    // object would otherwise write its changes into the user's file as it
    // goes out of scope.
    struct NeverWritten {
        IniFile& ini;
        ~NeverWritten() { ini.discardChanges(); }
    } neverWritten{now};
    // Keys a save changes without the user: the day of the save, and the
    // camera, which the turning view moves by itself. They count as the
    // file has them.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* key : {"filedate", "tb1", "tb6", "tb8"})
        if (now.valueExists(kData, key)) kept.emplace_back(key, now.readString(kData, key, ""));
    composeShipment(now, shipfile::isBackupName(f.CurFilename) ? Flavor::Backup : Flavor::Save);
    for (const auto& [key, value] : kept) now.writeString(kData, key, value);
    return now.text() != *held;
}

bool FilesHandlers::writeShipment(const std::string& path) {
    f.TabControl3.setEnabled(false);
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(true);

    // Composed from nothing, so that the file holds exactly this save. The
    // INI object writes a temporary file and renames it over the earlier
    // one, which therefore stays intact until the new file is complete.
    IniFile ini(path);
    // The bar climbs to 25 within each of the first two tables and to 10
    // within each of the others.
    composeShipment(ini, shipfile::Flavor::Save, [this](const shipfile::Table& t, int r, int rows) {
        f.ProgressBar1.setValue(static_cast<double>(roundHalfEven(static_cast<double>(r) * t.bandWidth / rows)));
        app().processMessages();
    });

    bool ok = true;
    try {
        ini.updateFile();
    } catch (const Exception&) {
        // A save that failed stays failed: the object would write the file
        // again when it goes, once the user has freed the disk meanwhile.
        ini.discardChanges();
        ok = false;
    }
    enableAfterSave(f);
    if (!ok) {
        // Nothing was replaced: the earlier file, if any, is as it was.
        f.ProgressBar1.setValue(0);
        f.ProgressBar1.setVisible(false);
        app().dialogs().showMessage("Can not save file : " + path);
    }
    return ok;
}

}  // namespace tov
