#include "plan_checker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/form.h"
#include "calc/work_tables.h"
#include "calc/engine/tables.h"
#include "platform/format.h"

namespace tov::test {

namespace {

struct Box {
    long long x0, y0, z0, x1, y1, z1;
};

bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1 && a.z0 < b.z1 && b.z0 < a.z1;
}

Box extent(const engine::Block& b) {
    return {b.x, b.y, b.z, b.x + b.deep * b.depth, b.y + b.side * b.width, b.z + b.floor * b.height};
}

// One cylinder: its axis (0 X, 1 Y, 2 Z), centre across the axis, span along it.
struct Cyl {
    int axis;
    double c1, c2, r;
    long long a0, a1;
};

std::vector<Cyl> cylinders(const engine::Block& b, int axisCode) {
    std::vector<Cyl> out;
    const int axis = axisCode == 1 ? 2 : axisCode == 2 ? 1 : 0;
    for (long long i = 0; i < b.deep; ++i)
        for (long long j = 0; j < b.side; ++j)
            for (long long k = 0; k < b.floor; ++k) {
                const double x = b.x + i * b.depth, y = b.y + j * b.width, z = b.z + k * b.height;
                Cyl c{axis, 0, 0, 0, 0, 0};
                if (axis == 2) c = {2, x + b.depth / 2.0, y + b.width / 2.0, b.depth / 2.0, (long long)z, (long long)z + b.height};
                if (axis == 1) c = {1, x + b.depth / 2.0, z + b.height / 2.0, b.depth / 2.0, (long long)y, (long long)y + b.width};
                if (axis == 0) c = {0, y + b.width / 2.0, z + b.height / 2.0, b.width / 2.0, (long long)x, (long long)x + b.depth};
                out.push_back(c);
            }
    return out;
}

}  // namespace

std::string PlanReport::text() const {
    std::string s;
    for (const auto& f : faults) s += f + "\n";
    return s;
}

PlanReport checkPlan(const engine::TrialResult& r, const engine::LoadingSpace& space, bool weightLimit,
                     bool overhang) {
    PlanReport rep;
    auto fault = [&](const std::string& f) { rep.faults.push_back(f); };
    std::map<std::string, const engine::CargoLine*> byNo;
    for (const auto& l : r.lines) byNo[(*l.text)[0]] = &l;
    std::map<const engine::CargoLine*, long long> booked;
    const int n = static_cast<int>(r.blocks.size()) - 1;
    if (n != r.blockCount) fault("block count differs from the table");
    for (int i = 1; i <= n; ++i) {
        const engine::Block& b = r.blocks[static_cast<size_t>(i)];
        const std::string id = "block " + std::to_string(i);
        const Box e = extent(b);
        if (b.deep < 1 || b.side < 1 || b.floor < 1 || b.depth <= 0 || b.width <= 0 || b.height <= 0)
            fault(id + ": empty or negative");
        if (b.qty != b.deep * b.side * b.floor) fault(id + ": pieces differ from its counts");
        if (e.x0 < 0 || e.y0 < 0 || e.z0 < 0 || e.x1 > space.mnl || e.y1 > space.mnw || e.z1 > space.mnh)
            fault(id + ": outside the loading space");
        auto it = byNo.find((*b.cargo)[0]);
        if (it == byNo.end()) {
            fault(id + ": no cargo line");
            continue;
        }
        const engine::CargoLine& ln = *it->second;
        booked[&ln] += b.qty;
        // Turns the line allows.
        bool allowed = false;
        const int d = b.depth, w = b.width, h = b.height;
        if (ln.type == engine::Cylinder) {
            const int dia = worktables::toHundredths(ln.length), len = worktables::toHundredths(ln.width);
            allowed = (d == dia && w == dia && h == len && ln.htoTop) || (d == len && w == dia && h == dia && ln.ltoTop) ||
                      (d == dia && w == len && h == dia && ln.wtoTop) ||
                      // the first block by its turn table (a cylinder as a box)
                      (d == dia && w == dia && h == len) || (d == dia && w == len && h == dia && ln.ltoTop) ||
                      (d == len && w == dia && h == dia && ln.ltoTop);
        } else {
            const int L = worktables::toHundredths(ln.length), W = worktables::toHundredths(ln.width);
            int H = worktables::toHundredths(ln.height);
            const int H2 = H + (ln.type == engine::Palletised ? worktables::toHundredths(ln.palletH) : 0);
            if (ln.type == engine::Palletised) H = worktables::toHundredths(ln.height + ln.palletH);
            const bool side = ln.type != engine::Palletised;
            for (int hh : {H, H2}) {
                const bool up = ln.htoTop && ((d == L && w == W) || (d == W && w == L)) && h == hh;
                const bool lUp = side && ln.ltoTop && h == L && ((d == W && w == hh) || (d == hh && w == W));
                const bool wUp = side && ln.wtoTop && h == W && ((d == L && w == hh) || (d == hh && w == L));
                allowed = allowed || up || lUp || wUp;
            }
        }
        if (!allowed) fault(id + ": a turn its line does not allow");
        const bool cylBlock = ln.type == engine::Cylinder;
        if (!cylBlock && b.floor > ln.stack) fault(id + ": more layers than the stack limit");
        if (cylBlock && ln.stack > 0 && b.axis == 1 && b.floor > ln.stack) fault(id + ": more layers than the stack limit");
    }
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const engine::Block& a = r.blocks[static_cast<size_t>(i)];
            const engine::Block& b = r.blocks[static_cast<size_t>(j)];
            if (!overlap(extent(a), extent(b))) continue;
            const bool cyl = (*a.cargo)[17] == "2" && (*b.cargo)[17] == "2" && a.axis != 0 && a.axis == b.axis;
            if (!cyl) {
                fault("blocks " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
                continue;
            }
            for (const Cyl& p : cylinders(a, a.axis))
                for (const Cyl& q : cylinders(b, b.axis)) {
                    if (!(p.a0 < q.a1 && q.a0 < p.a1)) continue;
                    // nested rows sit on rounded pitches: allow two hundredths
                    if (std::hypot(p.c1 - q.c1, p.c2 - q.c2) < p.r + q.r - 2.0) {
                        fault("cylinders of blocks " + std::to_string(i) + " and " + std::to_string(j) + " overlap");
                        goto next;
                    }
                }
        next:;
        }
    // Every block stands: on the floor, or over some area on the top of a
    // block under it, or, a row of lying rolls, in the grooves of the top
    // layer of the same rolls under it (nearest rolls touching, within the
    // rounding of the pitches). Where the trial allows overhang, the space
    // above a block takes the whole floor of the space the block was put in:
    // a block may stand at the height of the top of a block that starts at
    // or before it along the length and across, over nothing of its own, or
    // at a layer boundary of such a block (blocks of one size put one on
    // another are joined after the trial).
    // The rounded pitches of a stack of nested rows differ from the height
    // the pattern books by up to a hundredth every two rows, either way, so
    // what stands on such a stack may stand that much off its top row.
    // The space above a nested pattern takes the whole footprint the
    // pattern books, though a row may be shorter or narrower than the rows
    // it nests into (a shifted row, a raised row of fewer rolls): what stands
    // at the top of a row stands over the footprint of the row and of the
    // rows it nests into (rolls of one way sharing room).
    // (A block pushed across against the far side wall moved less than the
    // smallest size of all lines, after the space above it was cut.)
    long long narrowest = 100000000;
    for (const auto& l : r.lines) narrowest = std::min<long long>(narrowest, worktables::toHundredths(l.minSize));
    narrowest = std::max(narrowest, 1LL);
    auto lyingRolls = [](const engine::Block& b) {
        return (*b.cargo)[17] == "2" && (b.axis == 2 || b.axis == 3);
    };
    // The footprint a row of rolls books for what stands on its top.
    auto rolls = [](const engine::Block& b) { return (*b.cargo)[17] == "2" && b.axis != 0; };
    std::vector<Box> footprint(static_cast<size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        const engine::Block& b = r.blocks[static_cast<size_t>(i)];
        Box& f = footprint[static_cast<size_t>(i)];
        f = extent(b);
        if (!rolls(b)) continue;
        for (int j = 1; j <= n; ++j) {
            const engine::Block& a = r.blocks[static_cast<size_t>(j)];
            if (j == i || !rolls(a) || a.axis != b.axis || !overlap(extent(a), extent(b))) continue;
            const Box u = extent(a);
            f.x0 = std::min(f.x0, u.x0), f.y0 = std::min(f.y0, u.y0);
            f.x1 = std::max(f.x1, u.x1), f.y1 = std::max(f.y1, u.y1);
        }
    }
    for (int i = 1; i <= n; ++i) {
        const engine::Block& b = r.blocks[static_cast<size_t>(i)];
        const Box e = extent(b);
        if (e.z0 == 0) continue;
        bool stands = false;
        for (int j = 1; j <= n && !stands; ++j) {
            const engine::Block& a = r.blocks[static_cast<size_t>(j)];
            const Box u = extent(a), top = footprint[static_cast<size_t>(j)];
            if (j == i) continue;
            const bool under = u.x0 < e.x1 && e.x0 < u.x1 && u.y0 < e.y1 && e.y0 < u.y1;
            const bool onTop = top.x0 < e.x1 && e.x0 < top.x1 && top.y0 < e.y1 && e.y0 < top.y1;
            const bool level =
                u.z1 == e.z0 || (lyingRolls(a) && e.z0 > u.z0 && std::llabs(e.z0 - u.z1) <= u.z1 / a.height + 1);
            // a layer boundary: the top of a lower block joined with the one above it
            const bool boundary =
                !lyingRolls(a) && a.height > 0 && u.z0 < e.z0 && e.z0 < u.z1 && (e.z0 - u.z0) % a.height == 0;
            if (level && (onTop || (overhang && top.x0 <= e.x0 && top.y0 - e.y0 < narrowest))) stands = true;
            if (boundary && overhang && top.x0 <= e.x0 && top.y0 - e.y0 < narrowest) stands = true;
            if (!under) continue;
            if (lyingRolls(a) && lyingRolls(b) && a.axis == b.axis && a.height == b.height && u.z0 < e.z0 &&
                e.z0 < u.z1) {
                const double d = a.height;
                const double along = a.axis == 2 ? b.x - a.x : b.y - a.y;
                const double off = std::fmod(std::fmod(along, d) + d, d);
                const double dz = double(e.z0 - (u.z1 - a.height));  // above the rolls of its top layer
                if (dz > 0 && std::abs(std::hypot(std::min(off, d - off), dz) - d) <= 2.0) stands = true;
            }
        }
        if (!stands) fault("block " + std::to_string(i) + ": stands on nothing");
    }
    double weight = 0;
    for (const auto& l : r.lines) {
        const long long sum = booked.count(&l) ? booked[&l] : 0;
        if (sum != l.load) fault("line " + (*l.text)[0] + ": booked " + std::to_string(l.load) + ", blocks hold " + std::to_string(sum));
        if (l.load + l.left != l.qty) fault("line " + (*l.text)[0] + ": loaded and left do not add up");
        if (l.load > l.qty || l.left < 0) fault("line " + (*l.text)[0] + ": more loaded than ordered");
        weight += static_cast<double>(l.load) * l.gw;
    }
    if (std::abs(weight - r.weightLoaded) > 1e-6 * std::max(1.0, weight)) fault("booked weight differs from the lines");
    if (weightLimit && weight > space.payload + 1e-9) fault("heavier than the payload");
    return rep;
}

engine::CargoLine makeLine(int number, const LineSpec& s) {
    engine::CellTexts t(29);
    const std::string no = std::to_string(number);
    t[0] = no;
    t[1] = std::to_string(s.qty);
    t[2] = "0";
    t[3] = std::to_string(s.qty);
    t[4] = s.sku;
    t[5] = s.sku + " goods";
    t[6] = floatToStr(s.l);
    t[7] = floatToStr(s.w);
    t[8] = floatToStr(s.type == 2 ? s.l : s.h);
    t[9] = floatToStr(s.gw);
    t[10] = s.type == 2 ? worktables::pieceVolumeText(s.l, s.l, s.w, true)
                        : worktables::pieceVolumeText(s.l, s.w, s.h + s.palletH, true);
    t[11] = "1";
    t[12] = floatToStr(s.palletH);
    t[13] = std::to_string(s.stack);
    t[14] = s.lTop ? "1" : "0";
    t[15] = s.wTop ? "1" : "0";
    t[16] = s.hTop ? "1" : "0";
    t[17] = std::to_string(s.type);
    t[18] = "4294901760";
    t[19] = "2.5";
    const double minSize = s.minSize >= 0 ? s.minSize : std::min({s.l, s.w, s.type == 2 ? s.l : s.h});
    t[20] = floatToStr(minSize);
    t[21] = floatToStr(s.gw * 0.9);
    t[22] = s.mof ? "1" : "0";
    t[23] = s.notTop ? "1" : "0";
    t[24] = s.cyIntersect ? "1" : "0";
    t[25] = "CN";
    t[26] = "8471";
    t[27] = "PCS";
    t[28] = no;
    return engine::makeCargoLine(std::move(t));
}

PlanReport checkShownLoad(const TForm1& f) {
    engine::TrialResult r;
    r.blocks = engine::readBlocks(f.StringGrid12, f.output);
    r.blockCount = f.output;
    r.lines = engine::readCargoLines(f.CargoList, f.Totitems);
    for (const auto& l : r.lines) r.weightLoaded += static_cast<double>(l.load) * l.gw;
    return checkPlan(r, {f.mnl, f.mnw, f.mnh, f.NumberBox5.value()}, f.WLM, !f.NOOVERH);
}

}  // namespace tov::test
