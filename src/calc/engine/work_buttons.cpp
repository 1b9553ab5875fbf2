/*
 * Wires the engine's work buttons on the form and answers fit queries for single free-space rows.
 * An engine click copies the form's grids and calculation variables into an engine::Work with
 * readWork, runs one engine or pattern function on that copy, then copies the results back with
 * writeWork. Between clicks the form, not the Work, holds the state. The sort buttons skip the
 * Work and rewrite only the cargo, free-space or block grid they reorder. hooksFor gives the
 * engine a cancel flag and, during a rebuild, a progress display.
 */
#include "calc/engine/work_buttons.h"

#include <atomic>

#include "app/form.h"
#include "calc/engine/fits.h"
#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "calc/work_tables.h"
#include "patterns/interlock.h"
#include "patterns/load_order.h"
#include "patterns/sort_orders.h"
#include "platform/application.h"
#include "platform/format.h"

namespace tov {

namespace {

using engine::Work;

Work readWork(TForm1& f) {
    Work w;
    w.lines = engine::readCargoLines(f.CargoList, f.Totitems);
    w.mnl = f.mnl, w.mnw = f.mnw, w.mnh = f.mnh;
    w.capacity = f.NumberBox5.value();
    w.WLM = f.WLM, w.FILOO = f.FILOO;
    w.CalMode = f.CalMode, w.WidthMinus = f.WidthMinus, w.LengthMinus = f.LengthMinus;
    w.way = f.way, w.ITL = f.ITL, w.FILOMODE = f.FILOMODE, w.NOOVERH = f.NOOVERH;
    w.MinMinSize = f.MinMinSize;
    w.spaces = engine::readSpaces(f.StringGrid3);
    w.blocks = engine::readBlocks(f.StringGrid12, f.output);
    w.MaxContainerWgt = f.MaxContainerWgt, w.CurrentWgtLoaded = f.CurrentWgtLoaded;
    w.CurrentCargoWgt = f.CurrentCargoWgt, w.CurrentCargo = f.CurrentCargo;
    w.mainl = f.mainl, w.mainw = f.mainw, w.mainh = f.mainh, w.CPH = f.CPH, w.Maxst = f.Maxst;
    w.mainqty = f.mainqty;
    w.STL = f.STL, w.STW = f.STW, w.STH = f.STH;
    w.Checkin = f.Checkin, w.CheckIn2 = f.CheckIn2, w.StartCheck = f.StartCheck;
    w.Qmax = f.Qmax;
    w.interlocktype = f.interlocktype;
    w.hasInterlock = f.hasInterlock;
    w.mnlr = f.mnlr, w.mnwr = f.mnwr, w.mnhr = f.mnhr;
    return w;
}

// Cargo lines are written back as counts only, so their row order in CargoList stays as it is.
// output and running are taken from the Work's own accessors, not from copied fields.
void writeWork(TForm1& f, const Work& w) {
    engine::writeCargoCounts(f.CargoList, w.lines);
    engine::writeSpaces(f.StringGrid3, w.spaces);
    engine::writeBlocks(f.StringGrid12, w.blocks);
    f.output = w.output();
    f.running = w.running();
    f.MaxContainerWgt = w.MaxContainerWgt, f.CurrentWgtLoaded = w.CurrentWgtLoaded;
    f.CurrentCargoWgt = w.CurrentCargoWgt, f.CurrentCargo = w.CurrentCargo;
    f.mainl = w.mainl, f.mainw = w.mainw, f.mainh = w.mainh, f.CPH = w.CPH, f.Maxst = w.Maxst;
    f.mainqty = w.mainqty;
    f.STL = w.STL, f.STW = w.STW, f.STH = w.STH;
    f.Checkin = w.Checkin, f.CheckIn2 = w.CheckIn2, f.StartCheck = w.StartCheck;
    f.Qmax = w.Qmax;
    f.interlocktype = w.interlocktype;
    f.hasInterlock = w.hasInterlock;
    f.mnlr = w.mnlr, f.mnwr = w.mnwr, f.mnhr = w.mnhr;
}

// The rebuild shows the fill pass's progress after every row.
engine::TrialHooks hooksFor(TForm1& f, std::atomic<bool>& cancel) {
    engine::TrialHooks h;
    // The atomic belongs to the caller and starts from the form's flag as it is now. h.cancel
    // points at it, so it must outlive every use of the hooks.
    cancel = f.cancelcalculation;
    h.cancel = &cancel;
    if (f.TopLoadClick)
        h.afterRow = [&f](int row, int running) {
            // running is the row total, so row 3 of 12 shows 25.00 %. When running is 0, the share
            // is 0 rather than a division by zero.
            const double p = running > 0 ? row * 100.0 / running : 0;
            const std::string pc = formatFloat("0.00", p);
            f.ProgressBar1.setValue(p);
            f.Button1.setText("FINAL CALCULATE [ " + pc + " % ]");
            f.Edit30.setText("FINAL CALCULATE");
            f.Edit31.setText(pc + " %");
        };
    return h;
}

void sortCargo(TForm1& f, patterns::SortKey key) {
    // With fewer than two lines there is nothing to reorder, so the grid is left as it is.
    if (f.Totitems < 2) return;
    auto lines = engine::readCargoLines(f.CargoList, f.Totitems);
    patterns::sortLines(lines, key);
    engine::writeCargoRows(f.CargoList, lines);
}

}  // namespace

std::string checkBestText(TForm1& f, int row) {
    Work w = readWork(f);
    // Only rows 1 to spaces.size()-1 are accepted. With 5 entries, rows 1 to 4 pass, and any other
    // row gets the same "-12" text as a space where nothing fits.
    if (row < 1 || row >= static_cast<int>(w.spaces.size())) return "-12";
    return engine::fitResultText(engine::checkBest(w, row));
}

void bindEngineButtons(TForm1& f) {
    f.Step1.onClick = [&f] {
        f.AllowOverHang.setEnabled(false);
        f.Wgtlmt.setEnabled(false);
        f.Ultimate.setEnabled(false);
        f.FILO.setEnabled(false);
        // FILO was disabled on the line above, so PreferInterlock always ends up disabled here.
        f.PreferInterlock.setEnabled(f.FILO.isEnabled());
        Work w = readWork(f);
        // With no cargo lines, the option boxes stay disabled, but StringGrid4 and the tables are
        // left untouched.
        if (w.lines.empty()) return;
        // StringGrid4 is cut back to its header plus one row with every cell emptied before step1
        // runs.
        f.StringGrid4.setRowCount(2);
        for (int c = 0; c < f.StringGrid4.colCount(); ++c) f.StringGrid4.setCells(c, 1, "");
        std::atomic<bool> cancel{false};
        const engine::TrialHooks h = hooksFor(f, cancel);
        engine::step1(w, &h);
        writeWork(f, w);
    };
    f.Step2.onClick = [&f] {
        // Step2 tests the form's Totitems count rather than the lines it reads.
        if (f.Totitems < 1) return;
        Work w = readWork(f);
        std::atomic<bool> cancel{false};
        const engine::TrialHooks h = hooksFor(f, cancel);
        engine::step2(w, &h);
        writeWork(f, w);
    };
    f.CheckInterlock.onClick = [&f] {
        Work w = readWork(f);
        // An interlock is checked only when CheckIn2 is a valid free-space row and CurrentCargo is
        // a valid line index. Otherwise the interlock type is cleared. Only the two interlock
        // fields are written back, never the tables.
        if (w.CheckIn2 >= 1 && w.CheckIn2 < static_cast<int>(w.spaces.size()) && w.CurrentCargo >= 0 &&
            w.CurrentCargo < w.totitems())
            patterns::checkInterlock(w);
        else
            w.interlocktype.clear();
        f.interlocktype = w.interlocktype;
        f.hasInterlock = w.hasInterlock;
        app().processMessages();
    };
    // Shared by the four placement buttons: k is 1 to 3 for Interlock1 to Interlock3 and 4 for
    // Doubleinterlock. It uses the same guard as CheckInterlock but simply does nothing when that
    // guard fails.
    auto interlock = [&f](int k) {
        Work w = readWork(f);
        if (w.CheckIn2 < 1 || w.CheckIn2 >= static_cast<int>(w.spaces.size()) || w.CurrentCargo < 0 ||
            w.CurrentCargo >= w.totitems())
            return;
        patterns::placeInterlock(w, k);
        writeWork(f, w);
    };
    f.Interlock1.onClick = [interlock] { interlock(1); };
    f.Interlock2.onClick = [interlock] { interlock(2); };
    f.Interlock3.onClick = [interlock] { interlock(3); };
    f.Doubleinterlock.onClick = [interlock] { interlock(4); };

    // Unlike the other cargo sorts, this one has no two-line minimum, and it passes TopLoadClick
    // on to the number sort.
    f.SortNo.onClick = [&f] {
        auto lines = engine::readCargoLines(f.CargoList, f.Totitems);
        patterns::sortByNumber(lines, f.TopLoadClick);
        engine::writeCargoRows(f.CargoList, lines);
    };
    f.SortQty.onClick = [&f] { sortCargo(f, patterns::SortKey::Qty); };
    f.SortVol.onClick = [&f] { sortCargo(f, patterns::SortKey::Vol); };
    f.SortVol2.onClick = [&f] { sortCargo(f, patterns::SortKey::Vol2); };
    f.SortWgt.onClick = [&f] { sortCargo(f, patterns::SortKey::Wgt); };
    f.SortLength.onClick = [&f] { sortCargo(f, patterns::SortKey::Length); };
    f.SortWidth.onClick = [&f] { sortCargo(f, patterns::SortKey::Width); };
    f.SortHeight.onClick = [&f] { sortCargo(f, patterns::SortKey::Height); };
    f.SortMinSize.onClick = [&f] { sortCargo(f, patterns::SortKey::MinSize); };

    f.SortFILO.onClick = [&f] {
        auto spaces = engine::readSpaces(f.StringGrid3);
        patterns::sortFilo(spaces, f.StartCheck);
        engine::writeSpaces(f.StringGrid3, spaces);
    };
    f.XYZsort.onClick = [&f] {
        // In FILOO mode the load-order sort is skipped entirely and the progress bar stays hidden.
        if (f.FILOO) return;
        f.ProgressBar1.setVisible(true);
        app().processMessages();
        auto blocks = engine::readBlocks(f.StringGrid12, f.output);
        // The callback is given the current pass and the pass total. Its processMessages call
        // repaints the bar and captions after every pass.
        patterns::loadOrderSort(blocks, f.output, [&f](int pass, int total) {
            const double p = pass * 100.0 / total;
            const std::string pc = formatFloat("0.00", p);
            f.ProgressBar1.setValue(p);
            f.Button1.setText("STEP SORTING [ " + pc + " % ]");
            f.Edit30.setText("STEP SORTING");
            f.Edit31.setText(pc + " %");
            app().processMessages();
        });
        // Blocks are written back only when at least one block has been placed.
        if (f.output > 0) engine::writeBlocks(f.StringGrid12, blocks);
        f.ProgressBar1.setVisible(false);
    };
    f.Button14.onClick = [&f] {
        // The free-space row is typed into Edit34. Rows outside 1 to rowCount-1 are ignored.
        const int row = strToInt(f.Edit34.text());
        if (row < 1 || row >= f.StringGrid3.rowCount()) return;
        // The row's Output cell is emptied before readWork, so the Work copy already sees it
        // empty. CK4 then chooses the minimum-size fit over the volume-first fit.
        f.StringGrid3.setCells(worktables::space::Output, row, "");
        Work w = readWork(f);
        const engine::FitResult r = f.CK4.isChecked() ? engine::checkBestMin(w, row) : engine::checkBest(w, row);
        app().dialogs().showMessage(engine::fitResultText(r));
    };
}

}  // namespace tov
