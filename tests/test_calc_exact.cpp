// Volumes, fills and sizes the calculation works with: small pieces counted
// by their sizes (not by their four-decimal volume text), and sizes or counts
// too large for the engine's tables refused with a message instead of
// wrapping.
#include <gtest/gtest.h>

#include "calc/engine/tables.h"
#include "calc/engine_hooks.h"
#include "calc/work_tables.h"
#include "calc_support.h"
#include "plan_checker.h"
#include "platform/exceptions.h"

using namespace tov;
using namespace tov::test;
using worktables::ExactVolume;

namespace {

std::string thrown(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

CargoSpec cubes(long long qty, const char* side) {
    CargoSpec c;
    c.qty = qty;
    c.length = c.width = c.height = c.minSize = side;
    return c;
}

class ExactVolumes : public AppFixture {
protected:
    ExactVolumes() : f(start()) { f.calc.hooks = engineHooks(); }
    void calculate(bool ultimate = false) {
        f.Ultimate.setChecked(ultimate);
        f.AllowOverHang.setChecked(false);
        f.FILO.setChecked(false);
        f.calc.hooks.threads = 1;
        f.Button1.click();
    }
    long long loadedPieces() {
        long long n = 0;
        for (int r = 0; r < f.Totitems; ++r) n += worktables::cellInt(f.CargoList, worktables::cargo::Load, r);
        return n;
    }
    PlanReport checkShown() { return checkShownLoad(f); }
    TForm1& f;
};

}  // namespace

// A piece is the product of its sizes in hundredths: 3.6 cm gives 360^3, a
// 4 cm cube 400^3 (64 cm3, which the "0.0000" cbm text shows as 0.0001).
TEST(ExactVolume, PiecesAndTheirSumsAreExact) {
    using namespace worktables;
    EXPECT_TRUE(exactPieceVolume(3.6, 3.6, 3.6) == static_cast<ExactVolume>(46656000LL));
    EXPECT_TRUE(exactPieceVolume(4, 4, 4) == static_cast<ExactVolume>(64000000LL));
    EXPECT_EQ(pieceVolumeText(4, 4, 4, true), "0.0001");
    EXPECT_DOUBLE_EQ(volumeValue(exactPieceVolume(4, 4, 4), true), 0.000064);
    // 240,000 cubes of 4 cm: 15.36 cbm; in inches 12 x 12 x 12 is 1 cu.ft.
    EXPECT_DOUBLE_EQ(volumeValue(addPieces(0, 240000, exactPieceVolume(4, 4, 4)), true), 15.36);
    EXPECT_DOUBLE_EQ(volumeValue(exactPieceVolume(12, 12, 12), false), 1.0);
    EXPECT_NEAR(exactPercent(addPieces(0, 240000, exactPieceVolume(4, 4, 4)), exactPieceVolume(1203, 235, 269)),
                20.19786, 1e-5);
    EXPECT_EQ(exactPercent(1, 0), 0.0);
    // A sum beyond 128 bits is refused, not wrapped.
    const ExactVolume huge = exactPieceVolume(1000000, 1000000, 1000000);  // 1e24
    EXPECT_EQ(thrown([&] { addPieces(0, 9223372036854775807LL, huge); }), "The loaded volume is too large to calculate");
}

// A size or count that does not fit the engine's 32-bit fields stops the
// calculation with a message: 42949673 cm is 4294967300 hundredths, which a
// 32-bit cast made 4 (0.04 cm).
TEST(ExactVolume, SizesBeyondTheTablesAreRefusedNotWrapped) {
    using namespace worktables;
    EXPECT_EQ(toHundredths(1000000), 100000000);
    EXPECT_EQ(toHundredths(-1000000), -100000000);
    EXPECT_EQ(thrown([] { toHundredths(42949673); }), "The size 42949673 is too large to calculate");
    EXPECT_EQ(thrown([] { toHundredths(1000000.01); }), "The size 1000000.01 is too large to calculate");
    EXPECT_EQ(checkedInt(2147483647LL), 2147483647);
    EXPECT_EQ(thrown([] { checkedInt(4294967300LL); }), "The number 4294967300 is too large to calculate");
    EXPECT_EQ(thrown([] { checkedInt(-2147483649LL); }), "The number -2147483649 is too large to calculate");

    // The engine's table reader refuses the line instead of reading 0.04 cm.
    LineSpec a;
    engine::CellTexts t = *makeLine(1, a).text;
    t[worktables::cargo::Length] = "42949673";
    EXPECT_EQ(thrown([&] { engine::makeCargoLine(t); }), "The size 42949673 is too large to calculate");
}

// The same through CALCULATE: the message, and no load claimed.
TEST_F(ExactVolumes, ACargoSizeTooLargeStopsTheCalculationWithAMessage) {
    CargoSpec c = cubes(40, "100");
    c.length = "42949673";
    setShipment(f, {c}, 1203, 235, 269);
    calculate();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The size 42949673 is too large to calculate"});
    EXPECT_FALSE(f.LoadOK);
    EXPECT_EQ(f.StringBestlist.rowCount(), 1);
    EXPECT_EQ(f.Button1.text(), "CALCULATE");
    EXPECT_TRUE(f.Button1.isEnabled());
}

// 1,000 cubes of 3.6 cm fill a 36 cm cube exactly (10 x 10 x 10): 46,656 cm3
// of 46,656, 100 %. Each piece's text reads "0.0000", which made the load 0
// and the run end with "Can not find any loading style for this shipment".
TEST_F(ExactVolumes, PiecesUnder50Cm3AreLoadedAndCounted) {
    setShipment(f, {cubes(1000, "3.6")}, 36, 36, 36);
    EXPECT_EQ(f.CargoList.cells(worktables::cargo::Vol, 0), "0.0000");
    // The shipment's totals count the pieces by their sizes too, so that
    // CALCULATE can be pressed.
    EXPECT_EQ(f.Edit33.text(), "0.05");
    EXPECT_EQ(f.Edit43.text(), "100.00");
    EXPECT_TRUE(f.Button1.isEnabled());
    calculate();
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(loadedPieces(), 1000);
    EXPECT_EQ(f.Edit5.text(), "100.00");
    EXPECT_EQ(f.Edit9.text(), "0.05");  // 0.046656 cbm
    EXPECT_EQ(f.StringToploadd.cells(0, 0), "100.00 % = 0.05 cbm.  ");
    const PlanReport rep = checkShown();
    EXPECT_TRUE(rep.ok()) << rep.text();
}

// 20 lines of 12,000 cubes of 4 cm in 1203 x 235 x 269 cm: all 240,000 fit
// (300 x 58 x 67 places). By their sizes they are 240,000 x 64 cm3 =
// 15.36 cbm of 76.047645 cbm, 20.1979 %; by their texts (0.0001 each) they
// were 24 cbm and 31.56 %.
TEST_F(ExactVolumes, TwentyLinesOfSmallCubesShowTheirTrueFill) {
    std::vector<CargoSpec> lines(20, cubes(12000, "4"));
    setShipment(f, lines, 1203, 235, 269);
    calculate();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(loadedPieces(), 240000);
    EXPECT_EQ(f.Edit5.text(), "20.20");
    EXPECT_EQ(f.Edit9.text(), "15.36");
    EXPECT_EQ(f.StringBestlist.cells(worktables::trial::TotalNew, 1), "15.36");
    EXPECT_EQ(f.StringBestlist.cells(worktables::trial::No, 1), "20.20");
    // The loaded list: 12,000 x 64 cm3 = 0.768 cbm per line.
    EXPECT_EQ(f.StringLoadedList.cells(7, 0), "0.77");
    const PlanReport rep = checkShown();
    EXPECT_TRUE(rep.ok()) << rep.text();
}
