// Rebuilding a load candidate and the loaded results; centring on a pallet
// and merging adjacent blocks, which the rebuild fires.
#include <cmath>

#include "app/form.h"
#include "calc/blocks.h"
#include "calc/driver.h"
#include "calc/held_commands.h"
#include "calc/work_tables.h"
#include "platform/application.h"

namespace tov {

using namespace worktables;

namespace {

// Reads an integer cell; false when it is no number or outside lo..hi.
bool intInRange(const StringGrid& g, int col, int row, long long lo, long long hi, int& out) {
    // When the text fails or is out of range, out is left as it was. The check is done in 64 bits
    // before narrowing.
    long long v = 0;
    if (!tryStrToInt64(g.cells(col, row), v) || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// r must be a data row of StringBestlist, from 1 to rowCount - 1. The eight settings are read with
// short-circuit &&, so on failure s may be partly filled. The ranges are: way 0..5, fit rule 1..2,
// check4 and ITL 0..1, sort order 0..8, FILO mode 0..3, and reductions 0..kMaxReduction.
bool CalcHandlers::candidateInRange(int r, TrialSpec& s) {
    const StringGrid& g = f.StringBestlist;
    if (r < 1 || r >= g.rowCount()) return false;
    // The reductions can be as large as a count of pieces across the space.
    constexpr long long kMaxReduction = 100000000;
    return intInRange(g, trial::Way, r, 0, 5, s.way) && intInRange(g, trial::Check1, r, 1, 2, s.check1) &&
           intInRange(g, trial::Check2, r, 0, kMaxReduction, s.check2) &&
           intInRange(g, trial::Check3, r, 0, kMaxReduction, s.check3) &&
           intInRange(g, trial::Check4, r, 0, 1, s.check4) && intInRange(g, trial::ITL, r, 0, 1, s.itl) &&
           intInRange(g, trial::Ch7, r, 0, 8, s.sortOrder) && intInRange(g, trial::FiloMode, r, 0, 3, s.filoMode);
}

// Rebuilds candidate row r of StringBestlist. It checks the row and holds commands, then locks the
// window. It copies the candidate's settings into the form, empties every CargoList line and
// reruns the trial on a fresh snapshot. It then centres and merges the blocks, and recomputes the
// totals, the loaded lists, StringBest and the invoice and packing tables. Finally it re-enables
// the controls.
void CalcHandlers::TopLoad(int r) {
    TrialSpec spec;
    if (!candidateInRange(r, spec)) {
        // A damaged candidate row (from a file): the shown load stays.
        f.TopLoadClick = false;
        app().dialogs().showMessage("This loading style can not be rebuilt: its settings are not valid");
        return;
    }
    Application& a = app();
    // Nothing changes the lines or the space under the rebuild.
    const HeldCommands held(f);
    // StringToploaddSelectCell compares against CurrentTopPos to skip reselecting the candidate
    // already shown.
    f.CurrentTopPos = r;
    f.ShipChange = true;
    f.ShowCargo.clear();

    f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
    f.StringLoadedList.setHeader(8, "    Value (" + f.ShipmentCurrency.text() + ")");

    f.ButtonInput.setEnabled(false);
    f.ProgressBar1.setVisible(true);
    f.ProgressBar1.setValue(0);
    // While TopLoadClick is set, StringToploaddSelectCell starts no other rebuild.
    f.TopLoadClick = true;
    for (Edit* e : {&f.Edit5, &f.Edit15, &f.Edit7, &f.TotProductText, &f.Edit12, &f.Edit9, &f.Edit8, &f.Edit48})
        e->setText("wait");
    f.ButtonLoadList.setEnabled(false);
    f.ButtonCargoList.setEnabled(false);
    f.Timer1.setEnabled(false);
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    for (Control* c : std::initializer_list<Control*>{&f.PlanView, &f.ListView, &f.ButtonReport})
        c->setEnabled(false);
    f.Switch1.setChecked(false);

    f.way = spec.way;
    // Fit rule 1 or 2 becomes CalMode 0 or 1, and CalMode 1 labels the tab "[Qty.]".
    f.CalMode = spec.check1 - 1;
    f.WidthMinus = spec.check2;
    f.LengthMinus = spec.check3;
    f.check4 = spec.check4;
    f.ITL = spec.itl;
    f.Check7 = spec.sortOrder;
    f.FILOMODE = spec.filoMode;
    // Candidate check4 0 means overhang was not allowed.
    f.NOOVERH = spec.check4 == 0;
    f.CheckBox4 = f.CheckBox5 = f.CheckBox6 = false;
    f.TabItem18.setText(std::to_string(f.Totitems) + (f.CalMode == 1 ? "[Qty.]" : "[Rest]"));

    StringGrid& cl = f.CargoList;
    // Every line starts unloaded with its whole quantity left. If the runner writes no counts, the
    // totals below read 0 for every line.
    for (int i = 0; i < cl.rowCount(); ++i) {
        cl.setCells(cargo::Load, i, "0");
        cl.setCells(cargo::Left, i, cl.cells(cargo::Qty, i));
    }
    // Merge12Click loops only while cancelcalculation is false. StringToploaddSelectCell sets it
    // true before calling here, so it must be cleared for the merge to run.
    f.cancelcalculation = false;

    // The trial again, from the shipment as it stands (the smallest size of
    // the lines is taken from the lines themselves, so that a shipment
    // opened from a file rebuilds the load it lists).
    progress("FINAL CALCULATE", 0, true);
    a.processMessages();
    const CalcInput input = snapshotInput(f);
    f.MinMinSize = input.minMinSize;
    TrialOutcome o;
    // Without a runner hook, the default TrialOutcome has no writeTables. StringGrid12 then gets
    // an empty block list and output takes o.blocks as default-built.
    if (hooks.makeRunner) o = hooks.makeRunner(input)(spec);
    if (o.writeTables) {
        o.writeTables(f);
    } else {
        writeBlocks(f.StringGrid12, {});
    }
    f.output = o.blocks;
    progress("FINAL CALCULATE", 100, true);
    a.processMessages();

    // moveandsortClick returns unless MoveToCenter is set, so centring happens only inside this
    // set-and-clear pair.
    f.MoveToCenter = true;
    f.moveandsort.click();
    f.MoveToCenter = false;
    // Adjacent blocks are merged only in ultimate mode outside FILO.
    if (!f.FILOO && f.ULTM) f.MergeOutput.click();
    if (hooks.loadOrder) hooks.loadOrder(f);

    // The slider runs over the placed blocks, one step per block.
    f.TrackBarLoadPlan.setMax(f.output);
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    f.PanelLoadPlan.setVisible(true);
    f.SideResult.setVisible(true);
    f.Panel4.setVisible(f.SideResult.isVisible());
    f.Panel1.setVisible(true);
    f.ButtonInput.setEnabled(true);
    for (Control* c : std::initializer_list<Control*>{&f.PlanView, &f.ListView, &f.ButtonReport})
        c->setEnabled(f.ButtonInput.isEnabled());
    f.Button1.setText("CALCULATE");
    f.Button1.setEnabled(true);
    f.ProgressBar1.setValue(100);

    f.ShowCargo.clear();
    f.Fullmode = true;
    // The view shows the rebuilt load even when the slider stays where it was.
    showLoadStep(f, f.TrackBarLoadPlan.max());
    // StepLoad takes the slider's position rounded to a whole step.
    f.StepLoad = static_cast<int>(roundHalfEven(f.TrackBarLoadPlan.value()));
    a.processMessages();

    for (Edit* e : {&f.Edepth, &f.Ewidth, &f.Eheight}) e->setText("-");
    for (Label* l : {&f.Xdepth, &f.Xwidth, &f.Xheight}) l->setText("x 0");
    f.Text30.setText("0 / " + std::to_string(f.output));
    f.Edit14.setText("-");
    f.Edit3.setText("");
    f.Edit16.setText("");
    f.Edit30.setText("-");
    f.Edit31.setText("-");

    // Loaded totals and lists, in line-number order.
    f.TotLoadedVol = f.TotLoadedWgt = f.TotLoadedQty = f.TotLoadedProduct = f.TotLoadedAmount = f.TotLoadedNWgt = 0;
    for (StringGrid* g : {&f.StringLoadedListDetails, &f.StringLoadCargoList, &f.StringLoadedList, &f.StringCalSum})
        g->setRowCount(0);
    // The loop below walks CargoList by row, so the loaded lists follow line numbers only after
    // the rows are back in that order.
    restoreLineOrder(f);
    // Volumes from the pieces' sizes, exact (calc/volume.h).
    const bool metric = f.IsCM.isPressed();
    ExactVolume loadedExact = 0;
    auto append = [](StringGrid& g, const std::vector<std::string>& cells) {
        const int row = g.rowCount();
        g.setRowCount(row + 1);
        for (size_t c = 0; c < cells.size(); ++c) g.setCells(static_cast<int>(c), row, cells[c]);
    };
    // Only the first Totitems rows are lines of this calculation.
    for (int i = 0; i < f.Totitems && i < cl.rowCount(); ++i) {
        const long long n = cellInt(cl, cargo::Load, i);
        const double dn = static_cast<double>(n);
        const long long pack = cellInt(cl, cargo::Pack, i);
        const double price = cellFloat(cl, cargo::Price, i);
        const ExactVolume piece = exactPieceVolume(cellFloat(cl, cargo::Length, i), cellFloat(cl, cargo::Width, i),
                                                   cellFloat(cl, cargo::Height, i));
        // Summing exact piece volumes keeps the loaded total independent of the rounded Vol text.
        // An overflow throws.
        loadedExact = addPieces(loadedExact, n, piece);
        f.TotLoadedWgt += dn * cellFloat(cl, cargo::GW, i);
        f.TotLoadedQty += dn;
        f.TotLoadedProduct += dn * static_cast<double>(pack);
        f.TotLoadedAmount += dn * static_cast<double>(pack) * price;
        f.TotLoadedNWgt += dn * cellFloat(cl, cargo::NW, i);

        const long long lineNo = cellInt(cl, cargo::No, i);
        // The line number points at input-table row lineNo - 1, and numbers outside that table are
        // skipped. Unloaded lines are still written, so their Left shows the whole quantity.
        if (lineNo >= 1 && lineNo <= f.StringCargoInputList.rowCount()) {
            const int inRow = static_cast<int>(lineNo - 1);
            f.StringCargoInputList.setCells(input::Loaded, inRow, cl.cells(cargo::Load, i));
            f.StringCargoInputList.setCells(input::Left, inRow, cl.cells(cargo::Left, i));
        }
        // Lines with nothing loaded appear in no loaded list.
        if (n <= 0) continue;
        const long long products = n * pack;
        const std::string& unit = cl.cells(cargo::Unit, i);
        bool found = false;
        // StringCalSum keeps one row per unit text. For example, two "pcs" lines with 10 and 5
        // products give a single row "15 pcs".
        for (int s = 0; s < f.StringCalSum.rowCount() && !found; ++s)
            if (f.StringCalSum.cells(1, s) == unit) {
                f.StringCalSum.setCells(0, s, std::to_string(cellInt(f.StringCalSum, 0, s) + products));
                found = true;
            }
        if (!found) append(f.StringCalSum, {std::to_string(products), unit});
        append(f.StringLoadCargoList, {cl.cells(cargo::Sku, i), cl.cells(cargo::Load, i)});
        std::vector<std::string> details;
        for (int c = 0; c < cargo::Count; ++c) details.push_back(cl.cells(c, i));
        append(f.StringLoadedListDetails, details);
        // The running number is the row count before the append, plus one. Columns 5 to 7 (N.W.,
        // G.W. and volume) are copied again into the packing list below.
        append(f.StringLoadedList,
               {std::to_string(f.StringLoadedList.rowCount() + 1), cl.cells(cargo::Sku, i), cl.cells(cargo::Detail, i),
                cl.cells(cargo::Load, i), formatFloat("#,##0", static_cast<double>(products)),
                formatFloat("#,##0.00", dn * cellFloat(cl, cargo::NW, i)),
                formatFloat("#,##0.00", dn * cellFloat(cl, cargo::GW, i)),
                formatFloat("#,##0.00", volumeValue(addPieces(0, n, piece), metric)),
                formatFloat("#,##0.00", static_cast<double>(products) * price)});
    }
    f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
    f.StringLoadCargoList.setHeader(1, "   [ " + std::to_string(f.StringLoadCargoList.rowCount()) + " ]");

    // Percentages of a space or a capacity of 0 show 0. The loading space is
    // the one Edit29 shows: length x width x maximum load height.
    f.TotLoadedVol = volumeValue(loadedExact, metric);
    // The sizes are multiplied in 128 bits, in the same hundredths units as loadedExact, so the
    // percentage compares like with like.
    const ExactVolume loadVolume = static_cast<ExactVolume>(toHundredths(f.NumberBox7.value())) *
                                   toHundredths(f.NumberBox8.value()) * toHundredths(f.NumberBox12.value());
    const double capacity = f.NumberBox5.value();
    f.Edit5.setText(formatFloat("0.00", exactPercent(loadedExact, loadVolume)));
    // The weight fill is measured against the payload in NumberBox5.
    f.Edit15.setText(formatFloat("0.00", capacity != 0 ? f.TotLoadedWgt * 100 / capacity : 0.0));
    f.Edit7.setText(formatFloat("#,##0", f.TotLoadedQty));
    f.TotProductText.setText(formatFloat("#,##0", f.TotLoadedProduct));
    f.Edit12.setText(formatFloat("#,##0.00", f.TotLoadedAmount));
    f.Edit9.setText(formatFloat("0.00", f.TotLoadedVol));
    f.Edit8.setText(formatFloat("#,##0.00", f.TotLoadedWgt));
    f.Edit48.setText(formatFloat("#,##0.00", f.TotLoadedNWgt));

    f.TopLoadClick = false;
    f.ProgressBar1.setVisible(false);
    f.ProgressBar1.setValue(0);

    // StringBest: a plain copy of the placed blocks.
    StringGrid& best = f.StringBest;
    while (best.colCount() < f.StringGrid12.colCount()) best.addColumn();
    for (int c = 0; c < f.StringGrid12.colCount(); ++c) best.setHeader(c, f.StringGrid12.column(c).header);
    best.setRowCount(f.StringGrid12.rowCount());
    for (int row = 0; row < f.StringGrid12.rowCount(); ++row)
        for (int c = 0; c < f.StringGrid12.colCount(); ++c) best.setCells(c, row, f.StringGrid12.cells(c, row));

    // Item tables of the commercial invoice and the packing list.
    const StringGrid& det = f.StringLoadedListDetails;
    const std::string currency = f.ShipmentCurrency.text();
    // Row 0 of both tables is the caption row, so detail row i goes to row i + 1.
    f.StringGridCIcargoList.setRowCount(det.rowCount() + 1);
    f.StringGridPKcargoList.setRowCount(det.rowCount() + 1);
    long long pieceNo = 0;
    for (int i = 0; i < det.rowCount(); ++i) {
        const long long n = cellInt(det, cargo::Load, i);
        const long long pack = cellInt(det, cargo::Pack, i);
        const double price = cellFloat(det, cargo::Price, i);
        const std::string idText = det.cells(cargo::Sku, i) + "  " + det.cells(cargo::Detail, i);
        StringGrid& ci = f.StringGridCIcargoList;
        ci.setCells(0, i + 1, idText);
        ci.setCells(1, i + 1, det.cells(cargo::HS, i));
        ci.setCells(2, i + 1, det.cells(cargo::CO, i));
        ci.setCells(3, i + 1, formatFloat("#,##0", static_cast<double>(n * pack)));
        ci.setCells(4, i + 1, det.cells(cargo::Unit, i));
        ci.setCells(5, i + 1, currency + " " + formatFloat("#,##0.00", price));
        ci.setCells(6, i + 1, currency + " " + formatFloat("#,##0.00", price * static_cast<double>(n * pack)));

        StringGrid& pk = f.StringGridPKcargoList;
        // Piece numbers run on from line to line. Every detail row has at least one piece, so
        // three pieces give "1 - 3" and a following single piece gives "4".
        pk.setCells(0, i + 1,
                    n < 2 ? std::to_string(pieceNo + n)
                          : std::to_string(pieceNo + 1) + " - " + std::to_string(pieceNo + n));
        pieceNo += n;
        const std::string& type = det.cells(cargo::CargoType, i);
        // CargoType "0", "1" and "2" take the default box, pallet and cylinder names; any other
        // type leaves the name empty.
        const std::string kind = type == "0"   ? f.DefBoxName.text()
                                 : type == "1" ? f.DefPalletName.text()
                                 : type == "2" ? f.DefCylinderName.text()
                                               : std::string();
        const std::string tail = " " + f.UnitSize + " pack " + det.cells(cargo::Pack, i) + " " +
                                 det.cells(cargo::Unit, i) + " n.w. " + det.cells(cargo::NW, i) + " g.w. " +
                                 det.cells(cargo::GW, i) + " " + f.UnitWGT + " )";
        // For a cylinder, the Length cell is shown as the diameter and the Width cell as the
        // height.
        const std::string sizes = type == "2" ? " D " + det.cells(cargo::Length, i) + "x H " + det.cells(cargo::Width, i)
                                              : " " + det.cells(cargo::Length, i) + "x" + det.cells(cargo::Width, i) +
                                                    "x" + det.cells(cargo::Height, i);
        pk.setCells(1, i + 1, idText + "\r" + "( " + kind + sizes + tail);
        pk.setCells(2, i + 1, formatFloat("#,##0", static_cast<double>(n)));
        // N.W., G.W. and volume are copied from StringLoadedList row i. This works because both
        // lists gained their rows together, one per loaded line.
        for (int c = 0; c < 3; ++c) pk.setCells(3 + c, i + 1, f.StringLoadedList.cells(5 + c, i));
    }

    f.Fullmode = false;
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.ButtonLoadList.setEnabled(true);
    f.ButtonCargoList.setEnabled(true);
    f.StringToploadd.setEnabled(true);
    f.PlanView.setPressed(true);
    f.Viewport3D1.setVisible(true);
    f.StringLoadedList.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.ButtonPlay, &f.ButtonFull, &f.ButtonEmpty})
        c->setEnabled(f.PlanView.isPressed());
    f.ButtonInput.setEnabled(true);
    // ToTalLoaded is the sum of the input table's Loaded column. Cells that are not integers are
    // skipped.
    long long shown = 0;
    for (int row = 0; row < f.StringCargoInputList.rowCount(); ++row) {
        long long v = 0;
        if (tryStrToInt64(f.StringCargoInputList.cells(input::Loaded, row), v)) shown += v;
    }
    f.ToTalLoaded = shown;
    // The best-load list marks the candidate the view now holds (row i
    // shows candidate i + 1; a candidate not listed marks none).
    f.StringToploadd.setSelectedRow(r - 1 < f.StringToploadd.rowCount() ? r - 1 : -1);
}

// Row row of the best-load list shows candidate row + 1. Reselecting the shown candidate, or
// selecting while the results are hidden, is allowed and rebuilds nothing. Otherwise the click
// itself is refused, and TopLoad sets the selected row when it finishes.
void CalcHandlers::StringToploaddSelectCell(int, int row, bool& canSelect) {
    if (f.CurrentTopPos == row + 1) return;
    if (!f.SideResult.isVisible()) return;
    canSelect = false;
    // Nothing is rebuilt while a calculation or another rebuild runs.
    if (f.TopLoadClick || f.calcRunning) return;
    f.PanelReportSelector.setVisible(false);
    f.ReportMode = false;
    f.ShowCargo.clear();
    // Only candidates that exist in StringBestlist, 1 to rowCount - 1, are rebuilt.
    if (row + 1 < 1 || row + 1 > f.StringBestlist.rowCount() - 1) return;
    TrialSpec spec;
    if (!candidateInRange(row + 1, spec)) {
        app().dialogs().showMessage("This loading style can not be rebuilt: its settings are not valid");
        return;
    }
    for (Control* c : std::initializer_list<Control*>{&f.GroupBox10, &f.GroupBox11, &f.AllowOverHang, &f.Panel4,
                                                      &f.GroupBox5})
        c->setEnabled(false);
    f.TopLoadClick = true;
    f.cancelcalculation = true;
    // The 3D view is returned to fixed zoom, elevation and rotation values before the rebuild.
    f.TrackBarZoom.setValue(28);
    f.TrackbarElevation.setValue(70);
    f.TrackBar10.setValue(60);
    f.FLastAngleNow = 45;
    f.TrackBarRotate.setValue(45);
    TopLoad(row + 1);
    f.StringToploadd.setEnabled(true);
    f.ButtonZoomSTD.click();
}

// ------------------------------------------------------------ centring and merging

void CalcHandlers::moveandsortClick() {
    // Centres only in a pallet container and only during TopLoad's centring step. Blocks come from
    // StringGrid12 rows 1..output. centreBlocks moves them within mnl x mnw, and only their X and
    // Y cells are written back, to row i + 1.
    if (!f.ConPallet || !f.MoveToCenter) return;
    std::vector<PlacedBlock> blocks = readBlocks(f.StringGrid12, f.output);
    if (blocks.empty()) return;
    centreBlocks(blocks, f.mnl, f.mnw);
    for (size_t i = 0; i < blocks.size(); ++i) {
        f.StringGrid12.setCells(block::X, static_cast<int>(i) + 1, blocks[i].cells[block::X]);
        f.StringGrid12.setCells(block::Y, static_cast<int>(i) + 1, blocks[i].cells[block::Y]);
    }
}

// Repeats merge passes until a pass merges nothing or cancelcalculation is set. After each pass
// the blocks go to both StringGrid12 and StringOutput2, and output is updated. With fewer than two
// blocks nothing happens.
void CalcHandlers::Merge12Click() {
    if (f.output < 2) return;
    Application& a = app();
    StringGrid& out2 = f.StringOutput2;
    while (out2.colCount() < f.StringGrid12.colCount()) out2.addColumn({}, 50);
    std::vector<PlacedBlock> blocks = readBlocks(f.StringGrid12, f.output);
    int passes = 0;
    while (!f.cancelcalculation) {
        ++passes;
        const bool merged = mergePassWith(blocks, [&](int row, int rows) {
            a.processMessages();
            progress("MERGE OUTPUT", static_cast<double>(row) * 100 / rows, true);
            a.processMessages();
        });
        writeBlocks(f.StringGrid12, blocks);
        writeBlocks(out2, blocks);
        f.output = static_cast<int>(blocks.size());
        a.processMessages();
        // The pass that merges nothing is also counted. Two merging passes therefore show
        // "Merge=3".
        if (!merged) break;
    }
    // output is kept at least 1.
    if (f.output == 0) f.output = 1;
    f.TabItem18.setText(passes > 0 ? "Merge=" + std::to_string(passes) : "No [merge");
}

}  // namespace tov
