/*
 * Builds the cargo lines of a shipment and edits them, keeping two grids row for row: CargoList
 * holds the full line and StringCargoInputList the number, SKU, detail, price and quantity columns
 * shown for input. Lines come from cargo records, which `readRecord` loads into the record editor
 * fields and `appendLineFromEditor` copies into a new last row of both grids. A clicked line is
 * loaded into the line editor, and `SaveCargoClick` writes it back through the row kept in
 * `f.Editrow`. `f.Totitems` counts the rows of both grids, and most handlers end by clicking
 * UpdateInput so the rest of the form picks up the change.
 */
#include "shipment/cargo_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shipment/records_common.h"

namespace tov {

namespace col = worktables::cargo;
namespace in = worktables::input;

namespace {
// Boolean cells hold "1" or "0"; readers compare with "1", so any other text reads as false.
const char* flag(bool b) { return b ? "1" : "0"; }

// Smallest side a piece can rest on: box the smallest of its sides, a
// palletised piece counts with its pallet, a cylinder its diameter or length.
double minSize(const std::string& type, double l, double w, double h, double palletH) {
    if (type == "1") return std::min({l, w, h + palletH});
    if (type == "2") return std::min(l, w);
    return std::min({l, w, h});
}
}  // namespace

// Wires the form's controls to these handlers; must run before any of them can fire.
void CargoTools::bind() {
    f.Button24.onClick = [this] { Button24Click(); };
    f.Button20.onClick = [this] { Button20Click(); };
    f.SelectCargo.onClick = [this] { SelectCargoClick(); };
    f.AddSelectCargo.onClick = [this] { AddSelectCargoClick(); };
    f.CloseP.onClick = [this] { ClosePClick(); };
    f.HideInputPanel.onClick = [this] { HideInputPanelClick(); };

    f.StringCargoInputList.onCellClick = [this](int c, int r) { StringCargoInputListCellClick(c, r); };
    f.ShowDet.onClick = [this] { ShowDetClick(); };
    f.BHideP.onClick = [this] { ShowDetClick(); };
    f.SaveCargo.onClick = [this] { SaveCargoClick(); };
    f.DrawCargoInput.onClick = [this] { DrawCargoInputClick(); };
    // The number boxes and kind radios redraw through DrawCargoInput's click rather than a direct
    // call, so they follow whatever handler is bound to it; leaving a box or changing the kind
    // recomputes the labels, volume and preview.
    auto redraw = [this] { f.DrawCargoInput.click(); };
    for (NumberBox* n : {&f.NumberBox20, &f.NumberBox21, &f.NumberBox22, &f.NumberBox24}) n->onExit = redraw;
    for (RadioButton* r : {&f.RadioButton5, &f.RadioButton6, &f.RadioButton7}) r->onChange = redraw;
    f.ColorButton3.onClick = [this] { ColorButton3Click(); };
    f.ColorListBox3.onChange = [this] { ColorListBox3ItemClick(); };

    f.Button25.onClick = [this] { Button25Click(); };
    f.BHideRandom.onClick = [this] { BHideRandomClick(); };
    f.Button38.onClick = [this] { Button38Click(); };
    f.Timer3.onTimer = [this] { Timer3Timer(); };

    f.Button2.onClick = [this] { Button2Click(); };
    f.Button3.onClick = [this] { Button3Click(); };
    f.ButtonTest.onClick = [this] { ButtonTestClick(); };
    f.Button6.onClick = [this] { Button6Click(); };
}

// ------------------------------------------------------------ adding lines from cargo records

bool CargoTools::readRecord(const std::string& item) {
    // No path means nothing is read and false is returned; a missing file is reported. On true the
    // record's keys have been read into the editor fields, priced in the shipment's default
    // currency, ready for appendLineFromEditor.
    auto path = f.records.recordPath(f.CargoDbPath, item, ".cg");
    if (!path) return false;
    if (!files::fileExists(*path)) {
        app().dialogs().showMessage("File not exist\r" + *path);
        return false;
    }
    IniFile ini(*path);
    f.records.readCargoKeys(ini, f.DefShipmentCurrency.text());
    return true;
}

// Must follow a successful readRecord, because every cell except the quantity and price comes from
// the editor fields. Totitems goes up first, so the new line's 1-based number is n and its row is
// n - 1. Example: with 4 lines the new one is number 5 in row 4, and both grids grow to 5 rows.
void CargoTools::appendLineFromEditor(const std::string& qty, const std::string& price) {
    ++f.Totitems;
    const int n = f.Totitems;
    const int r = n - 1;
    StringGrid& cl = f.CargoList;
    StringGrid& g = f.StringCargoInputList;
    cl.setRowCount(n);
    g.setRowCount(n);

    // The line carries the record's gross weight; its net weight is the
    // editor's, never above that gross weight. The editor stays as read.
    const double gw = f.CargoGW.value();
    // Example: editor net 12 with gross 10 writes net 10.00 on the line.
    const double nw = std::min(f.CargoNW.value(), gw);
    // The type starts from the new row's own cell, and a checked kind box replaces it; if several
    // were checked, the last test wins (cylinder over pallet over box).
    std::string type = cl.cells(col::CargoType, r);
    if (f.isBox.isChecked()) type = "0";
    if (f.isPallet.isChecked()) type = "1";
    if (f.isCylinder.isChecked()) type = "2";

    const std::string no = std::to_string(n);
    cl.setCells(col::No, r, no);
    cl.setCells(col::Qty, r, qty);
    cl.setCells(col::Load, r, "0");
    cl.setCells(col::Left, r, qty);
    cl.setCells(col::Sku, r, f.Edit4.text());
    cl.setCells(col::Detail, r, f.Edit21.text());
    cl.setCells(col::Length, r, f.CargoL.text());
    cl.setCells(col::Width, r, f.CargoW.text());
    cl.setCells(col::Height, r, f.CargoH.text());
    cl.setCells(col::GW, r, f.CargoGW.text());
    cl.setCells(col::Vol, r, f.Edit27.text());
    cl.setCells(col::Pack, r, f.Pack.text());
    cl.setCells(col::PalletH, r, f.CargoPalletH.text());
    cl.setCells(col::Stack, r, f.MaxStack.text());
    cl.setCells(col::LtoTop, r, flag(f.CheckBox11.isChecked()));
    cl.setCells(col::WtoTop, r, flag(f.CheckBox10.isChecked()));
    cl.setCells(col::HtoTop, r, flag(f.CheckBox12.isChecked()));
    cl.setCells(col::CargoType, r, type);
    cl.setCells(col::Color, r, std::to_string(f.ColorButton1.color()));
    cl.setCells(col::Price, r, price);
    // The smallest side is taken from the editor's numeric values, not from the texts just
    // written.
    cl.setCells(col::MinSize, r,
                floatToStr(minSize(type, f.CargoL.value(), f.CargoW.value(), f.CargoH.value(),
                                   f.CargoPalletH.value())));
    cl.setCells(col::NW, r, formatFloat("0.00", nw));
    cl.setCells(col::MOF, r, flag(f.Mof.isChecked()));
    cl.setCells(col::NOT, r, flag(f.NoTop.isChecked()));
    cl.setCells(col::CyIntersect, r, flag(f.AllowIntersect.isChecked()));
    cl.setCells(col::CO, r, f.Edit46.text());
    cl.setCells(col::HS, r, f.Edit47.text());
    cl.setCells(col::Unit, r, f.Edit45.text());

    // The input grid mirrors the line: nothing loaded yet, so all of the quantity is left.
    g.setCells(in::No, r, no);
    g.setCells(in::Sku, r, f.Edit4.text());
    g.setCells(in::Detail, r, f.Edit21.text());
    g.setCells(in::Price, r, price);
    g.setCells(in::Qty, r, qty);
    g.setCells(in::Loaded, r, "0");
    g.setCells(in::Left, r, qty);
}

// Toggles the cargo picker panel and hides the other two pickers. The first time (Edit24 empty) it
// marks Edit24 and clicks ListCargo to fill the list. The input panel is shown exactly when the
// picker is hidden.
void CargoTools::Button24Click() {
    f.VertScrollBox4.setVisible(false);
    f.VertScrollBox5.setVisible(false);
    f.ListBox3.setShowCheckboxes(true);
    if (f.Edit24.text().empty()) {
        f.Edit24.setText("0");
        f.ListCargo.click();
    }
    f.VertScrollBox3.setVisible(!f.VertScrollBox3.isVisible());
    f.Button24.setText("Add");
    f.Edit49.setText("");
    f.Edit50.setText("");
    f.PanelInput.setVisible(!f.VertScrollBox3.isVisible());
    f.HideInputPanel.setText(f.PanelInput.isVisible() ? "Hide options" : "Show options");
    f.Panel26.setVisible(false);
}

// Adds every ticked cargo of ListBox3 with the quantity in NumberBox2, rounded half to even. A
// cargo whose SKU already has a line gets that quantity added to it; any other cargo becomes a new
// line read from its record, priced from NumberBox1.
void CargoTools::Button20Click() {
    ListBox& pick = f.ListBox3;
    StringGrid& cl = f.CargoList;
    const long long add = roundHalfEven(f.NumberBox2.value());
    // Linear search of the first line whose SKU equals the item; -1 when no line matches.
    auto lineOf = [&](const std::string& item) {
        for (int r = 0; r < f.Totitems; ++r)
            if (cl.cells(col::Sku, r) == item) return r;
        return -1;
    };
    // Everything is checked before anything changes: a quantity beyond the
    // largest a line holds, or more lines than a shipment holds, adds
    // nothing (the ticks stay) and says why.
    int newLines = 0;
    for (int i = 0; i < pick.count(); ++i) {
        if (!pick.isItemChecked(i)) continue;
        const int match = lineOf(pick.item(i));
        if (match < 0) {
            ++newLines;
        } else if (worktables::cellInt(cl, col::Qty, match) > col::kMaxQuantity - add) {
            app().dialogs().showMessage(quantityLimitMessage(match));
            return;
        }
    }
    // Compares the count of new lines with the room left, again without adding first.
    if (newLines > col::kMaxCargoLines - f.Totitems) {
        app().dialogs().showMessage(lineLimitMessage());
        return;
    }
    for (int i = 0; i < pick.count(); ++i) {
        if (!pick.isItemChecked(i)) continue;
        pick.setItemChecked(i, false);
        const std::string item = pick.item(i);
        const int match = lineOf(item);
        if (match >= 0) {
            // Left is recomputed as the new quantity minus what is already loaded, e.g. quantity
            // 10 + 5 with 4 loaded leaves 11.
            const long long qty = worktables::cellInt(cl, col::Qty, match) + add;
            cl.setCells(col::Qty, match, intToStr(qty));
            cl.setCells(col::Left, match, intToStr(qty - worktables::cellInt(cl, col::Load, match)));
            f.StringCargoInputList.setCells(in::Qty, match, cl.cells(col::Qty, match));
        } else if (readRecord(item)) {
            appendLineFromEditor(floatToStr(static_cast<double>(add)), f.NumberBox1.text());
        }
    }
    pick.setItemIndex(-1);
    f.UpdateInput.click();
}

std::string CargoTools::quantityLimitMessage(int row) const {
    return "The quantity of cargo line " + std::to_string(row + 1) + " (" + f.CargoList.cells(col::Sku, row) +
           ") can not exceed " + std::to_string(col::kMaxQuantity) + ".\rNothing is added.";
}

std::string CargoTools::lineLimitMessage() const {
    return "A shipment holds at most " + std::to_string(col::kMaxCargoLines) + " cargo lines; " +
           std::to_string(std::max(0, col::kMaxCargoLines - f.Totitems)) +
           " more can be added to this one.\rNothing is added.";
}

// Each click switches the database list between ticked selection and single selection;
// AddSelectCargo's behaviour follows that mode.
void CargoTools::SelectCargoClick() {
    f.ListBoxCargoDB.setShowCheckboxes(!f.ListBoxCargoDB.showCheckboxes());
    f.AddSelectCargo.setEnabled(true);
}

// In tick mode, adds every ticked record as a line with quantity 0 and price 0 after the limit
// check and a confirmation. Otherwise it adds the single selected record.
void CargoTools::AddSelectCargoClick() {
    ListBox& list = f.ListBoxCargoDB;
    Dialogs& d = app().dialogs();
    if (list.showCheckboxes()) {
        int ticked = 0;
        for (int i = 0; i < list.count(); ++i)
            if (list.isItemChecked(i)) ++ticked;
        if (ticked > col::kMaxCargoLines - f.Totitems) {
            d.showMessage(lineLimitMessage());
            return;
        }
        if (!d.confirm("Please confirm to add select cargo to current shipments ?")) return;
        int added = 0;
        for (int i = 0; i < list.count(); ++i) {
            if (!list.isItemChecked(i)) continue;
            list.setItemChecked(i, false);
            if (!readRecord(list.item(i))) continue;
            // Drawcargo is clicked after each record is read and before the line is appended.
            f.Drawcargo.click();
            appendLineFromEditor("0", "0");
            ++added;
        }
        f.UpdateInput.click();
        for (Control* c : std::initializer_list<Control*>{&f.PanelLoadPlan, &f.SideResult, &f.Panel4, &f.Panel1})
            c->setVisible(false);
        f.PanelCargolist.setVisible(true);
        f.PanelInput.setVisible(true);
        list.setItemIndex(-1);
        // Only records actually read count, so unreadable ones do not inflate the message; nothing
        // at all shows it silently.
        if (added > 0) d.showMessage("Add " + std::to_string(added) + " item(s) to shipment already");
        return;
    }
    if (list.itemIndex() < 0) return;
    // The single-item path checks for room for one more line before reading.
    if (f.Totitems >= col::kMaxCargoLines) {
        d.showMessage(lineLimitMessage());
        return;
    }
    const std::string item = list.selectedText();
    if (readRecord(item)) {
        f.Drawcargo.click();
        appendLineFromEditor("0", "0");
        d.showMessage("Add " + item + " to shipment already");
    }
    f.UpdateInput.click();
    list.setItemIndex(-1);
}

void CargoTools::ClosePClick() {
    f.VertScrollBox3.setVisible(false);
    f.PanelInput.setVisible(true);
    f.HideInputPanel.setText("Hide options");
}

// Showing the input panel also closes the cargo picker, so the two are never open together through
// this button.
void CargoTools::HideInputPanelClick() {
    f.PanelInput.setVisible(!f.PanelInput.isVisible());
    f.HideInputPanel.setText(f.PanelInput.isVisible() ? "Hide options" : "Show options");
    if (f.PanelInput.isVisible()) {
        f.VertScrollBox3.setVisible(false);
        f.Button24.setText("Add");
    }
}

void CargoTools::Button26Click() {
    for (Control* c : std::initializer_list<Control*>{&f.VertScrollBox3, &f.VertScrollBox4, &f.VertScrollBox5})
        c->setVisible(false);
    f.Button24.setText("Add");
}

// ------------------------------------------------------------ cargo-line editor

void CargoTools::StringCargoInputListCellClick(int, int row) {
    const StringGrid& cl = f.CargoList;
    f.Editrow = row;
    f.ShowDet.setEnabled(true);
    f.ColorListBox3.setVisible(false);

    // All kind radios are cleared first, so a type cell other than "0", "1" or "2" leaves none
    // checked.
    for (RadioButton* r : {&f.RadioButton5, &f.RadioButton6, &f.RadioButton7}) r->setChecked(false);
    const std::string type = cl.cells(col::CargoType, row);
    if (type == "0") f.RadioButton5.setChecked(true);
    if (type == "1") f.RadioButton6.setChecked(true);
    if (type == "2") f.RadioButton7.setChecked(true);

    f.Edit51.setText(cl.cells(col::Sku, row));
    f.Edit58.setText(cl.cells(col::Detail, row));
    f.NumberBox20.setValue(worktables::cellFloat(cl, col::Length, row));
    f.NumberBox21.setValue(worktables::cellFloat(cl, col::Width, row));
    f.NumberBox22.setValue(worktables::cellFloat(cl, col::Height, row));

    for (CheckBox* c : {&f.CheckBox666, &f.CheckBox7, &f.CheckBox555}) c->setChecked(false);
    f.CheckBox7.setChecked(cl.cells(col::WtoTop, row) == "1");
    f.CheckBox666.setChecked(cl.cells(col::LtoTop, row) == "1");
    f.CheckBox555.setChecked(cl.cells(col::HtoTop, row) == "1");

    f.NumberBox28.setValue(worktables::cellFloat(cl, col::NW, row));
    f.NumberBox23.setValue(worktables::cellFloat(cl, col::GW, row));
    f.NumberBox26.setValue(static_cast<double>(worktables::cellInt(cl, col::Pack, row)));
    f.NumberBox24.setValue(worktables::cellFloat(cl, col::PalletH, row));
    f.NumberBox25.setValue(static_cast<double>(worktables::cellInt(cl, col::Stack, row)));
    // The colour is kept as the decimal text of a 32-bit value; it is read as a float and rounded
    // back to an integer.
    f.ColorButton3.setColor(
        static_cast<std::uint32_t>(roundHalfEven(worktables::cellFloat(cl, col::Color, row))));
    f.NumberBox30.setValue(worktables::cellFloat(cl, col::Price, row));
    f.NumberBox31.setValue(static_cast<double>(worktables::cellInt(cl, col::Qty, row)));

    f.CargoList.setCells(col::MinSize, row,
                         floatToStr(minSize(type, f.NumberBox20.value(), f.NumberBox21.value(),
                                            f.NumberBox22.value(), f.NumberBox24.value())));

    for (CheckBox* c : {&f.CheckBox8, &f.CheckBox9, &f.CheckBox444}) c->setChecked(false);
    f.CheckBox8.setChecked(cl.cells(col::MOF, row) == "1");
    f.CheckBox9.setChecked(cl.cells(col::NOT, row) == "1");
    f.CheckBox444.setChecked(cl.cells(col::CyIntersect, row) == "1");

    f.Edit61.setText(cl.cells(col::CO, row));
    f.Edit62.setText(cl.cells(col::HS, row));
    f.Edit60.setText(cl.cells(col::Unit, row));
    // Redraws so the labels, volume and preview match the loaded kind and sizes.
    f.DrawCargoInput.click();
}

// Closes the cargo picker and toggles the line-detail panel; on hiding it, the random-cargo
// toolbar follows the ShowRandomCargo setting.
void CargoTools::ShowDetClick() {
    f.VertScrollBox3.setVisible(false);
    f.Button24.setText("Add");
    f.Panel26.setVisible(!f.Panel26.isVisible());
    if (!f.Panel26.isVisible()) {
        f.ToolBar9.setVisible(f.ShowRandomCargo.isChecked());
        f.ColorListBox3.setVisible(false);
    }
}

void CargoTools::SaveCargoClick() {
    const int e = f.Editrow;
    // -1 means no line has been clicked, and nothing is saved.
    if (e == -1) return;
    StringGrid& cl = f.CargoList;
    const StringGrid& g = f.StringCargoInputList;
    // Every conversion first: a cell that is no integer stops the save with
    // the line unchanged.
    worktables::cellInt(g, in::Qty, e);
    long long loaded = worktables::cellInt(g, in::Loaded, e);
    worktables::cellInt(g, in::Left, e);
    cl.setCells(col::CargoType, e, "0");

    // A new quantity below what is loaded drops the loaded count to 0. Example: 30 loaded, new
    // quantity 20 gives loaded 0 and left 20; new quantity 50 gives loaded 30 and left 20.
    const long long q = roundHalfEven(f.NumberBox31.value());
    long long left;
    if (q >= loaded) {
        left = q - loaded;
    } else {
        loaded = 0;
        left = q;
    }
    // A pallet keeps only its height-to-top flag; the length and width flags are cleared before
    // they are written.
    if (f.RadioButton6.isChecked()) {
        f.CheckBox7.setChecked(false);
        f.CheckBox666.setChecked(false);
    }
    cl.setCells(col::Qty, e, intToStr(q));
    cl.setCells(col::Load, e, intToStr(loaded));
    cl.setCells(col::Left, e, intToStr(left));
    std::string type = "0";
    if (f.RadioButton6.isChecked()) type = "1";
    if (f.RadioButton7.isChecked()) type = "2";
    cl.setCells(col::CargoType, e, type);
    cl.setCells(col::Sku, e, f.Edit51.text());
    cl.setCells(col::Detail, e, f.Edit58.text());
    cl.setCells(col::Length, e, f.NumberBox20.text());
    cl.setCells(col::Width, e, f.NumberBox21.text());
    cl.setCells(col::Height, e, f.NumberBox22.text());
    cl.setCells(col::LtoTop, e, flag(f.CheckBox666.isChecked()));
    cl.setCells(col::WtoTop, e, flag(f.CheckBox7.isChecked()));
    cl.setCells(col::HtoTop, e, flag(f.CheckBox555.isChecked()));
    cl.setCells(col::NW, e, f.NumberBox28.text());
    cl.setCells(col::GW, e, f.NumberBox23.text());
    cl.setCells(col::Pack, e, f.NumberBox26.text());
    cl.setCells(col::PalletH, e, f.NumberBox24.text());
    cl.setCells(col::Stack, e, f.NumberBox25.text());
    cl.setCells(col::Color, e, std::to_string(f.ColorButton3.color()));
    cl.setCells(col::Price, e, f.NumberBox30.text());
    cl.setCells(col::MinSize, e,
                floatToStr(minSize(type, f.NumberBox20.value(), f.NumberBox21.value(), f.NumberBox22.value(),
                                   f.NumberBox24.value())));
    // A saved cylinder carries its diameter as its height.
    if (type == "2") cl.setCells(col::Height, e, f.NumberBox20.text());
    cl.setCells(col::MOF, e, flag(f.CheckBox8.isChecked()));
    cl.setCells(col::NOT, e, flag(f.CheckBox9.isChecked()));
    cl.setCells(col::CyIntersect, e, flag(f.CheckBox444.isChecked()));
    cl.setCells(col::CO, e, f.Edit61.text());
    cl.setCells(col::HS, e, f.Edit62.text());
    cl.setCells(col::Unit, e, f.Edit60.text());

    // Order after the cells are written: preview redrawn, input refreshed, then the input's shown
    // load dropped.
    f.DrawCargoInput.click();
    f.UpdateInput.click();
    f.input.dropShownLoad();
}

// Adapts the line editor to the checked kind and shows the piece volume.
void CargoTools::DrawCargoInputClick() {
    const bool pallet = f.RadioButton6.isChecked();
    const bool cylinder = f.RadioButton7.isChecked();
    // The stand-on boxes keep their columns' meaning: beside the diameter the
    // length column (axis to depth), beside the cylinder length the width
    // column (axis across), as in the cargo record editor.
    if (cylinder) {
        f.Text141.setText("Diameter");
        f.Text142.setText("Height");
        f.CheckBox666.setText("H to depth");
        f.CheckBox7.setText("H to width");
        f.CheckBox555.setText("H to top");
    } else {
        f.Text141.setText("Length");
        f.Text142.setText("Width");
        for (CheckBox* c : {&f.CheckBox666, &f.CheckBox7, &f.CheckBox555}) c->setText("allow to top");
    }
    if (pallet) {
        f.CheckBox7.setChecked(false);
        f.CheckBox666.setChecked(false);
    }
    // A cylinder has no separate height box and alone offers the intersect option; only a pallet
    // shows the pallet height.
    for (Control* c : std::initializer_list<Control*>{&f.Text143, &f.NumberBox22, &f.Text168}) c->setVisible(!cylinder);
    f.CheckBox444.setVisible(cylinder);
    for (Control* c : std::initializer_list<Control*>{&f.Text147, &f.NumberBox24, &f.Text164}) c->setVisible(pallet);

    const double l = f.NumberBox20.value(), w = f.NumberBox21.value(), h = f.NumberBox22.value();
    // Box volume is l x w x h; a pallet adds its pallet height to h; a cylinder takes the diameter
    // squared times its length, its square hull. Example: cylinder 40 by 100 gives 160000 before
    // the unit divisor, shown with three decimals.
    double v = l * w * h;
    if (pallet) v = l * w * (h + f.NumberBox24.value());
    if (cylinder) v = l * l * w;
    f.Edit59.setText(formatFloat("0.000", v / worktables::volumeDivisor(f.IsCM.isPressed())));
    f.view3d.drawLinePreview();
}

void CargoTools::ColorButton3Click() { f.ColorListBox3.setVisible(!f.ColorListBox3.isVisible()); }

void CargoTools::ColorListBox3ItemClick() {
    f.ColorButton3.setColor(f.ColorListBox3.color());
    f.DrawCargoInput.click();
}

// ------------------------------------------------------------ random test cargo

void CargoTools::Button25Click() {
    if (f.TabControl3.activeTab() == &f.TabShipment) {
        if (f.Edit26.text().empty()) {
            app().dialogs().showMessage("Please choose container");
            f.VertScrollBox3.setVisible(false);
            f.VertScrollBox5.setVisible(false);
            f.Button24.setText("Add");
            if (f.Edit23.text().empty()) {
                f.Edit23.setText("0");
                f.ListContainer.click();
            }
            f.VertScrollBox4.setVisible(true);
        } else {
            f.Totitems = 0;
            f.StringCargoInputList.setRowCount(0);
            f.CargoList.setRowCount(0);
            if (f.Edit35.text().empty()) f.Edit35.setText("Random_" + f.ComboBox5.selectedText());
            const int lines = strToInt(f.ComboBox5.selectedText());
            if (!f.CheckBox44.isChecked() && !f.CheckBox55.isChecked() && !f.CheckBox66.isChecked())
                f.CheckBox44.setChecked(true);
            // Per-kind line counts shared by every makeRandomLine call of this run.
            int kindCount[3] = {0, 0, 0};
            for (int n = 1; n <= lines; ++n) makeRandomLine(n, lines, kindCount);
        }
    }
    f.UpdateInput.click();
}

// Makes line n of `lines` through the record editor fields, then writes it into both grids.
void CargoTools::makeRandomLine(int n, int lines, int (&kindCount)[3]) {
    RandomSource& rnd = app().random();
    const bool metric = f.IsCM.isPressed();
    double L = rnd.next(100) + 8, W = rnd.next(60) + 10, H = rnd.next(55) + 9;
    if (W > L) std::swap(L, W);

    ++f.Totitems;
    const int r = f.Totitems - 1;
    StringGrid& cl = f.CargoList;
    StringGrid& g = f.StringCargoInputList;
    cl.setRowCount(f.Totitems);
    g.setRowCount(f.Totitems);

    const bool allowed[3] = {f.CheckBox44.isChecked(), f.CheckBox55.isChecked(), f.CheckBox66.isChecked()};
    int k;
    // Draws kinds until one is allowed and has fewer than 40 lines in this run.
    do {
        k = rnd.next(3);
    } while (!(allowed[k] && kindCount[k] < 40));
    ++kindCount[k];

    static const char* const kIdPrefix[3] = {"Item-B", "Item-P", "Item-C"};
    static const char* const kDescPrefix[3] = {"Box-", "Pallet-", "Cylinder-"};
    const std::string id = kIdPrefix[k] + records::padded(n, 2);
    cl.setCells(col::CargoType, r, std::to_string(k));

    if (k == 1) {
        // Five pallet loads, width x length x height.
        static const double kMetric[5][3] = {
            {80, 120, 180}, {100, 120, 170}, {110, 110, 160}, {101.6, 121.9, 160}, {106.7, 106.7, 150}};
        static const double kImperial[5][3] = {
            {31.5, 47.24, 78}, {39.37, 47.24, 78}, {43.3, 43.3, 78}, {40, 48, 78}, {42, 42, 78}};
        // Only the chosen table calls rnd.next(5), so one number is drawn either way.
        const double(&p)[3] = metric ? kMetric[rnd.next(5)] : kImperial[rnd.next(5)];
        W = p[0];
        L = p[1];
        H = p[2];
    }
    if (k == 2) {
        // Cylinder sizes come from NumberBox8: with c = 100 and both draws 0, length 100/1.45 ≈
        // 68.97, width 100/1.35 ≈ 74.07, and height equals length.
        const double c = f.NumberBox8.value();
        L = c / (rnd.next(5) + 1.45);
        W = c / (rnd.next(5) + 1.35);
        H = L;
    }
    // Half the time a box or pallet gets length = width / 0.7, e.g. width 70 gives length 100.
    if (rnd.next(2) == 1 && k < 2) L = W / 0.7;
    const std::string desc = kDescPrefix[k] + records::padded(n, 4);

    f.Edit4.setText(id);
    f.Edit21.setText(desc);
    f.CargoL.setValue(L);
    f.CargoW.setValue(W);
    f.CargoH.setValue(H);
    f.Pack.setValue(rnd.next(10) + 1);
    f.CargoNW.setValue((rnd.next(50) + 1) * 1.25);
    f.CargoGW.setValue(f.CargoNW.value() + (rnd.next(20) + 1) * 1.25);
    // A random 24-bit colour with the top byte set, in the same form as the other colour cells.
    f.ColorButton1.setColor(0xFF000000u | static_cast<std::uint32_t>(rnd.next(16777216)));

    const double divisor = worktables::volumeDivisor(metric);
    // Uses the values read back from the sizes boxes, in the unit chosen by IsCM.
    const double pieceVolume = f.CargoL.value() * f.CargoW.value() * f.CargoH.value() / divisor;
    const double loadVolume = strToFloat(f.Edit29.text());
    // Quantity is the load volume in Edit29 split over the lines and pieces, rounded half to even,
    // plus 3. Example: 30 over 10 lines with 0.5 per piece gives 6 + 3 = 9.
    f.NumberBox6.setValue(static_cast<double>(roundHalfEven(loadVolume / lines / pieceVolume) + 3));
    f.NumberBox1.setValue((rnd.next(20) + 3) * 0.25);
    const std::string qty = intToStr(roundHalfEven(f.NumberBox6.value()));

    const std::string no = std::to_string(n);
    g.setCells(in::No, r, no);
    g.setCells(in::Sku, r, id);
    g.setCells(in::Detail, r, desc);
    g.setCells(in::Price, r, f.NumberBox1.text());
    g.setCells(in::Qty, r, qty);
    g.setCells(in::Loaded, r, "0");
    g.setCells(in::Left, r, qty);

    cl.setCells(col::No, r, no);
    cl.setCells(col::Qty, r, qty);
    cl.setCells(col::Load, r, "0");
    cl.setCells(col::Left, r, qty);
    cl.setCells(col::Sku, r, id);
    cl.setCells(col::Detail, r, desc);
    cl.setCells(col::Length, r, f.CargoL.text());
    cl.setCells(col::Width, r, f.CargoW.text());
    cl.setCells(col::Height, r, f.CargoH.text());
    f.Edit27.setText(formatFloat("0.00", pieceVolume));
    cl.setCells(col::GW, r, f.CargoGW.text());
    cl.setCells(col::Vol, r, f.Edit27.text());
    cl.setCells(col::Pack, r, f.Pack.text());
    // Pallet height is a fifth of the height, e.g. 0.2 x 180 = 36.00, whatever the kind.
    cl.setCells(col::PalletH, r, formatFloat("0.00", 0.2 * H));
    cl.setCells(col::Stack, r, f.MaxStack.text());
    cl.setCells(col::LtoTop, r, k == 1 ? "0" : "1");
    cl.setCells(col::WtoTop, r, k == 1 || k == 2 ? "0" : "1");
    cl.setCells(col::HtoTop, r, "1");
    cl.setCells(col::Color, r, std::to_string(f.ColorButton1.color()));
    cl.setCells(col::Price, r, f.NumberBox1.text());
    // Smallest side of all three sizes, for every kind, unlike minSize.
    cl.setCells(col::MinSize, r, floatToStr(std::min({f.CargoL.value(), f.CargoW.value(), f.CargoH.value()})));
    cl.setCells(col::NW, r, f.CargoNW.text());
    cl.setCells(col::MOF, r, k == 1 ? "1" : "0");
    cl.setCells(col::NOT, r, "0");
    cl.setCells(col::CyIntersect, r, "1");
    cl.setCells(col::CO, r, "TH");
    const int hs1 = rnd.next(1000), hs2 = rnd.next(100), hs3 = rnd.next(1000);
    // A random tariff code in the form ddd.dd.ddd, each part zero-padded.
    cl.setCells(col::HS, r, records::padded(hs1, 3) + "." + records::padded(hs2, 2) + "." + records::padded(hs3, 3));
    cl.setCells(col::Unit, r, rnd.next(2) == 0 ? "Set" : "Pcs.");
}

// After confirmation, turns the random-cargo toolbar off and stores that in the settings file; the
// block ends the IniFile right after updateFile.
void CargoTools::BHideRandomClick() {
    if (!app().dialogs().confirm("Please confirm to hide random cargo panel ?\rYou can reopen in setting menu."))
        return;
    f.ShowRandomCargo.setChecked(false);
    {
        IniFile ini(f.settingsFile());
        ini.writeBool("data", "ShowRandomCargo", false);
        ini.updateFile();
    }
    f.ToolBar9.setVisible(f.ShowRandomCargo.isChecked());
}

// Each click switches the timer; stopping resets the shipment count to 0.
void CargoTools::Button38Click() {
    f.Timer3.setEnabled(!f.Timer3.isEnabled());
    if (f.Timer3.isEnabled()) {
        f.Button38.setText("STOP");
    } else {
        f.ShipmentCount = 0;
        f.Button38.setText("START");
    }
}

// Each tick picks a line-count entry 1 to 8, makes a random shipment, saves it and shows the
// running count on the button.
void CargoTools::Timer3Timer() {
    f.ComboBox5.setItemIndex(app().random().next(8) + 1);
    f.Button25.click();
    f.ButtonSaveShipment.click();
    ++f.ShipmentCount;
    f.Button38.setText("STOP-" + std::to_string(f.ShipmentCount));
}

// ------------------------------------------------------------ hidden test generators

namespace {
// Random box sizes: length 8 to 107, width 10 to 69 (never above the
// length), height 9 to 63.
void randomSizes(RandomSource& rnd, double& L, double& W, double& H) {
    L = rnd.next(100) + 8;
    W = rnd.next(60) + 10;
    H = rnd.next(55) + 9;
    if (W > L) std::swap(L, W);
}
}  // namespace

// Makes 20 random box records named by their sizes, e.g. "60 x 40 x 30", saving each through
// Button11, then redraws.
void CargoTools::Button2Click() {
    RandomSource& rnd = app().random();
    for (int i = 0; i < 20; ++i) {
        double L, W, H;
        randomSizes(rnd, L, W, H);
        const std::string name = floatToStr(L) + " x " + floatToStr(W) + " x " + floatToStr(H);
        f.Edit4.setText(name);
        f.Edit21.setText(name);
        f.isBox.setChecked(true);
        f.CargoL.setValue(L);
        f.CargoW.setValue(W);
        f.CargoH.setValue(H);
        f.Pack.setValue(rnd.next(10) + 1);
        f.CargoNW.setValue((rnd.next(50) + 1) * 1.25);
        f.CargoGW.setValue(f.CargoNW.value() + (rnd.next(20) + 1) * 1.25);
        f.ColorButton1.setColor(0xFF000000u | static_cast<std::uint32_t>(rnd.next(16777216)));
        // The record save writes every key and lists a new record.
        f.Button11.click();
    }
    f.Drawcargo.click();
}

// Fills the editor with random sizes, pack, unit price and gross weight without saving; the net
// weight is left as it was.
void CargoTools::Button3Click() {
    RandomSource& rnd = app().random();
    double L, W, H;
    randomSizes(rnd, L, W, H);
    f.CargoL.setValue(L);
    f.CargoW.setValue(W);
    f.CargoH.setValue(H);
    f.Pack.setValue(rnd.next(10) + 1);
    f.UnitPrice.setValue((rnd.next(20) + 3) * 0.25);
    f.CargoGW.setValue((rnd.next(50) + 1) * 1.25);
    f.Drawcargo.click();
}

// Looks up the record named in Edit10 with no extension, reports whether the file exists, and
// reads its keys with an empty currency.
void CargoTools::ButtonTestClick() {
    Dialogs& d = app().dialogs();
    auto path = f.records.recordPath(f.CargoDbPath, f.Edit10.text(), "");
    if (!path) return;
    if (!files::fileExists(*path)) {
        d.showMessage("File not exist\r" + *path);
        return;
    }
    d.showMessage("File exist\r" + *path);
    IniFile ini(*path);
    f.records.readCargoKeys(ini, "");
    f.Drawcargo.click();
}

void CargoTools::Button6Click() { ButtonTestClick(); }

// Fills Edit10 with a sample record name for ButtonTestClick.
void CargoTools::Edit10DblClick() { f.Edit10.setText("30 x 51 x 23"); }

}  // namespace tov
