// The operations of the work page that no control of this layout reaches:
// the final load of the rear half, joining free spaces, depth slicing.
#include <algorithm>

#include "app/form.h"
#include "calc/blocks.h"
#include "calc/work_tables.h"
#include "platform/application.h"

namespace tov {

using namespace worktables;

namespace {

// Each field ends at a '|' character, and text after the last '|' is dropped. "a|b|c" gives
// {"a","b"}, and text with no '|' gives an empty list.
std::vector<std::string> splitFit(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (char ch : text) {
        if (ch == '|') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    return out;
}

// Whether the point lies inside a placed block (origin included, far end not).
bool inside(const PlacedBlock& b, long long x, long long y, long long z) {
    // Each extent is half-open, so a point on a block's far face is outside it, while a point on
    // its origin face is inside.
    return x >= b.x && x < b.endX() && y >= b.y && y < b.endY() && z >= b.z && z < b.endZ();
}

}  // namespace

// Walks the free-space rows that have no status and lie in the rear half. For each one it asks
// hooks.checkBest for a fit and books the fitted block if 27 sample points stay clear of the
// placed blocks. When at least one block was added, it merges blocks and recounts the totals.
void CalcHandlers::FinalLoadClick() {
    Application& a = app();
    StringGrid& s3 = f.StringGrid3;
    StringGrid& g12 = f.StringGrid12;
    StringGrid& cl = f.CargoList;
    bool added = false;
    for (int r = 1; r < s3.rowCount(); ++r) {
        if (!s3.cells(space::Status, r).empty()) continue;
        if (f.cancelcalculation) break;
        const long long sx = cellInt(s3, space::X, r);
        // With mnl 1200, a space starting at x 600 is skipped (1200 ≤ 1200), while one at x 601 is
        // kept.
        if (sx * 2 <= f.mnl) continue;  // only the rear half
        // The displayed percentage is the bar's value less one, plus the share of rows walked so
        // far.
        const double p = f.ProgressBar1.value() - 1 + static_cast<double>(r) / s3.rowCount();
        f.Button1.setText("CANCEL [ " + formatFloat("0.00", p) + " % ]");
        a.processMessages();

        // With no checkBest hook, every space is treated as one where nothing fits.
        const std::string fit = hooks.checkBest ? hooks.checkBest(f, r) : std::string("-12");
        const std::vector<std::string> fields = splitFit(fit);
        // Field 0 is the line index, fields 1 to 3 are the piece sizes and fields 4 to 6 are the
        // piece counts along length, width and height. At least 11 fields must be present.
        if (fit == "-12" || fields.size() < 11) continue;
        f.CurrentCargo = strToInt(fields[0]);
        const long long dL = strToInt64(fields[1]), dW = strToInt64(fields[2]), dH = strToInt64(fields[3]);
        const long long nL = strToInt64(fields[4]), nW = strToInt64(fields[5]), nH = strToInt64(fields[6]);
        // For example, 2 × 3 × 4 pieces give n = 24. A zero count in any direction skips the
        // space.
        const long long n = nL * nW * nH;
        if (n < 1 || f.CurrentCargo < 0 || f.CurrentCargo >= cl.rowCount()) continue;

        // The candidate block at the space's origin must not reach into a
        // placed block: 27 points, at 0, half and all of each extent.
        const long long sy = cellInt(s3, space::Y, r), sz = cellInt(s3, space::Z, r);
        const std::vector<PlacedBlock> placed = readBlocks(g12, f.output);
        bool collides = false;
        // Along each axis the points are the start, the middle and the far end. With sx 0, nL 2
        // and dL 500, the x points are 0, 500 and 1000.
        for (long long px : {sx, sx + nL * dL / 2, sx + nL * dL})
            for (long long py : {sy, sy + nW * dW / 2, sy + nW * dW})
                for (long long pz : {sz, sz + nH * dH / 2, sz + nH * dH})
                    for (const PlacedBlock& b : placed) collides = collides || inside(b, px, py, pz);
        if (collides) continue;

        // Booked like every placed block: its load-order key, the line's
        // loaded and left pieces, the payload.
        const int line = f.CurrentCargo;
        // The block count grows first, so the new block lands in row f.output of the grid.
        f.output += 1;
        g12.setRowCount(f.output + 1);
        const std::vector<std::string> cells = {
            loadOrderKeyText(checkedInt(sx), checkedInt(sy), checkedInt(sz)),
            std::to_string(n), std::to_string(sx), std::to_string(sy), std::to_string(sz), std::to_string(nL),
            std::to_string(nW), std::to_string(nH), std::to_string(dL), std::to_string(dW), std::to_string(dH),
            cl.cells(cargo::No, line)};
        // The first 12 columns come from cells. Any further columns are cleared before the cargo
        // columns are copied in.
        for (int c = 0; c < g12.colCount(); ++c) g12.setCells(c, f.output, c < 12 ? cells[c] : "");
        // Cargo columns 4 to 27 of the line are copied into the block's matching columns through
        // block::fromCargo.
        for (int c = 4; c <= 27; ++c) g12.setCells(block::fromCargo(c), f.output, cl.cells(c, line));
        cl.setCells(cargo::Load, line, std::to_string(cellInt(cl, cargo::Load, line) + n));
        cl.setCells(cargo::Left, line, std::to_string(cellInt(cl, cargo::Left, line) - n));
        // The weight is pieces times the line's gross weight: 24 pieces at 12.5 add 300 to the
        // loaded weight and take 300 off the remaining payload.
        const double weight = static_cast<double>(n) * cellFloat(cl, cargo::GW, line);
        f.CurrentWgtLoaded += weight;
        f.MaxContainerWgt -= weight;

        // The line index becomes the space's status, so the empty-status test at the top of the
        // loop skips this space from now on.
        s3.setCells(space::Status, r, std::to_string(line));
        for (int c = 0; c < 3; ++c) {
            s3.setCells(space::Lc + c, r, std::to_string(c == 0 ? nL : c == 1 ? nW : nH));
            s3.setCells(space::Ln + c, r, std::to_string(c == 0 ? dL : c == 1 ? dW : dH));
        }
        s3.setCells(space::Output, r, std::to_string(n));
        added = true;
    }
    if (!added) return;
    f.MergeOutput.click();
    long long total = 0;
    // After merging, the quantity total is summed over rows 1 to f.output, capped at the grid's
    // row count.
    for (int r = 1; r <= f.output && r < g12.rowCount(); ++r) total += cellInt(g12, block::Qty, r);
    f.TotalNew = total;
    f.noofout = f.output;
    f.MaxQ = total;
}

// Makes repeated passes that join pairs of free spaces meeting face to face. It stops when a pass
// merges nothing or the calculation is cancelled. Each pass rewrites StringGrid3 and
// StringOutput2.
void CalcHandlers::MergeSpaceClick() {
    StringGrid& s3 = f.StringGrid3;
    // Tables with more than 14 rows (a header plus 13 spaces) are left unmerged.
    if (s3.rowCount() > 14) return;
    StringGrid& out2 = f.StringOutput2;
    while (out2.colCount() < s3.colCount()) out2.addColumn({}, 50);
    Application& a = app();
    // Spaces marked LOAD or MERGE are never paired again.
    auto retired = [](const FreeSpaceRow& s) { return s.status() == "LOAD" || s.status() == "MERGE"; };
    while (!f.cancelcalculation) {
        std::vector<FreeSpaceRow> spaces = readSpaces(s3);
        std::vector<FreeSpaceRow> kept;
        bool merged = false;
        const int n = static_cast<int>(spaces.size());
        for (int i = 0; n >= 2 && i < n; ++i) {
            const double p = f.ProgressBar1.value() - 1 + static_cast<double>(i + 1) / s3.rowCount();
            f.Button1.setText("CANCEL [ " + formatFloat("0.00", p) + " % ]");
            a.processMessages();
            for (int l = i + 1; l < n; ++l) {
                FreeSpaceRow& I = spaces[i];
                FreeSpaceRow& L = spaces[l];
                if (retired(I) || retired(L)) continue;
                FreeSpaceRow ni = I, nl = L;
                int rowsOut = 0;
                // Sizes are compared as numbers.
                if (I.y == L.y && I.z + I.h == L.z + L.h && L.x == I.x + I.l && I.w <= L.w) {
                    ni.l += L.l;
                    nl.h -= I.h;
                    rowsOut = 2;
                } else if (I.x == L.x && I.z == L.z && I.h == L.h && L.y == I.y + I.w && L.l >= I.l) {
                    ni.w += L.w;
                    nl.l -= I.l;
                    nl.x += I.l;
                    rowsOut = 2;
                } else if (I.x == L.x && I.z == L.z && I.l == L.l && I.h == L.h && L.y == I.y + I.w) {
                    ni.w += L.w;
                    rowsOut = 1;
                } else if (I.y == L.y && I.z == L.z && I.w == L.w && I.h == L.h && L.x == I.x + I.l) {
                    ni.l += L.l;
                    rowsOut = 1;
                } else if (I.x == L.x && I.y == L.y && I.l == L.l && I.w == L.w && L.z == I.z + I.h) {
                    ni.h += L.h;
                    rowsOut = 1;
                }
                if (rowsOut == 0) continue;
                // store writes the changed numbers back into the row's cells. Output is cleared
                // because the joined space holds no fit yet.
                ni.store();
                ni.cells[space::Output].clear();
                kept.push_back(ni);
                if (rowsOut == 2) {
                    nl.store();
                    nl.cells[space::Output].clear();
                    kept.push_back(nl);
                }
                // Both source rows stay in the table marked MERGE, which excludes them from later
                // pairings.
                I.cells[space::Status] = "MERGE";
                L.cells[space::Status] = "MERGE";
                merged = true;
            }
            const std::string& st = spaces[i].status();
            // Only rows whose status is empty, LOAD or MERGE are carried into the rewritten table,
            // and any other row is dropped from it.
            if (st.empty() || st == "LOAD" || st == "MERGE") kept.push_back(spaces[i]);
        }
        // If nothing at all is kept, both tables are left as they were.
        if (!kept.empty()) {
            writeSpaces(s3, kept);
            writeSpaces(out2, kept);
        }
        if (!merged) break;
    }
}

// Cuts the placed blocks at two depth marks, half and all of mnl. Each piece is tagged with its
// slice number in the Line column, then the blocks are reordered and written to three tables.
void CalcHandlers::SlideOutputClick() {
    StringGrid& src = f.StringOutput;
    // Nothing to slice: the source table holds no block.
    const int n0 = std::min(f.output, src.rowCount() - 1);
    if (n0 < 1) return;

    // Playback is stopped and reset, and blocks are centred with moveandsort before slicing.
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.TrackBarLoadPlan.setValue(0);
    f.Switch1.setChecked(true);
    f.moveandsort.click();

    // The scratch table takes every column of the source, so that no cargo
    // column is lost on the way back into the placed blocks.
    StringGrid& out2 = f.StringOutput2;
    const int cols = std::max({12, src.colCount(), static_cast<int>(block::Count)});
    while (src.colCount() < cols) src.addColumn({}, 50);
    while (out2.colCount() < cols) out2.addColumn({}, 50);
    for (int c = 0; c < out2.colCount(); ++c) out2.setColumnWidth(c, 50);

    // With mnl 1200, the marks are at x 600 and x 1200.
    const long long sliceLength = f.mnl / 2;
    std::vector<PlacedBlock> rows = readBlocks(src, n0);
    // The Line column is emptied so that it only ever holds slice numbers.
    for (PlacedBlock& b : rows) b.cells[block::Line].clear();
    for (int s = 1; s <= 2; ++s) {
        const long long bound = s * sliceLength;
        std::vector<PlacedBlock> next;
        for (size_t c = 0; c < rows.size(); ++c) {
            PlacedBlock b = rows[c];
            const long long end = b.endX();
            if (b.depth > 0 && b.x < bound && end > bound) {
                long long k = 1;
                while (b.x + k * b.depth <= bound) ++k;
                // A raised block gives up one depth, so with k 1 its first part ends at 550,
                // before the mark.
                if (k > 1 && b.z > 0) --k;
                PlacedBlock first = b, rest = b;
                first.deep = k;
                first.qty = b.side * b.floor * k;
                first.store();
                first.cells[block::Line] = std::to_string(s);
                next.push_back(first);
                // The remainder starts just after the first part and has no tag, so the next mark,
                // or the final default, tags it.
                if (b.deep - k >= 1) {
                    rest.deep = b.deep - k;
                    rest.qty = b.side * b.floor * rest.deep;
                    rest.x = b.x + k * b.depth;
                    rest.store();
                    rest.cells[block::Line].clear();
                    next.push_back(rest);
                }
            } else if (b.x < bound && end < bound) {
                if (b.cells[block::Line].empty()) {
                    b.cells[block::Line] = std::to_string(s);
                    b.cells[block::Key] = std::to_string(c + 1);
                }
                next.push_back(b);
            } else {
                next.push_back(b);
            }
        }
        // Keys are renumbered 1 to n in the current row order.
        for (size_t i = 0; i < next.size(); ++i) next[i].cells[block::Key] = std::to_string(i + 1);
        rows = std::move(next);
    }
    // Blocks still untagged after both marks count as slice 2.
    for (PlacedBlock& b : rows)
        if (b.cells[block::Line].empty()) b.cells[block::Line] = "2";

    // Front to back, then bottom to top, then across; column 0 stays with
    // its place.
    const int n = static_cast<int>(rows.size());
    // Every one of n passes compares each pair and swaps when before holds. The Key is swapped
    // back afterwards, so column 0 keeps its row's number while the block moves.
    auto exchangeSort = [&](auto before) {
        for (int pass = 0; pass < n; ++pass)
            for (int j = 0; j < n - 1; ++j)
                for (int m = j + 1; m < n; ++m)
                    if (before(rows[m], rows[j])) {
                        std::swap(rows[m], rows[j]);
                        std::swap(rows[m].cells[block::Key], rows[j].cells[block::Key]);
                    }
    };
    exchangeSort([](const PlacedBlock& m, const PlacedBlock& j) { return m.x < j.x; });
    // A lower block moves forward only when it does not lie further back, which keeps the
    // front-to-back order from the first sort.
    exchangeSort([](const PlacedBlock& m, const PlacedBlock& j) { return m.z < j.z && m.x <= j.x; });
    exchangeSort([](const PlacedBlock& m, const PlacedBlock& j) { return m.y < j.y && m.x <= j.x && m.z <= j.z; });

    writeBlocks(src, rows);
    writeBlocks(out2, rows);
    writeBlocks(f.StringGrid12, rows);
    // The block count becomes the sliced count, which exceeds n0 when blocks were split.
    f.output = n;
    f.Switch1.setChecked(true);
}

}  // namespace tov
