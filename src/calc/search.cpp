// The search space of a calculation, the ranking of the load candidates and
// the shipment snapshot the trials start from.
#include <algorithm>

#include "app/form.h"
#include "calc/driver.h"
#include "calc/work_tables.h"

namespace tov {

using namespace worktables;

// Turns cargo sizes into exact volumes, maps a trial number to the settings of one trial, ranks
// the load candidates, and copies the shipment into the input the trials start from. pieceVolumes
// gives one exact piece volume per cargo row, in row order, from the row's length, width and
// height texts. searchSpace sizes the trial set, and SearchSpace::trial decodes any index below
// mainTrials + interlockTrials into one TrialSpec. rankCandidates keeps the StringBestlist rows
// and f.bestVolumes in step by reordering both together. snapshotInput first puts CargoList back
// into line-number order, so every trial sees the lines in that order.
std::vector<ExactVolume> pieceVolumes(const std::vector<CargoRow>& lines) {
    std::vector<ExactVolume> out;
    out.reserve(lines.size());
    for (const CargoRow& l : lines)
        out.push_back(exactPieceVolume(strToFloat(l.at(cargo::Length)), strToFloat(l.at(cargo::Width)),
                                       strToFloat(l.at(cargo::Height))));
    return out;
}

// Adds loaded[i] x pieces[i] over the shorter of the two vectors and skips zero counts. For
// example, pieces {1000000, 8000000} (a 1 cm and a 2 cm cube) with loaded {3, 0} give 3000000. An
// overflow throws inside addPieces.
ExactVolume exactLoadedVolume(const std::vector<ExactVolume>& pieces, const std::vector<long long>& loaded) {
    ExactVolume k = 0;
    for (size_t i = 0; i < pieces.size() && i < loaded.size(); ++i)
        if (loaded[i] != 0) k = addPieces(k, loaded[i], pieces[i]);
    return k;
}

// With metric set, 3000000 exact units become 3000000 / 1e6 / 1e6 = 0.000003 cbm.
double loadedVolume(const std::vector<CargoRow>& lines, const std::vector<long long>& loaded, bool metric) {
    return volumeValue(exactLoadedVolume(pieceVolumes(lines), loaded), metric);
}

// B is the number of overhang choices minus one, G the highest way, C the number of fit rules, D
// the number of sort orders, and E and F the highest width and length reductions. mainTrials
// multiplies the range of each setting. For example, in FILO mode it is (3 + 1) x 1 x 1 x 1 x 1 x
// 1 x 1 = 4 trials, one per FILO mode.
SearchSpace searchSpace(int items, bool ultimate, bool overhang, bool filo, int mnl, int mnw, int minMinSize) {
    SearchSpace s;
    s.B = overhang ? 1 : 0;
    s.G = 5;
    s.C = 2;
    // With a single line, the reductions may go up to the number of smallest-size steps that fit
    // across the space. For example, mnw 24000 and minMinSize 5000 give E = 4.
    if (items <= 1) {
        s.D = 1;
        // A smallest size of 0 (or less) would divide by zero: no reductions.
        s.E = minMinSize > 0 ? mnw / minMinSize : 0;
        s.F = minMinSize > 0 ? mnl / minMinSize : 0;
        // A negative space size would give a negative range, so the count is clamped to no
        // reductions.
        if (s.E < 0) s.E = 0;
        if (s.F < 0) s.F = 0;
    } else {
        s.D = items <= 5 ? 7 : 6;
        s.E = 3;
        s.F = 2;
    }
    // Width and length reductions are tried only in ultimate mode.
    if (!ultimate) s.E = s.F = 0;
    // FILO mode overrides all the choices above, so the trials vary only the FILO mode, from 0 to
    // 3.
    if (filo) {
        s.C = 1;
        s.E = s.F = 0;
        s.B = 0;
        s.G = 0;
        s.D = 1;
        s.filoBound = 3;
    }
    s.mainTrials = static_cast<long long>(s.filoBound + 1) * s.D * s.C * (s.G + 1) * (s.B + 1) * (s.E + 1) *
                   (s.F + 1);
    // The interlock trials come after the main trials, and only for five lines or fewer outside
    // FILO mode. There are four with overhang allowed (check4 0 and 1, each with itl 1 and 0) and
    // two without.
    if (!filo && items <= 5) s.interlockTrials = s.B == 1 ? 4 : 2;
    return s;
}

TrialSpec SearchSpace::trial(long long i) const {
    TrialSpec t;
    // For an interlock index k = i - mainTrials: k 0 gives check4 0 and itl 1, k 1 gives 0 and 0,
    // k 2 gives 1 and 1, and k 3 gives 1 and 0. All of them use fit rule 2 with no reductions.
    if (i >= mainTrials) {
        const long long k = i - mainTrials;
        t.check4 = static_cast<int>(k / 2);
        t.itl = k % 2 == 0 ? 1 : 0;
        t.way = 0;
        t.check1 = 2;
        t.check2 = t.check3 = 0;
        t.sortOrder = 0;
        t.filoMode = 0;
        return t;
    }
    // Innermost loop first: way, overhang (B down to 0), LengthMinus,
    // WidthMinus, fit rule, sort order, FILO mode.
    t.way = static_cast<int>(i % (G + 1));
    i /= G + 1;
    // check4 counts down, so within each group the trial with overhang allowed (1) comes before
    // the one without. For example, with G 5, B 1, F 2 and E 3, i = 13 gives way 1, then 2 % 2 = 0
    // gives check4 1, and the rest gives check3 1, check2 0, check1 1, sortOrder 1 and filoMode 0.
    t.check4 = B - static_cast<int>(i % (B + 1));
    i /= B + 1;
    t.check3 = static_cast<int>(i % (F + 1));
    i /= F + 1;
    t.check2 = static_cast<int>(i % (E + 1));
    i /= E + 1;
    // check1 and sortOrder are 1-based; way, check2 and check3 start at 0.
    t.check1 = 1 + static_cast<int>(i % C);
    i /= C;
    t.sortOrder = 1 + static_cast<int>(i % D);
    i /= D;
    // Whatever is left of the index is the FILO mode, from 0 to filoBound for main-trial indices.
    t.filoMode = static_cast<int>(i);
    return t;
}

// Sorts the data rows 1..n of StringBestlist (row 0 holds captions) from best to worst. It
// compares exact volume, then the TotalNew value, then the Output block count. stable_sort keeps
// fully tied rows in their listed order.
void rankCandidates(TForm1& f) {
    StringGrid& g = f.StringBestlist;
    const int n = g.rowCount() - 1;
    if (n < 2) return;
    // The exact volumes when the calculation kept one per row; a list read
    // from a file has only its texts.
    const bool exact = f.bestVolumes.size() == static_cast<size_t>(n);
    struct Row {
        ExactVolume exactVolume;
        double volume;
        double blocks;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    for (int r = 1; r <= n; ++r) {
        // With exact volumes, volume is set to 0 on every row, so rows with equal exact volume are
        // ordered by block count alone.
        Row row{exact ? f.bestVolumes[r - 1] : 0, exact ? 0 : cellFloat(g, trial::TotalNew, r),
                cellFloat(g, trial::Output, r), {}};
        for (int c = 0; c < g.colCount(); ++c) row.cells.push_back(g.cells(c, r));
        rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.exactVolume != b.exactVolume) return a.exactVolume > b.exactVolume;
        if (a.volume != b.volume) return a.volume > b.volume;
        return a.blocks > b.blocks;
    });
    // Writing bestVolumes back in the new order keeps bestVolumes[r - 1] tied to row r.
    for (int r = 1; r <= n; ++r) {
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, rows[r - 1].cells[c]);
        if (exact) f.bestVolumes[r - 1] = rows[r - 1].exactVolume;
    }
}

// Builds "No % = TotalNew unit", then " *" when the Interlocked cell has text, or two spaces when
// it is empty.
std::string toploadText(TForm1& f, int r) {
    const StringGrid& g = f.StringBestlist;
    return g.cells(trial::No, r) + " % = " + g.cells(trial::TotalNew, r) + " " + f.Unit15.text() +
           (g.cells(trial::Interlocked, r).empty() ? "  " : " *");
}

// A row whose No cell is not an integer is given r + 1. When the numbers never drop, nothing is
// rewritten. Otherwise the rows are stable-sorted by number, so No 2, 1, 3 becomes 1, 2, 3, and
// equal numbers keep their order.
void restoreLineOrder(TForm1& f) {
    StringGrid& g = f.CargoList;
    const int n = g.rowCount();
    std::vector<std::pair<long long, std::vector<std::string>>> rows;
    bool sorted = true;
    long long last = 0;
    for (int r = 0; r < n; ++r) {
        long long no = 0;
        if (!tryStrToInt64(g.cells(cargo::No, r), no)) no = r + 1;
        if (r > 0 && no < last) sorted = false;
        last = no;
        std::vector<std::string> cells;
        for (int c = 0; c < g.colCount(); ++c) cells.push_back(g.cells(c, r));
        rows.emplace_back(no, std::move(cells));
    }
    if (sorted) return;
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, rows[r].second[c]);
}

// Copies the first min(Totitems, rowCount) CargoList rows, all cargo::Count columns, together with
// the form's space, mode and payload settings. minMinSize is the smallest parseable MinSize in
// hundredths. It is 0 when there are no rows, and stays 100000000 when no row's MinSize parses. A
// size beyond kMaxHundredths throws from toHundredths.
CalcInput snapshotInput(TForm1& f) {
    CalcInput in;
    restoreLineOrder(f);
    const StringGrid& g = f.CargoList;
    const int n = std::min(f.Totitems, g.rowCount());
    long long minSize = 100000000;
    for (int r = 0; r < n; ++r) {
        CargoRow row;
        for (int c = 0; c < cargo::Count; ++c) row.push_back(g.cells(c, r));
        double ms = 0;
        if (tryStrToFloat(row[cargo::MinSize], ms)) minSize = std::min<long long>(minSize, toHundredths(ms));
        in.lines.push_back(std::move(row));
    }
    in.minMinSize = n > 0 ? static_cast<int>(minSize) : 0;
    in.mnl = f.mnl;
    in.mnw = f.mnw;
    in.mnh = f.mnh;
    in.mainconH = f.mainconH;
    in.CONPH = f.CONPH;
    in.conPallet = f.ConPallet;
    in.payload = f.NumberBox5.value();
    in.ultm = f.ULTM;
    in.wlm = f.WLM;
    in.filoo = f.FILOO;
    in.pit = f.PIT;
    in.metric = f.IsCM.isPressed();
    return in;
}

}  // namespace tov
