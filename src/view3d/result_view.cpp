// The result view: "Output", the loaded totals and lists, the side lists,
// one loaded cargo line shown alone, and the picture on the clipboard.
#include <string>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/format.h"
#include "view3d/handlers.h"

namespace tov {

namespace cg = worktables::cargo;

namespace {

// Runs `done` when the scope ends, also when an error leaves it early.
template <class F>
struct AtEnd {
    // The callable runs from the destructor, so it also fires while an exception unwinds the
    // scope.
    F done;
    ~AtEnd() { done(); }
};
// This deduction guide lets AtEnd{lambda} deduce F without naming the lambda's type.
template <class F>
AtEnd(F) -> AtEnd<F>;

// Play, full and empty are usable, and the report button is visible, only while the plan view
// button is pressed. Each view switch calls this to keep them in step.
void setPlanButtons(TForm1& f) {
    const bool plan = f.PlanView.isPressed();
    for (Control* c : std::initializer_list<Control*>{&f.ButtonPlay, &f.ButtonFull, &f.ButtonEmpty}) c->setEnabled(plan);
    f.ButtonReport.setVisible(plan);
}

// Sets the step slider to its maximum and makes sure the scene is drawn
// again even when it stood there already.
void drawWholeLoad(TForm1& f) {
    // A slider whose max is below its min is not set. That case, and a slider already at max, fall
    // through to the explicit draw click.
    if (f.TrackBarLoadPlan.value() != f.TrackBarLoadPlan.max() &&
        f.TrackBarLoadPlan.max() >= f.TrackBarLoadPlan.min()) {
        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());  // the change redraws
    } else {
        f.ButtonDraw.click();
    }
}

// value * 100 / capacity as "0.00"; a capacity of 0 shows "0.00".
std::string percentOf(double value, double capacity) {
    return formatFloat("0.00", capacity > 0 ? value * 100 / capacity : 0.0);
}

}  // namespace

// Switches from input to the result view and fills it. It checks the load against the space, locks
// the controls, shows the plan, then computes the totals and lists. The "Wait" caption doubles as
// a busy flag, so a click while a build runs, including one delivered by processMessages, returns
// at once.
void View3dHandlers::ButtonOutputClick() {
    if (f.ButtonOutput.text() == "Wait") return;
    // A load is shown only in the loading space it was placed in: measured
    // against other container fields it would read as more than full.
    if (const std::string mismatch = f.input.loadSpaceMismatch(); !mismatch.empty()) {
        // The load is rejected before any panel changes, so the input view stays as it was.
        f.input.dropShownLoad();
        app().dialogs().showMessage("The computed load can not be shown: " + mismatch + ".");
        return;
    }
    f.CurrentTopPos = 1;
    f.ButtonOutput.setText("Wait");
    f.FinalLoadStat = false;
    Control* const held[] = {&f.ButtonLoadList, &f.ButtonCargoList, &f.StringToploadd,
                             &f.StringLoadCargoList, &f.ButtonReport, &f.ButtonInput};
    // Whatever stops the build, the button and the held controls come back.
    AtEnd restore{[&] {
        f.ButtonOutput.setText("Output");
        for (Control* c : held) c->setEnabled(true);
    }};
    // Lets the "Wait" caption paint before the panels change.
    app().processMessages();

    f.PanelReportSelector.setVisible(false);
    if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
    f.Viewport3D1.setAlign(Align::Client);
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.PanelLoadPlan, &f.SideResult, &f.Panel1, &f.Viewport3D1})
        c->setVisible(true);
    f.StringLoadedList.setVisible(false);
    f.PlanView.setPressed(true);
    f.ButtonLoadList.setPressed(true);
    f.StringToploadd.setVisible(true);
    f.StringLoadCargoList.setVisible(false);
    f.GroupBox7.setVisible(false);
    f.GroupBox8.setHeight(285);
    f.ButtonReport.setVisible(true);
    setPlanButtons(f);
    f.Panel4.setVisible(true);
    f.Panel4.setEnabled(false);

    f.FLastAngleNow = 45.0;
    // The step count is one less than StringGrid12's row count, clamped so an empty grid gives 0
    // and not -1.
    f.output = std::max(0, f.StringGrid12.rowCount() - 1);

    // These stay disabled while the load builds; restore enables them again on every exit,
    // including the early return below.
    for (Control* c : held) c->setEnabled(false);
    if (f.StringLoadedList.colCount() > 8)
        f.StringLoadedList.setHeader(8, "    Value (" + f.ShipmentCurrency.text() + ")");

    // Without loaded steps, the input and cargo panels come back and the result panels hide again.
    if (f.output == 0) {
        f.PanelInput.setVisible(true);
        f.PanelCargolist.setVisible(true);
        f.PanelLoadPlan.setVisible(false);
        f.SideResult.setVisible(false);
        return;
    }

    f.Panel4.setEnabled(true);
    f.TrackBarLoadPlan.setMax(f.output);
    f.Fullmode = true;
    f.Button1.setText("CALCULATE");
    f.Button1.setEnabled(true);
    drawWholeLoad(f);
    app().processMessages();
    for (Edit* e : {&f.Edepth, &f.Ewidth, &f.Eheight}) e->setText("-");
    for (Label* l : {&f.Xdepth, &f.Xwidth, &f.Xheight}) l->setText("x 0");
    f.Text30.setText("0 / " + std::to_string(f.output));
    f.Edit14.setText("");
    f.Edit3.setText("");
    f.Edit16.setText("");

    // ButtonFull and ButtonZoomSTD are clicked only after the totals are filled in.
    computeLoadedResults();

    f.ButtonFull.click();
    f.ButtonZoomSTD.click();
}

// Rebuilds every loaded total and the loaded lists from CargoList, whose Load column gives the
// pieces placed for each line. The totals and the three result grids start from zero, so repeated
// calls do not add up.
void View3dHandlers::computeLoadedResults() {
    f.TotLoadedVol = f.TotLoadedWgt = f.TotLoadedNWgt = f.TotLoadedQty = f.TotLoadedProduct = f.TotLoadedAmount = 0;
    f.StringLoadCargoList.setRowCount(0);
    f.StringLoadedList.setRowCount(0);
    f.StringLoadedListDetails.setRowCount(0);

    const StringGrid& cl = f.CargoList;
    using worktables::cellFloat;
    using worktables::cellInt;
    // Volumes from the pieces' sizes, exact, as the rebuild counts them: the
    // "0.0000" text of a small piece would count it as 0 or round it up.
    using worktables::ExactVolume;
    const bool metric = f.IsCM.isPressed();
    ExactVolume loadedExact = 0;
    // Never reads past the grid, even when Totitems is larger.
    const int lines = std::min(f.Totitems, cl.rowCount());
    for (int r = 0; r < lines; ++r) {
        const long long n = cellInt(cl, cg::Load, r);
        const double gw = cellFloat(cl, cg::GW, r), nw = cellFloat(cl, cg::NW, r);
        const double pack = cellFloat(cl, cg::Pack, r), price = cellFloat(cl, cg::Price, r);
        const ExactVolume piece = worktables::exactPieceVolume(cellFloat(cl, cg::Length, r),
                                                               cellFloat(cl, cg::Width, r), cellFloat(cl, cg::Height, r));
        // The load's volume is summed exactly and converted once at the end, while each line's
        // volume is converted from its own exact sum.
        loadedExact = worktables::addPieces(loadedExact, n, piece);
        const double vol = worktables::volumeValue(worktables::addPieces(0, n, piece), metric);
        f.TotLoadedWgt += n * gw;
        f.TotLoadedNWgt += n * nw;
        f.TotLoadedQty += n;
        f.TotLoadedProduct += n * pack;
        f.TotLoadedAmount += n * pack * price;
        // Loaded and left counts go back to the input list for every line, including lines with
        // nothing loaded, before those lines are skipped.
        f.StringCargoInputList.setCells(worktables::input::Loaded, r, cl.cells(cg::Load, r));
        f.StringCargoInputList.setCells(worktables::input::Left, r, cl.cells(cg::Left, r));
        // Only lines with pieces loaded get a row, and StringLoadedList numbers those rows from 1.
        if (n <= 0) continue;
        const int row = f.StringLoadCargoList.rowCount();
        for (StringGrid* g : {&f.StringLoadCargoList, &f.StringLoadedList, &f.StringLoadedListDetails})
            g->setRowCount(row + 1);
        // The details grid keeps every CargoList column of a loaded line for the packing-list text
        // below.
        for (int c = 0; c < cg::Count; ++c) f.StringLoadedListDetails.setCells(c, row, cl.cells(c, r));
        f.StringLoadCargoList.setCells(0, row, cl.cells(cg::Sku, r));
        f.StringLoadCargoList.setCells(1, row, std::to_string(n));
        StringGrid& ll = f.StringLoadedList;
        ll.setCells(0, row, std::to_string(row + 1));
        ll.setCells(1, row, cl.cells(cg::Sku, r));
        ll.setCells(2, row, cl.cells(cg::Detail, r));
        ll.setCells(3, row, std::to_string(n));
        // Example: n = 3, pack 12 and price 2.5 give 36 units and an amount of 90.
        ll.setCells(4, row, formatFloat("#,##0", n * pack));
        ll.setCells(5, row, formatFloat("#,##0.00", n * nw));
        ll.setCells(6, row, formatFloat("#,##0.00", n * gw));
        ll.setCells(7, row, formatFloat("#,##0.00", vol));
        ll.setCells(8, row, formatFloat("#,##0.00", n * pack * price));
    }

    f.TotLoadedVol = worktables::volumeValue(loadedExact, metric);
    // Each side is turned to hundredths before multiplying, so the space volume is an exact
    // integer product.
    const ExactVolume loadVolume = static_cast<ExactVolume>(worktables::toHundredths(f.NumberBox7.value())) *
                                   worktables::toHundredths(f.NumberBox8.value()) *
                                   worktables::toHundredths(f.NumberBox12.value());
    f.Edit5.setText(formatFloat("0.00", worktables::exactPercent(loadedExact, loadVolume)));
    f.Edit15.setText(percentOf(f.TotLoadedWgt, f.NumberBox5.value()));
    f.Edit7.setText(formatFloat("#,##0", f.TotLoadedQty));
    f.TotProductText.setText(formatFloat("#,##0", f.TotLoadedProduct));
    f.Edit12.setText(formatFloat("#,##0.00", f.TotLoadedAmount));
    f.Edit9.setText(formatFloat("0.00", f.TotLoadedVol));
    f.Edit8.setText(formatFloat("#,##0.00", f.TotLoadedWgt));
    f.Edit48.setText(formatFloat("#,##0.00", f.TotLoadedNWgt));

    if (f.StringLoadCargoList.colCount() >= 2) {
        f.StringLoadCargoList.setHeader(0, "    Loaded cargo list ");
        f.StringLoadCargoList.setHeader(1, "   [ " + std::to_string(f.StringLoadCargoList.rowCount()) + " ]");
    }

    // Item descriptions of the packing list, one per loaded line.
    const StringGrid& det = f.StringLoadedListDetails;
    StringGrid& pk = f.StringGridPKcargoList;
    // The grid only grows. Row 0 is left as it is, and line i goes to row i + 1.
    if (pk.rowCount() < det.rowCount() + 1) pk.setRowCount(det.rowCount() + 1);
    // Declared outside the loop, so a type other than "0", "1" or "2" reuses the previous line's
    // name, or an empty one on the first line.
    std::string typeName;
    for (int i = 0; i < det.rowCount(); ++i) {
        const std::string& type = det.cells(cg::CargoType, i);
        if (type == "0") typeName = f.DefBoxName.text();
        if (type == "1") typeName = f.DefPalletName.text();
        if (type == "2") typeName = f.DefCylinderName.text();
        auto c = [&](int col) { return det.cells(col, i); };
        std::string text = c(cg::Sku) + "  " + c(cg::Detail) + "\r";
        const std::string tail = " " + f.UnitSize + " pack " + c(cg::Pack) + " " + c(cg::Unit) + " n.w. " + c(cg::NW) +
                                 " g.w. " + c(cg::GW) + " " + f.UnitWGT + " )";
        // Cylinders print Length as the diameter and Width as the height, the fields the cargo
        // editor relabels for them.
        if (type == "2")
            text += "( " + typeName + " D " + c(cg::Length) + "x H " + c(cg::Width) + tail;
        else
            text += "( " + typeName + " " + c(cg::Length) + "x" + c(cg::Width) + "x" + c(cg::Height) + tail;
        pk.setCells(1, i + 1, text);
    }
}

// Shows the top-load list instead of the loaded cargo list; while a single line is on show,
// ButtonFull is clicked again.
void View3dHandlers::SpeedButton12Click() {
    f.StringToploadd.setVisible(true);
    f.StringLoadCargoList.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.StringToploadd, &f.StringLoadCargoList})
        c->setAlign(Align::Client);
    f.GroupBox7.setVisible(false);
    f.GroupBox8.setHeight(285);
    f.PanelReportSelector.setVisible(false);
    if (!f.ShowCargo.empty()) f.ButtonFull.click();
}

void View3dHandlers::SpeedButton13Click() {
    f.StringToploadd.setVisible(false);
    f.StringLoadCargoList.setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&f.StringToploadd, &f.StringLoadCargoList})
        c->setAlign(Align::Client);
    f.GroupBox7.setVisible(false);
    f.GroupBox8.setHeight(140);
    f.PanelReportSelector.setVisible(false);
}

// Clicking a loaded line draws that line alone. Clicking past the list while a single line is
// shown goes back to the whole load.
void View3dHandlers::StringLoadCargoListSelectCell(int, int row, bool& canSelect) {
    if (row < 0) return;
    canSelect = false;  // the grid keeps its selection
    StringGrid& list = f.StringLoadCargoList;
    // Only a row of the list selects a line; one past it reads nothing and
    // shows the whole load again.
    if (row < list.rowCount() && !f.DrawSelectLoad) {
        // Keeps a second selection, delivered through processMessages while this one draws, out of
        // this branch.
        f.DrawSelectLoad = true;
        Edit* const totals[] = {&f.Edit7, &f.TotProductText, &f.Edit12, &f.Edit8, &f.Edit9, &f.Edit48};
        // The six totals show "wait" during the draw and get their saved text back from restore.
        std::string saved[6];
        for (int i = 0; i < 6; ++i) {
            saved[i] = totals[i]->text();
            totals[i]->setText("wait");
        }
        Control* const held[] = {&f.PlanView, &f.ListView, &f.ButtonReport, &f.Panel4};
        AtEnd restore{[&] {
            for (Control* c : held) c->setEnabled(true);
            for (int i = 0; i < 6; ++i) totals[i]->setText(saved[i]);
            f.DrawSelectLoad = false;
        }};
        for (Control* c : held) c->setEnabled(false);
        app().processMessages();
        // The chosen SKU goes to ShowCargo; a non-empty ShowCargo is what the later branch and
        // SpeedButton12Click test for.
        f.ShowCargo = list.cells(0, row);
        // Stopping Timer2 and resetting the play button's style ends any running playback before
        // the redraw.
        f.Timer2.setEnabled(false);
        f.ButtonPlay.setStyleLookup("playtoolbutton");
        f.Fullmode = true;
        drawWholeLoad(f);
        for (Control* c : held) c->setEnabled(true);
        for (Label* l : {&f.Xdepth, &f.Xwidth, &f.Xheight, &f.Text30}) l->setText("");
        f.Edit30.setText(f.StringLoadedList.cells(1, row));
        f.Edit31.setText(f.StringLoadedList.cells(2, row));
        f.PlanView.setPressed(true);
        f.StringLoadedList.setVisible(false);
        f.Viewport3D1.setVisible(true);
        setPlanButtons(f);
        f.Panel4.setEnabled(true);
        return;
    }
    // Reached for a row past the list, or while a selection is still drawing. With no single line
    // shown, there is nothing to undo.
    if (f.ShowCargo.empty()) return;
    if (list.colCount() > 0) list.setHeader(0, "    Loaded cargo list ");
    f.ShowCargo.clear();
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.Fullmode = true;
    drawWholeLoad(f);
    for (Edit* e : {&f.Edepth, &f.Ewidth, &f.Eheight, &f.Edit14, &f.Edit30, &f.Edit31}) e->setText("-");
    for (Label* l : {&f.Xdepth, &f.Xwidth, &f.Xheight}) l->setText("x 0");
    f.Text30.setText("0 / " + std::to_string(static_cast<long long>(f.TrackBarLoadPlan.max())));
    f.Edit3.setText("");
    f.Edit16.setText("");
}

void View3dHandlers::PlanViewClick() {
    f.Viewport3D1.setVisible(true);
    f.SideResult.setVisible(true);
    f.Panel4.setVisible(true);
    f.StringLoadedList.setVisible(false);
    setPlanButtons(f);
}

void View3dHandlers::ListViewClick() {
    f.PanelReportSelector.setVisible(false);
    f.Viewport3D1.setVisible(false);
    f.SideResult.setVisible(false);
    f.Panel4.setVisible(false);
    f.StringLoadedList.setVisible(true);
    setPlanButtons(f);
}

void View3dHandlers::Viewport3D1DblClick() {
    // An empty clipboardImage callable makes the double click do nothing.
    if (!app().clipboardImage) return;
    // The picture is taken at the viewport's pixel size.
    app().clipboardImage(picture(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight()));
    app().dialogs().showMessage("Copy to clipboard already");
}

}  // namespace tov
