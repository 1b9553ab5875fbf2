// The result view: "Output" with its totals and loaded lists, the side
// lists, one loaded line shown alone, the plan/list switch and the
// clipboard picture.
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

// One row of the cargo list as the fixture writes it: the strings go into CargoList cells by
// column, and loaded and left are piece counts whose sum becomes the quantity in column 1.
struct CargoLine {
    std::string sku, detail, length, width, height, gw, vol, pack, type, price, nw, unit;
    int loaded, left;
};

// The constructor builds one whole finished load (an 8 cbm space, three cargo lines and three
// placed blocks), so each test only presses buttons and reads the fields, lists and scene that
// result.
class ResultView : public AppFixture {
protected:
    // Member initializers run before the constructor body, so the form exists when the body sets
    // its fields.
    TForm1& f = start();
    ResultView() {
        f.IsCM.setPressed(true);
        f.DefBoxName.setText("Box");
        f.DefPalletName.setText("Pallet");
        f.DefCylinderName.setText("Cylinder");
        // A loading space of 400 x 200 x 100 cm: 8 cbm, in the fields and
        // as the load was placed.
        f.mnl = 40000;
        f.mnw = 20000;
        f.mnh = f.mainconH = 10000;
        f.NumberBox9.setValue(100);
        f.NumberBox7.setValue(400);
        f.NumberBox8.setValue(200);
        f.NumberBox12.setValue(100);
        f.Edit29.setText("8.00");
        // The 1000 that Edit15 relates the gross weight to: 74 kg of 1000 gives "7.40".
        f.NumberBox5.setValue(1000);
        f.ShipmentCurrency.setText("USD");
        // Line A loads 4 and leaves 6, B loads none, C loads all 3; type "2" makes B and C
        // cylinders, "0" makes A a box.
        setLines({{"A", "desc A", "100", "50", "40", "12.5", "0.2000", "12", "0", "2.5", "10", "pcs", 4, 6},
                  {"B", "desc B", "30", "120", "30", "8", "0.1080", "1", "2", "7", "7", "roll", 0, 5},
                  {"C", "desc C", "30", "120", "30", "8", "0.1080", "2", "2", "3", "7", "roll", 3, 0}});
        // Blocks: rows 1 and 3 of line A, row 2 of line C.
        StringGrid& g = f.StringGrid12;
        // Row 0 is the header, so three blocks need four rows.
        g.setRowCount(4);
        const char* skus[] = {"A", "C", "A"};
        for (int r = 1; r <= 3; ++r) {
            // Each block is one cube of 5000 hundredths set 5000 further along the depth than the
            // one before (0, 5000, 10000); column 11 holds the line number, 3 for row 2 (line C)
            // and 1 otherwise.
            const std::string cells[] = {"1", "1", std::to_string((r - 1) * 5000), "0", "0", "1", "1", "1",
                                         "5000", "5000", "5000", r == 2 ? "3" : "1"};
            for (int c = 0; c < 12; ++c) g.setCells(c, r, cells[c]);
            // Column 12 holds the SKU that the "one loaded line" filter compares with: rows 1 and
            // 3 are A, row 2 is C.
            g.setCells(12, r, skus[r - 1]);
            // Type "0" in column 25 draws every block as a box, also line C's.
            g.setCells(25, r, "0");
        }
    }
    // CargoList and StringCargoInputList get one row per line with no header row, and Totitems is
    // set to match; columns not listed below keep whatever they held.
    void setLines(const std::vector<CargoLine>& lines) {
        f.CargoList.setRowCount(static_cast<int>(lines.size()));
        f.StringCargoInputList.setRowCount(static_cast<int>(lines.size()));
        f.Totitems = static_cast<int>(lines.size());
        for (int r = 0; r < f.Totitems; ++r) {
            const CargoLine& l = lines[r];
            // Pairs of column index and text; column 1 is the total, loaded plus left.
            const std::pair<int, std::string> cells[] = {
                {0, std::to_string(r + 1)}, {1, std::to_string(l.loaded + l.left)}, {2, std::to_string(l.loaded)},
                {3, std::to_string(l.left)}, {4, l.sku}, {5, l.detail}, {6, l.length}, {7, l.width}, {8, l.height},
                {9, l.gw}, {10, l.vol}, {11, l.pack}, {17, l.type}, {19, l.price}, {21, l.nw}, {27, l.unit}};
            for (const auto& [c, t] : cells) f.CargoList.setCells(c, r, t);
        }
    }
    // Only visible solid boxes count, so a filtered line's hidden blocks are left out; with the
    // three 1 x 1 x 1 blocks this is the number of blocks shown.
    int visibleSolids() {
        int n = 0;
        for (const auto& o : f.ContainerArea->children()) n += o->kind == scene::Kind::SolidBox && o->visible;
        return n;
    }
    // Calls the list's select handler directly and returns the flag it leaves: false means the
    // handler refused the selection.
    bool selectLoaded(int row) {
        bool can = true;
        f.StringLoadCargoList.onSelectCell(0, row, can);
        return can;
    }
};

TEST_F(ResultView, OutputBuildsTotalsListsAndShowsTheWholeLoad) {
    f.ButtonOutput.click();
    EXPECT_EQ(f.ButtonOutput.text(), "Output");
    EXPECT_EQ(f.output, 3);
    EXPECT_TRUE(f.PanelLoadPlan.isVisible());
    EXPECT_FALSE(f.PanelInput.isVisible());
    EXPECT_TRUE(f.ButtonInput.isEnabled());

    // Totals: line A 4 pieces, line C 3 pieces (line B loads none).
    EXPECT_EQ(f.Edit7.text(), "7");
    EXPECT_EQ(f.TotProductText.text(), "54");     // 4 x 12 + 3 x 2
    EXPECT_EQ(f.Edit12.text(), "138.00");         // 48 x 2.5 + 6 x 3
    EXPECT_EQ(f.Edit9.text(), "1.12");            // 0.8 + 0.324
    EXPECT_EQ(f.Edit5.text(), "14.05");           // 1.124 / 8
    EXPECT_EQ(f.Edit8.text(), "74.00");           // 50 + 24
    EXPECT_EQ(f.Edit15.text(), "7.40");           // of 1000
    EXPECT_EQ(f.Edit48.text(), "61.00");          // 40 + 21

    // Only lines with loaded pieces get a row, so B is absent and row 1 is C.
    ASSERT_EQ(f.StringLoadCargoList.rowCount(), 2);
    EXPECT_EQ(f.StringLoadCargoList.cells(0, 0), "A");
    EXPECT_EQ(f.StringLoadCargoList.cells(1, 0), "4");
    EXPECT_EQ(f.StringLoadCargoList.column(1).header, "   [ 2 ]");
    // Line A: 4 pieces, 48 = 4 x 12 packs, 40.00 = 4 x 10 n.w., 50.00 = 4 x 12.5 g.w., 0.80 = 4 x
    // 0.2 cbm, 120.00 = 48 x 2.5.
    const char* row0[] = {"1", "A", "desc A", "4", "48", "40.00", "50.00", "0.80", "120.00"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(f.StringLoadedList.cells(c, 0), row0[c]) << "column " << c;
    EXPECT_EQ(f.StringLoadedList.cells(0, 1), "2");
    EXPECT_EQ(f.StringLoadedList.column(8).header, "    Value (USD)");
    EXPECT_EQ(f.StringLoadedListDetails.cells(4, 1), "C");
    // Row 1 of the input list is line B: 0 loaded, 5 left.
    EXPECT_EQ(f.StringCargoInputList.cells(5, 1), "0");
    EXPECT_EQ(f.StringCargoInputList.cells(6, 1), "5");

    EXPECT_EQ(f.StringGridPKcargoList.cells(1, 1),
              "A  desc A\r( Box 100x50x40 cm. pack 12 pcs n.w. 10 g.w. 12.5 kg. )");
    EXPECT_EQ(f.StringGridPKcargoList.cells(1, 2),
              "C  desc C\r( Cylinder D 30x H 120 cm. pack 2 roll n.w. 7 g.w. 8 kg. )");

    // The whole load, standard camera.
    EXPECT_EQ(visibleSolids(), 3);
    // The slider, StepLoad and the visible count all stand at 3, the number of blocks.
    EXPECT_EQ(f.TrackBarLoadPlan.value(), 3);
    EXPECT_EQ(f.StepLoad, 3);
    EXPECT_EQ(f.TrackBarRotate.value(), 45);
    // Counts non-white pixels; over 1000 means the load was actually rendered.
    const QImage& pic = f.Viewport3D1.picture();
    int drawn = 0;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) drawn += pic.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(drawn, 1000);
}

TEST_F(ResultView, OutputCountsSmallPiecesByTheirSizes) {
    // 1,000 cubes of 3.6 cm: 46.656 cm3 each, 0.046656 cbm in all, whose
    // "0.0000" text would count them as nothing.
    setLines({{"S", "small", "3.6", "3.6", "3.6", "0.1", "0.0000", "1", "0", "1", "0.1", "pcs", 1000, 0}});
    f.ButtonOutput.click();
    EXPECT_EQ(f.Edit9.text(), "0.05");
    EXPECT_EQ(f.Edit5.text(), "0.58");  // 46,656 cm3 of 8,000,000
    EXPECT_EQ(f.StringLoadedList.cells(7, 0), "0.05");
}

// Slider and output already at the last step, so the click cannot rely on a slider change to
// redraw.
TEST_F(ResultView, OutputNeverShowsAStaleScene) {
    // The slider already stands at the last step (a reopened shipment) and
    // the scene is empty: "Output" still draws the load.
    f.output = 3;
    f.TrackBarLoadPlan.setMax(3);
    f.TrackBarLoadPlan.setValue(3);
    f.view3d.clearLoadScene();
    // Set so the test sees Output clear it; the frozen-scene test shows that with it set a redraw
    // keeps the old scene.
    f.FinalLoadStat = true;
    f.ButtonOutput.click();
    EXPECT_FALSE(f.FinalLoadStat);
    EXPECT_EQ(visibleSolids(), 3);
}

TEST_F(ResultView, WithoutBlocksTheInputViewComesBack) {
    // Only the header row remains, so there is no block to show.
    f.StringGrid12.setRowCount(1);
    f.ButtonOutput.click();
    EXPECT_EQ(f.ButtonOutput.text(), "Output");
    EXPECT_TRUE(f.PanelInput.isVisible());
    EXPECT_TRUE(f.PanelCargolist.isVisible());
    EXPECT_FALSE(f.PanelLoadPlan.isVisible());
    EXPECT_FALSE(f.SideResult.isVisible());
    for (Control* c : std::initializer_list<Control*>{&f.ButtonInput, &f.ButtonLoadList, &f.StringToploadd})
        EXPECT_TRUE(c->isEnabled()) << c->name();
}

TEST_F(ResultView, ASecondPressWhileBuildingIsIgnoredAndAnErrorRestoresTheButton) {
    int presses = 0;
    // The counter makes only the first event pump click again, while the first build is still
    // running.
    application.processMessagesHook = [&] {
        if (presses++ == 0) f.ButtonOutput.click();  // caption "Wait": ignored
    };
    f.ButtonOutput.click();
    // "7" shows the first build finished normally.
    EXPECT_EQ(f.Edit7.text(), "7");
    application.processMessagesHook = nullptr;

    // Column 2 of row 0 is line A's loaded count.
    f.CargoList.setCells(2, 0, "four");  // a loaded count that is no number
    f.ButtonOutput.click();
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages().back(), "'four' is not a valid integer value");
    EXPECT_EQ(f.ButtonOutput.text(), "Output");  // not stuck at "Wait"
    EXPECT_TRUE(f.ButtonInput.isEnabled());
}

TEST_F(ResultView, OneLoadedLineAloneAndBack) {
    f.ButtonOutput.click();
    f.ButtonCargoList.click();
    EXPECT_TRUE(f.StringLoadCargoList.isVisible());
    EXPECT_FALSE(f.StringToploadd.isVisible());
    EXPECT_EQ(f.GroupBox8.height(), 140);

    std::string duringRedraw;
    // Captures Edit7 while the selection redraws, so the test can see it reads "wait" during the
    // redraw.
    application.processMessagesHook = [&] { duringRedraw = f.Edit7.text(); };
    // Row 1 is line C because B has no row.
    EXPECT_FALSE(selectLoaded(1));  // line C
    application.processMessagesHook = nullptr;
    EXPECT_EQ(duringRedraw, "wait");
    EXPECT_EQ(f.ShowCargo, "C");
    // Line C has one block, row 2 of the block table.
    EXPECT_EQ(visibleSolids(), 1);
    EXPECT_EQ(f.Edit30.text(), "C");
    EXPECT_EQ(f.Edit31.text(), "desc C");
    EXPECT_EQ(f.Edit7.text(), "7");
    EXPECT_FALSE(f.DrawSelectLoad);
    EXPECT_TRUE(f.PlanView.isPressed());

    // One row past the list reads nothing: the whole load again.
    selectLoaded(2);
    // Row 2 is past the two-row list, so the handler reads no SKU and clears the filter.
    EXPECT_EQ(f.ShowCargo, "");
    EXPECT_EQ(visibleSolids(), 3);
    EXPECT_EQ(f.Edit30.text(), "-");
    EXPECT_EQ(f.Xdepth.text(), "x 0");
    EXPECT_EQ(f.Text30.text(), "0 / 3");

    // "Load list" after a filtered view shows the whole load.
    selectLoaded(0);
    // Line A has two blocks, rows 1 and 3.
    EXPECT_EQ(visibleSolids(), 2);
    f.ButtonLoadList.click();
    EXPECT_EQ(f.ShowCargo, "");
    EXPECT_EQ(visibleSolids(), 3);
    // 285, against 140 while the loaded-line list was shown.
    EXPECT_EQ(f.GroupBox8.height(), 285);
}

TEST_F(ResultView, PlanOrLoadedListAndTheClipboard) {
    f.ButtonOutput.click();
    f.ListView.click();
    EXPECT_FALSE(f.Viewport3D1.isVisible());
    EXPECT_FALSE(f.SideResult.isVisible());
    EXPECT_FALSE(f.ButtonReport.isVisible());
    EXPECT_TRUE(f.StringLoadedList.isVisible());
    EXPECT_FALSE(f.ButtonPlay.isEnabled());
    f.PlanView.click();
    EXPECT_TRUE(f.Viewport3D1.isVisible());
    EXPECT_TRUE(f.SideResult.isVisible());
    EXPECT_TRUE(f.ButtonReport.isVisible());
    EXPECT_TRUE(f.ButtonPlay.isEnabled());

    dialogs.clear();
    // Without a clipboardImage handler the double click shows no message.
    f.Viewport3D1.pointer({PointerEvent::Type::DoubleClick, 10, 10, true});
    EXPECT_TRUE(dialogs.messages().empty());  // no clipboard here: nothing happens
    QImage copied;
    application.clipboardImage = [&](const QImage& img) { copied = img; };
    f.Viewport3D1.pointer({PointerEvent::Type::DoubleClick, 10, 10, true});
    // The same 900 x 640 as the view's own picture.
    EXPECT_EQ(copied.size(), QSize(900, 640));
    EXPECT_EQ(copied, f.Viewport3D1.picture());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "Copy to clipboard already");
}

}  // namespace
