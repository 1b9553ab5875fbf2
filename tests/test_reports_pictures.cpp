// Report pages drawn from the real load scene and renderer after a real
// CALCULATE. A load-plan cell shows the container after its step: the block
// of the step in its line's colour over the earlier steps in white, the
// first step the first block alone; a cargo-position cell shows one line's
// pieces; the summary the whole load. Each picture is compared with what
// the 3D view itself draws for the same step, filter and camera.
//
// The shipment: a 400 x 100 x 100 cm space, two 100 cm cubes of line 1
// (red), two 50 x 100 x 100 cm boxes of line 2 (blue) and one 100 cm cube of
// line 3 (green), 400 cm of goods in all: everything loads.
#include <QImage>

#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "ink.h"
#include "platform/printer.h"
#include "qt_app.h"

using namespace tov;
using namespace tov::test;

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;

CargoSpec box(long long qty, const char* l, const char* w, const char* h, const char* minSize) {
    CargoSpec c;
    c.qty = qty;
    c.length = l;
    c.width = w;
    c.height = h;
    c.minSize = minSize;
    return c;
}

// The hue of a pixel: which one channel stands clearly above the others
// (a shaded face of a pure red, green or blue material), or 0.
std::uint32_t hueOf(QRgb p) {
    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
    if (r > 60 && r > 2 * g + 30 && r > 2 * b + 30) return kRed;
    if (g > 60 && g > 2 * r + 30 && g > 2 * b + 30) return kGreen;
    if (b > 60 && b > 2 * r + 30 && b > 2 * g + 30) return kBlue;
    return 0;
}

int pixelsOfHue(const QImage& img, std::uint32_t hue, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (hueOf(img.pixel(x, y)) == hue) ++n;
    return n;
}

// Pixels of `area` where two pictures differ.
int differing(const QImage& a, const QImage& b, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

class ReportPictures : public AppFixture {
protected:
    ReportPictures() {
        ensureQtApp();
        start();
        f().calc.hooks = engineHooks();
        printer = std::make_shared<MemoryPrinter>();
        f().reports.printer = printer;
    }
    TForm1& f() { return *form; }

    // CALCULATE on the three-line shipment; the view shows the whole load
    // from the standard camera. `firstDetail` describes line 1 instead of
    // "Item 1".
    void calculate(const std::string& firstDetail = "") {
        setShipment(f(),
                    {box(2, "100", "100", "100", "100"), box(2, "50", "100", "100", "50"),
                     box(1, "100", "100", "100", "100")},
                    400, 100, 100);
        if (!firstDetail.empty()) f().CargoList.setCells(worktables::cargo::Detail, 0, firstDetail);
        const char* const colours[3] = {"4294901760", "4278190335", "4278255360"};  // red, blue, green
        for (int r = 0; r < 3; ++r) f().CargoList.setCells(worktables::cargo::Color, r, colours[r]);
        f().Ultimate.setChecked(false);
        f().Button1.click();
        ASSERT_TRUE(f().LoadOK);
        ASSERT_GE(f().output, 3);
        ASSERT_EQ(f().TrackBarLoadPlan.value(), f().TrackBarLoadPlan.max());
        f().ButtonZoomSTD.click();
        f().RadioPrint.setChecked(true);
        f().ButtonReport.click();  // the first opening paints the summary three times, quietly
        ASSERT_TRUE(f().PanelReportSelector.isVisible());
        ASSERT_TRUE(printer->documents.empty());
        dialogs.clear();
    }

    int cellHeight() { return f().ReportSizeA4.isChecked() ? 300 : 273; }
    // Cell k (1..8) of a gridded page.
    QImage cellOf(const QImage& page, int k) {
        const int col = k % 2 == 1 ? 0 : 1, row = (k + 1) / 2;
        return page.copy(80 + col * 400, 50 + (row - 1) * cellHeight(), 400, cellHeight());
    }
    // The part of a cell clear of its two texts (top left, bottom right).
    QRect pictureBand() { return QRect(0, 90, 400, cellHeight() - 185); }

    // The colour of the line of placed block `row`.
    std::uint32_t colourOfStep(int row) {
        const int line = worktables::cellInt(f().StringGrid12, worktables::block::Line, row);
        return f().ColorMat[line - 1].color;
    }

    // What the view itself draws: steps 1..step outside report mode, or the
    // whole load of one cargo ID.
    QImage viewAtStep(int step) {
        f().Fullmode = false;
        f().ReportMode = false;
        f().ShowCargo.clear();
        f().TrackBarLoadPlan.setValue(step);
        f().ButtonDraw.click();
        return f().view3d.picture(400, cellHeight());
    }
    QImage viewOfCargo(const std::string& sku, int w, int h) {
        f().Fullmode = true;
        f().ReportMode = false;
        f().ShowCargo = sku;
        f().TrackBarLoadPlan.setValue(f().TrackBarLoadPlan.max());
        f().ButtonDraw.click();
        QImage img = f().view3d.picture(w, h);
        f().ShowCargo.clear();
        f().ButtonDraw.click();
        return img;
    }

    std::shared_ptr<MemoryPrinter> printer;
};

}  // namespace

TEST_F(ReportPictures, LoadPlanCellsBuildTheLoadStepByStep) {
    calculate();
    const int steps = f().output;
    const QImage before = f().view3d.picture(400, cellHeight());
    f().SpeedButton7.click();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(printer->documents.size(), 1u);
    ASSERT_EQ(printer->documents[0].size(), 1u);
    const QImage page = printer->documents[0][0];

    // The view is back as it was: the whole load, the slider at its end.
    EXPECT_EQ(f().TrackBarLoadPlan.value(), steps);
    EXPECT_FALSE(f().ReportMode);
    EXPECT_EQ(differing(before, f().view3d.picture(400, cellHeight()), before.rect()), 0);

    const QRect band = pictureBand();
    std::vector<QImage> cells;
    for (int k = 1; k <= steps; ++k) cells.push_back(cellOf(page, k));

    // Step 1 is the first block alone, in its line's colour: the very
    // picture the view draws at step 1.
    const std::uint32_t first = colourOfStep(1);
    EXPECT_EQ(differing(cells[0], viewAtStep(1), band), 0);
    EXPECT_GT(pixelsOfHue(cells[0], first, band), 200);
    for (std::uint32_t other : {kRed, kGreen, kBlue})
        if (other != first) {
            EXPECT_EQ(pixelsOfHue(cells[0], other, band), 0) << std::hex << other;
        }

    // Each later step shows its own block in colour and no earlier block in
    // colour (they are white); the last cell is not the first.
    for (int s = 2; s <= steps; ++s) {
        SCOPED_TRACE(s);
        const std::uint32_t own = colourOfStep(s);
        EXPECT_GT(pixelsOfHue(cells[s - 1], own, band), 200);
        for (std::uint32_t other : {kRed, kGreen, kBlue})
            if (other != own) {
                EXPECT_EQ(pixelsOfHue(cells[s - 1], other, band), 0) << std::hex << other;
            }
    }
    EXPECT_GT(differing(cells[0], cells[steps - 1], band), 1000);

    // The cells past the last step stay white.
    for (int k = steps + 1; k <= 8; ++k) EXPECT_EQ(cellOf(page, k).pixel(200, 150), qRgb(255, 255, 255)) << k;
}

// A slider left on step 1 by the user: the run still starts from an empty
// scene and draws every step.
TEST_F(ReportPictures, LoadPlanFromTheFirstStep) {
    calculate();
    f().TrackBarLoadPlan.setValue(1);
    f().SpeedButton7.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    const QImage page = printer->documents[0][0];
    EXPECT_EQ(differing(cellOf(page, 1), viewAtStep(1), pictureBand()), 0);
    const int steps = f().output;
    EXPECT_GT(pixelsOfHue(cellOf(page, steps), colourOfStep(steps), pictureBand()), 200);
}

TEST_F(ReportPictures, CargoPositionCellsShowOneLineEach) {
    calculate();
    ASSERT_EQ(f().StringLoadCargoList.rowCount(), 3);
    ASSERT_TRUE(f().SpeedButton21.isEnabled());
    f().SpeedButton21.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    const QImage page = printer->documents[0][0];
    const std::uint32_t colours[3] = {kRed, kBlue, kGreen};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const std::string sku = f().StringLoadCargoList.cells(0, r);
        const QImage cell = cellOf(page, r + 1);
        EXPECT_EQ(differing(cell, viewOfCargo(sku, 400, cellHeight()), pictureBand()), 0);
        // Line r + 1 is the only colour in its cell.
        const int lineNo = std::stoi(f().StringLoadedList.cells(0, r));
        for (int c = 0; c < 3; ++c)
            if (c == lineNo - 1)
                EXPECT_GT(pixelsOfHue(cell, colours[c], pictureBand()), 200);
            else
                EXPECT_EQ(pixelsOfHue(cell, colours[c], pictureBand()), 0);
    }
    EXPECT_EQ(f().ShowCargo, "");
}

TEST_F(ReportPictures, SummaryShowsTheWholeLoadAsTheViewDoes) {
    calculate();
    f().TrackBarLoadPlan.setValue(1);  // the user left the slider on the first step
    f().SpeedButton2.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    const QImage page = printer->documents[0][0];
    const int h = f().ReportSizeA4.isChecked() ? 315 : 288;
    const QImage picture = page.copy(100, 0, 445, h);
    const QImage view = viewOfCargo("", 445, h);
    // Clear of the header (top), the right-hand block and the table, which
    // starts at y = 300.
    const QRect area(10, 60, 400, 235);
    EXPECT_EQ(differing(picture, view, area), 0);
    for (std::uint32_t c : {kRed, kBlue, kGreen}) EXPECT_GT(pixelsOfHue(picture, c, area), 100) << std::hex << c;
}

// The header's two rows are shared: the shipment and its description on the
// left, the container (or, on the summary, the customer and container
// block) on the right. A long description ends with "..." an em before the
// right text begins, and the right text's pixels are those of the page with
// a short description.
TEST_F(ReportPictures, ALongDescriptionEndsBeforeTheContainerText) {
    calculate();
    f().Edit26.setText("40' HC");
    f().Edit18.setText("High cube");
    struct Run {
        const char* name;
        SpeedButton* button;
        int em;
    };
    const Run runs[] = {{"load plan", &f().SpeedButton7, 12},
                        {"cargo position", &f().SpeedButton21, 12},
                        {"summary", &f().SpeedButton2, 14}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        auto pageWith = [&](const std::string& description) {
            f().Edit36.setText(description);
            f().Edit37.setText("order");
            run.button->click();
            EXPECT_TRUE(dialogs.messages().empty());
            return printer->documents.back().at(0);
        };
        const QImage shortPage = pageWith("Spring");
        const QImage longPage =
            pageWith("Spring delivery for the north warehouse, booking 77120, second of the season, by sea");
        const int w = shortPage.width();
        // The right text: the ink of the header's two rows right of the
        // page's middle (the short left text ends before it).
        const QRect right = inkBox(shortPage, QRect(w / 2, 15, w / 2, 2 * run.em + 12));
        const std::vector<QRect> rows = inkLines(shortPage, right);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(longPage.copy(right.adjusted(-1, -1, 1, 1)), shortPage.copy(right.adjusted(-1, -1, 1, 1)));

        // The long second row comes close to the right text and ends with
        // "..." an em before it.
        const QRect row2(0, rows[1].top() - 2, right.left(), rows[1].height() + 4);
        const QRect left = inkBox(longPage, row2);
        EXPECT_GT(left.right(), right.left() - 3 * run.em);
        EXPECT_LE(left.right(), right.left() - run.em + 2);
        EXPECT_TRUE(endsWithDots(longPage, row2));
    }
}

// A cell's text too long for the cell ends with "..." at its text margin
// (10 pixels in from the cell's edge) instead of being cut at the edge.
TEST_F(ReportPictures, ALongCargoDescriptionEndsWithDotsInItsCell) {
    calculate("Stoneware mugs with handles, glazed inside and out, packed in pairs");
    f().SpeedButton21.click();
    const QImage page = printer->documents.back().at(0);
    int r = 0;
    while (r < 3 && f().StringLoadCargoList.cells(0, r) != "SKU1") ++r;
    ASSERT_LT(r, 3);
    // The first line of the cell's top-left text: "SKU1 | " and the description.
    const QImage cell = cellOf(page, r + 1);
    const QRect first = inkLines(cell, QRect(0, 5, 400, 40)).at(0);
    EXPECT_LE(inkBox(cell, first).right(), 390);
    EXPECT_GT(inkBox(cell, first).right(), 390 - 3 * 12);
    EXPECT_TRUE(endsWithDots(cell, first));
}

// A full customer block makes the summary's right-hand block longer than
// the room above the table (y = 300): the table starts below it instead of
// printing over its last lines.
TEST_F(ReportPictures, ACustomerBlockKeepsClearOfTheSummaryTable) {
    calculate();
    const char* const cust[8] = {"Acme Trading Company Limited", "1 Harbour Road", "Unit 2", "Building 5",
                                 "Lyon", "Rhone", "69001", "France"};
    for (int i = 1; i <= 8; ++i) f().Custn(i).setText(cust[i - 1]);
    f().SpeedButton2.click();
    const QImage page = printer->documents.back().at(0);
    // The table's first ink: the caption "No." (column 80 to 120, under the picture).
    const int noTop = inkBox(page, QRect(80, 250, 40, 400)).top();
    ASSERT_GT(noTop, 0);
    // The caption row's top ("Value" reaches higher than the capitals).
    const int captionTop = inkBox(page, QRect(80, noTop - 3, page.width() - 80, 8)).top();
    // Above it, the whole block, line by line: "Customer" and seven customer
    // lines (city, state and postal code on one), six container lines, six
    // loaded-summary lines; then white rows before the table.
    EXPECT_EQ(inkLines(page, QRect(600, 15, 270, captionTop - 15)).size(), 19u);
    EXPECT_TRUE(inkBox(page, QRect(0, captionTop - 4, page.width(), 4)).isNull());
}
