// Carton design records (".ct" in the carton folder): save, load, list,
// delete, delete all, and "New".
#include <cstdint>

#include "app/folder_ops.h"
#include "app/form.h"
#include "carton/handlers.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shipment/records_common.h"

namespace tov {

namespace {
const char* const kData = "data";
const char* const kMetricCaption = "Metric [ cm. / kg. / cbm. ]";

// The number fields of a record, keys "003" to "021" in order, with the
// value a reader takes when the key is missing. "008" and "009" are the
// shape flags, written between the order quantity and the quantity per
// carton.
struct NumberKey {
    // Record key written and read for this field; the reader and the writer walk the same arrays,
    // so both use the same key order.
    const char* key;
    // Pointer to the NumberBox member of CartonControls, applied to the form as (f.*field).
    NumberBox CartonControls::*field;
    // Value the loader gives the box when the key is absent. This differs from "New", which sets
    // length, width and height to 40 where a missing key gives 10.
    double missing;
};
const NumberKey kBeforeShape[] = {
    {"003", &CartonControls::CTNL, 10}, {"004", &CartonControls::CTNW, 10}, {"005", &CartonControls::CTNH, 10},
    {"006", &CartonControls::CTNWGT, 10}, {"007", &CartonControls::CTNQTY, 0},
};
const NumberKey kAfterShape[] = {
    {"010", &CartonControls::QTYPCTN, 12}, {"011", &CartonControls::LQTY, 4},     {"012", &CartonControls::WQTY, 3},
    {"013", &CartonControls::CTNPTH, 0},   {"014", &CartonControls::CTNPWG, 0},   {"015", &CartonControls::JointFlap, 0},
    {"016", &CartonControls::ISL, 0},      {"017", &CartonControls::ISW, 0},      {"018", &CartonControls::ISH, 0},
    {"019", &CartonControls::OSL, 0},      {"020", &CartonControls::OSW, 0},      {"021", &CartonControls::OSH, 0},
};
}  // namespace

bool CartonHandlers::writeRecord(const std::string& path) {
    IniFile ini(path);
    ini.writeString(kData, "unitsystem", f.Text34.text());
    ini.writeString(kData, "001", f.Edit67.text());
    ini.writeString(kData, "002", f.Edit68.text());
    // Numbers are written before "008" and "009" and the rest after, so the file keeps keys "003"
    // to "021" in ascending order.
    for (const NumberKey& k : kBeforeShape) ini.writeFloat(kData, k.key, (f.*k.field).value());
    ini.writeBool(kData, "008", f.RadioButton1.isChecked());
    ini.writeBool(kData, "009", f.RadioButton2.isChecked());
    for (const NumberKey& k : kAfterShape) ini.writeFloat(kData, k.key, (f.*k.field).value());
    ini.writeFloat(kData, "022", f.TrackBar15.value());
    ini.writeFloat(kData, "023", f.TrackBar16.value());
    // The colour is stored as a signed 32-bit integer: 0xFFFFD700 is written as -10496.
    ini.writeInteger(kData, "ctncolor", static_cast<std::int32_t>(f.ColorButton2.color()));
    // Returns what records::saveIni reports, so callers can tell when the file was not written.
    return records::saveIni(ini);
}

void CartonHandlers::Button34Click() {
    Dialogs& d = app().dialogs();
    std::string id;
    // Asks again when the user confirms an empty answer.
    while (id.empty()) {
        const auto answer = d.inputBox("Save", "Please enter Cargo ID", f.Edit68.text());
        // Cancel answers with the proposal; with nothing to propose it ends
        // the save instead of asking for ever.
        if (!answer && f.Edit68.text().empty()) return;
        id = answer ? *answer : f.Edit68.text();
    }
    // The name becomes a file of the carton folder: no separators, no "..",
    // no control characters.
    const auto path = files::pathInside(f.CartonDbPath, id, ".ct", false);
    if (!path) {
        d.showMessage("Invalid ID : \r" + id + "\rAn ID can not hold / \\ .. or control characters.");
        return;
    }
    if (files::fileExists(*path)) {
        if (d.confirm("Please confirm to\rreplace : \r" + id)) writeRecord(*path);
        return;
    }
    // A failed write leaves the list and the count unchanged.
    if (!writeRecord(*path)) return;
    // A name that is listed already (a file removed behind the list's back)
    // is not listed twice.
    bool listed = false;
    for (const ListItem& i : f.ListBoxCTNDB.items()) listed = listed || i.text == id;
    if (!listed) f.ListBoxCTNDB.add(id);
    // The count box always shows the list's length after a new name is added.
    f.Edit53.setText(std::to_string(f.ListBoxCTNDB.count()));
}

void CartonHandlers::ListBoxCTNDBItemClick() {
    if (f.ListBoxCTNDB.itemIndex() < 0) return;
    Dialogs& d = app().dialogs();
    const std::string item = f.ListBoxCTNDB.selectedText();
    const auto path = f.records.recordPath(f.CartonDbPath, item, ".ct");
    // A name that recordPath refuses is ignored without a message.
    if (!path) return;
    if (!files::fileExists(*path)) {
        d.showMessage("Can not find " + *path);
        return;
    }
    IniFile ini(*path);
    // A record with no "unitsystem" key is taken as metric, so it loads only while the form shows
    // the metric caption.
    if (ini.readString(kData, "unitsystem", kMetricCaption) != f.Text34.text()) {
        d.showMessage("Invalid unit system");
        return;
    }
    f.Edit67.setText(ini.readString(kData, "001", ""));
    f.Edit68.setText(ini.readString(kData, "002", ""));
    for (const NumberKey& k : kBeforeShape) (f.*k.field).setValue(ini.readFloat(kData, k.key, k.missing));
    // A missing "008" counts as a box and a missing "009" as not a cylinder.
    const bool box = ini.readBool(kData, "008", true);
    const bool cylinder = ini.readBool(kData, "009", false);
    if (box) f.RadioButton1.setChecked(true);
    // When both flags are set, the cylinder button is checked last.
    if (cylinder) f.RadioButton2.setChecked(true);
    // When neither flag is set, the box shape is used.
    if (!box && !cylinder) f.RadioButton1.setChecked(true);
    for (const NumberKey& k : kAfterShape) (f.*k.field).setValue(ini.readFloat(kData, k.key, k.missing));
    f.TrackBar15.setValue(ini.readFloat(kData, "022", 60));
    f.TrackBar16.setValue(ini.readFloat(kData, "023", 32));
    long long color = 0;
    // Reads the colour as text so that a damaged value falls back to 0 instead of failing. -10496
    // passes the parse and the cast turns it back into 0xFFFFD700.
    if (!tryStrToInt64(ini.readString(kData, "ctncolor", "0"), color)) color = 0;
    f.ColorButton2.setColor(static_cast<std::uint32_t>(color));

    f.TrackBar15.setValue(60);
    f.TrackBar10.setValue(60);
    // Redraws the carton from the values just loaded.
    f.DrawCTN.click();
}

void CartonHandlers::listCTNClick() {
    // Any file whose name ends in "ct" is a design; its name is the path
    // below the carton folder without the last three characters.
    f.ListBoxCTNDB.clear();
    const std::string base = f.CartonDbPath + "/";
    for (const std::string& p : files::listFiles(f.CartonDbPath, "", true)) {
        // Only the last two characters are tested, so "xct" also passes; the three characters cut
        // below are then assumed to be ".ct".
        if (p.size() < 2 || p.compare(p.size() - 2, 2, "ct") != 0) continue;
        if (p.compare(0, base.size(), base) != 0) continue;
        // Example: with the folder "/db", the file "/db/a/box.ct" gives rel "a/box.ct" and the
        // name "a/box".
        const std::string rel = p.substr(base.size());
        if (rel.size() < 3) continue;
        const std::string name = rel.substr(0, rel.size() - 3);
        // Names shorter than two characters are not listed: "a.ct" is skipped, "ab.ct" is listed
        // as "ab".
        if (name.size() >= 2) f.ListBoxCTNDB.add(name);
    }
    f.Edit53.setText(std::to_string(f.ListBoxCTNDB.count()));
}

void CartonHandlers::Button37Click() {
    Dialogs& d = app().dialogs();
    ListBox& list = f.ListBoxCTNDB;
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to delete");
        return;
    }
    const std::string item = list.selectedText();
    // Asks for confirmation before resolving the path, so a refusal touches nothing on disk.
    if (!d.confirm("Please confirm to delete : \r" + item)) return;
    const auto path = f.records.recordPath(f.CartonDbPath, item, ".ct");
    if (!path) return;
    if (!files::fileExists(*path)) {
        d.showMessage("File not exist");
        return;
    }
    if (!files::deleteFile(*path)) {
        d.showMessage("Can not delete file");
        return;
    }
    // The list row is removed only after the file is gone, so a failed delete keeps the two in
    // step.
    list.remove(list.itemIndex());
    f.Edit53.setText(std::to_string(list.count()));
}

void CartonHandlers::DelAllCTNClick() {
    // Deletes every file in the carton folder without asking for confirmation here. Afterwards the
    // count box is left empty, not set to "0".
    deleteAllFiles(f.CartonDbPath);
    f.ListBoxCTNDB.clear();
    f.Edit53.setText("");
}

void CartonHandlers::NewClick() {
    // Nothing is reset when the user declines.
    if (!app().dialogs().confirm("Please confirm to\rcreate new carton design ?")) return;
    f.Edit67.setText("");
    f.Edit68.setText("");
    for (NumberBox* n : {&f.CTNL, &f.CTNW, &f.CTNH}) n->setValue(40);
    f.CTNWGT.setValue(10);
    f.CTNQTY.setValue(0);
    f.RadioButton1.setChecked(true);
    f.QTYPCTN.setValue(12);
    f.LQTY.setValue(4);
    f.WQTY.setValue(3);
    for (NumberBox* n : {&f.CTNPTH, &f.CTNPWG, &f.JointFlap, &f.ISL, &f.ISW, &f.ISH, &f.OSL, &f.OSW, &f.OSH})
        n->setValue(0);
    f.TrackBar15.setValue(60);
    f.TrackBar16.setValue(32);
    f.TrackBar10.setValue(60);
    // Default carton colour; it is stored as -10496 by writeRecord.
    f.ColorButton2.setColor(0xFFFFD700u);
    f.SpeedButton15.setPressed(true);
    f.SpeedButton17.setPressed(true);
    f.Panel12.setVisible(false);
    f.PanelCTNdetail.setVisible(true);
    // Redraws once every default is in place.
    f.DrawCTN.click();
}

}  // namespace tov
