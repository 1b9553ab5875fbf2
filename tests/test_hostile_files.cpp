// Hostile shipment files: a shipment the program computed and saved, changed
// in one place the way an attacker or a broken disk would, opened through the
// shipment list and then used as a user would ("Output", the step slider,
// every report, CALCULATE). Nothing may hang, wrap a number, show the
// shipment opened before, or claim a load that the plan checker or the
// cargo lines contradict; each file is told once, in one clear message.
#include <algorithm>
#include <functional>
#include <gmock/gmock.h>
#include <set>
#include <sstream>

#include "calc/engine/tables.h"
#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "plan_checker.h"
#include "platform/printer.h"
#include "qt_app.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

// The text of a shipment file with the value of `key` replaced (or added).
std::string withValue(const std::string& file, const std::string& key, const std::string& value) {
    std::istringstream in(file);
    std::string out;
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            found = true;
        }
        out += line + "\n";
    }
    if (!found) out += key + "=" + value + "\n";
    return out;
}

std::string valueOf(const std::string& file, const std::string& key) {
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

// The row text under `key` with its cell `cell` replaced.
std::string withCell(const std::string& file, const std::string& key, int cell, const std::string& value) {
    const std::string row = valueOf(file, key);
    std::string out;
    int c = 0;
    size_t start = 0;
    for (size_t bar = row.find('|'); bar != std::string::npos; bar = row.find('|', start), ++c) {
        out += (c == cell ? value : row.substr(start, bar - start)) + "|";
        start = bar + 1;
    }
    return withValue(file, key, out);
}

std::string cellOf(const std::string& file, const std::string& key, int cell) {
    std::string row = valueOf(file, key);
    for (int c = 0; c < cell; ++c) row = row.substr(row.find('|') + 1);
    return row.substr(0, row.find('|'));
}

// `count` rows under `prefix`, each a copy of row `from`.
std::string withRows(std::string file, const std::string& prefix, int from, int count) {
    const std::string row = valueOf(file, prefix + "-" + std::to_string(from));
    file = withValue(file, prefix + "rowcount", std::to_string(count));
    std::string extra;
    for (int r = from + 1; r < count; ++r) extra += prefix + "-" + std::to_string(r) + "=" + row + "\n";
    return file + extra;
}

// `extra` more rows under `prefix` after its last, each a copy of row `from`.
std::string withMoreRows(const std::string& file, const std::string& prefix, int from, int extra) {
    const int count = std::stoi(valueOf(file, prefix + "rowcount"));
    const std::string row = valueOf(file, prefix + "-" + std::to_string(from));
    std::string out = withValue(file, prefix + "rowcount", std::to_string(count + extra));
    for (int r = count; r < count + extra; ++r) out += prefix + "-" + std::to_string(r) + "=" + row + "\n";
    return out;
}

// The first placed block of cargo line `line`; 0 when there is none.
int firstBlockOf(const std::string& file, int line) {
    const int rows = std::stoi(valueOf(file, "stringgrid12rowcount"));
    for (int r = 1; r < rows; ++r)
        if (cellOf(file, "stringgrid12-" + std::to_string(r), 11) == std::to_string(line)) return r;
    return 0;
}

// The file with placed block `row` alone, one layer high at the height `z`,
// and the cargo lines (and the input table) saying that its pieces are all
// that is loaded.
std::string onlyBlock(const std::string& file, int row, const std::string& z) {
    const std::string block = valueOf(file, "stringgrid12-" + std::to_string(row));
    std::string out;
    std::istringstream in(file);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("stringgrid12-", 0) != 0 || l.rfind("stringgrid12-0=", 0) == 0) out += l + "\n";
    out = withValue(withValue(out, "stringgrid12rowcount", "2"), "stringgrid12-1", block);
    const long long pieces = std::stoll(cellOf(out, "stringgrid12-1", 5)) * std::stoll(cellOf(out, "stringgrid12-1", 6));
    out = withCell(withCell(withCell(out, "stringgrid12-1", 4, z), "stringgrid12-1", 7, "1"), "stringgrid12-1", 1,
                   std::to_string(pieces));
    const int line = std::stoi(cellOf(out, "stringgrid12-1", 11));
    for (int r = 0; r < std::stoi(valueOf(file, "cargolistrowcount")); ++r) {
        const std::string loaded = r + 1 == line ? cellOf(out, "stringgrid12-1", 1) : "0";
        const std::string left = std::to_string(std::stoll(cellOf(out, "cargolist-" + std::to_string(r), 1)) -
                                                std::stoll(loaded));
        out = withCell(withCell(out, "cargolist-" + std::to_string(r), 2, loaded), "cargolist-" + std::to_string(r), 3,
                       left);
        out = withCell(withCell(out, "stringcargoinputlist-" + std::to_string(r), 5, loaded),
                       "stringcargoinputlist-" + std::to_string(r), 6, left);
    }
    return out;
}

const std::string kNoLoad = "The computed load is not opened.";

std::string refused(const std::string& lines, bool load = true) {
    return "These cargo lines of the file hold values the editor does not accept and are not opened:\r" + lines +
           (load ? "\r" + kNoLoad : "");
}

std::string unshown(const std::string& why) {
    return "The computed load of this file can not be shown: " + why + ".\rThe shipment is opened without it.";
}

class HostileFiles : public AppFixture {
protected:
    HostileFiles() : f((ensureQtApp(), start())) {
        f.calc.hooks = engineHooks();
        f.calc.hooks.threads = 1;
        f.reports.printer = printer;
        f.RadioPrint.setChecked(true);
    }

    // A box line, a palletised line and a cylinder line, computed and saved
    // by the program itself under the job name BASE.
    std::string computedFile() {
        CargoSpec boxes;
        boxes.qty = 30;
        boxes.length = "60";
        boxes.width = "40";
        boxes.height = "40";
        boxes.minSize = "40";
        CargoSpec pallets = boxes;
        pallets.qty = 2;
        pallets.length = "120";
        pallets.width = "100";
        pallets.height = "85";
        pallets.minSize = "100";
        pallets.type = "1";
        CargoSpec rolls = boxes;
        rolls.qty = 8;
        rolls.length = "50";
        rolls.width = "100";
        rolls.height = "50";
        rolls.minSize = "50";
        rolls.type = "2";
        setShipment(f, {boxes, pallets, rolls}, 600, 240, 240);
        f.CargoList.setCells(worktables::cargo::PalletH, 1, "15");
        f.Edit35.setText("BASE");
        f.Button1.click();
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(checkShown().ok()) << checkShown().text();
        dialogs.inputs = {std::string("BASE")};
        f.ButtonSaveAs.click();
        return readText(root() / "Shipment" / "BASE.tvs");
    }

    // A shipment computed ("Ultimate") and saved by the program itself under
    // `job`; `adjust` sets the cells of the cargo lines CargoSpec does not.
    std::string computedJob(const std::string& job, const std::vector<CargoSpec>& lines, double length,
                            double width, double height, const std::function<void()>& adjust) {
        setShipment(f, lines, length, width, height);
        adjust();
        f.Ultimate.setChecked(true);
        f.Edit35.setText(job);
        f.Button1.click();
        f.Ultimate.setChecked(false);
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(checkShown().ok()) << checkShown().text();
        dialogs.inputs = {job};
        f.ButtonSaveAs.click();
        return readText(root() / "Shipment" / (job + ".tvs"));
    }

    // The ways (1 standing, 2 lying) of the shown rolls whose rows nest: two
    // blocks of rolls of one way sharing room.
    std::set<int> nestedWays() {
        const std::vector<engine::Block> blocks = engine::readBlocks(f.StringGrid12, f.output);
        auto shared = [](long long a0, long long an, long long b0, long long bn) { return a0 < b0 + bn && b0 < a0 + an; };
        std::set<int> ways;
        for (size_t i = 1; i < blocks.size(); ++i)
            for (size_t j = i + 1; j < blocks.size(); ++j) {
                const engine::Block& a = blocks[i];
                const engine::Block& b = blocks[j];
                if (a.axis != 0 && a.axis == b.axis && shared(a.x, a.deep * a.depth, b.x, b.deep * b.depth) &&
                    shared(a.y, a.side * a.width, b.y, b.side * b.width) &&
                    shared(a.z, a.floor * a.height, b.z, b.floor * b.height))
                    ways.insert(a.axis == 1 ? 1 : 2);
            }
        return ways;
    }

    // Loads of every kind of goods, computed and saved under TURNS (cartons
    // that may not stand upright and pallets), DRUMS (rolls that may only
    // stand, in nested rows), ROLLS (rolls that may only lie, in nested
    // layers), NESTED (cartons on nested layers of rolls), STACKTOP,
    // PINWHEEL (cartons in pinwheels beside rolls) and LAYERS (pallets at a
    // layer boundary of a joined block); the texts of the files.
    std::vector<std::string> computedKinds() {
        namespace col = worktables::cargo;
        std::vector<std::string> files;
        CargoSpec cartons;
        cartons.qty = 40;
        cartons.length = "50";
        cartons.width = "30";
        cartons.height = "20";
        cartons.minSize = "20";
        CargoSpec pallets = cartons;
        pallets.qty = 3;
        pallets.length = "120";
        pallets.width = "80";
        pallets.height = "60";
        pallets.minSize = "80";
        pallets.type = "1";
        files.push_back(computedJob("TURNS", {cartons, pallets}, 600, 240, 240, [&] {
            f.CargoList.setCells(col::HtoTop, 0, "0");
            f.CargoList.setCells(col::PalletH, 1, "15");
            for (int c : {col::LtoTop, col::WtoTop}) f.CargoList.setCells(c, 1, "0");
        }));
        EXPECT_EQ(worktables::cellInt(f.CargoList, col::Load, 0), 40);
        EXPECT_EQ(worktables::cellInt(f.CargoList, col::Load, 1), 3);
        // Rolls of 42 cm: rows shifted by a radius still hold 5 across 235 cm.
        CargoSpec rolls;
        rolls.qty = 200;
        rolls.length = "42";
        rolls.width = "88";
        rolls.height = "42";
        rolls.minSize = "42";
        rolls.type = "2";
        files.push_back(computedJob("DRUMS", {rolls}, 600, 235, 239, [&] {
            for (int c : {col::LtoTop, col::WtoTop}) f.CargoList.setCells(c, 0, "0");
            f.CargoList.setCells(col::CyIntersect, 0, "1");
        }));
        EXPECT_EQ(nestedWays(), std::set<int>{1});
        rolls.qty = 300;
        rolls.width = "100";
        files.push_back(computedJob("ROLLS", {rolls}, 600, 235, 200, [&] {
            f.CargoList.setCells(col::HtoTop, 0, "0");
            f.CargoList.setCells(col::CyIntersect, 0, "1");
        }));
        EXPECT_EQ(nestedWays(), std::set<int>{2});
        // Cartons on rolls of 57 cm lying in nested layers: the layers'
        // pitch of 49.36 cm doubled rounds to 98.73 cm, a hundredth more
        // than twice the pitch the layers book, and the cartons lie where
        // the booked layers end.
        cartons.qty = 105;
        cartons.length = "92";
        cartons.width = "56";
        cartons.height = "29";
        cartons.minSize = "29";
        rolls.qty = 76;
        rolls.length = rolls.height = rolls.minSize = "57";
        rolls.width = "61";
        files.push_back(computedJob("NESTED", {cartons, rolls}, 600, 235, 239,
                                    [&] { f.CargoList.setCells(col::CyIntersect, 1, "1"); }));
        EXPECT_EQ(nestedWays(), std::set<int>{2});
        // Cartons and pallets on nested layers of rolls of 111 cm, two
        // across under one raised: the space above the layers takes their
        // whole width, and what stands at the top of the raised row reaches
        // out beside it.
        cartons.qty = 108;
        cartons.length = "22";
        cartons.width = "31";
        cartons.height = "51";
        cartons.minSize = "22";
        rolls.qty = 25;
        rolls.length = rolls.height = "111";
        rolls.width = rolls.minSize = "23";
        pallets.qty = 73;
        pallets.length = "67";
        pallets.width = "50";
        pallets.height = "48";
        pallets.minSize = "50";
        files.push_back(computedJob("STACKTOP", {cartons, rolls, pallets}, 340, 235, 239, [&] {
            f.CargoList.setCells(col::CyIntersect, 1, "1");
            f.CargoList.setCells(col::PalletH, 2, "15");
        }));
        EXPECT_EQ(nestedWays(), std::set<int>{2});
        // Small cartons in a pinwheel at the start, rolls, and cartons of
        // 77 x 47 cm in a pinwheel of 16 a layer that a fill pass places:
        // that pinwheel is loaded once, within the 73 cartons ordered.
        CargoSpec small = cartons;
        small.qty = 8;
        small.length = "14";
        small.width = "15";
        small.height = "26";
        small.minSize = "14";
        rolls.qty = 134;
        rolls.length = rolls.height = "65";
        rolls.width = rolls.minSize = "64";
        cartons.qty = 73;
        cartons.length = "77";
        cartons.width = "47";
        cartons.height = "49";
        cartons.minSize = "47";
        files.push_back(computedJob("PINWHEEL", {small, rolls, cartons}, 311, 235, 239, [&] {
            f.CargoList.setCells(col::CyIntersect, 1, "1");
            f.AllowOverHang.setChecked(false);
        }));
        EXPECT_LE(worktables::cellInt(f.CargoList, col::Load, 2), 73);
        // Pallets of 62 x 57 cm on pallets beside nested rolls, overhang
        // allowed: two blocks of those pallets, one on the other, are joined
        // into one after the trial, and a block put on the whole floor of
        // the space the lower one was put in stands at a layer boundary of
        // the joined block.
        pallets.qty = 191;
        pallets.length = "29";
        pallets.width = "60";
        pallets.height = "60";
        pallets.minSize = "29";
        rolls.qty = 122;
        rolls.length = rolls.height = rolls.minSize = "45";
        rolls.width = "58";
        CargoSpec flat = pallets;
        flat.qty = 47;
        flat.length = "62";
        flat.width = "57";
        flat.height = "23";
        flat.minSize = "38";
        files.push_back(computedJob("LAYERS", {pallets, rolls, flat}, 879, 235, 239, [&] {
            f.CargoList.setCells(col::PalletH, 0, "15");
            f.CargoList.setCells(col::CyIntersect, 1, "1");
            f.CargoList.setCells(col::PalletH, 2, "15");
            f.AllowOverHang.setChecked(true);
        }));
        f.AllowOverHang.setChecked(false);
        return files;
    }

    void open(const std::string& job) {
        f.ListShipment.setVisible(true);
        f.ListShipment.click();
        for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
            if (f.ListBoxShipmentDB.item(i) == job) f.ListBoxShipmentDB.itemClick(i);
        ASSERT_EQ(f.ListBoxShipmentDB.selectedText(), job);
        f.ButtonOpenShipment.click();
    }

    // The load as shown (StringGrid12 rows 1..output and the cargo lines'
    // counts), checked block by block against the loading space.
    PlanReport checkShown() { return checkShownLoad(f); }

    // The shown totals: what the cargo lines say is loaded, never more than
    // the space holds.
    void expectTruthfulTotals() {
        long long pieces = 0;
        double volume = 0;
        for (int r = 0; r < f.Totitems; ++r) {
            const long long n = worktables::cellInt(f.CargoList, worktables::cargo::Load, r);
            EXPECT_GE(n, 0);
            EXPECT_LE(n, worktables::cellInt(f.CargoList, worktables::cargo::Qty, r));
            pieces += n;
            volume += n * worktables::cellFloat(f.CargoList, worktables::cargo::Vol, r);
        }
        EXPECT_EQ(f.Edit7.text(), formatFloat("#,##0", static_cast<double>(pieces)));
        const double fill = strToFloat(f.Edit5.text());
        EXPECT_GE(fill, 0);
        EXPECT_LE(fill, 100.0);
        EXPECT_LE(volume, strToFloat(f.Edit29.text()) + 0.01);
    }

    // Every report of the shown load, printed into memory.
    void everyReport() {
        if (!f.PanelReportSelector.isVisible()) f.ButtonReport.click();
        const size_t before = printer->documents.size();
        for (SpeedButton* b : {&f.SpeedButton7, &f.SpeedButton21, &f.SpeedButton2}) b->click();
        EXPECT_EQ(printer->documents.size(), before + 3);
    }

    // "Output" when offered, the step slider through its steps, the reports.
    void showAndReport() {
        if (!f.ButtonOutput.isVisible()) return;
        f.ButtonOutput.click();
        const PlanReport rep = checkShown();
        EXPECT_TRUE(rep.ok()) << rep.text();
        expectTruthfulTotals();
        for (int s = 0; s <= f.TrackBarLoadPlan.max(); ++s) f.TrackBarLoadPlan.setValue(s);
        everyReport();
    }

    static bool anyFaultText(const std::vector<std::string>& messages) {
        for (const std::string& m : messages)
            for (const char* bad : {"is not a valid", "Invalid floating point", "overflow", "Range check"})
                if (m.find(bad) != std::string::npos) return true;
        return false;
    }

    TForm1& f;
    std::shared_ptr<MemoryPrinter> printer = std::make_shared<MemoryPrinter>();
};

}  // namespace

TEST_F(HostileFiles, EachFileOpensWithOneMessageAndNothingFalseFollows) {
    const std::string base = computedFile();
    const std::string box = "cargolist-0", pallet = "cargolist-1", roll = "cargolist-2";
    // The first placed block: its pieces, its cargo line and what that line says is loaded.
    const std::string firstBlockPieces = cellOf(base, "stringgrid12-1", 1);
    const std::string firstBlockLine = cellOf(base, "stringgrid12-1", 11);
    const long long firstLoaded =
        std::stoll(cellOf(base, "cargolist-" + std::to_string(std::stoi(firstBlockLine) - 1), 2));
    const std::vector<std::string> kinds = computedKinds();
    // A block of the carton line and one of the roll line.
    const int boxRow = firstBlockOf(base, 1), rollRow = firstBlockOf(base, 3);
    ASSERT_GT(boxRow, 0);
    ASSERT_GT(rollRow, 0);
    const std::string boxBlock = "stringgrid12-" + std::to_string(boxRow);
    const std::string rollBlock = "stringgrid12-" + std::to_string(rollRow);
    auto wrongSize = [](int row, int line) {
        return unshown("placed block " + std::to_string(row) + " holds pieces of a size cargo line " +
                       std::to_string(line) + " does not have");
    };
    std::string tinyPieces = withCell(base, boxBlock, 1, "1000000");
    for (int c : {5, 6, 7}) tinyPieces = withCell(tinyPieces, boxBlock, c, "100");
    for (int c : {8, 9, 10}) tinyPieces = withCell(tinyPieces, boxBlock, c, "1");
    // The rolls' block standing where its line lets rolls only lie, or lying
    // where it lets them only stand.
    std::string rollsTurned = base;
    for (int c : cellOf(base, rollBlock, 16) == "1" ? std::vector<int>{16} : std::vector<int>{14, 15})
        rollsTurned = withCell(rollsTurned, roll, c, "0");
    // 64 copies of the rolls' block in its place, booked to the roll line.
    const long long rollPieces = std::stoll(cellOf(base, rollBlock, 1));
    const std::string rollsOrdered = std::to_string(std::stoll(cellOf(base, roll, 1)) + 64 * rollPieces);
    const std::string rollsLoaded = std::to_string(std::stoll(cellOf(base, roll, 2)) + 64 * rollPieces);
    std::string rollCopies = withMoreRows(base, "stringgrid12", rollRow, 64);
    rollCopies = withCell(withCell(rollCopies, roll, 1, rollsOrdered), roll, 2, rollsLoaded);
    rollCopies = withCell(withCell(rollCopies, "stringcargoinputlist-2", 4, rollsOrdered), "stringcargoinputlist-2", 5,
                          rollsLoaded);
    const std::string boxesLoaded = cellOf(base, box, 2);
    const std::string boxesTold = std::to_string(std::stoll(boxesLoaded) - 1);
    struct Case {
        std::string name;
        std::string file;
        std::string message;  // the one message of the open; empty: none
        int lines;            // cargo lines opened
        bool load;            // the computed load is opened
    };
    const std::vector<Case> cases = {
        {"as saved", base, "", 3, true},
        // A placed block far outside the loading space would spin the renderer.
        {"huge origin", withCell(base, "stringgrid12-1", 2, "9223372036854775807"),
         unshown("placed block 1 does not lie in the loading space"), 3, false},
        {"block below the floor", withCell(base, "stringgrid12-1", 4, "-1"),
         unshown("placed block 1 does not lie in the loading space"), 3, false},
        {"block of no pieces", withCell(withCell(base, "stringgrid12-1", 5, "0"), "stringgrid12-1", 1, "0"),
         unshown("placed block 1 holds 0 pieces"), 3, false},
        // A block drawn with other pieces than it books, and two blocks in
        // one place.
        {"block pieces other than its counts",
         withCell(base, "stringgrid12-1", 1, std::to_string(strToInt(cellOf(base, "stringgrid12-1", 1)) + 1)),
         unshown("placed block 1 holds " + std::to_string(strToInt(cellOf(base, "stringgrid12-1", 1)) + 1) +
                 " pieces, not " + cellOf(base, "stringgrid12-1", 5) + " x " + cellOf(base, "stringgrid12-1", 6) +
                 " x " + cellOf(base, "stringgrid12-1", 7)),
         3, false},
        {"two blocks in one place",
         withCell(withCell(withCell(base, "stringgrid12-2", 2, cellOf(base, "stringgrid12-1", 2)), "stringgrid12-2", 3,
                           cellOf(base, "stringgrid12-1", 3)),
                  "stringgrid12-2", 4, cellOf(base, "stringgrid12-1", 4)),
         unshown("placed blocks 1 and 2 take the same space"), 3, false},
        // Pieces of another size than their line's, or turned a way it
        // does not allow (the volume would claim thousands of percent).
        {"a piece height read as 64", withCell(base, boxBlock, 10, "64"), wrongSize(boxRow, 1), 3, false},
        {"a million pieces of 0.01 cm", tinyPieces, wrongSize(boxRow, 1), 3, false},
        {"rolls turned a way their line does not allow", rollsTurned, wrongSize(rollRow, 3), 3, false},
        // Rolls nest into the rows beside them; they never coincide.
        {"65 blocks of rolls in one place", rollCopies,
         unshown("placed blocks " + std::to_string(rollRow) + " and " + valueOf(base, "stringgrid12rowcount") +
                 " take the same space"),
         3, false},
        // Every block stands on the floor or on another block.
        {"a block alone on the floor", onlyBlock(base, boxRow, "0"), "", 3, true},
        {"a block alone 40 cm above the floor", onlyBlock(base, boxRow, "4000"),
         unshown("placed block 1 stands on nothing"), 3, false},
        // Computed loads of every kind of goods open with their load.
        {"turned cartons and pallets", kinds[0], "", 2, true},
        {"standing rolls in nested rows", kinds[1], "", 1, true},
        {"lying rolls in nested layers", kinds[2], "", 1, true},
        {"cartons on nested layers of rolls", kinds[3], "", 2, true},
        {"cartons and pallets at the top of a raised row of rolls", kinds[4], "", 3, true},
        {"cartons in pinwheels beside rolls", kinds[5], "", 3, true},
        {"pallets at a layer boundary of a merged block", kinds[6], "", 3, true},
        // The input table's loaded count is the line's.
        {"loaded count of the input table damaged", withCell(base, "stringcargoinputlist-0", 5, boxesTold),
         unshown("its input table says \"" + boxesTold + "\" pieces of cargo line 1 are loaded, where the line says " +
                 boxesLoaded),
         3, false},
        {"blocks and line disagree", withCell(base, box, 2, "1"),
         unshown("its placed blocks hold " + cellOf(base, box, 2) + " pieces of cargo line 1, which says 1"), 3,
         false},
        // Sizes and counts that would wrap in 32 bits, or that no editor takes.
        {"length that wraps", withCell(base, box, 6, "42949673"),
         refused("line 1: length 42949673 lies outside 0.01 to 12000"), 2, false},
        {"huge quantity", withCell(base, pallet, 1, "9223372036854775807"),
         refused("line 2: quantity 9223372036854775807 lies outside 0 to 2147483647"), 2, false},
        {"negative quantity", withCell(base, roll, 1, "-3"), refused("line 3: quantity -3 lies outside 0 to 2147483647"),
         2, false},
        {"negative gross weight", withCell(base, box, 9, "-50"),
         refused("line 1: gross weight -50 lies outside 0 to 1200000"), 2, false},
        {"stack not a number", withCell(base, pallet, 13, "many"), refused("line 2: stack \"many\" is not a number"), 2,
         false},
        {"a cell of 5000 characters", withCell(base, roll, 13, std::string(5000, 'x')),
         refused("line 3: stack \"" + std::string(24, 'x') + "...\" is not a number"), 2, false},
        {"two bad lines", withCell(withCell(base, box, 7, "0"), roll, 11, "5000"),
         refused("line 1: width 0 lies outside 0.01 to 12000\rline 3: pack 5000 lies outside 1 to 1000"), 1, false},
        // Numbers of the cargo lines that are no numbers, where 0 is accepted.
        {"minimum size, N.W. and pallet height unreadable",
         withCell(withCell(withCell(base, box, 20, "x"), box, 21, "n.w."), pallet, 12, "?"),
         "Some numbers of the cargo lines could not be read and are set to 0.\r" + kNoLoad, 3, false},
        // A placed-block cell that is no number: told once, not at every redraw.
        {"block cell not a number", withCell(base, "stringgrid12-1", 5, "x"),
         unshown("placed block 1 holds \"x\", which is not a number"), 3, false},
        {"cylinder size not a number", withCell(withCell(base, "stringgrid12-1", 25, "2"), "stringgrid12-1", 14, "?"),
         unshown("placed block 1 has no valid cylinder size"), 3, false},
        // A calculation sets no number of placed blocks or candidates: every
        // row is read, and blocks must still hold the lines' loaded pieces.
        {"20000 more placed blocks", withMoreRows(base, "stringgrid12", 1, 20000),
         unshown("its placed blocks hold " + std::to_string(firstLoaded + 20000 * std::stoll(firstBlockPieces)) +
                 " pieces of cargo line " + firstBlockLine + ", which says " + std::to_string(firstLoaded)),
         3, false},
        {"3000 candidates", withRows(base, "stringbestlist", 1, 3000), "", 3, true},
        // One row key far beyond the others: no more rows than the file holds.
        {"a block row number far beyond",
         withValue(base, "stringgrid12rowcount", "999999999") + "stringgrid12-999999998=" +
             valueOf(base, "stringgrid12-1") + "\n",
         // The rows between are missing: the file is incomplete too.
         "This file is incomplete: entries the program always saves are missing (the first: \"stringgrid12-" +
             valueOf(base, "stringgrid12rowcount") +
             "\").\rWhat the file holds is opened; the missing values take their defaults.\r\r" +
             unshown("placed block " + valueOf(base, "stringgrid12rowcount") + " holds \"\", which is not a number"),
         3, false},
        // Document items the file does not hold are not taken from the shipment before.
        {"without document items",
         withValue(withValue(base, "stringgridcicargolistrowcount", "0"), "stringgridpkcargolistrowcount", "0"), "", 3,
         true},
        // Tables longer than anything the program writes.
        {"30 invoice items", withRows(base, "stringgridcicargolist", 1, 30),
         "This file holds more rows than the program writes:\rinvoice items: 30 rows, at most 21\r"
         "The rows beyond are not opened.",
         3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shipment before: shown with its loaded lists and totals.
        open("BASE");
        ASSERT_TRUE(f.ButtonOutput.isVisible());
        f.ButtonOutput.click();
        ASSERT_GT(f.StringLoadedListDetails.rowCount(), 0);

        writeText(root() / "Shipment" / "hostile.tvs", c.file);
        dialogs.clear();
        open("hostile");
        EXPECT_EQ(dialogs.messages(), c.message.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.message});
        EXPECT_EQ(f.CurFilename, "hostile");
        EXPECT_EQ(f.Totitems, c.lines);
        EXPECT_EQ(f.LoadOK, c.load);
        EXPECT_EQ(f.ButtonOutput.isVisible(), c.load);
        // Nothing of the shipment before is left to a report or a document.
        EXPECT_EQ(f.StringLoadedListDetails.rowCount(), 0);
        EXPECT_EQ(f.StringLoadedList.rowCount(), 0);
        EXPECT_EQ(f.StringLoadCargoList.rowCount(), 0);
        EXPECT_EQ(f.StringCalSum.rowCount(), 0);
        EXPECT_EQ(f.Edit7.text(), "");
        EXPECT_EQ(f.TotLoadedQty, 0);
        if (!c.load) {
            EXPECT_LE(f.StringGrid12.rowCount(), 1);
        }
        // The item tables hold the file's items under their caption row.
        EXPECT_EQ(f.StringGridCIcargoList.rowCount(),
                  std::clamp(std::stoi(valueOf(c.file, "stringgridcicargolistrowcount")), 1, 21));
        EXPECT_EQ(f.StringGridPKcargoList.rowCount(),
                  std::clamp(std::stoi(valueOf(c.file, "stringgridpkcargolistrowcount")), 1, 21));
        for (int r = 0; r < f.Totitems; ++r) {
            EXPECT_GE(worktables::cellInt(f.CargoList, worktables::cargo::Qty, r), 0);
            EXPECT_GE(worktables::cellFloat(f.CargoList, worktables::cargo::GW, r), 0);
        }

        dialogs.clear();
        showAndReport();
        // The step slider of a shipment without a load draws nothing old.
        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
        EXPECT_FALSE(anyFaultText(dialogs.messages()));

        // CALCULATE computes a new load from the lines that were opened.
        dialogs.clear();
        f.Button1.click();
        EXPECT_FALSE(anyFaultText(dialogs.messages())) << dialogs.messages().at(0);
        ASSERT_TRUE(f.LoadOK);
        const PlanReport rep = checkShown();
        EXPECT_TRUE(rep.ok()) << rep.text();
        expectTruthfulTotals();
        dialogs.clear();
        everyReport();
        EXPECT_FALSE(anyFaultText(dialogs.messages()));
    }
}

// Loads the program computed itself open with their load, also on a pallet
// whose load the centring moved, and with more lines than one calculation
// takes (added after it, loading nothing).
TEST_F(HostileFiles, ComputedLoadsOpenWithTheirLoad) {
    computedFile();
    f.Speedbutton11.setChecked(true);
    fire(f.Speedbutton11.onChange);
    CargoSpec cartons;
    cartons.qty = 7;
    cartons.length = "45";
    cartons.width = "35";
    cartons.height = "30";
    cartons.minSize = "30";
    setShipment(f, {cartons}, 120, 100, 150);
    f.Speedbutton11.setChecked(true);
    f.AllowOverHang.setChecked(true);
    f.Edit35.setText("PALLET");
    f.Button1.click();
    ASSERT_TRUE(f.LoadOK);
    ASSERT_TRUE(f.ConPallet);
    dialogs.inputs = {std::string("PALLET")};
    f.ButtonSaveAs.click();

    open("BASE");
    for (int i = 0; i < 20; ++i) {
        f.CargoList.setRowCount(f.CargoList.rowCount() + 1);
        f.StringCargoInputList.setRowCount(f.CargoList.rowCount());
        for (int c = 0; c < worktables::cargo::Count; ++c)
            f.CargoList.setCells(c, f.CargoList.rowCount() - 1, f.CargoList.cells(c, 0));
        const int r = f.CargoList.rowCount() - 1;
        f.CargoList.setCells(worktables::cargo::Load, r, "0");
        f.CargoList.setCells(worktables::cargo::No, r, std::to_string(r + 1));
        f.CargoList.setCells(worktables::cargo::CalcNo, r, std::to_string(r + 1));
    }
    f.Totitems = f.CargoList.rowCount();
    f.UpdateInput.click();
    ASSERT_TRUE(f.LoadOK);
    dialogs.inputs = {std::string("LONG")};
    f.ButtonSaveAs.click();

    for (const char* job : {"PALLET", "BASE", "LONG"}) {
        SCOPED_TRACE(job);
        dialogs.clear();
        open(job);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().at(0);
        ASSERT_TRUE(f.LoadOK);
        showAndReport();
        EXPECT_GT(f.output, 0);
    }
}

// Blocks that each take a cell of their own across the space but all its
// length are compared pair by pair; a file of thousands of them is no load
// either, and the open says so at once instead of comparing for minutes.
TEST_F(HostileFiles, ManyBlocksSideBySideAlongTheWholeLengthAreNoLoad) {
    const std::string base = computedFile();
    int boxRow = 0;  // a block of the carton line
    for (int r = 1; r < std::stoi(valueOf(base, "stringgrid12rowcount")) && boxRow == 0; ++r)
        if (cellOf(base, "stringgrid12-" + std::to_string(r), 11) == "1") boxRow = r;
    ASSERT_GT(boxRow, 0);
    std::vector<std::string> cells;
    {
        std::istringstream row(valueOf(base, "stringgrid12-" + std::to_string(boxRow)));
        for (std::string c; std::getline(row, c, '|');) cells.push_back(c);
    }
    // One carton each, 1 x 1 cm across, 600 cm (the space's length) long,
    // 200 side by side and 60 high: no two share space.
    constexpr int kBlocks = 12000;
    std::string file;
    {
        std::istringstream in(base);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("stringgrid12-", 0) != 0 || line.rfind("stringgrid12-0=", 0) == 0) file += line + "\n";
    }
    file = withValue(file, "stringgrid12rowcount", std::to_string(kBlocks + 1));
    for (int i = 0; i < kBlocks; ++i) {
        const std::string at[] = {
            "1",   "0",  std::to_string(i % 200 * 100), std::to_string(i / 200 * 100), "1", "1", "1", "60000",
            "100", "100"};
        for (int c = 0; c < 10; ++c) cells[static_cast<size_t>(c) + 1] = at[c];
        file += "stringgrid12-" + std::to_string(i + 1) + "=";
        for (const std::string& c : cells) file += c + "|";
        file += "\n";
    }
    const std::string all = std::to_string(kBlocks);
    file = withCell(withCell(file, "cargolist-0", 1, all), "cargolist-0", 2, all);
    file = withCell(file, "stringcargoinputlist-0", 5, all);
    // Cartons of that size.
    for (const auto& [c, size] : {std::pair{6, "600"}, std::pair{7, "1"}, std::pair{8, "1"}, std::pair{20, "1"}})
        file = withCell(file, "cargolist-0", c, size);
    for (const char* line : {"cargolist-1", "cargolist-2"}) file = withCell(file, line, 2, "0");
    for (const char* line : {"stringcargoinputlist-1", "stringcargoinputlist-2"}) file = withCell(file, line, 5, "0");
    writeText(root() / "Shipment" / "hostile.tvs", file);
    dialogs.clear();
    open("hostile");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{unshown("its placed blocks are more than a load holds side by side")});
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
}

// Rolls of one lying way may nest into the rows beside them, but a file that
// puts thousands of roll blocks in one place is no load: the open says so at
// once instead of comparing every pair of them.
TEST_F(HostileFiles, ManyRollBlocksInOnePlaceAreNoLoad) {
    const std::string base = computedFile();
    int rollRow = 0;
    for (int r = 1; r < std::stoi(valueOf(base, "stringgrid12rowcount")) && rollRow == 0; ++r)
        if (cellOf(base, "stringgrid12-" + std::to_string(r), 11) == "3") rollRow = r;
    ASSERT_GT(rollRow, 0);
    // The copies' pieces are booked to the roll line, so only their place is wrong.
    const long long pieces = std::stoll(cellOf(base, "stringgrid12-" + std::to_string(rollRow), 1));
    const long long loaded = std::stoll(cellOf(base, "cargolist-2", 2)) + 20000 * pieces;
    std::string file = withMoreRows(base, "stringgrid12", rollRow, 20000);
    file = withCell(withCell(file, "cargolist-2", 1, std::to_string(loaded)), "cargolist-2", 2, std::to_string(loaded));
    file = withCell(file, "stringcargoinputlist-2", 5, std::to_string(loaded));
    writeText(root() / "Shipment" / "hostile.tvs", file);
    dialogs.clear();
    open("hostile");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_THAT(dialogs.messages()[0], testing::HasSubstr("take the same space"));
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
}
