// The document editor and the trade document pages: column positions from
// the width fields, page counts and names of the commercial invoice and the
// packing list, where the ruled lines land, and the editor's commands.
#include <algorithm>
#include <filesystem>

#include <QImage>

#include "ink.h"
#include "platform/inifile.h"
#include "platform/printer.h"
#include "qt_app.h"
#include "reports/handlers.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

TEST(ReportColumns, EdgesFollowTheWidthFields) {
    struct Case {
        std::vector<double> widths;
        double left, right;
        std::vector<double> edges;
    };
    const double third = 2020.0 / 3;
    const Case cases[] = {
        // invoice defaults over an A4 page: 40 + share x 2020
        {{40, 10, 10, 8, 7, 10, 15}, 40, 2060, {40, 848, 1050, 1252, 1413.6, 1555, 1757, 2060}},
        // packing-list defaults over a Letter page: 40 + share x 2079
        {{10, 50, 8, 12, 12, 8}, 40, 2119, {40, 247.9, 1287.4, 1453.72, 1703.2, 1952.68, 2119}},
        // all 0: equal shares
        {{0, 0, 0}, 40, 2060, {40, 40 + third, 40 + 2 * third, 2060}},
        // a single non-zero field takes the whole width
        {{0, 5, 0}, 0, 100, {0, 0, 100, 100}},
    };
    for (const Case& c : cases) {
        const std::vector<double> e = reports::columnEdges(c.widths, c.left, c.right);
        ASSERT_EQ(e.size(), c.edges.size());
        for (size_t k = 0; k < e.size(); ++k) EXPECT_NEAR(e[k], c.edges[k], 1e-6) << k;
    }
}

// Size texts write numbers with two decimals; a cell that is no number
// prints as it stands.
TEST(ReportColumns, NumberCellsOrTheirText) {
    const struct {
        const char *cell, *text;
    } cases[] = {{"12.5", "12.50"}, {"0", "0.00"}, {"1200", "1200.00"}, {"abc", "abc"}, {"", ""}, {"1,2", "1,2"}};
    for (const auto& c : cases) EXPECT_EQ(reports::number2(c.cell), c.text) << c.cell;
}

class DocumentsTest : public AppFixture {
protected:
    DocumentsTest() { ensureQtApp(); }

    TForm1& startDocuments() {
        TForm1& f = start();
        printer = std::make_shared<MemoryPrinter>();
        f.reports.printer = printer;
        f.ClearNewShipment.click();  // the column layout of a new shipment
        return f;
    }

    // `lines` loaded cargo lines in the loaded list and both item tables,
    // then the selector is opened (which sets the report folder).
    void load(TForm1& f, const std::string& id, int lines) {
        f.Edit35.setText(id);
        f.StringLoadedListDetails.setRowCount(lines);
        f.StringLoadedList.setRowCount(lines);
        f.StringGridCIcargoList.setRowCount(lines + 1);
        f.StringGridPKcargoList.setRowCount(lines + 1);
        for (int r = 0; r < lines; ++r) {
            f.StringLoadedListDetails.setCells(2, r, "1200");
            f.StringLoadedList.setCells(5, r, "10.00");
            f.StringGridCIcargoList.setCells(0, r + 1, "C" + std::to_string(r + 1) + "  Box");
            f.StringGridPKcargoList.setCells(1, r + 1, "C" + std::to_string(r + 1) + "  Box\r[ 1 x 2 x 3 ]");
        }
        f.FirstReport = false;
        f.PanelReportSelector.setVisible(false);
        f.ButtonReport.click();
        dialogs.clear();
    }

    fs::path folderOf(const std::string& name) const { return root() / "Report" / name; }

    static std::vector<std::string> files(const fs::path& dir) {
        std::vector<std::string> names;
        if (!fs::is_directory(dir)) return names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<MemoryPrinter> printer;
};

std::vector<std::string> pageNames(const std::string& id, const std::string& suffix, int pages) {
    std::vector<std::string> v;
    for (int p = 1; p <= pages; ++p)
        v.push_back(id + suffix + std::to_string(p) + "-" + std::to_string(pages) + ".jpg");
    std::sort(v.begin(), v.end());
    return v;
}

TEST_F(DocumentsTest, PageCountsSizesAndNames) {
    TForm1& f = startDocuments();
    const struct {
        bool packing, a4;
        int lines, pages;
        QSize size;
    } cases[] = {
        {false, true, 25, 3, {2100, 2970}}, {false, false, 20, 2, {2159, 2794}}, {false, true, 12, 1, {2100, 2970}},
        {true, true, 25, 3, {2100, 2970}},  {true, false, 9, 1, {2159, 2794}},   {true, false, 10, 2, {2159, 2794}},
        {false, true, 0, 0, {}},            {true, true, 0, 0, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string id = "D" + std::to_string(++n);
        (c.a4 ? f.ReportSizeA4 : f.ReportSizeLetter).setChecked(true);
        load(f, id, c.lines);
        f.RSave.setChecked(true);
        (c.packing ? f.GenPackingList : f.GenCommercialInvoice).click();
        SCOPED_TRACE(id);
        const std::string suffix = c.packing ? " - Packing list " : " - Commercial invoice ";
        EXPECT_EQ(files(folderOf(id)), pageNames(id, suffix, c.pages));
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save " + std::to_string(c.pages) +
                                                               (c.pages < 2 ? " page to " : " pages to ") +
                                                               folderOf(id).string()});
        if (c.pages > 0) {
            const QImage back(QString::fromStdString((folderOf(id) / pageNames(id, suffix, c.pages)[0]).string()));
            EXPECT_EQ(back.size(), c.size);
        }
        // Printed, each page is a document of its own.
        dialogs.clear();
        printer->documents.clear();
        f.RPrint.setChecked(true);
        (c.packing ? f.GenPackingList : f.GenCommercialInvoice).click();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(static_cast<int>(printer->documents.size()), c.pages);
        for (const auto& doc : printer->documents) EXPECT_EQ(doc.size(), 1u);
    }
}

// Ruled lines of the invoice on a full A4 page and on the last page of 25
// lines (one item row), in the "   Small" variant (table line 19).
TEST_F(DocumentsTest, InvoiceLinesLandWhereTheLayoutPutsThem) {
    TForm1& f = startDocuments();
    load(f, "L1", 25);
    f.RPrint.setChecked(true);
    f.GenCommercialInvoice.click();
    ASSERT_EQ(printer->documents.size(), 3u);
    const QImage& full = printer->documents[0][0];
    const QImage& last = printer->documents[2][0];
    // Title box top (40), reference lines from T = 190 every 60, the caption
    // row's line at T + 60 x 19 = 1330.
    for (int y : {40, 190, 250, 730, 1330}) EXPECT_TRUE(inked(full, 1000, y)) << y;
    // Item rows: A full page ends at Ye = 190 + 60 x 31 = 2050; its six
    // totals lines follow every 60 down to 2410.
    for (int y : {1390, 2050, 2110, 2410}) EXPECT_TRUE(inked(full, 300, y)) << y;
    EXPECT_FALSE(inked(full, 300, 2080));
    // One row: Ye = 1390, totals lines to 1750; nothing at the full page's 2050.
    for (int y : {1390, 1450, 1750}) EXPECT_TRUE(inked(last, 300, y)) << y;
    EXPECT_FALSE(inked(last, 300, 2050));
    // Column divider x1 = 40 + 0.4 x 2020 = 848 between the caption row's top
    // (Yt = 1270) and Ye.
    EXPECT_TRUE(inked(full, 848, 1700));
    EXPECT_FALSE(inked(full, 848, 1100));
    // Frame edges.
    EXPECT_TRUE(inked(full, 40, 2900));
    EXPECT_TRUE(inked(full, 2060, 2900));
    EXPECT_TRUE(inked(full, 1000, 2930));
}

// The packing list's table stands at a fixed place: caption row 1030 to
// 1130, 100-pixel rows, the total row 60 high.
TEST_F(DocumentsTest, PackingListLinesLandAtTheFixedTable) {
    TForm1& f = startDocuments();
    for (int k = 1; k <= 6; ++k) f.SpinPKn(k).setValue(0);  // equal shares
    load(f, "K1", 10);
    f.RPrint.setChecked(true);
    f.GenPackingList.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    const QImage& img = printer->documents[0][0];
    for (int y : {1030, 1130, 1230, 2130, 2190, 2930}) EXPECT_TRUE(inked(img, 140, y)) << y;
    EXPECT_FALSE(inked(img, 140, 2160));
    // x2 = 40 + 2 x 2020 / 6 runs down to the frame's bottom; x1 only to the total row.
    const int x1 = 40 + 2020 / 6, x2 = 40 + 2 * 2020 / 6;
    EXPECT_TRUE(inked(img, x2, 2800));
    EXPECT_TRUE(inked(img, x1, 2150));
    EXPECT_FALSE(inked(img, x1, 2800));
}

TEST_F(DocumentsTest, FailingWriteOrPrinterClaimsNothing) {
    TForm1& f = startDocuments();
    load(f, "E1", 25);
    const fs::path blocked = folderOf("E1") / "E1 - Commercial invoice 2-3.jpg";
    fs::create_directories(blocked);
    f.GenCommercialInvoice.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_NE(dialogs.messages()[0].find(blocked.string()), std::string::npos);
    for (Control* c : std::initializer_list<Control*>{&f.TabControl3, &f.TabControlReport, &f.ToolBar21})
        EXPECT_TRUE(c->isEnabled()) << c->name();

    dialogs.clear();
    printer->present = false;
    f.RPrint.setChecked(true);
    f.GenPackingList.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind("No printer", 0), 0u);
    EXPECT_TRUE(f.TabControl3.isEnabled());
}

TEST_F(DocumentsTest, EditorModesTabsAndPickers) {
    TForm1& f = startDocuments();
    load(f, "M1", 2);
    f.SpeedButton20.click();
    EXPECT_TRUE(f.PanelReportOption.isVisible());
    EXPECT_FALSE(f.PanelReportSelector.isVisible());
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargo, &f.GenCommercialInvoice, &f.Text137,
                                                      &f.RefDatan(1)})
        EXPECT_TRUE(c->isVisible()) << c->name();
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargoPK, &f.GenPackingList, &f.TabShippingMark,
                                                      &f.Text145Report, &f.RefDatan(2)})
        EXPECT_FALSE(c->isVisible()) << c->name();
    // The packing-list title stands where the invoice title does.
    EXPECT_EQ(f.RefDatan(2).top(), f.RefDatan(1).top());

    EXPECT_FALSE(f.SaveDefLayout.isVisible());
    f.TabControlReport.setActiveTab(f.TabShipCargo);
    EXPECT_TRUE(f.SaveDefLayout.isVisible());
    f.TabControlReport.setActiveTab(f.TabShipTo);
    EXPECT_FALSE(f.SaveDefLayout.isVisible());
    f.TabControlReport.setActiveTab(f.TabShipCargoPK);
    EXPECT_TRUE(f.SaveDefLayout.isVisible());

    f.RefDataSPDatan(5).setText("typed");
    f.ComboBox19.setItemIndex(0);
    EXPECT_EQ(f.RefDataSPDatan(5).text(), "typed");
    f.ComboBox19.setItemIndex(4);
    EXPECT_EQ(f.RefDataSPDatan(5).text(), "FOB - Free Onboard Vessel");

    f.Button46.click();
    EXPECT_FALSE(f.PanelReportOption.isVisible());
    EXPECT_FALSE(f.PanelReportSelector.isVisible());
}

TEST_F(DocumentsTest, StandardTextsAndShipperUpdate) {
    TForm1& f = startDocuments();
    f.DefRepDatan(1).setText("INVOICE");
    f.UserDn(1).setText("Me Ltd");
    f.UserDn(15).setText("Ann");
    f.RefDatan(1).setText("x");
    f.RefDatan(18).setText("a note");
    f.RefDataSPDatan(3).setText("INV-7");
    f.RefDataSPn(1).setText("changed");
    f.ButtonRetriveSTDForm.click();
    EXPECT_EQ(f.RefDatan(1).text(), "INVOICE");
    EXPECT_EQ(f.RefDatan(18).text(), "");
    EXPECT_EQ(f.RefDatan(19).text(), "Ann");
    EXPECT_EQ(f.RefDatan(21).text(), "Date");
    EXPECT_EQ(f.RefDataSPn(1).text(), "Ship Date");
    EXPECT_EQ(f.RefDataSPDatan(3).text(), "INV-7");
    EXPECT_EQ(f.RefDataSP1data.date(), today());

    for (int i = 1; i <= 14; ++i) f.RepShippern(i).setText("old");
    f.Button52.click();
    EXPECT_EQ(f.RepShippern(1).text(), "Me Ltd");
    EXPECT_EQ(f.RepShippern(14).text(), f.UserDn(14).text());
}

// Opening the packing list refreshes pieces, weights and volumes from the
// loaded lists; an edited description stays.
TEST_F(DocumentsTest, PackingListRefreshKeepsDescriptions) {
    TForm1& f = startDocuments();
    load(f, "R1", 2);
    f.StringGridPKcargoList.setCells(1, 1, "edited");
    f.StringGridPKcargoList.setCells(3, 2, "999");
    f.StringLoadedList.setCells(6, 1, "20.50");
    f.SpeedButton22.click();
    EXPECT_EQ(f.StringGridPKcargoList.cells(1, 1), "edited");
    EXPECT_EQ(f.StringGridPKcargoList.cells(2, 1), "1,200");
    EXPECT_EQ(f.StringGridPKcargoList.cells(3, 2), "10.00");
    EXPECT_EQ(f.StringGridPKcargoList.cells(4, 2), "20.50");
    EXPECT_TRUE(f.GenPackingList.isVisible());
    EXPECT_TRUE(f.TabShippingMark.isVisible());
    EXPECT_FALSE(f.GenCommercialInvoice.isVisible());
}

}  // namespace

namespace {
// The editor's "Save" writes the open shipment under its name, asking
// nothing, and says "Save already !" only when the file was written.
TEST_F(DocumentsTest, EditorSaveWritesWithoutQuestions) {
    TForm1& f = startDocuments();
    bool noticeShown = false;
    application.sleepHook = [&](int) { noticeShown = noticeShown || f.Text192.isVisible(); };
    f.Edit35.setText("J1");
    f.CurFilename = "Job1";
    dialogs.clear();
    f.Button47.click();
    EXPECT_TRUE(fs::exists(root() / "Shipment" / "Job1.tvs"));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(f.Confirmtosave);
    EXPECT_TRUE(f.ToolBar21.isEnabled());
    EXPECT_FALSE(f.Text192.isVisible());

    // A save that cannot write its file (a folder stands where the file
    // goes, as unwritable as a full disk) says why and claims nothing.
    fs::create_directories(root() / "Shipment" / "Job2.tvs");
    f.CurFilename = "Job2";
    noticeShown = false;
    f.Button47.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind("Can not save file", 0), 0u) << dialogs.messages()[0];
    EXPECT_FALSE(noticeShown);
    EXPECT_FALSE(f.Text192.isVisible());
    EXPECT_TRUE(f.Confirmtosave);
    for (Control* c : std::initializer_list<Control*>{&f.TabControl3, &f.TabControlReport, &f.ToolBar21})
        EXPECT_TRUE(c->isEnabled()) << c->name();
    EXPECT_TRUE(fs::is_directory(root() / "Shipment" / "Job2.tvs"));
}

// Before any new or opened shipment the editor holds the built-in layout:
// each caption field its default caption, each width field its width, the
// tables' caption rows from them; a shipment saved then stores that layout
// and its packing list draws it.
TEST_F(DocumentsTest, LayoutFromStartUp) {
    TForm1& f = start();
    printer = std::make_shared<MemoryPrinter>();
    f.reports.printer = printer;
    const char* const invoice[7] = {"Description of contents", "HS Code", "C/O", "Quantity", "Unit", "Unit Value",
                                    "Total Value"};
    const double invoiceWidths[7] = {40, 10, 10, 8, 7, 10, 15};
    const char* const packing[6] = {"C/NO", "Description of contents", "Quantity", "N.W.", "G.W.", "Volume"};
    const double packingWidths[6] = {10, 50, 8, 12, 12, 8};
    const char* const packingRow[6] = {"C/NO", "Description of contents", "Quantity", "N.W.\r(kg.)", "G.W.\r(kg.)",
                                       "Volume\r(cbm.)"};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(f.RepCIcargon(k).text(), invoice[k - 1]) << k;
        EXPECT_EQ(f.RepCIcargon(k).prompt(), invoice[k - 1]) << k;
        EXPECT_EQ(f.SpinIVn(k).value(), invoiceWidths[k - 1]) << k;
        EXPECT_EQ(f.StringGridCIcargoList.cells(k - 1, 0), invoice[k - 1]) << k;
    }
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(f.RepPKcargon(k).text(), packing[k - 1]) << k;
        EXPECT_EQ(f.SpinPKn(k).value(), packingWidths[k - 1]) << k;
        EXPECT_EQ(f.StringGridPKcargoList.cells(k - 1, 0), packingRow[k - 1]) << k;
    }
    // The invoice table's widths: 40 % of the table for the first column.
    EXPECT_NEAR(f.StringGridCIcargoList.column(0).width, 0.4 * f.StringGridCIcargoList.width(), 1e-9);

    f.Edit35.setText("EARLY");
    dialogs.inputs = {std::string("early")};
    f.ButtonSaveShipment.click();
    const IniFile saved((root() / "Shipment" / "early.tvs").string());
    for (int k = 1; k <= 7; ++k) {
        const std::string n = (k < 10 ? "0" : "") + std::to_string(k);
        EXPECT_EQ(saved.readString("data", "RepClCargo" + n, "?"), invoice[k - 1]) << k;
        EXPECT_EQ(saved.readFloat("data", "SpinIV" + n, -1), invoiceWidths[k - 1]) << k;
    }
    for (int k = 1; k <= 6; ++k) {
        const std::string n = "0" + std::to_string(k);
        EXPECT_EQ(saved.readString("data", "RepPKCargo" + n, "?"), packing[k - 1]) << k;
        EXPECT_EQ(saved.readFloat("data", "SpinPK" + n, -1), packingWidths[k - 1]) << k;
    }

    // The packing list (A4, 2020 wide between the frame's edges): the
    // divider after "C/NO" at 40 + 10 % = 242, not at the equal share 377,
    // and the captions written in the caption row (1030 to 1130).
    load(f, "EARLY", 3);
    f.RPrint.setChecked(true);
    f.GenPackingList.click();
    ASSERT_EQ(printer->documents.size(), 1u);
    const QImage& page = printer->documents[0][0];
    const int Ye = 190 + 940 + 100 * 3;
    EXPECT_TRUE(inked(page, 242, Ye + 30));
    EXPECT_FALSE(inked(page, 377, Ye + 30));
    int ink = 0;
    for (int y = 1040; y < 1120; ++y)
        for (int x = 260; x < 1230; ++x) ink += inked(page, x, y);
    EXPECT_GT(ink, 200);  // "Description of contents"
}
}  // namespace
