/*
 * Builds input for the calculation-driver tests and reads results back. setShipment fills the
 * form's container fields and cargo-line table, then clicks the update button. FakePlacement
 * supplies CalcHooks whose trial runners produce outcomes computed only from the trial spec. Each
 * outcome carries a writeTables closure that, when applied to a form, rewrites the block table
 * StringGrid12, the load and left columns of CargoList, output and running. The fake's counters
 * and thread set are shared by all its runners across threads, hence the atomics and the mutex.
 * setBlocks, shape, column and rows write or read the tables directly.
 */
#pragma once
// A shipment written straight into the cargo-line tables, and a stand-in
// placement whose result is a fixed function of the trial's parameters, for
// the tests of the calculation driver.
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calc/driver.h"
#include "calc/work_tables.h"
#include "support.h"

namespace tov::test {

// Each text field is written verbatim into its cargo-line cell; the defaults make ten 100 x 100 x
// 100 pieces of 10 gross and 9 net weight.
struct CargoSpec {
    long long qty = 10;
    const char* length = "100";
    const char* width = "100";
    const char* height = "100";
    const char* gw = "10";
    const char* pack = "1";
    const char* price = "0";
    const char* unit = "PCS";
    const char* minSize = "100";
    const char* type = "0";
    const char* nw = "9";
};

// Writes the shipment: container length x width x height cm (a space of
// `length` x `width` x `height` / 1000000 cbm), the cargo lines, an ID.
inline void setShipment(TForm1& f, const std::vector<CargoSpec>& lines, double length = 1000, double width = 100,
                        double height = 1000, double payload = 100000) {
    namespace c = worktables::cargo;
    f.Edit35.setText("JOB-1");
    f.Edit26.setText("CONT");
    f.NumberBox7.setValue(length);
    f.NumberBox8.setValue(width);
    f.NumberBox9.setValue(height);
    // NumberBox12 gets the container height as well as NumberBox9.
    f.NumberBox12.setValue(height);
    f.NumberBox5.setValue(payload);
    const int n = static_cast<int>(lines.size());
    // Totitems, the row count of CargoList and that of StringCargoInputList must all equal the
    // number of lines.
    f.Totitems = n;
    f.CargoList.setRowCount(n);
    f.StringCargoInputList.setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const CargoSpec& l = lines[r];
        const std::string no = std::to_string(r + 1);
        // The cargo number `no` goes into both the No and CalcNo columns, and Left starts equal to
        // Qty with nothing loaded. With the default 1000 x 100 x 1000 container, the space is
        // 100000000 / 1000000 = 100 cbm.
        const std::vector<std::pair<int, std::string>> cells = {
            {c::No, no}, {c::Qty, std::to_string(l.qty)}, {c::Load, "0"}, {c::Left, std::to_string(l.qty)},
            {c::Sku, "SKU" + no}, {c::Detail, "Item " + no}, {c::Length, l.length}, {c::Width, l.width},
            {c::Height, l.height}, {c::GW, l.gw}, {c::Vol, "0"}, {c::Pack, l.pack}, {c::PalletH, "0"},
            {c::Stack, "99"}, {c::LtoTop, "1"}, {c::WtoTop, "1"}, {c::HtoTop, "1"}, {c::CargoType, l.type},
            {c::Color, "4278190335"}, {c::Price, l.price}, {c::MinSize, l.minSize}, {c::NW, l.nw}, {c::MOF, "0"},
            {c::NOT, "0"}, {c::CyIntersect, "0"}, {c::CO, "TH"}, {c::HS, "4819"}, {c::Unit, l.unit},
            {c::CalcNo, no}};
        for (const auto& [col, text] : cells) f.CargoList.setCells(col, r, text);
        f.StringCargoInputList.setCells(0, r, no);
    }
    // The tables are written before the click, so the update reads the complete shipment.
    f.UpdateInput.click();
}

// A placement whose loaded pieces and block count are a fixed function of
// the trial. Its tables: `blocks` one-piece blocks of line 1, far apart
// along the length (so that no two merge), and the loaded counts.
struct FakePlacement {
    std::function<std::vector<long long>(const TrialSpec&)> load;
    std::function<int(const TrialSpec&)> blocks;
    std::function<bool(const TrialSpec&)> interlocked;
    // The trial leaves the cargo lines in an order of its own (reversed),
    // as a sorted trial does.
    bool reverseLines = false;
    // The blocks stand flush one behind the other (so that they merge).
    bool flush = false;
    // Counters read by the tests after a run: runners made, trials run, and the minMinSize of the
    // last input a runner was made for.
    std::atomic<int> runnersMade{0};
    std::atomic<long long> trialsRun{0};
    std::atomic<int> lastMinMinSize{-1};
    // The threads that ran trials.
    std::mutex threadsMutex;
    std::set<std::thread::id> threadIds;

    // Each call to makeRunner counts itself and returns a runner that holds its own copy of the
    // input.
    CalcHooks hooks(int threads) {
        CalcHooks h;
        h.threads = threads;
        h.makeRunner = [this](const CalcInput& in) {
            ++runnersMade;
            lastMinMinSize = in.minMinSize;
            return TrialRunner([this, in](const TrialSpec& s) {
                ++trialsRun;
                {
                    std::lock_guard lk(threadsMutex);
                    threadIds.insert(std::this_thread::get_id());
                }
                TrialOutcome o;
                o.loaded = load(s);
                // Pads with zeros or truncates to one count per cargo line, then caps each at that
                // line's quantity (column 1). For example, load {5} with two lines of quantity 3
                // gives {3, 0}, 3 pieces and, with no blocks function, 3 blocks.
                o.loaded.resize(in.lines.size(), 0);
                for (size_t i = 0; i < in.lines.size(); ++i)
                    o.loaded[i] = std::min(o.loaded[i], strToInt64(in.lines[i][1]));
                long long pieces = 0;
                for (long long n : o.loaded) pieces += n;
                o.blocks = blocks ? blocks(s) : static_cast<int>(std::min<long long>(pieces, 50));
                o.interlocked = interlocked ? interlocked(s) : false;
                // Copies are taken here, so writeTables reads reverseLines and flush as they stood
                // when the trial ran, not when the tables are written.
                const std::vector<long long> loaded = o.loaded;
                const int count = o.blocks;
                const bool reverse = reverseLines;
                // Blocks are 10000 deep, so a step of 10000 puts block 2 at x 10000, flush against
                // block 1. A step of 20000 leaves a gap of 10000 between them.
                const int step = flush ? 10000 : 20000;
                o.writeTables = [loaded, count, reverse, step](TForm1& f) {
                    // Swaps row a with row b, cell by cell, until the two indices meet, which
                    // reverses the row order of CargoList.
                    if (reverse) {
                        StringGrid& cl = f.CargoList;
                        for (int a = 0, b = cl.rowCount() - 1; a < b; ++a, --b)
                            for (int c = 0; c < cl.colCount(); ++c) {
                                const std::string t = cl.cells(c, a);
                                cl.setCells(c, a, cl.cells(c, b));
                                cl.setCells(c, b, t);
                            }
                    }
                    namespace b = worktables::block;
                    StringGrid& g = f.StringGrid12;
                    g.setRowCount(count + 1);
                    for (int i = 1; i <= count; ++i) {
                        const int x = (i - 1) * step;
                        // Columns, in order: load-order key, pieces, x, y, z, deep, side, floor,
                        // the three piece sizes, line number. Any further block columns are
                        // blanked.
                        const std::vector<std::string> cells = {worktables::loadOrderKeyText(x, 0, 0),
                                                                "1", std::to_string(x), "0", "0", "1", "1", "1",
                                                                "10000", "10000", "10000", "1"};
                        for (int c = 0; c < b::Count; ++c)
                            g.setCells(c, i, c < static_cast<int>(cells.size()) ? cells[c] : "");
                        // Cargo columns 4 to 27 are taken from CargoList row 0 as it stands now,
                        // after any reversal.
                        for (int c = 4; c <= 27; ++c) g.setCells(b::fromCargo(c), i, f.CargoList.cells(c, 0));
                    }
                    for (int r = 0; r < f.CargoList.rowCount(); ++r) {
                        const long long no = worktables::cellInt(f.CargoList, 0, r);
                        // Looks up the count by the cargo number in column 0, not by row, so
                        // reversed rows keep their own counts. A number outside 1..loaded.size()
                        // books zero.
                        const long long n = no >= 1 && no <= static_cast<long long>(loaded.size()) ? loaded[no - 1] : 0;
                        f.CargoList.setCells(2, r, std::to_string(n));
                        f.CargoList.setCells(3, r, std::to_string(worktables::cellInt(f.CargoList, 1, r) - n));
                    }
                    f.output = count;
                    f.running = 1;
                };
                return o;
            });
        };
        return h;
    }
};

// The cells of column `col` from every row, header row included.
inline std::vector<std::string> column(const StringGrid& g, int col) {
    std::vector<std::string> out;
    for (int r = 0; r < g.rowCount(); ++r) out.push_back(g.cells(col, r));
    return out;
}

// Each row from `from` to the end, all columns.
inline std::vector<std::vector<std::string>> rows(const StringGrid& g, int from = 0) {
    std::vector<std::vector<std::string>> out;
    for (int r = from; r < g.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < g.colCount(); ++c) row.push_back(g.cells(c, r));
        out.push_back(row);
    }
    return out;
}

// One block for setBlocks: position, counts along length, width and height, and its cargo line
// number as text.
struct B {
    long long x, y, z, deep, side, floor;
    const char* line = "1";
};

// A block of 100 x 100 x 100 pieces (hundredths) of cargo line `line`.
inline void setBlocks(TForm1& f, const std::vector<B>& blocks) {
    StringGrid& g = f.StringGrid12;
    // Rows 1 and up are blanked before the resize, so rows kept from an earlier table carry no old
    // cells. Row 0 is left as it is.
    for (int r = 1; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, "");
    g.setRowCount(static_cast<int>(blocks.size()) + 1);
    for (size_t i = 0; i < blocks.size(); ++i) {
        const B& b = blocks[i];
        const int r = static_cast<int>(i) + 1;
        // The piece count is deep * side * floor; 2 x 3 x 4 writes 24.
        const std::vector<std::string> cells = {
            worktables::loadOrderKeyText(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.z)),
            std::to_string(b.deep * b.side * b.floor), std::to_string(b.x), std::to_string(b.y), std::to_string(b.z),
            std::to_string(b.deep), std::to_string(b.side), std::to_string(b.floor), "100", "100", "100", b.line,
            std::string("SKU") + b.line, "Item", "1", "1", "1", "10"};
        for (size_t c = 0; c < cells.size(); ++c) g.setCells(static_cast<int>(c), r, cells[c]);
    }
    // The blocks count as shown only up to output, which shape reads back.
    f.output = static_cast<int>(blocks.size());
}

// x, y, z, DEEP, SIDE, FLOOR, QTY. of the rows 1..output.
inline std::vector<std::vector<std::string>> shape(TForm1& f) {
    std::vector<std::vector<std::string>> out;
    // Row 0 is skipped, as the blocks start at row 1.
    for (int r = 1; r <= f.output; ++r) {
        std::vector<std::string> row;
        for (int c : {2, 3, 4, 5, 6, 7, 1}) row.push_back(f.StringGrid12.cells(c, r));
        out.push_back(row);
    }
    return out;
}

}  // namespace tov::test
