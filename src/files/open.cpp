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
#include <cmath>
#include <cstdlib>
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

// The piece sizes (hundredths, along, across, up) a placed block of cargo
// line row `r` may hold: a turn its stand-on flags allow, a palletised piece
// upright with its pallet (the calculation rounds the sum once, the pattern
// of interlocked columns each size on its own), a roll by its diameter and
// length; each size within a hundredth, the rounding of the file's sizes.
// Returns the axis of a roll as the calculation writes it (1 up, 2 across,
// 3 along the length), 0 for other goods, -1 when no turn of the line has
// these sizes. (The first block of a trial lays a roll down under either
// of the two flags of the lying turns.)
int pieceTurn(const StringGrid& cargo, int r, const long long size[3]) {
    auto value = [&](int c) {
        double v = 0;
        tryStrToFloat(cargo.cells(c, r), v);  // every number of the line was checked on reading it
        return v;
    };
    auto hundredths = [](double v) { return roundHalfEven(v * 100); };
    auto is = [&](long long a, long long b, long long c) {
        return std::llabs(size[0] - a) <= 1 && std::llabs(size[1] - b) <= 1 && std::llabs(size[2] - c) <= 1;
    };
    const bool onL = cargo.cells(col::LtoTop, r) == "1", onW = cargo.cells(col::WtoTop, r) == "1",
               onH = cargo.cells(col::HtoTop, r) == "1";
    const long long L = hundredths(value(col::Length)), W = hundredths(value(col::Width));
    if (cargo.cells(col::CargoType, r) == "2") {
        const long long d = L, len = W;
        const bool turn = (onH && is(d, d, len)) || ((onL || onW) && (is(d, len, d) || is(len, d, d)));
        if (!turn) return -1;
        return std::llabs(size[2] - len) <= 1 ? 1 : std::llabs(size[1] - len) <= 1 ? 2 : 3;
    }
    const bool pallet = cargo.cells(col::CargoType, r) == "1";
    long long H = hundredths(value(col::Height)), H2 = H;
    if (pallet) {
        H = hundredths(value(col::Height) + value(col::PalletH));
        H2 += hundredths(value(col::PalletH));
    }
    for (long long h : {H, H2})
        if ((onH && (is(L, W, h) || is(W, L, h))) || (!pallet && onL && (is(W, h, L) || is(h, W, L))) ||
            (!pallet && onW && (is(L, h, W) || is(h, L, W))))
            return 0;
    return -1;
}

// The load as the file describes it: every placed block must lie in the
// loading space read from the same file, with counts a load can have and
// pieces of its line's size, stand on the floor or on other blocks, and
// share no space; the blocks of each cargo line must hold exactly the pieces
// the line (and the input table) says are loaded. Returns why not, empty
// when the load can be shown.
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
    // The space each block takes (hundredths), its counts and piece sizes
    // along the three sides, and its rolls' axis (0 for other goods).
    struct Span {
        int row, axis;
        long long lo[3], hi[3], count[3], size[3];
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
        const long long size[3] = {v[blk::Depth], v[blk::Width], v[blk::Height]};
        const int turn = pieceTurn(f.CargoList, static_cast<int>(line) - 1, size);
        if (turn < 0) return at + " holds pieces of a size cargo line " + std::to_string(line) + " does not have";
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
        // Rolls as the block draws them (its copied type and axis code) and
        // as its line turns them; anything else is a box here.
        const std::string& code = g.cells(blk::fromCargo(col::Height), r);
        const int axis = turn > 0 && type == "2" && code == std::to_string(turn) ? turn : 0;
        spans.push_back({r,
                         axis,
                         {v[blk::X], v[blk::Y], v[blk::Z]},
                         {v[blk::X] + v[blk::Deep] * v[blk::Depth], v[blk::Y] + v[blk::Side] * v[blk::Width],
                          v[blk::Z] + v[blk::Floor] * v[blk::Height]},
                         {v[blk::Deep], v[blk::Side], v[blk::Floor]},
                         {v[blk::Depth], v[blk::Width], v[blk::Height]}});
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
        // The input table tells the same count (a cell that is no number
        // counts 0, as in the totals, which drop a load whose counts differ).
        const std::string& told = f.StringCargoInputList.cells(worktables::input::Loaded, r);
        long long inTable = 0;
        tryStrToInt64(told, inTable);
        if (inTable != loaded)
            return "its input table says \"" + quoted(told) + "\" pieces of cargo line " + std::to_string(r + 1) +
                   " are loaded, where the line says " + std::to_string(loaded);
    }
    for (int r = f.CargoList.rowCount(); r < shipfile::kMaxCalcLines; ++r)
        if (pieces[static_cast<size_t>(r) + 1] != 0) return "its placed blocks name a missing cargo line";
    // No two blocks share space; rolls of one lying or standing way may
    // nest into the rows of another, where their round cross-sections do not
    // overlap (a row's rolls fill the corners between the rolls beside it).
    // A row of rolls nests only into the rows beside it, so a block that
    // shares room with more than a handful of others is no load at all (and
    // a file of many blocks in one place cannot keep the open busy).
    // Blocks that share a stretch of the length are compared pair by pair,
    // and the rolls of nesting rows roll by roll; both count towards one
    // bound of work. A computed load's block shares its stretch with the
    // blocks across the width and height beside it, not with thousands: a
    // file of many thousands of blocks side by side along the whole length
    // is no load either, and is not compared for minutes (the pairs grow
    // with the square of the rows).
    //
    // The same pairs tell what each block stands on: the floor (on a
    // pallet, its deck), the top of a block under it over some area, or, a
    // row of lying rolls, the grooves of a row of the same rolls under it
    // (the calculation's rows of one nested pattern lie so).
    constexpr int kMostNested = 64;
    constexpr long long kMostCompared = 1LL << 25;
    const std::string tooMany = "its placed blocks are more than a load holds side by side";
    long long compared = 0;
    std::vector<int> nested(spans.size(), 0);
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.lo[0] < b.lo[0]; });
    std::vector<char> stands(spans.size(), 0);
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        stands[i] = s.lo[2] == 0 && (!f.ConPallet || (s.lo[0] < L && s.hi[0] > 0 && s.lo[1] < W && s.hi[1] > 0));
    }
    // The two sides across a roll's axis, and the side up.
    auto across = [](int axis, int k) { return axis == 1 ? k : axis == 2 ? 2 * k : k + 1; };
    auto lying = [](const Span& s) { return s.axis == 2 || s.axis == 3; };
    // Whether `top` stands at the height of the top of `under`. The rounded
    // pitches of a stack of nested rows of rolls differ from the height the
    // stack books by up to a hundredth every two rows, either way.
    auto restsOn = [&](const Span& top, const Span& under) {
        if (top.lo[2] == under.hi[2]) return true;
        return lying(under) && top.lo[2] > under.lo[2] &&
               std::llabs(top.lo[2] - under.hi[2]) <= under.hi[2] / under.size[2] + 1;
    };
    // Whether the row `top` lies in the grooves of the top layer of `under`:
    // the nearest rolls touch, within the rounding of the pitches.
    auto inGrooves = [&](const Span& top, const Span& under) {
        if (!lying(top) || top.axis != under.axis || top.size[2] != under.size[2]) return false;
        const double d = static_cast<double>(under.size[2]);
        const double dz = static_cast<double>(top.lo[2] - (under.hi[2] - under.size[2]));
        const int k = under.axis == 2 ? 0 : 1;
        const double off = std::fmod(std::fmod(static_cast<double>(top.lo[k] - under.lo[k]), d) + d, d);
        return top.lo[2] > under.lo[2] && top.lo[2] < under.hi[2] && dz > 0 &&
               std::abs(std::hypot(std::min(off, d - off), dz) - d) <= 2.0;
    };
    // Whether a roll of `a` and one of `b` (same axis, blocks overlapping)
    // take the same space: every roll of one inside the shared room against
    // the nearest roll of the other, whose rolls lie on a grid. Along the
    // axis the rolls of a block follow one another without a gap, so the
    // cross-sections tell it.
    auto rollsMeet = [&](const Span& a, const Span& b) {
        const int u = across(a.axis, 0), w = across(a.axis, 1);
        auto range = [&](const Span& s, int k, long long& first, long long& last) {
            const long long lo = std::max(a.lo[k], b.lo[k]), hi = std::min(a.hi[k], b.hi[k]);
            first = (lo - s.lo[k]) / s.size[k];
            last = std::min(s.count[k] - 1, (hi - s.lo[k] - 1) / s.size[k]);
            return last - first + 1;
        };
        long long fa[2], la[2], fb[2], lb[2];
        const long long inA = range(a, u, fa[0], la[0]) * range(a, w, fa[1], la[1]);
        const long long inB = range(b, u, fb[0], lb[0]) * range(b, w, fb[1], lb[1]);
        const bool fromA = inA <= inB;
        const Span& p = fromA ? a : b;
        const Span& q = fromA ? b : a;
        const long long* first = fromA ? fa : fb;
        const long long* last = fromA ? la : lb;
        compared += std::min(inA, inB);
        if (compared > kMostCompared) return true;
        const double rp = static_cast<double>(std::min(p.size[u], p.size[w])) / 2;
        const double rq = static_cast<double>(std::min(q.size[u], q.size[w])) / 2;
        auto centre = [](const Span& s, int k, long long n) {
            return static_cast<double>(s.lo[k]) + (static_cast<double>(n) + 0.5) * static_cast<double>(s.size[k]);
        };
        auto nearest = [&](int k, double c) {
            const double n = std::nearbyint((c - static_cast<double>(q.lo[k])) / static_cast<double>(q.size[k]) - 0.5);
            return centre(q, k, static_cast<long long>(std::clamp(n, 0.0, static_cast<double>(q.count[k] - 1))));
        };
        for (long long m = first[0]; m <= last[0]; ++m)
            for (long long n = first[1]; n <= last[1]; ++n) {
                const double cu = centre(p, u, m), cw = centre(p, w, n);
                if (std::hypot(cu - nearest(u, cu), cw - nearest(w, cw)) < rp + rq - 2.0) return true;
            }
        return false;
    };
    // The footprint a row of rolls books for what stands on its top: its
    // own and that of the rows of the same rolls it nests into (`nesting`:
    // the rows that nest into others).
    struct Foot {
        long long lo[2], hi[2];
    };
    std::vector<Foot> footprint(spans.size());
    for (size_t i = 0; i < spans.size(); ++i)
        footprint[i] = {{spans[i].lo[0], spans[i].lo[1]}, {spans[i].hi[0], spans[i].hi[1]}};
    std::vector<size_t> nesting;
    std::vector<char> nests(spans.size(), 0);
    auto widen = [&](size_t i, const Span& other) {
        if (!nests[i]) nesting.push_back(i);
        nests[i] = 1;
        for (int k = 0; k < 2; ++k) {
            footprint[i].lo[k] = std::min(footprint[i].lo[k], other.lo[k]);
            footprint[i].hi[k] = std::max(footprint[i].hi[k], other.hi[k]);
        }
    };
    for (size_t i = 0; i < spans.size(); ++i)
        for (size_t j = i + 1; j < spans.size() && spans[j].lo[0] < spans[i].hi[0]; ++j) {
            if (++compared > kMostCompared) return tooMany;
            const Span& a = spans[i];
            const Span& b = spans[j];
            if (!(a.lo[1] < b.hi[1] && b.lo[1] < a.hi[1])) continue;
            if (!(a.lo[2] < b.hi[2] && b.lo[2] < a.hi[2])) {
                if (b.lo[2] >= a.hi[2] && restsOn(b, a)) stands[j] = 1;
                if (a.lo[2] >= b.hi[2] && restsOn(a, b)) stands[i] = 1;
                continue;
            }
            const std::string same = "placed blocks " + std::to_string(std::min(a.row, b.row)) + " and " +
                                     std::to_string(std::max(a.row, b.row)) + " take the same space";
            if (a.axis == 0 || a.axis != b.axis || ++nested[i] > kMostNested || ++nested[j] > kMostNested) return same;
            if (rollsMeet(a, b)) return compared > kMostCompared ? tooMany : same;
            widen(i, b);
            widen(j, a);
            if (inGrooves(b, a) || restsOn(b, a)) stands[j] = 1;
            if (inGrooves(a, b) || restsOn(a, b)) stands[i] = 1;
        }
    // The calculation books a nested pattern's extent as one solid, and the
    // space above it takes the whole footprint, though a row may be shorter
    // or narrower than the rows it nests into (a shifted row, a raised row
    // of fewer rolls): a block at the top of a row stands over the footprint
    // of the row and of the rows it nests into.
    auto onFootprint = [&](const Span& b, size_t r) {
        const Foot& t = footprint[r];
        return restsOn(b, spans[r]) && t.lo[0] < b.hi[0] && b.lo[0] < t.hi[0] && t.lo[1] < b.hi[1] &&
               b.lo[1] < t.hi[1];
    };
    for (size_t i = 0; i < spans.size(); ++i)
        for (size_t r = 0; !stands[i] && r < nesting.size(); ++r) {
            if (++compared > kMostCompared) return tooMany;
            stands[i] = onFootprint(spans[i], nesting[r]);
        }
    // Where the load allows overhang, the calculation gives the space above
    // a block the whole floor of the space the block was put in: a block may
    // stand at the height of the top of a block that starts at or before it
    // along the length and across, and reach out over nothing; or at a layer
    // boundary of such a block, the top of a lower block it was joined with.
    // (A block that left a gap narrower than the smallest size of all lines
    // at the far side wall was pushed across against it, after the space
    // above it was cut.)
    if (!f.NOOVERH) {
        long long narrowest = 1;
        for (int r = 0; r < f.CargoList.rowCount(); ++r) {
            double v = 0;
            tryStrToFloat(f.CargoList.cells(col::MinSize, r), v);
            narrowest = r == 0 ? roundHalfEven(v * 100) : std::min(narrowest, roundHalfEven(v * 100));
        }
        narrowest = std::max(narrowest, 1LL);
        std::vector<size_t> byTop(spans.size()), rolls;
        for (size_t i = 0; i < spans.size(); ++i) {
            byTop[i] = i;
            if (lying(spans[i])) rolls.push_back(i);
        }
        std::sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) { return spans[a].hi[2] < spans[b].hi[2]; });
        for (size_t i = 0; i < spans.size(); ++i) {
            if (stands[i]) continue;
            const Span& b = spans[i];
            auto from = [&](size_t a) {
                return footprint[a].lo[0] <= b.lo[0] && footprint[a].lo[1] - b.lo[1] < narrowest;
            };
            auto k = std::lower_bound(byTop.begin(), byTop.end(), b.lo[2],
                                      [&](size_t a, long long z) { return spans[a].hi[2] < z; });
            for (; !stands[i] && k != byTop.end() && spans[*k].hi[2] == b.lo[2]; ++k) {
                if (++compared > kMostCompared) return tooMany;
                stands[i] = from(*k);
            }
            for (size_t r = 0; !stands[i] && r < rolls.size(); ++r) {
                if (++compared > kMostCompared) return tooMany;
                stands[i] = restsOn(b, spans[rolls[r]]) && from(rolls[r]);
            }
            // Blocks of one size put one on another are joined into one
            // block after the trial: the top of the lower one, where the
            // space above it began, is a layer boundary of the joined block.
            for (size_t a = 0; !stands[i] && a < spans.size(); ++a) {
                if (++compared > kMostCompared) return tooMany;
                const Span& s = spans[a];
                stands[i] = a != i && !lying(s) && s.lo[2] < b.lo[2] && b.lo[2] < s.hi[2] &&
                            (b.lo[2] - s.lo[2]) % s.size[2] == 0 && from(a);
            }
        }
    }
    int floating = 0;
    for (size_t i = 0; i < spans.size(); ++i)
        if (!stands[i] && (floating == 0 || spans[i].row < floating)) floating = spans[i].row;
    if (floating != 0) return "placed block " + std::to_string(floating) + " stands on nothing";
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
