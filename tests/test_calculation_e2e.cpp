// Whole CALCULATE runs with the placement engine: shipments whose best load
// can be worked out by hand, every shown load checked block by block, the
// same texts on one thread and on four, and rebuilt candidates equal to
// their listed trials.
#include <cmath>

#include "calc/engine/tables.h"
#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "plan_checker.h"

using namespace tov;
using namespace tov::test;

namespace {

class CalculationE2E : public AppFixture {
protected:
    CalculationE2E() : f(start()) { f.calc.hooks = engineHooks(); }

    void options(bool ultimate, bool overhang, bool filo = false) {
        f.Ultimate.setChecked(ultimate);
        f.AllowOverHang.setChecked(overhang);
        f.FILO.setChecked(filo);
    }
    void calculate(int threads = 1) {
        f.calc.hooks.threads = threads;
        f.Button1.click();
    }
    // The load as it is shown (StringGrid12 rows 1..output and the counts of
    // CargoList), checked against the loading space.
    PlanReport checkShown() { return checkShownLoad(f); }
    long long loaded(int line) {
        for (int r = 0; r < f.CargoList.rowCount(); ++r)
            if (f.CargoList.cells(0, r) == std::to_string(line)) return worktables::cellInt(f.CargoList, 2, r);
        return -1;
    }
    double bestVolume() { return strToFloat(f.StringBestlist.cells(worktables::trial::TotalNew, 1)); }

    TForm1& f;
};

CargoSpec box(long long qty, const char* l, const char* w, const char* h, const char* minSize) {
    CargoSpec c;
    c.qty = qty;
    c.length = l;
    c.width = w;
    c.height = h;
    c.minSize = minSize;
    return c;
}

}  // namespace

// Each shipment's best load, worked out by hand:
// - 60 x 40 x 40 cm boxes in a 600 x 240 x 240 cm space: 10 x 6 x 6 = 360 fill
//   it exactly (360 x 0.096 = 34.56 cbm); with 400 ordered 40 stay behind.
// - 100 cm cubes in a 250 x 100 x 100 space: only 2 of 5 fit (2 cbm, 80 %).
// - 100 cm cubes (3) and 50 x 100 x 100 boxes (4) fill 500 x 100 x 100 exactly.
TEST_F(CalculationE2E, BoxShipmentsLoadWhatFitsByHand) {
    struct Case {
        const char* name;
        std::vector<CargoSpec> lines;
        double l, w, h;
        std::vector<long long> loaded;
        double volume;
        const char* fill;
    };
    const Case cases[] = {
        {"exact fill", {box(360, "60", "40", "40", "40")}, 600, 240, 240, {360}, 34.56, "100.00"},
        {"remainder", {box(400, "60", "40", "40", "40")}, 600, 240, 240, {360}, 34.56, "100.00"},
        {"space left", {box(5, "100", "100", "100", "100")}, 250, 100, 100, {2}, 2.0, "80.00"},
        {"two lines", {box(3, "100", "100", "100", "100"), box(4, "50", "100", "100", "50")}, 500, 100, 100, {3, 4},
         5.0, "100.00"},
    };
    for (bool ultimate : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (ultimate ? " ultimate" : ""));
            dialogs.clear();
            options(ultimate, true);
            setShipment(f, c.lines, c.l, c.w, c.h);
            calculate();
            EXPECT_TRUE(dialogs.messages().empty());
            ASSERT_TRUE(f.LoadOK);
            EXPECT_DOUBLE_EQ(bestVolume(), c.volume);
            for (size_t i = 0; i < c.loaded.size(); ++i) EXPECT_EQ(loaded(static_cast<int>(i) + 1), c.loaded[i]);
            EXPECT_EQ(f.Edit5.text(), c.fill);
            const PlanReport rep = checkShown();
            EXPECT_TRUE(rep.ok()) << rep.text();
        }
    }
}

// A palletised line stands on its base only: 120 x 100 x 85 cm on a 15 cm
// pallet in 1200 x 100 x 150 goes 10 deep, one layer (10 x 1.02 cbm).
// Cylinders of 50 cm diameter and 100 cm length in 200 x 100 x 100: eight in
// any lie (4 x 2 across, 2 along, or 2 x 2 x 2); each counts 50 x 100 x 50.
TEST_F(CalculationE2E, PalletsAndCylindersLoadWhatFitsByHand) {
    options(true, true);
    CargoSpec pallet = box(12, "120", "100", "85", "85");
    pallet.type = "1";
    setShipment(f, {pallet}, 1200, 100, 150);
    f.CargoList.setCells(worktables::cargo::PalletH, 0, "15");
    f.UpdateInput.click();
    calculate();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(loaded(1), 10);
    EXPECT_DOUBLE_EQ(bestVolume(), 10.2);
    PlanReport rep = checkShown();
    EXPECT_TRUE(rep.ok()) << rep.text();

    CargoSpec cyl = box(10, "50", "100", "50", "50");
    cyl.type = "2";
    setShipment(f, {cyl}, 200, 100, 100);
    calculate();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(loaded(1), 8);
    EXPECT_DOUBLE_EQ(bestVolume(), 2.0);
    rep = checkShown();
    EXPECT_TRUE(rep.ok()) << rep.text();
}

// FILO runs four trials (one per FILO mode); the two lines that fill the
// space exactly are loaded whole and the shown load is sound.
TEST_F(CalculationE2E, FiloLoadsTheTwoLinesAndKeepsASoundPlan) {
    options(false, false, true);
    setShipment(f, {box(3, "100", "100", "100", "100"), box(4, "50", "100", "100", "50")}, 500, 100, 100);
    calculate();
    EXPECT_EQ(f.maxpos, 4);
    ASSERT_TRUE(f.LoadOK);
    EXPECT_DOUBLE_EQ(bestVolume(), 5.0);
    EXPECT_EQ(loaded(1), 3);
    EXPECT_EQ(loaded(2), 4);
    const PlanReport rep = checkShown();
    EXPECT_TRUE(rep.ok()) << rep.text();
}

// Three mixed lines that do not fit: many real trials with different loads.
// Four worker threads give every text of the trial log, the candidates and
// the best-load list exactly as one thread does.
TEST_F(CalculationE2E, FourThreadsGiveTheSameTextsAsOne) {
    const std::vector<CargoSpec> lines = {box(40, "60", "45", "38", "38"), box(30, "80", "55", "42", "42"),
                                          box(25, "35", "30", "95", "30")};
    for (bool ultimate : {false, true}) {
        SCOPED_TRACE(ultimate ? "ultimate" : "plain");
        options(ultimate, true);
        setShipment(f, lines, 300, 160, 150);
        calculate(1);
        const auto log1 = rows(f.StringGrid5), best1 = rows(f.StringBestlist), top1 = rows(f.StringToploadd);
        const auto blocks1 = rows(f.StringGrid12);
        setShipment(f, lines, 300, 160, 150);
        calculate(4);
        EXPECT_EQ(rows(f.StringGrid5), log1);
        EXPECT_EQ(rows(f.StringBestlist), best1);
        EXPECT_EQ(rows(f.StringToploadd), top1);
        EXPECT_EQ(rows(f.StringGrid12), blocks1);
        EXPECT_GT(f.StringBestlist.rowCount(), 2);
        const PlanReport rep = checkShown();
        EXPECT_TRUE(rep.ok()) << rep.text();
    }
}

// Without Ultimate no blocks are merged, so a rebuilt candidate shows exactly
// the volume and the block count its row lists, and its loaded counts. The
// volume is the pieces' sizes multiplied: 35 x 30 x 95 cm is 0.09975 cbm,
// which its four-decimal text rounds to 0.0998.
TEST_F(CalculationE2E, PickedCandidateRebuildsItsListedTrial) {
    options(false, true);
    setShipment(f, {box(40, "60", "45", "38", "38"), box(30, "80", "55", "42", "42"), box(25, "35", "30", "95", "30")},
                300, 160, 150);
    calculate();
    ASSERT_TRUE(f.LoadOK);
    const int listed = f.StringToploadd.rowCount();
    ASSERT_GE(listed, 2);
    for (int row : {listed - 1, 0}) {
        SCOPED_TRACE(row);
        bool can = true;
        f.StringToploadd.onSelectCell(0, row, can);
        EXPECT_EQ(f.CurrentTopPos, row + 1);
        const int r = row + 1;
        EXPECT_EQ(f.output, worktables::cellInt(f.StringBestlist, worktables::trial::Output, r));
        double vol = 0;
        for (int i = 0; i < f.Totitems; ++i) {
            namespace c = worktables::cargo;
            vol += static_cast<double>(worktables::cellInt(f.CargoList, 2, i)) *
                   worktables::cellFloat(f.CargoList, c::Length, i) * worktables::cellFloat(f.CargoList, c::Width, i) *
                   worktables::cellFloat(f.CargoList, c::Height, i) / 1e6;
        }
        EXPECT_EQ(formatFloat("0.00", vol), f.StringBestlist.cells(worktables::trial::TotalNew, r));
        const PlanReport rep = checkShown();
        EXPECT_TRUE(rep.ok()) << rep.text();
    }
}

// A calculation gives each line's blocks the line's own colour: the colour
// materials take column 18 of the cargo lines before the first trial.
TEST_F(CalculationE2E, EachLineIsDrawnInItsOwnColour) {
    options(false, false);
    setShipment(f, {box(2, "100", "100", "100", "100"), box(2, "50", "100", "100", "50")}, 300, 100, 100);
    f.CargoList.setCells(worktables::cargo::Color, 0, "4294901760");  // opaque red
    f.CargoList.setCells(worktables::cargo::Color, 1, "4278190335");  // opaque blue
    calculate();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(f.ColorMat[0].color, 0xFFFF0000u);
    EXPECT_EQ(f.ColorMat[1].color, 0xFF0000FFu);
}

// Cylinders that may nest (Cy-Intersect "1") load in nested patterns, whose
// rows lie closer than one diameter and touch round against round. The
// shown load, read back from the placed-block table with each block's axis,
// passes the plan checker, which compares such blocks by their round
// sections (read back as boxes they seemed to overlap).
TEST_F(CalculationE2E, NestedCylinderLoadsPassThePlanChecker) {
    struct Case {
        const char* name;
        const char* diameter;
        const char* length;
        long long qty;
        double l, w, h;
        bool ultimate;
        bool upright;  // may stand on an end
    };
    // d = 42 cm: rows shifted by a radius still hold 5 across 235 cm (5 x 42
    // + 21 = 231), and nested rows lie 36 cm apart (16 in 600 cm against 14).
    const Case cases[] = {
        {"upright drums", "42", "88", 200, 600, 235, 239, true, true},
        {"rolls lying in nested layers", "42", "100", 300, 600, 235, 200, true, false},
        {"small rolls", "30", "60", 300, 300, 235, 150, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        options(c.ultimate, false);
        CargoSpec cyl = box(c.qty, c.diameter, c.length, c.diameter, c.diameter);
        cyl.type = "2";
        setShipment(f, {cyl}, c.l, c.w, c.h);
        f.CargoList.setCells(worktables::cargo::CyIntersect, 0, "1");
        if (!c.upright) f.CargoList.setCells(worktables::cargo::HtoTop, 0, "0");
        calculate();
        EXPECT_TRUE(dialogs.messages().empty());
        ASSERT_TRUE(f.LoadOK);
        int nested = 0;
        for (int r = 1; r < f.StringGrid3.rowCount(); ++r) {
            const std::string& status = f.StringGrid3.cells(0, r);
            for (const char* p : {"Cy1-", "Cy2-", "Cy3-", "Cy4-"}) nested += status.rfind(p, 0) == 0;
        }
        EXPECT_GT(nested, 0);
        const PlanReport rep = checkShown();
        EXPECT_TRUE(rep.ok()) << rep.text();
    }
}
