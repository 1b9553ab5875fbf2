// Cargo records: the editor's save, read and "New", the sample records, the
// pallet presets and the colour picker.
#include <algorithm>
#include <cstdint>

#include "app/form.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shipment/records.h"
#include "shipment/records_common.h"

namespace tov {

namespace {
// Every key of a cargo record is kept under this one section.
const char* const kData = "data";

// One pallet preset: l, w and h go to the cargo length, width and height, and ph to the pallet
// height field.
struct PalletPreset {
    double l, w, h, ph;
};
// Items 1 to 7 of the pallet presets: metric, then imperial.
const PalletPreset kPresetMetric[7] = {{120, 80, 200, 14.4},    {120, 100, 200, 16.2}, {110, 110, 200, 14.4},
                                       {121.9, 101.6, 200, 14.4}, {106.7, 106.7, 200, 14.4}, {80, 60, 200, 16.3},
                                       {60, 40, 200, 17.3}};
// The same seven presets in the imperial unit system, row for row; ComboBox20Change picks this
// table when IsCM is not pressed.
const PalletPreset kPresetImperial[7] = {{47.24, 31.5, 78, 5.67},  {47.24, 39.37, 78, 6.38}, {43.3, 43.3, 78, 5.67},
                                         {48, 40, 78, 5.67},       {42, 42, 78, 5.67},       {31.5, 23.62, 78, 6.42},
                                         {23.62, 15.75, 78, 6.81}};
}  // namespace

// The unitsystem key is stored so that ListBoxCargoDBItemClick can refuse the record when the
// program runs in the other unit system.
bool RecordDb::writeCargo(const std::string& path) {
    IniFile ini(path);
    const bool pallet = f.isPallet.isChecked();
    const bool cylinder = f.isCylinder.isChecked();
    ini.writeString(kData, "unitsystem", f.Text34.text());
    ini.writeString(kData, "sku", f.Edit4.text());
    ini.writeString(kData, "detail", f.Edit21.text());
    // The type checks are written in turn, so if more than one were checked a cylinder outranks a
    // pallet and a pallet outranks a box; none checked writes no key, which readCargoKeys reads
    // back as a box.
    if (f.isBox.isChecked()) ini.writeString(kData, "cargotype", "0");
    if (pallet) ini.writeString(kData, "cargotype", "1");
    if (cylinder) ini.writeString(kData, "cargotype", "2");
    ini.writeFloat(kData, "cargoL", f.CargoL.value());
    ini.writeFloat(kData, "cargoW", f.CargoW.value());
    ini.writeFloat(kData, "cargoH", f.CargoH.value());
    // A pallet may stand only on its base.
    ini.writeBool(kData, "checkbox10", pallet ? false : f.CheckBox10.isChecked());
    ini.writeBool(kData, "checkbox11", pallet ? true : f.CheckBox11.isChecked());
    ini.writeBool(kData, "checkbox12", pallet ? false : f.CheckBox12.isChecked());
    // Intersecting is stored as allowed only for a cylinder; any other type saves false whatever
    // the check box shows.
    ini.writeBool(kData, "allowintersect", cylinder && f.AllowIntersect.isChecked());
    ini.writeFloat(kData, "cargoWGT", f.CargoGW.value());
    ini.writeFloat(kData, "maxstack", f.MaxStack.value());
    ini.writeFloat(kData, "pack", f.Pack.value());
    ini.writeFloat(kData, "cargopalleth", f.CargoPalletH.value());
    // A colour above 0x7FFFFFFF is stored as a negative number; readCargoKeys takes back its low
    // 32 bits.
    ini.writeInteger(kData, "cargocolor", static_cast<std::int32_t>(f.ColorButton1.color()));
    ini.writeString(kData, "CountryOfOrigin", f.Edit46.text());
    ini.writeString(kData, "HsCodeCargo", f.Edit47.text());
    ini.writeString(kData, "UnitCargo", f.Edit45.text());
    // The net weight under a key of its own, after the keys older files have.
    ini.writeFloat(kData, "cargoNW", f.CargoNW.value());
    // On failure saveIni has already shown the message with the path, so callers only stop.
    return records::saveIni(ini);
}

void RecordDb::Button11Click() {
    Dialogs& d = app().dialogs();
    const std::string id = f.Edit4.text();
    // A one-character ID would be saved but never listed.
    if (id.size() < 2) {
        d.showMessage("Please define your Cargo ID before save data");
        return;
    }
    // Net and gross weight are swapped before the save, so that the record never holds a net
    // weight above the gross: NW 12 with GW 10 is saved as NW 10, GW 12.
    if (f.CargoNW.value() > f.CargoGW.value()) {
        const double nw = f.CargoNW.value();
        f.CargoNW.setValue(f.CargoGW.value());
        f.CargoGW.setValue(nw);
    }
    // recordPath shows its own message for a refused ID, so nothing more is said here.
    auto path = recordPath(f.CargoDbPath, id, ".cg");
    if (!path) return;
    // A link there counts as an existing record: asked about, then replaced
    // itself, never read or written through.
    if (records::existsForSave(*path)) {
        // A replaced record keeps the list, the pick list and the count as they are; only a new
        // file adds an item.
        if (d.confirm("Please confirm to\rreplace : \r" + id)) writeCargo(*path);
        return;
    }
    // The ID joins the list only after the file was written, and the Shipment page's pick list and
    // the count follow it.
    if (!writeCargo(*path)) return;
    f.ListBoxCargoDB.add(id);
    records::copyItems(f.ListBoxCargoDB, f.ListBox3);
    f.Edit24.setText(std::to_string(f.ListBoxCargoDB.count()));
}

// Missing keys fall back to the defaults given here, so a record lacking keys still fills every
// field.
void RecordDb::readCargoKeys(const IniFile& ini, const std::string& currencyDefault) {
    f.Edit4.setText(ini.readString(kData, "sku", "sku"));
    f.Edit21.setText(ini.readString(kData, "detail", "detail"));
    // A type the program does not know (a hand-made record) reads as a box,
    // so that the editor never shows the previous record's type for it.
    // Blanks around the type count for nothing, as around every number the
    // record holds: "1 " is a pallet.
    std::string type = ini.readString(kData, "cargotype", "0");
    // An all-blank type empties the string here; the next line's npos + 1 then wraps to 0, so it
    // erases nothing and the type reads as a box.
    type.erase(0, type.find_first_not_of(" \t"));
    type.erase(type.find_last_not_of(" \t") + 1);
    if (type == "1")
        f.isPallet.setChecked(true);
    else if (type == "2")
        f.isCylinder.setChecked(true);
    else
        f.isBox.setChecked(true);
    // The type is read back from the check boxes, so the pallet-height controls show exactly when
    // the chosen type is a pallet.
    const bool pallet = f.isPallet.isChecked();
    for (Control* c : std::initializer_list<Control*>{&f.Text16, &f.CargoPalletH, &f.Unit5}) c->setVisible(pallet);
    f.CargoL.setValue(ini.readFloat(kData, "cargoL", 100));
    f.CargoW.setValue(ini.readFloat(kData, "cargoW", 75));
    f.CargoH.setValue(ini.readFloat(kData, "cargoH", 50));
    f.CheckBox10.setChecked(ini.readBool(kData, "checkbox10", true));
    f.CheckBox11.setChecked(ini.readBool(kData, "checkbox11", true));
    f.CheckBox12.setChecked(ini.readBool(kData, "checkbox12", true));
    f.AllowIntersect.setChecked(ini.readBool(kData, "allowintersect", false));
    f.CargoGW.setValue(ini.readFloat(kData, "cargoWGT", 10));
    // Files written before the net weight was stored leave the field as it is.
    if (ini.valueExists(kData, "cargoNW")) f.CargoNW.setValue(ini.readFloat(kData, "cargoNW", 10));
    f.MaxStack.setValue(ini.readInteger(kData, "maxstack", 99));
    f.Pack.setValue(ini.readInteger(kData, "pack", 1));
    f.UnitPrice.setValue(ini.readFloat(kData, "unitprice", 1));
    // The caller gives the currency default; the list click passes an empty one.
    f.Edit6.setText(ini.readString(kData, "currency", currencyDefault));
    f.CargoPalletH.setValue(ini.readFloat(kData, "cargopalleth", 20));
    f.Edit46.setText(ini.readString(kData, "CountryOfOrigin", ""));
    f.Edit47.setText(ini.readString(kData, "HsCodeCargo", ""));
    f.Edit45.setText(ini.readString(kData, "UnitCargo", ""));
    // Stored signed; the colour is the low 32 bits whichever way it was written.
    long long color = 0;
    // Text that is not a 64-bit integer gives colour 0; "-10496" gives 0xFFFFD700 once cut to 32
    // bits.
    if (!tryStrToInt64(ini.readString(kData, "cargocolor", "0"), color)) color = 0;
    f.ColorButton1.setColor(static_cast<std::uint32_t>(color));
}

// Opening a record needs a selection, a valid ID, an existing file and the same unit system; each
// failure stops before any field changes.
void RecordDb::ListBoxCargoDBItemClick() {
    if (f.ListBoxCargoDB.itemIndex() < 0) return;
    Dialogs& d = app().dialogs();
    auto path = recordPath(f.CargoDbPath, f.ListBoxCargoDB.selectedText(), ".cg");
    if (!path) return;
    if (!files::fileExists(*path)) {
        d.showMessage("File not exist\r" + *path);
        return;
    }
    IniFile ini(*path);
    // A record without the unitsystem key counts as metric, so it opens only while the program
    // runs metric.
    if (ini.readString(kData, "unitsystem", "Metric [ cm. / kg. / cbm. ]") != f.Text34.text()) {
        d.showMessage("Invalid unit system");
        return;
    }
    readCargoKeys(ini, "");
    f.TrackBar10.setValue(60);
    f.Drawcargo.click();
}

// The default pallet height matches the first preset's pallet height in the current unit system.
void RecordDb::Button43Click() {
    if (!app().dialogs().confirm("Please confirm to\rcreate new cargo ?")) return;
    f.ComboBox20.setItemIndex(0);
    f.isBox.setChecked(true);
    f.Edit4.setText("");
    f.Edit21.setText("");
    for (NumberBox* n : {&f.CargoL, &f.CargoW, &f.CargoH, &f.CargoNW, &f.CargoGW}) n->setValue(10);
    f.CargoPalletH.setValue(f.IsCM.isPressed() ? 14.4 : 5.67);
    for (CheckBox* c : {&f.CheckBox10, &f.CheckBox11, &f.CheckBox12}) c->setChecked(true);
    f.Mof.setChecked(false);
    f.NoTop.setChecked(false);
    f.MaxStack.setValue(99);
    f.Pack.setValue(1);
    f.ColorButton1.setColor(0xFFFFD700u);
    f.Edit46.setText(f.DefCountryOfOrigin.text());
    f.Edit47.setText(f.DefHsCodeCargo.text());
    f.Edit45.setText(f.DefUnitCargo.text());
    f.Drawcargo.click();
}

// Ten records Sample-001 to Sample-010 are each saved through Button11's handler, so they pass the
// same ID and weight checks, and a sample ID that already exists asks before it is replaced.
void RecordDb::Button16Click() {
    RandomSource& r = app().random();
    const bool metric = f.IsCM.isPressed();
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Sample-" + records::padded(n, 3);
        f.Edit4.setText(name);
        f.Edit21.setText(name);
        double a, b, h;
        if (metric) {
            a = (r.next(40) + 8) * 3.25;
            b = (r.next(40) + 10) * 1.25;
            h = (r.next(35) + 4) * 2.25;
        } else {
            a = (r.next(18) + 4) * 1.25;
            b = (r.next(18) + 5) * 1.25;
            h = (r.next(15) + 4) * 2.25;
        }
        // The larger of the two random sides becomes the length, so the length is never below the
        // width.
        f.CargoL.setValue(std::max(a, b));
        f.CargoW.setValue(std::min(a, b));
        f.CargoH.setValue(h);
        f.Pack.setValue(r.next(10) + 1);
        f.CargoGW.setValue((r.next(200) + 10) * 0.25);
        f.CargoNW.setValue(f.CargoGW.value() - 10);
        f.ColorButton1.setColor(0xFF000000u + static_cast<std::uint32_t>(r.next(16777216)));
        f.isBox.setChecked(true);
        // Each pass overwrites the editor and saves it before the next sample is made; after the
        // loop the editor holds the last sample.
        f.Button11.click();
    }
    f.Drawcargo.click();
}

// Item 0 sets no preset; items 1 to 7 take preset i - 1, e.g. item 2 in metric sets 120 x 100 x
// 200 with pallet height 16.2 and uses the item text as ID and detail. Every change redraws the
// cargo.
void RecordDb::ComboBox20Change() {
    const int i = f.ComboBox20.itemIndex();
    if (i >= 1 && i <= 7) {
        const PalletPreset& p = f.IsCM.isPressed() ? kPresetMetric[i - 1] : kPresetImperial[i - 1];
        f.CargoL.setValue(p.l);
        f.CargoW.setValue(p.w);
        f.CargoH.setValue(p.h);
        f.CargoPalletH.setValue(p.ph);
        f.Edit4.setText(f.ComboBox20.selectedText());
        f.Edit21.setText(f.ComboBox20.selectedText());
    }
    f.Drawcargo.click();
}

// Each click shows or hides the colour list in turn.
void RecordDb::ColorButton1Click() { f.ColorListBox1.setVisible(!f.ColorListBox1.isVisible()); }

// The picked colour goes to the button, which writeCargo stores, and the cargo is redrawn in it.
void RecordDb::ColorListBox1ItemClick() {
    f.ColorButton1.setColor(f.ColorListBox1.color());
    f.Drawcargo.click();
}

}  // namespace tov
