// Container records: the editor's save, read, "New", pallet toggle and
// height exit, and the standard container and pallet table.
#include <algorithm>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/inifile.h"
#include "shipment/records.h"
#include "shipment/records_common.h"

namespace tov {

namespace {
// Every key of a container record is kept under this one section.
const char* const kData = "data";

// The sizes of one standard row in one unit system: length, width, height, maximum load height,
// maximum weight and pallet height.
struct Size {
    double l, w, h, maxH, wgt, palletH;
};
// A row of the standard table; setStandardRow takes metric or imperial by IsCM.
struct StandardRow {
    const char* id;
    const char* description;  // containers; a pallet's description is its ID
    bool pallet;
    Size metric, imperial;
};

// Eight sea containers, then seven pallets. The containers keep whatever
// pallet height the editor holds (palletH unused).
const StandardRow kStandard[15] = {
    {"20' Dry", "Dry 20' X 8' X 8' 6\"", false, {586, 235, 238, 238, 30400, 0}, {231, 92.59, 93.89, 93.89, 66139, 0}},
    {"40' STD Dry", "Dry 40' X 8' X 8' 6 \"", false, {1203, 235, 238, 238, 30400, 0},
     {473.7, 92.59, 93.89, 93.89, 66139, 0}},
    {"40' HQ Dry", "Dry 40' X 8' X 9' 6\" (HQ)", false, {1200, 231, 265, 265, 30848, 0}, {472, 91, 106, 106, 68008, 0}},
    {"45' HQ Dry", "Dry 45' X 8' X 9' 6\" (HQ)", false, {1355, 235, 269, 269, 30400, 0},
     {533, 92.59, 105.93, 105.93, 66139, 0}},
    {"20' Reefer", "Reefer 20' X 8' X 8' 6\"", false, {543, 228, 226, 215.5, 24250, 0},
     {213.78, 90, 89.09, 84.84, 53398.5, 0}},
    {"40' STD Reefer", "Reefer 40' X 8' X 8' 6\"", false, {1157, 229, 252, 211, 28600, 0},
     {455.78, 90.31, 99.4, 83.07, 62977.2, 0}},
    {"40' HQ Reefer", "Reefer 40' X 8' X  9' 6\" (HQ)", false, {1157, 229, 252, 240.9, 28350, 0},
     {455.51, 90.31, 99.4, 94.84, 62426, 0}},
    {"45' HQ Reefer", "Reefer 45' X 8' x 9' 6\" (HQ)", false, {1310, 229, 252, 240.9, 27300, 0},
     {515.82, 90.31, 99.4, 94.84, 60114, 0}},
    {"Pallet EURO 1200x800", "", true, {120, 80, 200, 200, 1000, 14.4}, {47.24, 31.5, 78, 78, 2205, 5.67}},
    {"Pallet Industrie 1200x1000", "", true, {120, 100, 200, 200, 1000, 16.2}, {47.24, 39.37, 78, 78, 2205, 6.38}},
    {"Pallet ISO 1100x1100", "", true, {110, 110, 200, 200, 1000, 14.4}, {43.3, 43.3, 78, 78, 2205, 5.67}},
    {"Pallet 48x40\"", "", true, {121, 101, 200, 200, 1000, 14.4}, {48, 40, 78, 78, 2205, 5.67}},
    {"Pallet 42x42\"", "", true, {106, 106, 200, 200, 1000, 14.4}, {42, 42, 78, 78, 2205, 5.67}},
    {"Pallet Half 800x600", "", true, {80, 60, 150, 150, 1000, 16.3}, {31.5, 23.62, 59, 59, 2205, 6.42}},
    {"Pallet Quarter 600x400", "", true, {60, 40, 120, 120, 1000, 17.3}, {23.62, 15.75, 47, 47, 2205, 6.81}},
};
}  // namespace

// A maximum load height taken from a record or the standard table (set after
// the height) is bounded by that height, as leaving the height field bounds
// it: a hand-made record may hold one above its roof. A lower one is kept,
// whatever bound an earlier height left on the field; the field's bound is
// only ever raised here, so that a height typed next is not held to it.
void RecordDb::setMaxLoadH(double v) {
    // With ConH 238, a stored 250 becomes 238 and the field's bound rises to 238 if it was lower;
    // a stored 100 is set as 100 while a bound of 238 stays.
    const double bounded = std::min(v, f.ConH.value());
    if (bounded > f.MaxLoadH.max()) f.MaxLoadH.setMax(bounded);
    f.MaxLoadH.setValue(bounded);
}

// The same unitsystem check as for cargo records guards these files on opening.
bool RecordDb::writeContainer(const std::string& path) {
    IniFile ini(path);
    ini.writeString(kData, "unitsystem", f.Text34.text());
    ini.writeString(kData, "sku", f.Edit22.text());
    ini.writeString(kData, "detail", f.Edit11.text());
    ini.writeBool(kData, "containerispallet", f.ContainerIsPallet.isPressed());
    ini.writeFloat(kData, "conL", f.ConL.value());
    ini.writeFloat(kData, "conW", f.ConW.value());
    ini.writeFloat(kData, "conH", f.ConH.value());
    ini.writeFloat(kData, "MaxLoadH", f.MaxLoadH.value());
    ini.writeFloat(kData, "conWGT", f.ConMaxWgt.value());
    ini.writeFloat(kData, "conpalleth", f.ConPalletH.value());
    // Outside a standard-table run each failure shows its message; during a run it is counted
    // silently and tellUnsavedStandard reports once.
    if (unsavedStandard_ < 0) return records::saveIni(ini);
    if (records::saveIni(ini, false)) return true;
    ++unsavedStandard_;
    return false;
}

// While LoadStandardContainer is set, the ID comes from Edit22 without asking, so the standard
// table saves row after row unattended.
void RecordDb::Button17Click() {
    Dialogs& d = app().dialogs();
    // Cleared first, so a caller sees an empty path whenever nothing was written.
    lastContainerPath_.clear();
    std::string id;
    if (f.LoadStandardContainer) {
        id = f.Edit22.text();
    } else {
        // The box comes back until an ID is given; cancelling ends the save.
        while (id.empty()) {
            auto answer = d.inputBox("Save", "Please enter Container ID", f.Edit22.text());
            if (!answer) return;
            id = *answer;
        }
    }
    if (id.size() < 2) {
        d.showMessage("Please define your Container ID before save data");
        return;
    }
    auto path = recordPath(f.ContainerDbPath, id, ".co");
    if (!path) return;
    // A link there counts as an existing record: asked about, then replaced
    // itself, never read or written through.
    if (records::existsForSave(*path)) {
        // A replaced file is remembered only if confirmed and written; the list stays as it is.
        if (d.confirm("Please confirm to\rreplace : \r" + id) && writeContainer(*path)) lastContainerPath_ = *path;
        return;
    }
    if (!writeContainer(*path)) return;
    lastContainerPath_ = *path;
    f.ListBoxContainerDB.add(id);
    records::copyItems(f.ListBoxContainerDB, f.ListBox4);
    f.Edit23.setText(std::to_string(f.ListBoxContainerDB.count()));
}

void RecordDb::ListBoxContainerDBItemClick() {
    // Disabled first, so any early return leaves the container unusable; it is enabled again only
    // after a full load.
    f.UseThisContainer.setEnabled(false);
    if (f.ListBoxContainerDB.itemIndex() < 0) return;
    Dialogs& d = app().dialogs();
    auto path = recordPath(f.ContainerDbPath, f.ListBoxContainerDB.selectedText(), ".co");
    if (!path) return;
    if (!files::fileExists(*path)) {
        d.showMessage("File not exist [" + *path + "]");
        return;
    }
    IniFile ini(*path);
    if (ini.readString(kData, "unitsystem", "Metric [ cm. / kg. / cbm. ]") != f.Text34.text()) {
        d.showMessage("Invalid unit system");
        return;
    }
    f.Edit22.setText(ini.readString(kData, "sku", "Container ID"));
    f.Edit11.setText(ini.readString(kData, "detail", "detail"));
    f.ContainerIsPallet.setPressed(ini.readBool(kData, "containerispallet", false));
    f.ConL.setValue(ini.readFloat(kData, "conL", 100));
    f.ConW.setValue(ini.readFloat(kData, "conW", 75));
    // The height is set before the maximum load height because setMaxLoadH bounds the latter by
    // it.
    f.ConH.setValue(ini.readFloat(kData, "conH", 50));
    setMaxLoadH(ini.readFloat(kData, "MaxLoadH", 50));
    f.ConMaxWgt.setValue(ini.readFloat(kData, "conWGT", 10));
    f.ConPalletH.setValue(ini.readFloat(kData, "conpalleth", 10));
    f.TrackBar10.setValue(60);
    // Shows or hides the pallet-height controls and sets the height label for the loaded record,
    // which also redraws.
    ContainerIsPalletClick();
    f.DrawContainer.click();
    f.UseThisContainer.setEnabled(true);
}

void RecordDb::ContainerIsPalletClick() {
    const bool pallet = f.ContainerIsPallet.isPressed();
    for (Control* c : std::initializer_list<Control*>{&f.Text13, &f.ConPalletH, &f.Unit6}) c->setVisible(pallet);
    f.Text10.setText(pallet ? "Max Height" : "Height");
    f.DrawContainer.click();
}

// Leaving the height resets the maximum load height to the full height and its bound to that
// height, lower or higher, unlike setMaxLoadH which only raises the bound.
void RecordDb::ConHExit() {
    f.MaxLoadH.setMax(f.ConH.value());
    f.MaxLoadH.setValue(f.ConH.value());
    f.DrawContainer.click();
}

void RecordDb::showContainerVolume() {
    // A maximum load height of 250 over a height of 238 counts as 238, as the preview cuts it.
    const double loadH = std::min(f.MaxLoadH.value(), f.ConH.value());
    const double v = f.ConL.value() * f.ConW.value() * loadH;
    f.Edit28.setText(formatFloat("0.00", v / worktables::volumeDivisor(f.IsCM.isPressed())));
}

// The pallet height default matches the first standard pallet's in the current unit system, though
// the field stays hidden until the pallet toggle is pressed.
void RecordDb::Button44Click() {
    if (!app().dialogs().confirm("Please confirm to\rcreate new container ?")) return;
    f.ContainerIsPallet.setPressed(false);
    f.Edit22.setText("");
    f.Edit11.setText("");
    f.ConL.setValue(100);
    f.ConW.setValue(30);
    f.ConH.setValue(40);
    f.MaxLoadH.setMax(f.ConH.value());
    f.MaxLoadH.setValue(f.ConH.value());
    for (Control* c : std::initializer_list<Control*>{&f.Text13, &f.ConPalletH, &f.Unit6}) c->setVisible(false);
    f.ConMaxWgt.setValue(20);
    f.ConPalletH.setValue(f.IsCM.isPressed() ? 14.4 : 5.67);
    f.Text10.setText("Height");
    f.DrawContainer.click();
    f.Edit22.setFocus();
}

// ------------------------------------------------------------ standard table

void RecordDb::setStandardRow(int row) {
    // Pallet rows use their ID as description and get the pallet height and toggle after the
    // sizes; container rows clear the toggle and leave the pallet height field as it is.
    const StandardRow& r = kStandard[row];
    const Size& s = f.IsCM.isPressed() ? r.metric : r.imperial;
    f.Edit22.setText(r.id);
    if (!r.pallet) {
        f.Edit11.setText(r.description);
        f.ContainerIsPallet.setPressed(false);
    } else {
        f.Edit11.setText(f.Edit22.text());
    }
    f.ConW.setValue(s.w);
    f.ConL.setValue(s.l);
    f.ConH.setValue(s.h);
    setMaxLoadH(s.maxH);
    f.ConMaxWgt.setValue(s.wgt);
    if (r.pallet) {
        f.ConPalletH.setValue(s.palletH);
        f.ContainerIsPallet.setPressed(true);
    }
}

// Also remembers the files written, for the first run's unit-system choice.
void RecordDb::LoadSTDConClick() {
    // Each of the 15 rows goes through Button17's handler, so an existing file asks before it is
    // replaced; every written path is added once to the form's list, duplicates skipped.
    std::vector<std::string>& written = f.standardFilesWritten;
    f.LoadStandardContainer = true;
    unsavedStandard_ = 0;
    for (int row = 0; row < 15; ++row) {
        setStandardRow(row);
        f.Button17.click();
        const std::string& p = lastContainerPath_;
        if (!p.empty() && std::find(written.begin(), written.end(), p) == written.end()) written.push_back(p);
    }
    f.LoadStandardContainer = false;
    tellUnsavedStandard();
}

// Only rows whose built path equals an entry of `paths` exactly are written, straight through
// writeContainer, with no confirmation and no change to the lists.
void RecordDb::rewriteStandardContainers(const std::vector<std::string>& paths) {
    unsavedStandard_ = 0;
    for (int row = 0; row < 15; ++row) {
        const std::string path = f.ContainerDbPath + "/" + kStandard[row].id + ".co";
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) continue;
        setStandardRow(row);
        writeContainer(path);
    }
    tellUnsavedStandard();
}

// The counter returns to -1 before the message, so later single saves show their own messages
// again.
void RecordDb::tellUnsavedStandard() {
    const int unsaved = unsavedStandard_;
    unsavedStandard_ = -1;
    if (unsaved > 0)
        app().dialogs().showMessage("Can not save the standard container records in\r" + f.ContainerDbPath);
}

}  // namespace tov
