// Report runs over the 3D view: the selector and its folder, page counts,
// sizes and file names of the load plan, cargo position and summary, print
// runs into the in-memory page sink, and runs that fail half-way.
#include <algorithm>
#include <filesystem>

#include <QImage>

#include "platform/printer.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

struct Picture {
    int step;
    bool reportMode;
    std::string showCargo;
    int width, height;
    int redrawsBefore;
    bool commandsHeld;  // main tabs, CALCULATE and the result view's controls disabled
    QImage image;       // what the view drew
};

class ReportsTest : public AppFixture {
protected:
    ReportsTest() { ensureQtApp(); }

    // The window with the real load scene and renderer: each picture a cell
    // asks for is the 3D view's own, recorded on its way to the page, and
    // every redraw is counted on its way to the scene.
    TForm1& startReports() {
        TForm1& f = start();
        printer = std::make_shared<MemoryPrinter>();
        f.reports.printer = printer;
        f.reports.viewPicture = [this, &f, view = f.reports.viewPicture](int w, int h) {
            const bool held = !f.TabControl3.isEnabled() && !f.Button1.isEnabled() && !f.ButtonReport.isEnabled() &&
                              !f.TrackBarLoadPlan.isEnabled() && !f.ButtonInput.isEnabled();
            const QImage img = view(w, h);
            pictures.push_back({static_cast<int>(f.TrackBarLoadPlan.value()), f.ReportMode, f.ShowCargo, w, h,
                                redraws, held, img});
            return img;
        };
        f.ButtonDraw.onClick = [this, draw = f.ButtonDraw.onClick] {
            ++redraws;
            draw();
        };
        return f;
    }

    // A computed load of `steps` placed blocks over `lines` loaded cargo
    // lines, with the step slider at its end as the calculation leaves it:
    // one 100 cm cube per block, three abreast in a space 300 cm wide and
    // 100 cm high, seen from the standard camera; block r belongs to line
    // (r - 1) % lines + 1.
    void load(TForm1& f, const std::string& id, int steps, int lines) {
        f.Edit35.setText(id);
        f.IsCM.setPressed(true);
        f.mnl = std::max(1, (steps + 2) / 3) * 10000;
        f.mnw = 30000;
        f.mnh = f.mainconH = 10000;
        f.ConPallet = false;
        f.FinalLoadStat = false;
        for (int k = 0; k < 40; ++k) f.ColorMat[k].color = 0xFF000000u | (0x302010u * (k + 1));
        StringGrid& g = f.StringGrid12;
        g.setRowCount(steps + 1);
        for (int r = 1; r <= steps; ++r) {
            const int line = lines > 0 ? (r - 1) % lines + 1 : 1;
            const int cells[12] = {r, 1, (r - 1) / 3 * 10000, (r - 1) % 3 * 10000, 0, 1, 1, 1, 10000, 10000, 10000,
                                   line};
            for (int c = 0; c < 12; ++c) g.setCells(c, r, std::to_string(cells[c]));
            g.setCells(12, r, "C" + std::to_string(line));
            g.setCells(13, r, "goods");
            g.setCells(14, r, "120");
            g.setCells(15, r, "80");
            g.setCells(16, r, "100");
            g.setCells(20, r, "0");
            g.setCells(25, r, "0");
        }
        f.output = steps;
        f.TrackBarLoadPlan.setMin(0);
        f.TrackBarLoadPlan.setMax(steps);
        f.TrackBarLoadPlan.setValue(steps);
        f.StringLoadCargoList.setRowCount(lines);
        f.StringLoadedList.setRowCount(lines);
        f.StringLoadedListDetails.setRowCount(lines);
        for (int r = 0; r < lines; ++r) {
            f.StringLoadCargoList.setCells(0, r, "C" + std::to_string(r + 1));
            f.StringLoadCargoList.setCells(1, r, "5");
            f.StringLoadedList.setCells(1, r, "C" + std::to_string(r + 1));
            f.StringLoadedListDetails.setCells(2, r, "5");
        }
        f.LoadOK = true;
        f.ButtonZoomSTD.click();
        pictures.clear();
        dialogs.clear();
    }

    // Opens the selector (the first opening also paints the summary three
    // times, silently) and clears what that recorded.
    void openSelector(TForm1& f) {
        if (!f.PanelReportSelector.isVisible()) f.ButtonReport.click();
        pictures.clear();
        dialogs.clear();
    }

    fs::path folderOf(const std::string& name) const { return root() / "Report" / name; }

    static std::vector<std::string> jpgs(const fs::path& dir) {
        std::vector<std::string> names;
        if (!fs::is_directory(dir)) return names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file() && e.path().extension() == ".jpg") names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every control a report run holds back is enabled again.
    static void expectReleased(TForm1& f) {
        for (Control* c : std::initializer_list<Control*>{
                 &f.ButtonReport, &f.ButtonPlay, &f.ButtonEmpty, &f.ButtonFull, &f.TrackBarLoadPlan, &f.PlanView,
                 &f.ListView, &f.ButtonLoadList, &f.ButtonCargoList, &f.StringToploadd, &f.StringLoadCargoList,
                 &f.ButtonInput, &f.TabControl3, &f.Button1, &f.TabControlReport, &f.ToolBar21})
            EXPECT_TRUE(c->isEnabled()) << c->name();
        EXPECT_EQ(f.Viewport3D1.align(), Align::Client);
        EXPECT_FALSE(f.ReportMode);
    }

    bool anySaveMessage() const {
        for (const std::string& m : dialogs.messages())
            if (m.rfind("Save", 0) == 0) return true;
        return false;
    }

    std::shared_ptr<MemoryPrinter> printer;
    std::vector<Picture> pictures;
    int redraws = 0;
};

std::vector<std::string> pageNames(const std::string& id, const std::string& suffix, int pages) {
    std::vector<std::string> v;
    for (int p = 1; p <= pages; ++p)
        v.push_back(id + suffix + std::to_string(p) + "-" + std::to_string(pages) + ".jpg");
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(ReportsTest, SelectorFolderIsOneSafeComponentOfTheShipmentId) {
    TForm1& f = startReports();
    const struct {
        std::string id, folder;
    } cases[] = {{"", "Noname"},        {"A1", "A1"},     {"sub/A1", "sub_A1"}, {"..", "__"},
                 {".", "_"},            {"x\\y", "x_y"},  {"tab\tid", "tab_id"}, {"../../etc", ".._.._etc"},
                 {"Ship 7 'b'", "Ship 7 'b'"}};
    for (const auto& c : cases) {
        load(f, c.id, 3, 2);
        f.PanelReportSelector.setVisible(false);
        f.ButtonReport.click();
        EXPECT_TRUE(fs::is_directory(folderOf(c.folder))) << c.id;
        EXPECT_EQ(f.ShipmentReportPath, folderOf(c.folder).string()) << c.id;
        EXPECT_EQ(f.ReportDbPath, f.ShipmentReportPath);
    }
    // Nothing was made outside the report folder.
    EXPECT_FALSE(fs::exists(root() / "etc"));
    EXPECT_FALSE(fs::exists(folderOf("sub")));

    // The page files take the same component; an empty ID leaves the
    // names starting with the suffix.
    load(f, "sub/A1", 1, 1);
    f.ButtonReport.click();
    f.SpeedButton7.click();
    EXPECT_EQ(jpgs(folderOf("sub_A1")), std::vector<std::string>{"sub_A1 - Load plan 1-1.jpg"});
    load(f, "", 1, 1);
    f.PanelReportSelector.setVisible(false);
    f.ButtonReport.click();
    f.SpeedButton7.click();
    EXPECT_EQ(jpgs(folderOf("Noname")), std::vector<std::string>{" - Load plan 1-1.jpg"});
}

// The carton designer points ReportDbPath at its own folder; shipment
// pages still go to the shipment's folder.
TEST_F(ReportsTest, PagesStayInTheShipmentFolder) {
    TForm1& f = startReports();
    load(f, "A1", 2, 1);
    openSelector(f);
    f.ReportDbPath = (root() / "Report" / "Carton Design").string();
    f.SpeedButton7.click();
    EXPECT_EQ(jpgs(folderOf("A1")), std::vector<std::string>{"A1 - Load plan 1-1.jpg"});
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save 1 page to " + folderOf("A1").string()});
}

TEST_F(ReportsTest, SelectorTogglesAndFirstOpeningPaintsTheSummaryQuietly) {
    TForm1& f = startReports();
    load(f, "A1", 4, 1);
    f.ButtonReport.click();
    EXPECT_EQ(pictures.size(), 3u);  // three silent summaries
    EXPECT_TRUE(jpgs(folderOf("A1")).empty());
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(f.PanelReportSelector.isVisible());
    EXPECT_FALSE(f.SpeedButton21.isEnabled());  // one loaded cargo line
    f.ButtonReport.click();
    EXPECT_FALSE(f.PanelReportSelector.isVisible());
    pictures.clear();
    f.StringLoadCargoList.setRowCount(2);
    f.ButtonReport.click();
    EXPECT_TRUE(pictures.empty());
    EXPECT_TRUE(f.SpeedButton21.isEnabled());

    f.LoadOK = false;
    f.ButtonReport.click();  // shown: a second press hides it
    f.ButtonReport.click();
    EXPECT_FALSE(f.PanelReportSelector.isVisible());
}

// Pages, file names, page sizes and the closing message for a table of step
// counts; every step is drawn and pictured in report mode.
TEST_F(ReportsTest, LoadPlanPagesForStepCounts) {
    TForm1& f = startReports();
    const struct {
        int steps, pages;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {17, 3}};
    for (bool a4 : {true, false}) {
        (a4 ? f.ReportSizeA4 : f.ReportSizeLetter).setChecked(true);
        for (const auto& c : cases) {
            const std::string id = "P" + std::to_string(c.steps) + (a4 ? "A" : "L");
            load(f, id, c.steps, 1);
            openSelector(f);
            f.TrackBarZoom.setValue(40);
            f.Totalpage = 99;  // an earlier run's count
            f.SpeedButton7.click();
            SCOPED_TRACE(id);
            EXPECT_EQ(f.Totalpage, c.pages);
            EXPECT_EQ(jpgs(folderOf(id)), pageNames(id, " - Load plan ", c.pages));
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_EQ(dialogs.messages()[0], "Save " + std::to_string(c.pages) +
                                                 (c.pages < 2 ? " page to " : " pages to ") +
                                                 folderOf(id).string());
            ASSERT_EQ(static_cast<int>(pictures.size()), c.steps);
            for (int s = 0; s < c.steps; ++s) {
                EXPECT_EQ(pictures[s].step, s + 1);
                EXPECT_TRUE(pictures[s].reportMode);
                EXPECT_TRUE(pictures[s].commandsHeld);
                EXPECT_EQ(pictures[s].width, 400);
                EXPECT_EQ(pictures[s].height, a4 ? 300 : 273);
                // drawn for this very picture, also when the slider did not move
                EXPECT_GT(pictures[s].redrawsBefore, s == 0 ? 0 : pictures[s - 1].redrawsBefore);
            }
            if (c.pages > 0) {
                const QImage first(QString::fromStdString((folderOf(id) / pageNames(id, " - Load plan ", c.pages)[0]).string()));
                EXPECT_EQ(first.size(), a4 ? QSize(890, 1260) : QSize(890, 1152));
            }
            EXPECT_EQ(f.TrackBarZoom.value(), 40);  // camera back
            EXPECT_FALSE(f.PanelReportSelector.isVisible());
            expectReleased(f);
        }
    }
}

// Cell places on a page of nine steps: cell 1 on page 2 is top left, the
// rest of that page white.
TEST_F(ReportsTest, LoadPlanCellsLandInTheGrid) {
    TForm1& f = startReports();
    load(f, "G", 9, 1);
    openSelector(f);
    f.RadioPrint.setChecked(true);
    f.SpeedButton7.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    ASSERT_EQ(printer->documents[0].size(), 2u);
    EXPECT_EQ(printer->dpi, 1200);
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(pictures.size(), 9u);
    const QImage& p1 = printer->documents[0][0];
    const QImage& p2 = printer->documents[0][1];
    // Cell k at (80 + column * 400, 50 + (row - 1) * 300) holds the picture
    // of its step unscaled; compare a row of pixels across the middle of
    // each cell, clear of its texts.
    auto sameAsPicture = [](const QImage& page, int k, const QImage& picture) {
        const int col = k % 2 == 1 ? 0 : 1, row = (k + 1) / 2;
        for (int x = 0; x < 400; ++x)
            if (page.pixel(80 + col * 400 + x, 50 + (row - 1) * 300 + 150) != picture.pixel(x, 150)) return false;
        return true;
    };
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(sameAsPicture(p1, k, pictures[k - 1].image)) << k;
    EXPECT_TRUE(sameAsPicture(p2, 1, pictures[8].image));
    // Step 9's block stands in front of the white earlier ones: its cell is
    // no copy of step 8's.
    EXPECT_NE(pictures[8].image, pictures[7].image);
    auto probe = [](const QImage& img, int k) {
        const int col = k % 2 == 1 ? 0 : 1, row = (k + 1) / 2;
        return img.pixel(80 + col * 400 + 200, 50 + (row - 1) * 300 + 150);
    };
    for (int k = 2; k <= 8; ++k) EXPECT_EQ(probe(p2, k), qRgb(255, 255, 255)) << k;
    EXPECT_EQ(p1.pixel(60, 600), qRgb(255, 255, 255));  // left margin
}

TEST_F(ReportsTest, CargoPositionPagesShowOneLineACell) {
    TForm1& f = startReports();
    const struct {
        int lines, pages;
    } cases[] = {{2, 1}, {8, 1}, {9, 2}, {17, 3}};
    for (const auto& c : cases) {
        const std::string id = "C" + std::to_string(c.lines);
        load(f, id, 20, c.lines);
        f.Edit7.setText("100");
        f.TotProductText.setText("1,000");
        openSelector(f);
        ASSERT_TRUE(f.SpeedButton21.isEnabled());
        f.SpeedButton21.click();
        SCOPED_TRACE(id);
        EXPECT_EQ(jpgs(folderOf(id)), pageNames(id, " - Cargo position ", c.pages));
        ASSERT_EQ(static_cast<int>(pictures.size()), c.lines);
        for (int r = 0; r < c.lines; ++r) {
            EXPECT_EQ(pictures[r].showCargo, "C" + std::to_string(r + 1));
            EXPECT_EQ(pictures[r].step, 20);  // the whole load
            EXPECT_TRUE(pictures[r].commandsHeld);
        }
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save " + std::to_string(c.pages) +
                                                               (c.pages < 2 ? " page to " : " pages to ") +
                                                               folderOf(id).string()});
        EXPECT_EQ(f.Edit7.text(), "100");
        EXPECT_EQ(f.TotProductText.text(), "1,000");
        EXPECT_EQ(f.ShowCargo, "");
        EXPECT_EQ(f.TrackBarLoadPlan.value(), 20);
        expectReleased(f);
    }
}

TEST_F(ReportsTest, SummaryPageSavedOrPrinted) {
    TForm1& f = startReports();
    load(f, "S1", 6, 2);
    openSelector(f);
    f.TrackBarLoadPlan.setValue(2);  // the user left the slider part-way
    f.SpeedButton2.click();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].step, 6);
    EXPECT_FALSE(pictures[0].reportMode);
    EXPECT_EQ(pictures[0].width, 445);
    EXPECT_EQ(pictures[0].height, 315);
    EXPECT_EQ(jpgs(folderOf("S1")), std::vector<std::string>{"S1 - Summary.jpg"});
    EXPECT_EQ(QImage(QString::fromStdString((folderOf("S1") / "S1 - Summary.jpg").string())).size(),
              QSize(890, 1260));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save to " + folderOf("S1").string()});

    dialogs.clear();
    f.ReportSizeLetter.setChecked(true);
    f.RadioPrint.setChecked(true);
    f.SpeedButton2.click();
    EXPECT_TRUE(dialogs.messages().empty());
    ASSERT_EQ(printer->documents.size(), 1u);
    ASSERT_EQ(printer->documents[0].size(), 1u);
    EXPECT_EQ(printer->documents[0][0].size(), QSize(890, 1152));
    expectReleased(f);
}

TEST_F(ReportsTest, PageTexts) {
    TForm1& f = startReports();
    f.Edit35.setText("A1");
    f.Edit36.setText("Spring");
    f.Edit37.setText("order");
    f.Edit26.setText("20' Dry");
    f.Edit18.setText("Dry 20'");
    f.NumberBox7.setValue(586);
    f.NumberBox8.setValue(235);
    f.NumberBox9.setValue(238);
    f.NumberBox5.setValue(30400);
    f.Edit29.setText("32.78");
    const std::string date = f.DateEdit1.text();
    EXPECT_EQ(f.reports.pageHeaderText(), "Shipment : A1  Date : " + date + "\rDescription : Spring order");
    EXPECT_EQ(f.reports.containerLineText(),
              "Container : 20' Dry | Dry 20'\r586.00 x 235.00 x 238.00 cm. | 32.78 cbm. | 30400.00 kg.");

    f.Edit5.setText("81.20");
    f.Edit15.setText("40.00");
    f.Edit7.setText("12");
    f.TotProductText.setText("120");
    f.TotLoadedNWgt = 1234.5;
    f.Edit8.setText("1,300.00");
    f.Edit9.setText("26.60");
    f.Edit12.setText("5,000.00");
    f.ShipmentCurrency.setText("USD");
    const std::string container =
        "Container\rID : 20' Dry\rDescription : Dry 20'\rSize : 586.00 x 235.00 x 238.00 cm.\r"
        "Volume capacity : 32.78 cbm.\rWeight capacity : 30400.00 kg.\r\r";
    const std::string loaded =
        "Loaded summary\rVolume efficiency : 81.20 %\rWeight efficiency : 40.00 %\rQuantity : 12 Product : 120\r"
        "N.W. : 1,234.50 G.W. : 1,300.00 kg.\rVolume : 26.60 cbm. Value : 5,000.00 USD";
    EXPECT_EQ(f.reports.summaryBlockText(), container + loaded);  // no customer: starts with the container

    // A customer without a third address line; city, state and postal code
    // share a line that ends in a blank; a pallet adds its height.
    const char* const cust[8] = {"Acme", "1 Road", "Unit 2", "", "Lyon", "", "69001", "France"};
    for (int i = 1; i <= 8; ++i) f.Custn(i).setText(cust[i - 1]);
    f.Speedbutton11.setChecked(true);
    f.NumberBox4.setValue(15);
    const std::string pallet =
        "Container\rID : 20' Dry\rDescription : Dry 20'\rSize : 586.00 x 235.00 x 238.00 cm.\r"
        "Volume capacity : 32.78 cbm.\rWeight capacity : 30400.00 kg.\rPallet Height : 15.00 cm.\r\r";
    EXPECT_EQ(f.reports.summaryBlockText(), "Customer\rAcme\r1 Road\rUnit 2\rLyon 69001 \rFrance\r" + pallet + loaded);
}

// Whatever fails, the frame ends: controls back, no success message, the
// failure named.
TEST_F(ReportsTest, FailingRunsEndTheFrameAndClaimNothing) {
    enum class Fault { WriteFails, NoPrinter, PrinterFails };
    for (Fault fault : {Fault::WriteFails, Fault::NoPrinter, Fault::PrinterFails}) {
        for (bool cargoPosition : {false, true}) {
            TForm1& f = startReports();
            const std::string id = "F" + std::to_string(static_cast<int>(fault)) + (cargoPosition ? "c" : "p");
            load(f, id, 12, 10);
            f.Edit7.setText("12");
            openSelector(f);
            f.TrackBarZoom.setValue(33);
            std::string expectedInMessage;
            if (fault == Fault::WriteFails) {
                const std::string name = id + (cargoPosition ? " - Cargo position 2-2.jpg" : " - Load plan 2-2.jpg");
                fs::create_directories(folderOf(id) / name);  // a folder where the page goes
                expectedInMessage = (folderOf(id) / name).string();
            } else {
                f.RadioPrint.setChecked(true);
                if (fault == Fault::NoPrinter) printer->present = false;
                else printer->failAtPage = 2;
                expectedInMessage = fault == Fault::NoPrinter ? "No printer" : "Printing failed";
            }
            (cargoPosition ? f.SpeedButton21 : f.SpeedButton7).click();
            SCOPED_TRACE(static_cast<int>(fault) * 2 + cargoPosition);
            ASSERT_EQ(dialogs.messages().size(), 1u);
            EXPECT_NE(dialogs.messages()[0].find(expectedInMessage), std::string::npos) << dialogs.messages()[0];
            EXPECT_FALSE(anySaveMessage());
            EXPECT_FALSE(printer->open);
            EXPECT_EQ(f.TrackBarZoom.value(), 33);
            EXPECT_EQ(f.Edit7.text(), "12");
            expectReleased(f);
            if (fault == Fault::WriteFails) {  // the first page stays
                EXPECT_EQ(jpgs(folderOf(id)).size(), 1u);
            }
        }
    }
}

// What printing says without a default printer depends on whether any printer
// is installed: with printers but none chosen as the default, installing one
// is not the remedy. (The system printer passes the facts of the machine;
// no printer can be installed or chosen from a test.)
TEST(PrinterMissingMessage, NamesWhatIsMissing) {
    const std::string install = "No printer is available. Install a printer to print reports.";
    const std::string choose = "No default printer is set. Choose a default printer to print reports.";
    struct Case {
        int installed;
        bool hasDefault;
        std::string message;
    };
    for (const Case& c : {Case{0, false, install}, Case{1, false, choose}, Case{4, false, choose},
                          Case{1, true, ""}, Case{3, true, ""}})
        EXPECT_EQ(printerMissingMessage(c.installed, c.hasDefault), c.message) << c.installed << " " << c.hasDefault;
}

// A symbolic link in the place of the shipment's report folder (or of the
// carton designer's) is never followed: each report is refused with the
// folder named, and nothing lands where the link points.
TEST_F(ReportsTest, ALinkedReportFolderIsRefused) {
    TForm1& f = startReports();
    const fs::path outside = root().parent_path() / "elsewhere";
    fs::create_directories(outside);
    fs::create_directories(root() / "Report");
    fs::create_symlink(outside, folderOf("L1"));
    const std::string refused =
        "Can not save to " + folderOf("L1").string() + "\rA symbolic link stands on the way; nothing was saved.";
    SpeedButton* const runs[] = {&f.SpeedButton7, &f.SpeedButton21, &f.SpeedButton2};
    for (SpeedButton* run : runs) {
        load(f, "L1", 3, 2);
        openSelector(f);
        run->click();
        SCOPED_TRACE(run->name());
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{refused});
        EXPECT_TRUE(fs::is_empty(outside));
        expectReleased(f);
    }
    // Printing needs no folder.
    load(f, "L1", 3, 2);
    openSelector(f);
    f.RadioPrint.setChecked(true);
    f.SpeedButton7.click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(printer->documents.size(), 1u);

    // The carton designer's image folder.
    fs::create_symlink(outside, root() / "Report" / "Carton Design");
    f.Edit68.setText("CT");
    dialogs.clear();
    f.Button42.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not save to " +
                                                           (root() / "Report" / "Carton Design").string() +
                                                           "\rA symbolic link stands on the way; nothing was saved."});
    EXPECT_TRUE(fs::is_empty(outside));
}

// Window creation gives the cell image a white picture of the 3D view's
// size and the page image one of its own size.
TEST_F(ReportsTest, WindowCreationGivesTheReportImagesTheirPictures) {
    TForm1& f = start(false);
    const QImage cell = f.ImageMain.picture(), page = f.ImageReport.picture();
    ASSERT_FALSE(cell.isNull());
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(cell.size(), QSize(std::max(1, f.Viewport3D1.pixelWidth()), std::max(1, f.Viewport3D1.pixelHeight())));
    EXPECT_EQ(page.size(), QSize(f.ImageReport.pixelWidth(), f.ImageReport.pixelHeight()));
    EXPECT_EQ(cell.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(page.width() - 1, page.height() - 1), qRgb(255, 255, 255));
}

}  // namespace
