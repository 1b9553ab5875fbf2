// Opening a shipment file: the window comes back as the file was saved,
// with its cargo lines, its computed load (shown again by "Output"), the
// options, the camera and every document field.
//
// Everything that can refuse the open (no selection, a vanished file, a file
// that is no shipment at all, a file of the other unit system) is decided
// before the shown shipment is asked about or cleared, so a refused open
// changes nothing. From there the open always runs to its end: values that
// do not convert take their defaults, keys a cut file lost take theirs, and
// the user is told once what could not be read.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/form.h"
#include "calc/work_tables.h"
#include "files/handlers.h"
#include "files/row_text.h"
#include "files/shipment_file.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/inifile.h"

namespace tov {

namespace {
namespace col = worktables::cargo;
namespace blk = worktables::block;

// The input table takes counts as 32-bit integers.
constexpr long long kMaxCount = col::kMaxQuantity;

// What the open had to repair or refuse, told to the user once at its end.
struct Repairs {
    bool fileLoadOK = false;               // the file says it holds a computed load
    int linesCut = -1;                     // cargo lines kept when the two cargo tables disagreed
    int badCells = 0;                      // cargo-line numbers that did not convert (set to 0)
    std::vector<std::string> refusedLines; // one text per cargo line not opened
    std::vector<std::string> cutTables;    // one text per table cut to its bound
    bool loadTableCut = false;             // a table of the load itself was cut
    std::string loadFault;                 // why the placed blocks cannot be shown
    std::string missingKey;                // the first key every save writes that the file lacks
};

// The numbers of a cargo line with the range the editors accept for them
// (the line editor, the cargo-record editor and the input table; the widest
// of them where they differ). A value outside refuses the line before any
// arithmetic sees it.
struct CargoNumber {
    int col;
    bool whole;
    double lo, hi;
    const char* name;
};
constexpr CargoNumber kCargoNumbers[] = {
    {col::Qty, true, 0, kMaxCount, "quantity"},
    {col::Load, true, 0, kMaxCount, "loaded pieces"},
    {col::Left, true, 0, kMaxCount, "pieces left"},
    {col::Length, false, 0.01, 12000, "length"},
    {col::Width, false, 0.01, 12000, "width"},
    {col::Height, false, 0.01, 12000, "height"},
    {col::GW, false, 0, 1200000, "gross weight"},
    {col::Pack, true, 1, 1000, "pack"},
    {col::PalletH, false, 0, 12000, "pallet height"},
    {col::Stack, true, 1, 1000, "stack"},
    // Colours are stored unsigned by the input side and signed by the records.
    {col::Color, false, -2147483648.0, 4294967295.0, "colour"},
    {col::Price, false, -col::kMaxUnitPrice, col::kMaxUnitPrice, "unit price"},
    // The smallest size of a pallet counts its pallet height in.
    {col::MinSize, false, 0, 24000, "smallest size"},
    {col::NW, false, 0, 1200000, "net weight"},
};

std::string rangeText(const CargoNumber& n) { return floatToStr(n.lo) + " to " + floatToStr(n.hi); }

// A cell's text as a message quotes it: short, whatever the file holds.
std::string quoted(const std::string& cell) {
    constexpr size_t kMax = 24;
    std::string t = cell.size() > kMax ? cell.substr(0, kMax) + "..." : cell;
    for (char& c : t)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return t;
}

// Checks one cargo line: a number written with the other decimal separator
// is rewritten in the locale's form; a cell that is no number becomes 0 where
// the editors accept 0; a value outside the editors' range (or a cell that is
// no number where 0 is not accepted) refuses the line. Returns the reason for
// a refusal, empty when the line is kept.
std::string checkCargoLine(StringGrid& g, int r, int& bad) {
    for (const CargoNumber& n : kCargoNumbers) {
        const std::string cell = g.cells(n.col, r);
        long long i = 0;
        double v = 0;
        bool read = false;
        if (n.whole) {
            read = tryStrToInt64(cell, i);
            v = static_cast<double>(i);
        } else if (tryStrToFloat(cell, v)) {
            read = true;
        } else if (shipfile::readLenientFloat(cell, v)) {
            read = true;
            g.setCells(n.col, r, floatToStr(v));
        }
        if (!read) {
            if (n.lo <= 0 && 0 <= n.hi) {
                g.setCells(n.col, r, "0");
                ++bad;
                continue;
            }
            return std::string(n.name) + " \"" + quoted(cell) + "\" is not a number";
        }
        const bool inRange = n.whole ? (i >= static_cast<long long>(n.lo) && i <= static_cast<long long>(n.hi))
                                     : (v >= n.lo && v <= n.hi);  // false for NaN
        if (!inRange) return std::string(n.name) + " " + quoted(cell) + " lies outside " + rangeText(n);
    }
    return {};
}

// The load as the file describes it: every placed block must lie in the
// loading space read from the same file, with counts and sizes a load can
// have, and the blocks of each cargo line must hold exactly the pieces the
// line says are loaded. Returns why not, empty when the load can be shown.
std::string checkPlacedBlocks(const TForm1& f) {
    // The loading space in hundredths, in the range of the container editor.
    constexpr long long kMaxSide = 1200000;
    for (long long side : {static_cast<long long>(f.mnl), static_cast<long long>(f.mnw),
                           static_cast<long long>(f.mnh), static_cast<long long>(f.mainconH)})
        if (side < 1 || side > kMaxSide) return "its loading space is not valid";
    const long long L = f.mnl, W = f.mnw, H = f.mnh;
    // A load centred on a pallet may stand over the pallet's edges; it is
    // never more than half the pallet's side over each edge here.
    const long long overL = f.ConPallet ? L / 2 : 0, overW = f.ConPallet ? W / 2 : 0;
    // A piece is at most the largest size the editors take, with its pallet.
    constexpr long long kMaxPiece = 2 * kMaxSide;

    const StringGrid& g = f.StringGrid12;
    std::vector<long long> pieces(static_cast<size_t>(shipfile::kMaxCalcLines) + 1, 0);
    // The space each block takes (hundredths) and its cylinders' axis (0 for boxes).
    struct Span {
        int row, axis;
        long long lo[3], hi[3];
    };
    std::vector<Span> spans;
    auto fits = [](long long origin, long long count, long long size, long long lo, long long hi) {
        if (count < 1 || size < 1 || size > kMaxPiece || count > hi - lo) return false;
        return origin >= lo && origin <= hi && origin + count * size <= hi;
    };
    auto userSize = [&](int c, int r, double lo) {
        double v = 0;
        return tryStrToFloat(g.cells(c, r), v) && v >= lo && v <= 12000;
    };
    for (int r = 1; r < g.rowCount(); ++r) {
        const std::string at = "placed block " + std::to_string(r);
        long long v[blk::Line + 1] = {};
        for (int c = blk::Qty; c <= blk::Line; ++c)
            if (!tryStrToInt64(g.cells(c, r), v[c]))
                return at + " holds \"" + quoted(g.cells(c, r)) + "\", which is not a number";
        if (v[blk::Qty] < 1 || v[blk::Qty] > kMaxCount) return at + " holds " + std::to_string(v[blk::Qty]) + " pieces";
        if (!fits(v[blk::X], v[blk::Deep], v[blk::Depth], -overL, L + overL) ||
            !fits(v[blk::Y], v[blk::Side], v[blk::Width], -overW, W + overW) ||
            !fits(v[blk::Z], v[blk::Floor], v[blk::Height], 0, H))
            return at + " does not lie in the loading space";
        const long long line = v[blk::Line];
        if (line < 1 || line > shipfile::kMaxCalcLines || line > f.CargoList.rowCount())
            return at + " names cargo line " + std::to_string(line) + ", which the shipment does not have";
        const std::string& type = g.cells(blk::fromCargo(col::CargoType), r);
        const bool cylinderSized =
            userSize(blk::fromCargo(col::Length), r, 0.01) && userSize(blk::fromCargo(col::Width), r, 0.01);
        if (type == "2" && !cylinderSized) return at + " has no valid cylinder size";
        if (type == "1" && !userSize(blk::fromCargo(col::PalletH), r, 0))
            return at + " has no valid pallet height";
        // A block holds its counts along the three sides, as drawn.
        if (static_cast<__int128>(v[blk::Deep]) * v[blk::Side] * v[blk::Floor] != v[blk::Qty])
            return at + " holds " + std::to_string(v[blk::Qty]) + " pieces, not " + std::to_string(v[blk::Deep]) +
                   " x " + std::to_string(v[blk::Side]) + " x " + std::to_string(v[blk::Floor]);
        const std::string& code = g.cells(blk::fromCargo(col::Height), r);
        const int axis = type == "2" && (code == "1" || code == "2" || code == "3") ? code[0] - '0' : 0;
        spans.push_back({r, axis, {v[blk::X], v[blk::Y], v[blk::Z]},
                         {v[blk::X] + v[blk::Deep] * v[blk::Depth], v[blk::Y] + v[blk::Side] * v[blk::Width],
                          v[blk::Z] + v[blk::Floor] * v[blk::Height]}});
        pieces[static_cast<size_t>(line)] += v[blk::Qty];
    }
    // The cargo lines are in line-number order; a line's row is its number - 1
    // (lines added after the calculation load nothing).
    for (int r = 0; r < f.CargoList.rowCount(); ++r) {
        long long loaded = 0;
        tryStrToInt64(f.CargoList.cells(col::Load, r), loaded);
        const long long held = r < shipfile::kMaxCalcLines ? pieces[static_cast<size_t>(r) + 1] : 0;
        if (held != loaded)
            return "its placed blocks hold " + std::to_string(held) + " pieces of cargo line " + std::to_string(r + 1) +
                   ", which says " + std::to_string(loaded);
    }
    for (int r = f.CargoList.rowCount(); r < shipfile::kMaxCalcLines; ++r)
        if (pieces[static_cast<size_t>(r) + 1] != 0) return "its placed blocks name a missing cargo line";
    // No two blocks share space; cylinders of one lying or standing way may
    // nest into the rows of another (their round pieces fill the corners).
    // A row of rolls nests only into the rows beside it, so a block that
    // shares room with more than a handful of others is no load at all (and
    // a file of many blocks in one place cannot keep the open busy).
    // Blocks that share a stretch of the length are compared pair by pair.
    // A computed load's block shares it with the blocks across the width and
    // height beside it, not with thousands: a file of many thousands of
    // blocks side by side along the whole length is no load either, and is
    // not compared for minutes (the pairs grow with the square of the rows).
    constexpr int kMostNested = 64;
    constexpr long long kMostCompared = 1LL << 25;
    long long compared = 0;
    std::vector<int> nested(spans.size(), 0);
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo[0] < b.lo[0]; });
    for (size_t i = 0; i < spans.size(); ++i)
        for (size_t j = i + 1; j < spans.size() && spans[j].lo[0] < spans[i].hi[0]; ++j) {
            if (++compared > kMostCompared) return "its placed blocks are more than a load holds side by side";
            const Span& a = spans[i];
            const Span& b = spans[j];
            if (!(a.lo[1] < b.hi[1] && b.lo[1] < a.hi[1] && a.lo[2] < b.hi[2] && b.lo[2] < a.hi[2])) continue;
            if (a.axis != 0 && a.axis == b.axis && ++nested[i] <= kMostNested && ++nested[j] <= kMostNested) continue;
            return "placed blocks " + std::to_string(std::min(a.row, b.row)) + " and " +
                   std::to_string(std::max(a.row, b.row)) + " take the same space";
        }
    return {};
}

// The lists and totals of a shown load: an open starts without any, so that
// no report or document of the new shipment shows the one it replaces.
void clearLoadedResults(TForm1& f) {
    for (StringGrid* g : {&f.StringLoadedList, &f.StringLoadedListDetails, &f.StringLoadCargoList, &f.StringCalSum,
                          &f.StringBest})
        g->setRowCount(0);
    f.TotLoadedVol = f.TotLoadedWgt = f.TotLoadedNWgt = f.TotLoadedQty = f.TotLoadedProduct = f.TotLoadedAmount = 0;
    for (Edit* e : {&f.Edit5, &f.Edit15, &f.Edit7, &f.Edit12, &f.Edit9, &f.Edit8, &f.Edit48}) e->setText("");
    f.output = 0;
    f.CurrentTopPos = 0;
    f.ShowCargo.clear();
    f.ReportMode = false;
}

// The one message of an open that had to leave something out.
std::string repairMessage(const Repairs& rp) {
    std::vector<std::string> parts;
    if (!rp.missingKey.empty()) parts.push_back(shipfile::incompleteMessage(rp.missingKey));
    const std::string noLoad = "The computed load is not opened.";
    if (!rp.cutTables.empty()) {
        std::string t = "This file holds more rows than the program writes:";
        for (const std::string& c : rp.cutTables) t += "\r" + c;
        t += "\rThe rows beyond are not opened.";
        if (rp.fileLoadOK && rp.loadTableCut) t += "\r" + noLoad;
        parts.push_back(t);
    }
    if (rp.linesCut >= 0)
        parts.push_back("The cargo lines of this file do not match its input table.\rThe first " +
                        std::to_string(rp.linesCut) + " lines are opened, without the computed load.");
    if (!rp.refusedLines.empty()) {
        std::string t = "These cargo lines of the file hold values the editor does not accept and are not opened:";
        for (const std::string& l : rp.refusedLines) t += "\r" + l;
        if (rp.fileLoadOK) t += "\r" + noLoad;
        parts.push_back(t);
    }
    if (rp.badCells > 0)
        parts.push_back("Some numbers of the cargo lines could not be read and are set to 0.\r" + noLoad);
    if (!rp.loadFault.empty())
        parts.push_back("The computed load of this file can not be shown: " + rp.loadFault +
                        ".\rThe shipment is opened without it.");
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "\r\r") + p;
    return out;
}

void setBandProgress(TForm1& f, int bandStart, int bandWidth, int r, int n) {
    f.ProgressBar1.setValue(
        static_cast<double>(bandStart + roundHalfEven(static_cast<double>(r) * bandWidth / n)));
}
}  // namespace

void FilesHandlers::Button8Click() {
    Dialogs& d = app().dialogs();
    ListBox& list = f.ListBoxShipmentDB;
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");

    // Refusals come first; the shown shipment stays as it is.
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to open");
        return;
    }
    const std::string jobName = list.selectedText();
    const std::optional<std::string> path = shipfile::pathOf(f, jobName);
    if (!path || !files::fileExists(*path)) {
        d.showMessage("File not exist");
        return;
    }
    {
        const IniFile probe(*path);
        if (!shipfile::isShipment(probe, *path)) {
            d.showMessage(shipfile::notAShipmentMessage(jobName));
            return;
        }
        if (shipfile::Reader(probe).text("unitsystem", f.MTText) != f.Text34.text()) {
            d.showMessage("Invalid unit system");
            return;
        }
    }

    if (!saveChangesFirst()) return;

    f.ClearNewShipment.click();

    f.AllowOverHang.setEnabled(false);
    f.Panel4.setEnabled(false);
    f.GroupBox5.setEnabled(false);
    f.GroupBox10.setEnabled(true);
    f.GroupBox11.setEnabled(true);
    // The tabs and the bar come back whatever happens while reading.
    struct Finish {
        TForm1& f;
        ~Finish() {
            f.TabControl3.setEnabled(true);
            f.ProgressBar1.setVisible(false);
        }
    } finish{f};
    // Read now: a save of this very shipment above has just rewritten it.
    const IniFile ini(*path);
    f.TabControl3.setEnabled(false);
    f.CurFilename = jobName;
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(true);
    restoreShipment(ini, jobName);
}

void FilesHandlers::restoreShipment(const IniFile& ini, const std::string& jobName) {
    const shipfile::Reader in(ini);
    Repairs repairs;
    repairs.fileLoadOK = in.boolean("LoadOK", false);
    const shipfile::RowKeys rowKeys = shipfile::rowKeysOf(ini);
    repairs.missingKey = shipfile::firstMissingKey(ini, rowKeys);
    clearLoadedResults(f);

    // Shipment and container.
    f.DateEdit1.setDate(in.date("shipdate", today()));
    f.Edit36.setText(in.text("ship2", ""));
    f.Edit37.setText(in.text("ship3", ""));
    f.ShipmentCurrency.setText(in.text("shipcurrency", f.DefShipmentCurrency.text()));
    for (const char* name : {"Text21", "Text70", "Text79", "Text215"})
        if (Control* label = f.reg.find(name)) label->setText(f.ShipmentCurrency.text());
    f.CargoPalletH.setValue(in.number("cargopalleth", 20));
    f.Speedbutton11.setChecked(in.boolean("containerispallet", false));
    fire(f.Speedbutton11.onChange);
    f.Edit26.setText(in.text("containerid", "Container"));
    // The job name is the shipment ID; the file's own `ship1` is not used.
    f.Edit35.setText(jobName);
    f.Edit18.setText(in.text("containerdes", "Container description"));
    f.input.setContainerNumbers(in.number("conL", 500), in.number("conW", 200), in.number("conH", 250),
                                in.number("MaxLoadH", 50), in.number("conmaxwgt", 1000),
                                in.number("conpalleth", 10));
    f.AllowOverHang.setChecked(in.boolean("nooverhang", true));

    // The seven tables. Every restored row is emptied first, so no cell of
    // the window's earlier content survives; cells beyond the last column
    // are dropped.
    for (const shipfile::Table& t : shipfile::tables(f)) {
        const auto keys = rowKeys.find(t.prefix);
        const bool none = keys == rowKeys.end() || keys->second.empty();
        // A count beyond the last row the file holds is a damaged count; rows
        // beyond what the program writes into this table are not taken.
        const long long lastRow = none ? -1 : *keys->second.rbegin();
        long long held = std::clamp<long long>(in.integer(std::string(t.prefix) + "rowcount", 0), 0, lastRow + 1);
        // A table with no bound of its own has no more rows than the file
        // holds keys for: one key of a huge row number takes no memory.
        if (t.maxRows == shipfile::kEveryRow) held = std::min<long long>(held, none ? 0 : keys->second.size());
        const int n = static_cast<int>(std::min<long long>(held, t.maxRows));
        if (held > n) {
            repairs.cutTables.push_back(std::string(t.title) + ": " + std::to_string(held) + " rows, at most " +
                                        std::to_string(t.maxRows));
            if (&t.grid == &f.StringGrid12 || &t.grid == &f.CargoList || &t.grid == &f.StringCargoInputList)
                repairs.loadTableCut = true;
        }
        t.grid.setRowCount(n);
        const int cols = t.grid.colCount();
        for (int r = t.firstRestoredRow; r < n; ++r) {
            setBandProgress(f, t.bandStart, t.bandWidth, r, n);
            app().processMessages();
            for (int c = 0; c < cols; ++c) t.grid.setCells(c, r, "");
            const std::string text = in.text(std::string(t.prefix) + "-" + std::to_string(r), "");
            if (text.empty()) continue;
            const std::vector<std::string> cells = decodeRowText(text);
            const int m = std::min(static_cast<int>(cells.size()), cols);
            for (int c = 0; c < m; ++c) t.grid.setCells(c, r, cells[static_cast<size_t>(c)]);
        }
        f.ProgressBar1.setValue(t.bandStart + t.bandWidth);
    }
    // The cargo lines and the input table describe the same lines; when the
    // file disagrees, the shorter of the two counts and the load is dropped.
    if (f.CargoList.rowCount() != f.StringCargoInputList.rowCount()) {
        repairs.linesCut = std::min(f.CargoList.rowCount(), f.StringCargoInputList.rowCount());
        f.CargoList.setRowCount(repairs.linesCut);
        f.StringCargoInputList.setRowCount(repairs.linesCut);
    }
    // Every number of every cargo line is read and checked before the totals
    // compute with it; a line that holds a value no editor accepts is not
    // opened (from the last, so that the row numbers told stay the file's).
    {
        std::vector<int> refused;
        for (int r = 0; r < f.CargoList.rowCount(); ++r) {
            const std::string why = checkCargoLine(f.CargoList, r, repairs.badCells);
            if (why.empty()) continue;
            refused.push_back(r);
            repairs.refusedLines.push_back("line " + std::to_string(r + 1) + ": " + why);
        }
        for (auto it = refused.rbegin(); it != refused.rend(); ++it) {
            worktables::deleteRow(f.CargoList, *it);
            worktables::deleteRow(f.StringCargoInputList, *it);
        }
    }
    f.Totitems = f.StringCargoInputList.rowCount();

    // Calculation state and options.
    f.NOOVERH = in.boolean("nooverh", false);
    f.CargoPallet = in.boolean("cargopallet", false);
    f.ConPallet = in.boolean("conpallet", false);
    f.STH = in.boolean("sth", true);
    f.STL = in.boolean("stl", true);
    f.STW = in.boolean("stw", true);
    f.mnw = in.integer("mnw", 10);
    f.mnl = in.integer("mnl", 10);
    f.mnh = in.integer("mnh", 10);
    f.mainconH = in.integer("mainconh", 10);
    f.Maxst = in.integer("maxst", 99);
    f.mainw = in.integer("w", 1);
    f.mainl = in.integer("l", 1);
    f.mainh = in.integer("h", 1);
    f.cw = in.integer("cw", 1);
    f.CPH = in.integer("cph", 1);
    f.CONPH = in.integer("conph", 1);
    f.wm = in.integer("wm", 1);
    f.lm = in.integer("lm", 1);
    f.hm = in.integer("hm", 1);
    f.MaxContainerWgt = in.number("MaxContainerWgt", 1);
    f.cww = in.number("cww", 1);
    f.Cvol = in.number("cvol", 1);
    f.LoadOK = repairs.fileLoadOK && repairs.linesCut < 0 && repairs.badCells == 0 && repairs.refusedLines.empty() &&
               !repairs.loadTableCut;
    if (f.LoadOK) {
        repairs.loadFault = checkPlacedBlocks(f);
        // The load belongs to the container fields the file stores: they
        // are what the next "Output" and every report measure it against.
        if (repairs.loadFault.empty()) repairs.loadFault = f.input.loadSpaceMismatch();
        f.LoadOK = repairs.loadFault.empty();
    }
    // A load that is not opened leaves no placed block behind for a redraw
    // or a report to read.
    if (repairs.fileLoadOK && !f.LoadOK) f.StringGrid12.setRowCount(std::min(f.StringGrid12.rowCount(), 1));
    f.TrackBarRotate.setValue(in.number("tb1", 45));
    f.TrackBarZoom.setValue(in.number("tb6", 28));
    f.TrackbarElevation.setValue(in.number("tb8", 70));
    f.ULTM = in.boolean("ULTM", false);
    f.WLM = in.boolean("WLM", false);
    f.FILOO = in.boolean("FILOO", false);
    // Only the flag: the check box PreferInterlock keeps its state.
    f.PIT = in.boolean("PIT", false);
    f.Ultimate.setChecked(f.ULTM);
    f.Wgtlmt.setChecked(f.WLM);
    f.FILO.setChecked(f.FILOO);

    // Document fields.
    for (int i = 1; i <= 14; ++i) f.Custn(i).setText(in.text("cust" + std::to_string(i), ""));
    for (int i = 1; i <= 14; ++i) f.RepShippern(i).setText(in.text("RepShipper" + std::to_string(i), ""));
    for (int i = 1; i <= 21; ++i) f.RefDatan(i).setText(in.text("RefData" + std::to_string(i), ""));
    f.RefData22.setText(in.text("RefData22", ""));
    for (int i = 3; i <= 14; ++i) f.RefDataDatan(i).setText(in.text("RefData" + std::to_string(i) + "data", ""));
    for (int i = 3; i <= 5; ++i)
        f.RefDataSPDatan(i).setText(in.text("RefDataSP" + std::to_string(i) + "data", ""));
    f.RefDataSP1data.setDate(in.date("RefDataSP1data", today()));
    f.RefDataSP2data.setDate(in.date("RefDataSP2data", today()));
    const char* const spCaptions[] = {"Ship Date", "Invoice Date", "Invoice number", "Type of export", "Incoterms"};
    for (int i = 1; i <= 5; ++i) f.RefDataSPn(i).setText(in.text("RefDataSP" + std::to_string(i), spCaptions[i - 1]));
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const double ivWidths[] = {40, 10, 10, 8, 7, 10, 15};
    const double pkWidths[] = {10, 50, 8, 12, 12, 8};
    for (int k = 1; k <= 7; ++k)
        f.RepCIcargon(k).setText(in.text("RepClCargo" + two(k), f.RepCIcargon(k).prompt()));
    for (int k = 1; k <= 7; ++k) f.SpinIVn(k).setValue(in.number("SpinIV" + two(k), ivWidths[k - 1]));
    f.FCValue.setValue(in.number("FCvalue", 0));
    f.ICValue.setValue(in.number("ICvalue", 0));
    f.OCValue.setValue(in.number("OCvalue", 0));
    f.FCText.setText(in.text("FCText", "Freight charges"));
    f.ICText.setText(in.text("iFCText", "Insurance charges"));
    f.OCText.setText(in.text("OFCText", "Other charges"));
    for (int k = 1; k <= 6; ++k)
        f.RepPKcargon(k).setText(in.text("RepPKCargo" + two(k), f.RepPKcargon(k).prompt()));
    for (int k = 1; k <= 6; ++k) f.SpinPKn(k).setValue(in.number("SpinPK" + two(k), pkWidths[k - 1]));
    // The item tables keep their caption row, written from the caption
    // fields, also when the file holds no item rows and no caption changed.
    f.reports.SpinIV01Change();
    f.reports.SpinPK01Change();
    f.Shippingmarkn(0).setText(in.text("Shippingmark00", "Shipping mark"));
    for (int k = 1; k <= 12; ++k) f.Shippingmarkn(k).setText(in.text("Shippingmark" + two(k), ""));
    f.TotProductText.setText(in.text("ToTProductText", ""));
    f.ProgressBar1.setValue(100);
    f.TabControl3.setEnabled(true);

    // Header and container.
    f.Edit38.setText(f.Custn(1).text());
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(false);
    f.TrackBarLoadPlan.setValue(0);
    f.input.recomputeLoadVolume();

    // The load: present only when the cargo lines agree with the input
    // table about the loaded pieces (the totals below check that).
    f.ButtonOutput.setVisible(f.LoadOK);
    f.ToTalLoaded = 0;
    if (f.LoadOK) {
        const StringGrid& g = f.StringCargoInputList;
        for (int r = 0; r < g.rowCount(); ++r) {
            long long v = 0;
            if (tryStrToInt64(g.cells(worktables::input::Loaded, r), v)) f.ToTalLoaded += v;
        }
    }
    for (Control* c : std::initializer_list<Control*>{&f.GroupBox2, &f.GroupBox10, &f.GroupBox11, &f.AllowOverHang,
                                                      &f.Panel4, &f.GroupBox5})
        c->setEnabled(true);
    f.SideResult.setVisible(false);
    f.PanelLoadPlan.setVisible(false);
    f.Panel4.setVisible(false);
    f.PanelCargolist.setVisible(true);
    f.PanelInput.setVisible(true);
    try {
        f.input.UpdateInputClick();
    } catch (const Exception&) {
        // The cargo numbers were made readable above; should anything still
        // fail, the open goes on without the load.
        f.input.dropShownLoad();
        ++repairs.badCells;
    }

    // Colours and options.
    for (int r = 0; r < f.Totitems && r < 40; ++r) {
        double v = 0;
        if (tryStrToFloat(f.CargoList.cells(col::Color, r), v) && v > -1e18 && v < 1e18)
            f.ColorMat[r].color = static_cast<std::uint32_t>(roundHalfEven(v));
    }
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO, &f.PreferInterlock}) c->setEnabled(true);
    f.ButtonOutput.setText("Output");
    f.TabShipment.setEnabled(true);
    f.TabControl3.setActiveTab(f.TabShipment);
    f.ShipChange = false;

    // Table headers and the saving state.
    if (f.StringGrid12.rowCount() > 0) {
        for (int c = 4; c < f.CargoList.colCount() && c + 8 < f.StringGrid12.colCount(); ++c) {
            f.StringGrid12.setCells(c + 8, 0, std::to_string(c + 8) + " " + f.CargoList.column(c).header);
            f.StringGrid12.setColumnWidth(c + 8, f.CargoList.column(c).width);
        }
    }
    if (f.StringToploadd.colCount() > 0)
        f.StringToploadd.setHeader(
            0, "           Best load list [ " + std::to_string(f.StringToploadd.rowCount()) + " ]");
    f.Confirmtosave = false;

    f.Button23.setEnabled(false);
    f.ShowDet.setEnabled(false);
    f.Button1.setText("CALCULATE");
    f.Button1.setEnabled(true);

    const std::string told = repairMessage(repairs);
    if (!told.empty()) app().dialogs().showMessage(told);
}

}  // namespace tov
