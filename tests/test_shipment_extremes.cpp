// Shipments at the widest values the program accepts, made through the
// user's own paths (typing, the line editor, adding from records, a real
// CALCULATE), saved through "Save as" and opened by a fresh start of the
// program through the shipment list: every stored table comes back cell by
// cell, the shipment's fields with it, and the open says nothing.
#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "files/shipment_file.h"
#include "qt_app.h"

using namespace tov;
using namespace tov::test;
namespace col = tov::worktables::cargo;
namespace in = tov::worktables::input;

namespace {

// Written as the unit system of every cargo record this file plants, so the records match the
// metric setting that startMetric writes before the program starts.
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";

// What a shipment file stores: the seven tables (the rows the open restores)
// and the fields the user sees and the calculation state.
struct Stored {
    // One entry per table, in the order shipfile::tables gives them; each entry is that table's
    // rows from its first restored row down, each row a list of cell strings.
    std::vector<std::vector<std::vector<std::string>>> tables;
    // Names repeat ("SpinIV", "space", "flag"), so the comparison goes by position in this list,
    // not by name.
    std::vector<std::pair<std::string, std::string>> fields;
};

// Takes a text snapshot of the form. Grid cells and control texts are kept as shown, track bar
// positions and flags are turned into digits, and bools become "0" or "1" through std::to_string.
Stored storedOf(TForm1& f) {
    Stored s;
    for (const shipfile::Table& t : shipfile::tables(f)) {
        std::vector<std::vector<std::string>> rows;
        // Rows above firstRestoredRow are left out because the open does not restore them.
        for (int r = t.firstRestoredRow; r < t.grid.rowCount(); ++r) {
            std::vector<std::string> cells;
            for (int c = 0; c < t.grid.colCount(); ++c) cells.push_back(t.grid.cells(c, r));
            rows.push_back(std::move(cells));
        }
        s.tables.push_back(std::move(rows));
    }
    auto field = [&](const std::string& name, const std::string& value) { s.fields.emplace_back(name, value); };
    for (const char* name : {"NumberBox7", "NumberBox8", "NumberBox9", "NumberBox12", "NumberBox5", "NumberBox4",
                             "Edit26", "Edit18", "Edit35", "Edit36", "Edit37", "ShipmentCurrency", "Edit29",
                             "Edit40", "Edit41", "Edit42", "Edit33", "Edit32", "Edit43", "Edit39"})
        field(name, f.reg.find(name)->text());
    for (NumberBox* n : {&f.FCValue, &f.ICValue, &f.OCValue, &f.CargoPalletH}) field(n->name(), n->text());
    // The seven SpinIV boxes and the six SpinPK boxes share one name each, so only their order
    // tells them apart.
    for (int k = 1; k <= 7; ++k) field("SpinIV", f.SpinIVn(k).text());
    for (int k = 1; k <= 6; ++k) field("SpinPK", f.SpinPKn(k).text());
    for (TrackBar* t : {&f.TrackBarRotate, &f.TrackBarZoom, &f.TrackbarElevation})
        field(t->name(), std::to_string(t->value()));
    field("LoadOK", std::to_string(f.LoadOK));
    field("Output shown", std::to_string(f.ButtonOutput.isVisible()));
    field("Totitems", std::to_string(f.Totitems));
    field("ToTalLoaded", std::to_string(f.ToTalLoaded));
    for (int v : {f.mnl, f.mnw, f.mnh, f.mainconH}) field("space", std::to_string(v));
    for (bool b : {f.ConPallet, f.NOOVERH, f.ULTM, f.WLM, f.FILOO, f.AllowOverHang.isChecked()})
        field("flag", std::to_string(b));
    return s;
}

// Cell differences use ASSERT, so the first wrong cell stops the check and reports its table, row
// and column. Field differences use EXPECT, so every wrong field is reported.
void expectSame(const Stored& saved, const Stored& opened) {
    // These labels follow the order of shipfile::tables and name the table in the trace.
    const char* names[] = {"load candidates", "placed blocks", "best load list", "cargo lines",
                           "input table",     "invoice items", "packing list items"};
    ASSERT_EQ(opened.tables.size(), saved.tables.size());
    for (size_t t = 0; t < saved.tables.size(); ++t) {
        SCOPED_TRACE(names[t]);
        ASSERT_EQ(opened.tables[t].size(), saved.tables[t].size());
        for (size_t r = 0; r < saved.tables[t].size(); ++r)
            for (size_t c = 0; c < saved.tables[t][r].size(); ++c)
                ASSERT_EQ(opened.tables[t][r][c], saved.tables[t][r][c]) << "row " << r << ", column " << c;
    }
    // at(i) throws if the reopened form gives fewer fields, instead of reading past the end.
    for (size_t i = 0; i < saved.fields.size(); ++i)
        EXPECT_EQ(opened.fields.at(i), saved.fields[i]) << saved.fields[i].first;
}

class ExtremeShipments : public AppFixture {
protected:
    TForm1& startMetric() {
        // The setting is written before start, so the program comes up in the metric system.
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        TForm1& f = start();
        useEngine(f);
        return f;
    }
    void useEngine(TForm1& f) {
        ensureQtApp();
        // A restarted form has its own calc hooks, so this runs again after every restart (see
        // saveAndReopen and the case loop).
        f.calc.hooks = engineHooks();
        f.calc.hooks.threads = 1;
    }
    void record(const std::string& id, const std::string& keys) {
        writeText(root() / "Cargo" / (id + ".cg"), "[data]\nunitsystem=" + kMetric + "\nsku=" + id + "\n" + keys);
    }
    // The container fields typed and left, as the user does.
    static void container(TForm1& f, double l, double w, double h, double maxH, double payload) {
        f.Edit26.setText("BIG");
        const std::pair<NumberBox*, double> fields[] = {{&f.NumberBox7, l},
                                                        {&f.NumberBox8, w},
                                                        {&f.NumberBox9, h},
                                                        {&f.NumberBox12, maxH},
                                                        {&f.NumberBox5, payload}};
        for (const auto& [box, v] : fields) {
            box->setValue(v);
            box->exit();
        }
    }
    // Adds every record listed whose ID starts with `prefix` by "Add Selected Cargo".
    void addRecords(TForm1& f, char prefix) {
        f.ListCargo.click();
        // SelectCargo is clicked only when the list shows no checkboxes, so a list already showing
        // them is not switched again.
        if (!f.ListBoxCargoDB.showCheckboxes()) f.SelectCargo.click();
        for (int i = 0; i < f.ListBoxCargoDB.count(); ++i)
            if (f.ListBoxCargoDB.item(i)[0] == prefix) f.ListBoxCargoDB.setItemChecked(i, true);
        // The add asks a question, and this answer confirms it.
        dialogs.answers = {true};
        f.AddSelectCargo.click();
    }
    // Every field of the line editor at its smallest or largest value.
    static void editLineAtLimits(TForm1& f, int row, bool largest, const char* type) {
        // Selecting the Sku cell of the row makes the line editor work on that row; the detail
        // panel is opened only if it is hidden.
        f.StringCargoInputList.selectCell(in::Sku, row);
        if (!f.Panel26.isVisible()) f.ShowDet.click();
        for (RadioButton* r : {&f.RadioButton5, &f.RadioButton6, &f.RadioButton7}) r->setChecked(false);
        (type[0] == '1' ? f.RadioButton6 : type[0] == '2' ? f.RadioButton7 : f.RadioButton5).setChecked(true);
        for (NumberBox* n : {&f.NumberBox20, &f.NumberBox21, &f.NumberBox22, &f.NumberBox28, &f.NumberBox23,
                             &f.NumberBox26, &f.NumberBox25, &f.NumberBox24, &f.NumberBox30, &f.NumberBox31})
            n->setValue(largest ? n->max() : n->min());
        f.ColorButton3.setColor(largest ? 0xFFFFFFFFu : 0u);
        f.Edit51.setText(largest ? "ID | with \xC2\xA6 bars |" : "");
        f.Edit58.setText(largest ? std::string(300, 'D') : "");
        f.SaveCargo.click();
    }
    // Saves under `job` with "Save as", starts the program again and opens
    // `job` from the shipment list.
    TForm1& saveAndReopen(TForm1& f, const std::string& job) {
        dialogs.inputs = {job};
        f.ButtonSaveAs.click();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().at(0);
        TForm1& g = restart();
        useEngine(g);
        for (int i = 0; i < g.ListBoxShipmentDB.count(); ++i)
            if (g.ListBoxShipmentDB.item(i) == job) g.ListBoxShipmentDB.itemClick(i);
        EXPECT_EQ(g.ListBoxShipmentDB.selectedText(), job);
        g.ButtonOpenShipment.click();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().at(0);
        EXPECT_EQ(g.CurFilename, job);
        return g;
    }
};

}  // namespace

TEST_F(ExtremeShipments, EveryAcceptedExtremeReopensExactly) {
    struct Case {
        std::string name;
        std::function<void(TForm1&)> make;
    };
    const std::vector<Case> cases = {
        {"typed fields at their limits",
         [this](TForm1& f) {
             container(f, 12000, 12000, 12000, 12000, 1200000);
             f.NumberBox4.setValue(f.NumberBox4.max());
             f.NumberBox4.exit();
             f.Edit36.setText("key=value | \xC2\xA6 [data]");
             f.CargoPalletH.setValue(f.CargoPalletH.max());
             f.FCValue.setValue(f.FCValue.max());
             f.ICValue.setValue(f.ICValue.min());
             f.OCValue.setValue(0.01);
             for (int k = 1; k <= 7; ++k) f.SpinIVn(k).setValue(f.SpinIVn(k).max());
             for (int k = 1; k <= 6; ++k) f.SpinPKn(k).setValue(f.SpinPKn(k).max());
             for (TrackBar* t : {&f.TrackBarRotate, &f.TrackBarZoom, &f.TrackbarElevation}) t->setValue(t->max());
             // Answers the line-count prompt of DirectInput, giving rows 0 to 2 that the next
             // three calls edit.
             dialogs.inputs = {std::string("3")};
             f.DirectInput.click();
             editLineAtLimits(f, 0, true, "0");
             editLineAtLimits(f, 1, false, "0");
             editLineAtLimits(f, 2, true, "1");  // pallet height counts into the smallest size
             StringGrid& g = f.StringCargoInputList;
             // 2147483647 is the largest 32-bit signed int.
             g.editCell(in::Qty, 0, "2147483647");
             g.editCell(in::Price, 0, "1e12");
             g.editCell(in::Qty, 1, "0");
             g.editCell(in::Price, 1, "-1000000000000");
             g.editCell(in::Qty, 2, "2147483647");
             g.editCell(in::Price, 2, "999999999999.99");
             // A record at its limits, added and then raised to the largest quantity.
             record("XREC", "cargoL=12000\ncargoW=12000\ncargoH=12000\ncargoWGT=1200000\nmaxstack=1000\npack=1000\n"
                              "cargopalleth=12000\ncargocolor=-1\n");
             f.Button24.click();
             f.ListBox3.setItemChecked(indexOf(f.ListBox3, "XREC"), true);
             // The record is added with quantity 10000 and a price of -1e12 as line row 3.
             f.NumberBox2.setValue(10000);
             f.NumberBox1.setValue(-1e12);
             f.Button20.click();
             // 2147473647 plus the 10000 of a second add of the same record makes 2147483647. The
             // assert below shows the second add went into row 3 rather than into a new line.
             g.editCell(in::Qty, 3, "2147473647");
             f.ListBox3.setItemChecked(indexOf(f.ListBox3, "XREC"), true);
             f.Button20.click();
             ASSERT_EQ(f.CargoList.cells(col::Qty, 3), "2147483647");
             ASSERT_TRUE(dialogs.messages().empty()) << dialogs.messages().at(0);
         }},
        {"the most cargo lines",
         [this](TForm1& f) {
             container(f, 1203, 235, 269, 260, 26000);
             // The IDs all have the same width (L10000, L10001, ...), and their lengths cycle
             // through 10 to 99.
             for (int i = 0; i < shipfile::kMaxCargoLines; ++i)
                 record("L" + std::to_string(10000 + i), "cargoL=" + std::to_string(10 + i % 90) + "\n");
             addRecords(f, 'L');
             ASSERT_EQ(f.Totitems, shipfile::kMaxCargoLines);
             // The last allowed line gets its own quantity and price, so the store of the final
             // row is checked.
             f.StringCargoInputList.editCell(in::Qty, shipfile::kMaxCargoLines - 1, "7");
             f.StringCargoInputList.editCell(in::Price, shipfile::kMaxCargoLines - 1, "2.5");
         }},
        {"twenty lines calculated, every line loaded",
         [](TForm1& f) {
             std::vector<CargoSpec> lines(20);
             const char* sizes[] = {"30", "35", "40", "45", "50"};
             for (int i = 0; i < 20; ++i) {
                 lines[i].qty = 3 + i;
                 lines[i].length = sizes[i % 5];
                 lines[i].width = sizes[(i + 2) % 5];
                 lines[i].height = sizes[(i + 4) % 5];
                 lines[i].minSize = "30";
                 lines[i].price = "1.25";
                 lines[i].type = i % 7 == 3 ? "2" : "0";
             }
             setShipment(f, lines, 1203, 235, 269, 26000);
             f.Ultimate.setChecked(true);
             f.AllowOverHang.setChecked(true);
             f.Button1.click();
             ASSERT_TRUE(f.LoadOK);
             // 21 rows means one row for each of the 20 lines plus one more.
             ASSERT_EQ(f.StringGridCIcargoList.rowCount(), 21);  // every line loaded: the most item rows
             ASSERT_EQ(f.StringGridPKcargoList.rowCount(), 21);
         }},
        {"a calculated load of thousands of blocks",
         [](TForm1& f) {
             // Thin rolls in a long space: the nested pattern places one
             // block per row of rolls.
             CargoSpec rolls;
             rolls.qty = 2000000;
             rolls.length = "2";  // diameter
             rolls.width = "50";  // length
             rolls.height = "2";
             rolls.minSize = "2";
             rolls.type = "2";
             // The space is 12000 x 60 x 100 with two million rolls, so the placed blocks table
             // runs past 5001 rows.
             setShipment(f, {rolls}, 12000, 60, 100, 1200000);
             f.CargoList.setCells(col::CyIntersect, 0, "1");  // rolls may nest
             f.Button1.click();
             ASSERT_TRUE(f.LoadOK);
             ASSERT_GT(f.StringGrid12.rowCount(), 5001);
         }},
    };
    // n picks the job name and decides the start. The first case writes the metric setting and
    // starts; later cases restart and need their hooks again.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = n == 0 ? startMetric() : restart();
        if (n > 0) useEngine(f);
        dialogs.clear();
        c.make(f);
        // An ASSERT inside the lambda returns only from the lambda, so the fatal failure is
        // checked here to stop the test.
        if (HasFatalFailure()) return;
        dialogs.clear();
        const std::string job = "EXTREME-" + std::to_string(n);
        f.Edit35.setText(job);
        // The snapshot is taken before the save, so it includes the job name just typed into
        // Edit35.
        const Stored saved = storedOf(f);
        TForm1& g = saveAndReopen(f, job);
        expectSame(saved, storedOf(g));
        // The reopened load shows as it was computed.
        if (g.LoadOK) {
            g.ButtonOutput.click();
            // After Output, g.output equals the placed blocks rows minus one.
            EXPECT_EQ(g.output, g.StringGrid12.rowCount() - 1);
        }
        ++n;
    }
}
