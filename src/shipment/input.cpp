/*
 * Keeps the visible input table StringCargoInputList and the CargoList grid in step and computes
 * the shipment totals from them. CargoList holds each line's full record, and the input table
 * shows some of its columns at the same row index. A typed price or quantity is checked and
 * written to CargoList. Direct input, typing and deleting all click the hidden UpdateInput button,
 * whose handler copies CargoList back into the table and recomputes the line and total volume,
 * weight, value and shares. Totitems counts the lines, and Editrow is the selected row that
 * deleting acts on.
 */
#include "shipment/input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/exceptions.h"

namespace tov {

namespace col = worktables::cargo;
namespace in = worktables::input;
using worktables::cellFloat;
using worktables::cellInt;

// Each lambda captures this, so the object must outlive the form's events that call it.
void ShipmentInput::bind() {
    f.UpdateInput.onClick = [this] { UpdateInputClick(); };
    f.ClearNewShipment.onClick = [this] { ClearNewShipmentClick(); };
    f.NewShipment.onClick = [this] { NewShipmentClick(); };

    f.StringCargoInputList.onSelectCell = [this](int c, int r, bool& can) { StringCargoInputListSelectCell(c, r, can); };
    f.StringCargoInputList.onEditingDone = [this](int c, int r) { StringCargoInputListEditingDone(c, r); };

    f.DirectInput.onClick = [this] { DirectInputClick(); };
    f.Button23.onClick = [this] { Button23Click(); };
    f.DeleteAll.onClick = [this] { DeleteAllClick(); };

    f.ListBox4.onItemClick = [this](int) { ListBox4ItemClick(); };
    f.ListBox4.onDblClick = [this] { ListBox4DblClick(); };
    f.Edit26.onClick = [this] { Edit26Click(); };
    f.Edit38.onClick = [this] { Edit38Click(); };
    f.Button4.onClick = [this] { Button4Click(); };
    f.UseThisContainer.onClick = [this] { UseThisContainerClick(); };
    // Any change to length, width, height or maximum load height recomputes the space; leaving one
    // of them runs NumberBox7Exit.
    for (NumberBox* n : {&f.NumberBox7, &f.NumberBox8, &f.NumberBox9, &f.NumberBox12}) {
        n->onExit = [this] { NumberBox7Exit(); };
        n->onChange = [this] { ContainerSpaceChange(); };
    }
    // The weight capacity belongs to the load as the sizes do: a load placed
    // under the weight limit is cut to it, and its weight use is measured
    // against it.
    f.NumberBox5.onChange = [this] { ContainerSpaceChange(); };
    // The pallet height shapes the space of a pallet only.
    f.NumberBox4.onChange = [this] {
        if (f.Speedbutton11.isChecked()) ContainerSpaceChange();
    };
    // Toggling the pallet box runs its own handler first and then recomputes the space.
    f.Speedbutton11.onChange = [this] {
        Speedbutton11Change();
        ContainerSpaceChange();
    };
    f.ShipmentCurrency.onChange = [this] { ShipmentCurrencyChange(); };
    f.TabShipmentDetail.onClick = [this] { TabShipmentDetailClick(); };
    f.Edit35.onExit = [this] { Edit35Exit(); };
    f.ListBox1.onItemClick = [this](int) { ListBox1ItemClick(); };
    f.ListBox1.onDblClick = [this] { ListBox1DblClick(); };
    f.Button29.onClick = [this] { Button29Click(); };
}

// Widens the table to in::Count columns when it has fewer, then sets every header and width; a
// table with more columns keeps the extra ones as they are.
void ShipmentInput::headInputTable() {
    static const char* const headers[in::Count] = {"",
                                                    "          Cargo ID ",
                                                    "                           Description",
                                                    "    Price",
                                                    "  Qty.",
                                                    "Loaded",
                                                    "   Left",
                                                    " Volume",
                                                    "  Weight",
                                                    "   Value",
                                                    " % Volume",
                                                    " % Weight"};
    const double widths[in::Count] = {24, 140, 295, 80, 60, 60, 60, 100, 120, 150, 80, 80};
    StringGrid& g = f.StringCargoInputList;
    if (g.colCount() < in::Count) g.setColCount(in::Count);
    for (int c = 0; c < in::Count; ++c) {
        g.setHeader(c, headers[c]);
        g.setColumnWidth(c, widths[c]);
    }
}

// ------------------------------------------------------------ input table

void ShipmentInput::StringCargoInputListSelectCell(int ACol, int ARow, bool&) {
    StringGrid& g = f.StringCargoInputList;
    // Only price and quantity can be typed.
    g.setEditable(ACol == in::Price || ACol == in::Qty);
    // With no rows, rowCount() - 1 is -1, so any row disables Delete. An existing row becomes
    // Editrow and clears the pick-list selection.
    if (ARow > g.rowCount() - 1) {
        f.Button23.setEnabled(false);
    } else {
        f.ListBox3.setItemIndex(-1);
        f.Editrow = ARow;
        f.Edit49.setText(g.cells(in::Sku, ARow));
        f.Edit50.setText(g.cells(in::Detail, ARow));
        // The mirror fields take the texts that are numbers; a wrong text
        // still standing in the cell leaves the field as it was.
        double v = 0;
        if (tryStrToFloat(g.cells(in::Price, ARow), v)) f.NumberBox1.setValue(v);
        if (tryStrToFloat(g.cells(in::Qty, ARow), v)) f.NumberBox2.setValue(v);
        f.Button23.setEnabled(true);
    }
    // Edit follows Delete, so both are enabled only while an existing row is selected.
    f.ShowDet.setEnabled(f.Button23.isEnabled());
}

void ShipmentInput::StringCargoInputListEditingDone(int ACol, int ARow) {
    const std::string text = f.StringCargoInputList.cells(ACol, ARow);
    // The conversions only validate: the cell text is stored as typed.
    if (ACol == in::Price && !(std::fabs(strToFloat(text)) <= col::kMaxUnitPrice))
        throw EConvertError("'" + text + "' is not a valid unit price (" + formatFloat("#,##0", -col::kMaxUnitPrice) +
                            " to " + formatFloat("#,##0", col::kMaxUnitPrice) + ")");
    // A negative quantity throws here. The price test above is written as "not within range", so a
    // NaN price throws as well.
    if (ACol == in::Qty && strToInt(text) < 0) throw EConvertError("'" + text + "' is not a valid quantity");
    // Only price and quantity reach CargoList, at the same row index as the input table.
    if (ACol == in::Qty) f.CargoList.setCells(col::Qty, ARow, text);
    if (ACol == in::Price) f.CargoList.setCells(col::Price, ARow, text);
    // The line editor shows the row being typed in: it takes the new
    // quantity or price, so that its "Save" does not write the old one back.
    if (ARow == f.Editrow && ACol == in::Qty) f.NumberBox31.setValue(static_cast<double>(strToInt(text)));
    if (ARow == f.Editrow && ACol == in::Price) f.NumberBox30.setValue(strToFloat(text));
    // The totals are recomputed from CargoList, which now holds the typed text; the load shown
    // afterwards is dropped.
    f.UpdateInput.click();
    dropShownLoad();
}

// ------------------------------------------------------------ totals

void ShipmentInput::recomputeLoadVolume() {
    // Uses the maximum load height, not the inside height. If the divisor is 1000000, then 1200 ×
    // 235 × 230 cm gives "64.86".
    const double v = f.NumberBox7.value() * f.NumberBox8.value() * f.NumberBox12.value() /
                     worktables::volumeDivisor(f.IsCM.isPressed());
    f.Edit29.setText(formatFloat("0.00", v));
}

void ShipmentInput::UpdateInputClick() {
    StringGrid& g = f.StringCargoInputList;
    StringGrid& cl = f.CargoList;
    const bool metric = f.IsCM.isPressed();
    f.ShipChange = true;

    // Copy back price and quantities; count the loaded pieces.
    long long loadedSum = 0;
    // Runs over the table's rows and copies the stored Left before the loop below recomputes it;
    // the table's Left is written again there.
    for (int r = 0; r < g.rowCount(); ++r) {
        g.setCells(in::Price, r, cl.cells(col::Price, r));
        g.setCells(in::Qty, r, cl.cells(col::Qty, r));
        g.setCells(in::Loaded, r, cl.cells(col::Load, r));
        g.setCells(in::Left, r, cl.cells(col::Left, r));
        // An empty Loaded cell adds nothing instead of being parsed.
        if (!g.cells(in::Loaded, r).empty()) loadedSum += cellInt(g, in::Loaded, r);
    }

    recomputeLoadVolume();
    // Computes the same product as Edit29, but without its two-decimal rounding.
    const double loadVolume =
        f.NumberBox8.value() * f.NumberBox7.value() * f.NumberBox12.value() / worktables::volumeDivisor(metric);

    // All totals in double precision (products in 64 bits): no product of
    // quantity, pack and price can overflow.
    double weightTotal = 0, volumeTotal = 0, pieces = 0, value = 0;
    double weightForShares = 0, volumeForShares = 0;
    long long products = 0;

    // With no lines, the totals below are still written from their zero starts.
    if (f.Totitems < 1) {
        for (Edit* e : {&f.Edit33, &f.Edit32, &f.Edit43, &f.Edit39}) e->setText("0.00");
        f.Button23.setEnabled(false);
        f.DeleteAll.setEnabled(false);
        f.ShowDet.setEnabled(false);
    } else {
        for (int r = 0; r < f.Totitems; ++r) {
            f.DeleteAll.setEnabled(true);
            const long long qty = cellInt(cl, col::Qty, r);
            const long long load = cellInt(cl, col::Load, r);
            // When the load is larger than the quantity, both are reset. For example, quantity 6
            // with 8 loaded gives left -2, so Load becomes "0" and Left "6".
            const long long left = qty - load;
            cl.setCells(col::Left, r, intToStr(left));
            if (left < 0) {
                cl.setCells(col::Load, r, "0");
                cl.setCells(col::Left, r, intToStr(qty));
            }
            cl.setCells(col::Vol, r,
                        worktables::pieceVolumeText(cellFloat(cl, col::Length, r), cellFloat(cl, col::Width, r),
                                                    cellFloat(cl, col::Height, r), metric));

            const double q = static_cast<double>(qty);
            const double gw = cellFloat(cl, col::GW, r);
            // The piece volume at full precision: its four-decimal text is 0
            // for a piece under 50 cm3, which left CALCULATE disabled.
            const double vol = cellFloat(cl, col::Length, r) * cellFloat(cl, col::Width, r) *
                               cellFloat(cl, col::Height, r) / worktables::volumeDivisor(metric);
            const long long pack = cellInt(cl, col::Pack, r);
            const double price = cellFloat(cl, col::Price, r);
            // Value is counted per product. For example, 3 pieces with a pack of 12 at a price of
            // 2.50 give 36 products and a value of 90.00.
            const double lineProducts = q * static_cast<double>(pack);
            weightTotal += q * gw;
            weightForShares += q * gw;
            volumeTotal += q * vol;
            volumeForShares += q * vol;
            pieces += q;
            products += qty * pack;
            value += lineProducts * price;

            g.setCells(in::Weight, r, formatFloat("0.00", q * gw));
            g.setCells(in::Volume, r, formatFloat("0.00", q * vol));
            g.setCells(in::Value, r, formatFloat("0.00", lineProducts * price));

            // Both percentages are rewritten on every line with the running totals, so only the
            // write after the last line holds the full use.
            f.Edit43.setText(formatFloat("0.00", volumeTotal * 100 / loadVolume));
            f.Edit39.setText(formatFloat("0.00", weightTotal * 100 / f.NumberBox5.value()));

            // These columns are copied after the load fix above, so the table shows the corrected
            // Load and Left.
            g.setCells(in::No, r, cl.cells(col::No, r));
            g.setCells(in::Sku, r, cl.cells(col::Sku, r));
            g.setCells(in::Detail, r, cl.cells(col::Detail, r));
            g.setCells(in::Loaded, r, cl.cells(col::Load, r));
            g.setCells(in::Left, r, cl.cells(col::Left, r));
        }

        // Shares of each line, from the two-decimal texts written above; a
        // total of 0 gives every line a share of 0.
        auto share = [](double part, double total) { return total != 0 ? part * 100 / total : 0.0; };
        // Each share is read from the plain "0.00" text before that cell is regrouped with
        // "#,##0.00", so cellFloat never sees a separator. For example, lines of 2.00 and 6.00 cbm
        // get 25.00 % and 75.00 %.
        for (int r = 0; r < f.Totitems; ++r) {
            const double lineVolume = cellFloat(g, in::Volume, r);
            g.setCells(in::VolumeShare, r, formatFloat("0.00", share(lineVolume, volumeForShares)) + " %");
            g.setCells(in::Volume, r, formatFloat("#,##0.00", lineVolume));
            const double lineWeight = cellFloat(g, in::Weight, r);
            g.setCells(in::WeightShare, r, formatFloat("0.00", share(lineWeight, weightForShares)) + " %");
            g.setCells(in::Weight, r, formatFloat("#,##0.00", lineWeight));
        }
    }

    // CALCULATE (Button1) needs cargo volume, a loading space above 0 and a chosen container ID.
    // Edit29 holds ungrouped "0.00" text, so strToFloat can read it.
    f.Button1.setEnabled(volumeTotal > 0 && strToFloat(f.Edit29.text()) > 0 && !f.Edit26.text().empty());

    f.Edit40.setText(formatFloat("#,##0", pieces));
    f.Edit41.setText(formatFloat("#,##0", static_cast<double>(products)));
    f.Edit42.setText(formatFloat("#,##0.00", value));
    f.Edit33.setText(formatFloat("#,##0.00", volumeForShares));
    f.Edit32.setText(formatFloat("#,##0.00", weightForShares));

    f.TotqtyIn = roundHalfEven(pieces);

    // A loaded count that no longer matches ToTalLoaded drops the shown load and resets
    // ToTalLoaded to 0.
    if (loadedSum != f.ToTalLoaded) {
        dropShownLoad();
        f.ToTalLoaded = 0;
    }
}

// ------------------------------------------------------------ direct input and deleting lines

namespace {
// Writes 1-based row numbers into column 0 of every row.
void renumber(StringGrid& g) {
    for (int r = 0; r < g.rowCount(); ++r) g.setCells(0, r, std::to_string(r + 1));
}
}  // namespace

void ShipmentInput::DirectInputClick() {
    // Hides the pick list and the line editor before asking.
    f.VertScrollBox3.setVisible(false);
    f.Panel26.setVisible(false);
    const std::string max = std::to_string(f.Maximumitems);
    const std::optional<std::string> answer =
        app().dialogs().inputBox("Number of item to add ?\r(maximum item = " + max + ")",
                                 "Please enter number of item ( not more than " +
                                     std::to_string(f.Maximumitems - f.Totitems) + " )",
                                 "1");
    if (!answer) return;  // cancelled: nothing is added
    // An answer of 0 or less leaves the loop below with nothing to add.
    const int n = strToInt(*answer);
    // Compared against the room left, so that no sum can overflow.
    if (n > f.Maximumitems - f.Totitems) {
        app().dialogs().showMessage("This version support to maximum " + max + " items only");
        return;
    }
    for (int i = 0; i < n; ++i) {
        ++f.Totitems;
        const int line = f.Totitems;
        const int r = line - 1;
        // Both grids grow together by one row for each line, and the new row index is Totitems -
        // 1.
        f.StringCargoInputList.setRowCount(line);
        f.CargoList.setRowCount(line);
        const std::string nn = formatFloat("00", line);
        StringGrid& cl = f.CargoList;
        const std::string no = std::to_string(line);
        cl.setCells(col::No, r, no);
        cl.setCells(col::Qty, r, "0");
        cl.setCells(col::Load, r, "0");
        cl.setCells(col::Left, r, "0");
        cl.setCells(col::Sku, r, "Item-" + nn);
        cl.setCells(col::Detail, r, "Description-" + nn);
        cl.setCells(col::Length, r, "30");
        cl.setCells(col::Width, r, "20");
        cl.setCells(col::Height, r, "10");
        cl.setCells(col::GW, r, "20");
        // Copied from Edit27; UpdateInput then overwrites it with the volume computed from 30 × 20
        // × 10.
        cl.setCells(col::Vol, r, f.Edit27.text());
        cl.setCells(col::Pack, r, "1");
        cl.setCells(col::PalletH, r, "10");
        cl.setCells(col::Stack, r, "99");
        cl.setCells(col::LtoTop, r, "1");
        cl.setCells(col::WtoTop, r, "1");
        cl.setCells(col::HtoTop, r, "1");
        cl.setCells(col::CargoType, r, "0");
        cl.setCells(col::Color, r, std::to_string(4280000000LL + app().random().next(1999999)));
        cl.setCells(col::Price, r, "0");
        // The smallest of the default sizes, which is 10.
        cl.setCells(col::MinSize, r, floatToStr(std::min({30.0, 20.0, 10.0})));
        cl.setCells(col::NW, r, "18");
        cl.setCells(col::MOF, r, "0");
        cl.setCells(col::NOT, r, "0");
        cl.setCells(col::CyIntersect, r, "0");
        cl.setCells(col::CO, r, f.Edit46.text());
        cl.setCells(col::HS, r, f.Edit47.text());
        cl.setCells(col::Unit, r, f.Edit45.text());
        cl.setCells(col::CalcNo, r, no);

        StringGrid& g = f.StringCargoInputList;
        g.setCells(in::No, r, no);
        // UpdateInput copies Sku and Detail back from CargoList, so the table ends up showing
        // "Item-" and "Description-" names.
        g.setCells(in::Sku, r, "Cargo" + nn);
        g.setCells(in::Detail, r, "Cargo" + nn);
        // Fills Price, Qty, Loaded and Left, the columns that lie in that order between in::Price
        // and in::Left.
        for (int c = in::Price; c <= in::Left; ++c) g.setCells(c, r, "0");
        // The totals are recomputed once for each added line.
        f.UpdateInput.click();
    }
}

void ShipmentInput::Button23Click() {
    StringGrid& g = f.StringCargoInputList;
    // Only an existing line can be deleted.
    if (f.Editrow < 0 || f.Editrow >= g.rowCount()) return;
    if (!app().dialogs().confirm("Please confirm to delete : \r\r" + g.cells(in::Sku, f.Editrow) + "  " +
                                 g.cells(in::Detail, f.Editrow) + "\r" + "\r" + "from shipment"))
        return;
    f.Panel26.setVisible(false);
    // The same row is removed from both grids so their indexes stay aligned, and each grid is
    // renumbered.
    worktables::deleteRow(g, f.Editrow);
    renumber(g);
    worktables::deleteRow(f.CargoList, f.Editrow);
    renumber(f.CargoList);
    f.Totitems = g.rowCount();
    f.UpdateInput.click();
    dropShownLoad();
    // A second delete needs a new row selection.
    f.Editrow = -1;
    f.Button23.setEnabled(false);
    f.ShowDet.setEnabled(f.Button23.isEnabled());
}

void ShipmentInput::DeleteAllClick() {
    if (!app().dialogs().confirm("Please confirm to delete all cargo from shipment ?")) return;
    // The line editor would otherwise still show a line that is gone.
    f.Panel26.setVisible(false);
    // The shown load is not dropped here directly. UpdateInput drops it when its loaded count of 0
    // differs from ToTalLoaded.
    f.CargoList.setRowCount(0);
    f.StringCargoInputList.setRowCount(0);
    f.Totitems = 0;
    // With Totitems at 0, UpdateInput zeroes the totals and disables Delete, Delete all and Edit.
    f.UpdateInput.click();
}

}  // namespace tov
