#include "files/handlers.h"

#include "app/folder_ops.h"
#include "app/form.h"
#include "files/row_text.h"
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
    }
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

// ------------------------------------------------------------ saving

namespace {
const char* const kData = "data";

void enableAfterSave(TForm1& f) {
    f.TabControlReport.setEnabled(true);
    f.TabControl3.setEnabled(true);
    f.ToolBar21.setEnabled(true);
}
}  // namespace

void FilesHandlers::ButtonSaveShipmentClick() {
    Dialogs& d = app().dialogs();
    const bool asked = f.Confirmtosave;
    if (asked) {
        std::string name;
        while (name.empty()) {
            const std::optional<std::string> answer =
                d.inputBox("Save", "Please enter your job name", f.Edit35.text());
            // Cancelling ends the save without writing.
            if (!answer) return;
            name = *answer;
        }
        f.FShipname = name;
    } else {
        f.FShipname = f.CurFilename;
    }

    // The name must stay inside the shipment folder (sub-folders allowed).
    const std::optional<std::string> path = files::pathInside(f.ShipmentDbPath, f.FShipname, ".tvs", true);
    if (!path) {
        d.showMessage("Invalid job name : " + f.FShipname + "\r\rThe name must stay inside the shipment folder.");
        f.Confirmtosave = true;
        return;
    }

    const bool exists = files::fileExists(*path) || files::linkExists(*path);
    if (asked && exists && !d.confirm("Please confirm to replace : \r" + f.FShipname)) return;

    const bool written = writeShipment(*path);
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(false);
    if (written && asked) {
        f.CurFilename = f.FShipname;
        if (!exists) {
            f.ListBoxShipmentDB.add(f.FShipname);
            f.Edit25.setText(std::to_string(f.ListBoxShipmentDB.count()));
        }
    }
    f.Confirmtosave = true;
    enableAfterSave(f);
}

void FilesHandlers::SaveShipClick() {
    if (const std::optional<std::string> path = files::pathInside(f.ShipmentDbPath, f.FShipname, ".tvs", true))
        writeShipment(*path);
    else
        app().dialogs().showMessage("Invalid job name : " + f.FShipname);
}

void FilesHandlers::writeTable(IniFile& ini, const std::string& prefix, const StringGrid& g, int progressSpan) {
    const int rows = g.rowCount();
    ini.writeInteger(kData, prefix + "rowcount", rows);
    for (int r = 0; r < rows; ++r) {
        f.ProgressBar1.setValue(static_cast<double>(roundHalfEven(static_cast<double>(r) * progressSpan / rows)));
        app().processMessages();
        ini.writeString(kData, prefix + "-" + std::to_string(r), encodeRowText(g, r));
    }
}

bool FilesHandlers::writeShipment(const std::string& path) {
    f.TabControl3.setEnabled(false);
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(true);

    // Composed from nothing, so that the file holds exactly this save. The
    // INI object writes a temporary file and renames it over the earlier
    // one, which therefore stays intact until the new file is complete.
    IniFile ini(path);
    for (const std::string& section : ini.sections()) ini.eraseSection(section);
    auto text = [&](const char* name) {
        const Control* c = f.reg.find(name);
        return c ? c->text() : std::string();
    };
    auto number = [&](const char* name) {
        if (const NumberBox* n = f.reg.get<NumberBox>(name)) return n->value();
        if (const TrackBar* t = f.reg.get<TrackBar>(name)) return t->value();
        return 0.0;
    };

    ini.writeDate(kData, "filedate", today());
    ini.writeString(kData, "unitsystem", f.Text34.text());
    ini.writeString(kData, "ship1", f.Edit35.text());
    ini.writeString(kData, "ship2", f.Edit36.text());
    ini.writeString(kData, "ship3", f.Edit37.text());
    ini.writeString(kData, "shipcurrency", f.ShipmentCurrency.text());
    ini.writeDate(kData, "shipdate", f.DateEdit1.date());
    ini.writeString(kData, "currency", text("Edit6"));
    ini.writeFloat(kData, "cargopalleth", number("CargoPalletH"));
    ini.writeString(kData, "containerid", f.Edit26.text());
    ini.writeString(kData, "containerdes", f.Edit18.text());
    ini.writeBool(kData, "containerispallet", f.Speedbutton11.isChecked());
    ini.writeFloat(kData, "conL", f.NumberBox7.value());
    ini.writeFloat(kData, "conW", f.NumberBox8.value());
    ini.writeFloat(kData, "conH", f.NumberBox9.value());
    ini.writeFloat(kData, "MaxLoadH", f.NumberBox12.value());
    ini.writeFloat(kData, "conmaxwgt", f.NumberBox5.value());
    ini.writeFloat(kData, "conpalleth", f.NumberBox4.value());
    ini.writeBool(kData, "nooverhang", f.AllowOverHang.isChecked());

    writeTable(ini, "stringbestlist", f.StringBestlist, 25);
    writeTable(ini, "stringgrid12", f.StringGrid12, 25);
    writeTable(ini, "stringtopload", f.StringToploadd, 10);
    writeTable(ini, "cargolist", f.CargoList, 10);
    writeTable(ini, "stringcargoinputlist", f.StringCargoInputList, 10);
    writeTable(ini, "stringgridcicargolist", f.StringGridCIcargoList, 10);
    writeTable(ini, "stringgridpkcargolist", f.StringGridPKcargoList, 10);

    ini.writeBool(kData, "nooverh", f.NOOVERH);
    ini.writeBool(kData, "cargopallet", f.CargoPallet);
    ini.writeBool(kData, "conpallet", f.ConPallet);
    ini.writeBool(kData, "sth", f.STH);
    ini.writeBool(kData, "stl", f.STL);
    ini.writeBool(kData, "stw", f.STW);
    ini.writeInteger(kData, "mnw", f.mnw);
    ini.writeInteger(kData, "mnl", f.mnl);
    ini.writeInteger(kData, "mnh", f.mnh);
    ini.writeInteger(kData, "mainconh", f.mainconH);
    ini.writeInteger(kData, "maxst", f.Maxst);
    ini.writeInteger(kData, "w", f.mainw);
    ini.writeInteger(kData, "l", f.mainl);
    ini.writeInteger(kData, "h", f.mainh);
    ini.writeInteger(kData, "cw", static_cast<int>(f.cw));
    ini.writeInteger(kData, "cph", f.CPH);
    ini.writeInteger(kData, "conph", f.CONPH);
    ini.writeInteger(kData, "wm", static_cast<int>(f.wm));
    ini.writeInteger(kData, "lm", static_cast<int>(f.lm));
    ini.writeInteger(kData, "hm", static_cast<int>(f.hm));
    ini.writeFloat(kData, "MaxContainerWgt", f.MaxContainerWgt);
    ini.writeFloat(kData, "cww", f.cww);
    ini.writeFloat(kData, "cvol", f.Cvol);
    ini.writeBool(kData, "LoadOK", f.LoadOK);
    ini.writeFloat(kData, "tb1", number("TrackBarRotate"));
    ini.writeFloat(kData, "tb6", number("TrackBarZoom"));
    ini.writeFloat(kData, "tb8", number("TrackbarElevation"));
    ini.writeBool(kData, "ULTM", f.ULTM);
    ini.writeBool(kData, "WLM", f.WLM);
    ini.writeBool(kData, "FILOO", f.FILOO);
    ini.writeBool(kData, "PIT", f.PIT);
    for (int i = 1; i <= 14; ++i) ini.writeString(kData, "cust" + std::to_string(i), f.Custn(i).text());
    for (int i = 1; i <= 14; ++i) ini.writeString(kData, "RepShipper" + std::to_string(i), f.RepShippern(i).text());
    for (int i = 1; i <= 21; ++i) ini.writeString(kData, "RefData" + std::to_string(i), f.RefDatan(i).text());
    ini.writeString(kData, "RefData22", f.RefData22.text());
    for (int i = 3; i <= 14; ++i)
        ini.writeString(kData, "RefData" + std::to_string(i) + "data", f.RefDataDatan(i).text());
    for (int i = 3; i <= 5; ++i)
        ini.writeString(kData, "RefDataSP" + std::to_string(i) + "data", f.RefDataSPDatan(i).text());
    ini.writeDate(kData, "RefDataSP1data", f.RefDataSP1data.date());
    ini.writeDate(kData, "RefDataSP2data", f.RefDataSP2data.date());
    for (int i = 1; i <= 5; ++i) ini.writeString(kData, "RefDataSP" + std::to_string(i), f.RefDataSPn(i).text());
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    for (int k = 1; k <= 7; ++k) ini.writeString(kData, "RepClCargo" + two(k), f.RepCIcargon(k).text());
    for (int k = 1; k <= 7; ++k) ini.writeFloat(kData, "SpinIV" + two(k), f.SpinIVn(k).value());
    ini.writeFloat(kData, "FCvalue", f.FCValue.value());
    ini.writeFloat(kData, "ICvalue", f.ICValue.value());
    ini.writeFloat(kData, "OCvalue", f.OCValue.value());
    ini.writeString(kData, "FCText", f.FCText.text());
    ini.writeString(kData, "iFCText", f.ICText.text());
    ini.writeString(kData, "OFCText", f.OCText.text());
    for (int k = 1; k <= 6; ++k) ini.writeString(kData, "RepPKCargo" + two(k), f.RepPKcargon(k).text());
    for (int k = 1; k <= 6; ++k) ini.writeFloat(kData, "SpinPK" + two(k), f.SpinPKn(k).value());
    for (int k = 0; k <= 12; ++k) {
        const std::string key = "Shippingmark" + two(k);
        ini.writeString(kData, key, text(key.c_str()));
    }
    ini.writeString(kData, "ToTProductText", text("TotProductText"));

    bool ok = true;
    try {
        ini.updateFile();
    } catch (const Exception& e) {
        ok = false;
        app().dialogs().showMessage(e.message());
    }
    enableAfterSave(f);
    return ok;
}

}  // namespace tov
