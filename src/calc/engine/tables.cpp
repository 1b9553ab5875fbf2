/*
 * Converts between text grids and engine records for cargo lines, free spaces and placed blocks.
 * Readers parse cells into typed fields and use kNone for empty integer cells; writers format them
 * back, so an empty cell stays empty. Row 0 of the space and block grids is a header: readers
 * leave element 0 default and writers start at row 1, while cargo grids have no header. Cargo
 * lines and blocks share one copy of their cargo cells, which writers copy out, replacing only the
 * counts, axis code and row label.
 */
#include "calc/engine/tables.h"

#include <algorithm>

#include "calc/engine/keys.h"
#include "calc/work_tables.h"
#include "platform/format.h"

namespace tov::engine {

namespace {

namespace cc = worktables::cargo;

std::string intText(long long v) { return v == kNone ? std::string() : std::to_string(v); }

int readInt(const std::string& s) { return s.empty() ? kNone : strToInt(s); }

}  // namespace

CargoLine makeCargoLine(CellTexts texts) {
    // Padding makes every missing column read as empty.
    texts.resize(cc::Count);
    CargoLine l;
    const CellTexts& t = texts;
    l.qty = strToInt64(t[cc::Qty]);
    l.qtyValue = strToFloat(t[cc::Qty]);
    l.load = strToInt64(t[cc::Load]);
    l.left = strToInt64(t[cc::Left]);
    l.length = strToFloat(t[cc::Length]);
    l.width = strToFloat(t[cc::Width]);
    l.height = strToFloat(t[cc::Height]);
    l.gw = strToFloat(t[cc::GW]);
    l.vol = strToFloat(t[cc::Vol]);
    l.minSize = strToFloat(t[cc::MinSize]);
    l.stack = strToInt(t[cc::Stack]);
    // A flag holds only for the exact text "1".
    l.ltoTop = t[cc::LtoTop] == "1";
    l.wtoTop = t[cc::WtoTop] == "1";
    l.htoTop = t[cc::HtoTop] == "1";
    l.mof = t[cc::MOF] == "1";
    l.notOnTop = t[cc::NOT] == "1";
    l.cyIntersect = t[cc::CyIntersect] == "1";
    const std::string& type = t[cc::CargoType];
    l.type = type == "0" ? Box : type == "1" ? Palletised : type == "2" ? Cylinder : OtherType;
    if (l.type == Palletised) l.palletH = strToFloat(t[cc::PalletH]);
    // Sizes become integer hundredths. For a cylinder, the length cell is the diameter, used on
    // both horizontal fit sides, and the width cell is the cylinder's length; a palletised height
    // includes the pallet, rounded from the sum.
    l.hLength = worktables::toHundredths(l.length);
    l.hWidth = worktables::toHundredths(l.width);
    l.hHeight = worktables::toHundredths(l.height);
    l.hPallet = worktables::toHundredths(l.palletH);
    l.fitL = l.hLength;
    l.fitW = l.hWidth;
    l.fitH = l.hHeight;
    if (l.type == Palletised) l.fitH = worktables::toHundredths(l.height + l.palletH);
    if (l.type == Cylinder) l.fitW = l.hLength, l.fitH = l.hWidth;
    l.minSize100 = l.minSize * 100;
    const int L = l.fitL, W = l.fitW, H = l.fitH;
    const bool pal = l.type == Palletised;
    // Six turns, each with dL, dW, dH and a refused flag; the third size stands up. Turns standing
    // the length or width up are refused when the matching flag is off, and palletised lines
    // refuse them all; height-up turns are refused only without htoTop.
    l.turns = {Turn{W, H, L, !l.ltoTop || pal}, Turn{H, W, L, !l.ltoTop || pal}, Turn{L, H, W, !l.wtoTop || pal},
               Turn{H, L, W, !l.wtoTop || pal}, Turn{L, W, H, !l.htoTop},       Turn{W, L, H, !l.htoTop}};
    l.text = std::make_shared<const CellTexts>(std::move(texts));
    return l;
}

CargoLine readCargoLine(const StringGrid& g, int row) {
    CellTexts t(cc::Count);
    // Columns beyond the grid stay empty.
    for (int c = 0; c < cc::Count && c < g.colCount(); ++c) t[static_cast<size_t>(c)] = g.cells(c, row);
    return makeCargoLine(std::move(t));
}

std::vector<CargoLine> readCargoLines(const StringGrid& g, int count) {
    std::vector<CargoLine> out;
    // Row 0 is already a cargo line; the count is clamped to the grid's rows.
    count = std::min(count, g.rowCount());
    out.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int r = 0; r < count; ++r) out.push_back(readCargoLine(g, r));
    return out;
}

void writeCargoCounts(StringGrid& g, const std::vector<CargoLine>& lines) {
    if (g.rowCount() < static_cast<int>(lines.size())) g.setRowCount(static_cast<int>(lines.size()));
    for (size_t r = 0; r < lines.size(); ++r) {
        g.setCells(cc::Load, static_cast<int>(r), std::to_string(lines[r].load));
        g.setCells(cc::Left, static_cast<int>(r), std::to_string(lines[r].left));
    }
}

void writeCargoRows(StringGrid& g, const std::vector<CargoLine>& lines) {
    if (g.rowCount() < static_cast<int>(lines.size())) g.setRowCount(static_cast<int>(lines.size()));
    for (size_t r = 0; r < lines.size(); ++r) {
        const CellTexts& t = *lines[r].text;
        for (int c = 0; c < cc::Count && c < g.colCount(); ++c) g.setCells(c, static_cast<int>(r), t[static_cast<size_t>(c)]);
    }
    // Counts are written after the copied texts, so the current load and left replace the values
    // read in.
    writeCargoCounts(g, lines);
}

std::vector<std::string> spaceTexts(const FreeSpace& s) {
    std::vector<std::string> t(17);
    t[0] = s.status;
    t[1] = intText(s.x), t[2] = intText(s.y), t[3] = intText(s.z);
    t[4] = intText(s.l), t[5] = intText(s.w), t[6] = intText(s.h);
    // Column 7 holds either the label or the length count.
    t[7] = s.label.empty() ? intText(s.lc) : s.label;
    t[8] = intText(s.wc), t[9] = intText(s.hc);
    t[10] = intText(s.ln), t[11] = intText(s.wn), t[12] = intText(s.hn);
    t[13] = s.output;
    t[14] = spacePrioText(s);
    t[15] = intText(s.minsize);
    t[16] = s.col16;
    return t;
}

std::vector<FreeSpace> readSpaces(const StringGrid& g) {
    // Element 0 stands for the header row, and at least that element always exists.
    std::vector<FreeSpace> out(static_cast<size_t>(std::max(g.rowCount(), 1)));
    auto cell = [&](int c, int r) -> const std::string& {
        static const std::string empty;
        return c < g.colCount() ? g.cells(c, r) : empty;
    };
    for (int r = 1; r < g.rowCount(); ++r) {
        FreeSpace& s = out[static_cast<size_t>(r)];
        s.status = cell(0, r);
        s.x = readInt(cell(1, r)), s.y = readInt(cell(2, r)), s.z = readInt(cell(3, r));
        s.l = readInt(cell(4, r)), s.w = readInt(cell(5, r)), s.h = readInt(cell(6, r));
        long long lc = 0;
        // An empty cell gives kNone and an integer in canonical form gives a count; anything else,
        // such as "007" or "L5-3", is kept as label text, so it is written back unchanged.
        if (cell(7, r).empty())
            s.lc = kNone;
        else if (tryStrToInt64(cell(7, r), lc) && std::to_string(lc) == cell(7, r))
            s.lc = lc;
        else
            s.label = cell(7, r);
        s.wc = readInt(cell(8, r)), s.hc = readInt(cell(9, r));
        s.ln = readInt(cell(10, r)), s.wn = readInt(cell(11, r)), s.hn = readInt(cell(12, r));
        s.output = cell(13, r);
        if (!cell(14, r).empty()) s.setPrioText(cell(14, r));
        s.minsize = readInt(cell(15, r));
        s.col16 = cell(16, r);
    }
    return out;
}

void writeSpaces(StringGrid& g, const std::vector<FreeSpace>& spaces) {
    // The grid keeps at least the header and one row; with no spaces, row 1 is blanked.
    g.setRowCount(static_cast<int>(std::max<size_t>(spaces.size(), 2)));
    for (size_t r = 1; r < spaces.size(); ++r) {
        const std::vector<std::string> t = spaceTexts(spaces[r]);
        for (int c = 0; c < 17 && c < g.colCount(); ++c) g.setCells(c, static_cast<int>(r), t[static_cast<size_t>(c)]);
    }
    if (spaces.size() < 2)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, 1, "");
}

std::vector<std::string> blockTexts(const Block& b) {
    std::vector<std::string> t(38);
    t[0] = blockKeyText(b);
    t[1] = std::to_string(b.qty);
    t[2] = std::to_string(b.x), t[3] = std::to_string(b.y), t[4] = std::to_string(b.z);
    t[5] = std::to_string(b.deep), t[6] = std::to_string(b.side), t[7] = std::to_string(b.floor);
    t[8] = std::to_string(b.depth), t[9] = std::to_string(b.width), t[10] = std::to_string(b.height);
    if (b.cargo) {
        const CellTexts& c = *b.cargo;
        t[11] = c.size() > 0 ? c[0] : std::string();
        // Columns 12 to 35 copy cargo cells 4 to 27, and column 11 copies cell 0.
        for (int n = 12; n <= 35; ++n) t[static_cast<size_t>(n)] = c.size() > static_cast<size_t>(n - 8) ? c[static_cast<size_t>(n - 8)] : std::string();
    }
    // An axis code replaces column 16 and a row label replaces column 35.
    if (b.axis != 0) t[16] = std::to_string(b.axis);
    if (!b.rowLabel.empty()) t[35] = b.rowLabel;
    t[36] = b.col36, t[37] = b.col37;
    return t;
}

std::vector<Block> readBlocks(const StringGrid& g, int output) {
    output = std::min(output, g.rowCount() - 1);
    std::vector<Block> out(1);
    for (int r = 1; r <= output; ++r) {
        auto cell = [&](int c) -> const std::string& {
            static const std::string empty;
            return c < g.colCount() ? g.cells(c, r) : empty;
        };
        Block b;
        b.keyText = cell(0);
        b.qty = strToInt64(cell(1));
        b.x = strToInt(cell(2)), b.y = strToInt(cell(3)), b.z = strToInt(cell(4));
        b.deep = strToInt64(cell(5)), b.side = strToInt64(cell(6)), b.floor = strToInt64(cell(7));
        b.depth = strToInt(cell(8)), b.width = strToInt(cell(9)), b.height = strToInt(cell(10));
        // Cells 0 and 4 to 27 are filled; the rest stay empty.
        auto texts = std::make_shared<CellTexts>(29);
        (*texts)[0] = cell(11);
        for (int n = 12; n <= 35; ++n) (*texts)[static_cast<size_t>(n - 8)] = cell(n);
        // A cylinder block carries its axis code where the third size stood
        // (column 16): "1" upright, "2" lying across, "3" lying along.
        if ((*texts)[cc::CargoType] == "2") {
            const std::string& code = cell(16);
            if (code == "1" || code == "2" || code == "3") b.axis = code[0] - '0';
        }
        b.cargo = std::move(texts);
        b.col36 = cell(36), b.col37 = cell(37);
        out.push_back(std::move(b));
    }
    return out;
}

void writeBlocks(StringGrid& g, const std::vector<Block>& blocks) {
    // blocks[0] stands for the header and is not written.
    const int output = static_cast<int>(blocks.size()) - 1;
    g.setRowCount(std::max(output, 0) + 1);
    for (int r = 1; r <= output; ++r) {
        const std::vector<std::string> t = blockTexts(blocks[static_cast<size_t>(r)]);
        for (int c = 0; c < 38 && c < g.colCount(); ++c) g.setCells(c, r, t[static_cast<size_t>(c)]);
    }
}

}  // namespace tov::engine
