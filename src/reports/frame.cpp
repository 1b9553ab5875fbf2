// The report selector, the frame around every report run, page output
// (JPEG file or printer page) and the three report runs over the 3D view:
// load summary, load plan and cargo position.
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "app/form.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/format.h"
#include "reports/handlers.h"
#include "reports/run_support.h"

namespace tov {

namespace {
// Passed to printer->begin when the first printed page of a run opens the print job.
constexpr int kPrinterDpi = 1200;
// Written into the header of column 0 of StringLoadCargoList when the selector opens, before a
// load plan run and at the end of a cargo position run; the leading spaces are part of the
// caption.
const char* const kLoadedCargoCaption = "    Loaded cargo list ";

// Turns a control's fractional size into a whole pixel count with roundHalfEven, for bitmaps that
// must match the control.
int cellSize(double viewSize) { return static_cast<int>(roundHalfEven(viewSize)); }

// Both 0 and 1 take the singular, so showSaved(3, folder) reads "Save 3 pages to folder" and
// showSaved(1, folder) reads "Save 1 page to folder".
std::string pagesWord(int n) { return n < 2 ? " page to " : " pages to "; }
}  // namespace

namespace reports {
// Makes an id usable as one path component: an empty id gives emptyName, and slashes, backslashes,
// control bytes below 0x20 and DEL become '_'. A name made only of dots is replaced by as many
// underscores, so "a/b" gives "a_b" and ".." gives "__", and neither can name a parent folder.
std::string safeComponent(const std::string& id, const std::string& emptyName) {
    if (id.empty()) return emptyName;
    std::string out = id;
    for (char& c : out) {
        // The unsigned view keeps bytes above 0x7F from comparing as negative, so they pass
        // through unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7F) c = '_';
    }
    if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
    return out;
}

// Text that tryStrToFloat accepts is re-formatted with the "0.00" pattern; anything else, an empty
// cell included, comes back as it was.
std::string number2(const std::string& cell) {
    double v = 0;
    return tryStrToFloat(cell, v) ? formatFloat("0.00", v) : cell;
}
}  // namespace reports

// f is held by reference, so the form has to outlive these handlers; the printer is shared and can
// be replaced through the pointer.
ReportsHandlers::ReportsHandlers(TForm1& f) : printer(std::make_shared<SystemPrinter>()), f(f) {}

// Read afresh on each call, so the page size chosen at the moment a report runs sets its cell
// heights.
bool ReportsHandlers::a4() const { return f.ReportSizeA4.isChecked(); }

// Every shipment gets its own subfolder below this one.
std::string ReportsHandlers::reportRoot() const { return f.documentsFolder + "/Tovrena/Report"; }

// Throws EFileError when the folder is a symbolic link or pathInside finds no path. Example:
// Edit35 "A/1" with suffix " - Summary.jpg" and no shipment path yet gives folder reportRoot()/A_1
// and file "A_1 - Summary.jpg".
std::string ReportsHandlers::pageFile(const std::string& suffix) const {
    // The shipment's folder is one component below the report folder; the
    // page goes there only when no symbolic link stands on the way.
    const std::string component = f.ShipmentReportPath.empty()
                                      ? reports::safeComponent(f.Edit35.text(), "Noname")
                                      : files::extractFileName(f.ShipmentReportPath);
    // An empty id gives an empty prefix here, so the file name is the suffix alone.
    const std::string name = reports::safeComponent(f.Edit35.text(), "") + suffix;
    const std::string folder = reportRoot() + "/" + component;
    // A link is refused before any path is built, with the same message the selector's rule uses.
    if (files::linkExists(folder)) throw EFileError(reports::linkedFolderMessage(folder));
    const auto path = files::pathInside(reportRoot(), component + "/" + name, "", true);
    if (!path) throw EFileError("Cannot write the file " + folder + "/" + name);
    return *path;
}

namespace reports {
// Returns the folder's path only when pathInside accepts the component and no symbolic link exists
// there; either failure gives nullopt.
std::optional<std::string> checkedFolder(const std::string& root, const std::string& component) {
    const auto path = files::pathInside(root, component, "", false);
    if (!path || files::linkExists(*path)) return std::nullopt;
    return path;
}

// "\r" breaks the message into two rows, as in the program's other multi-row texts.
std::string linkedFolderMessage(const std::string& folder) {
    return "Can not save to " + folder + "\rA symbolic link stands on the way; nothing was saved.";
}
}  // namespace reports

// ------------------------------------------------------------ selector

void ReportsHandlers::ButtonReportClick() {
    // On the first opening, the load summary is run up to three times while FirstReport holds, so
    // it paints without saving or printing; a closing window ends the loop early.
    if (f.FirstReport) {
        for (int i = 0; i < 3 && !closing; ++i) f.SpeedButton2.click();
        f.FirstReport = false;
    }
    // The same rule pageFile uses when no shipment path is set, so the folder made here is the one
    // its pages go to.
    const std::string component = reports::safeComponent(f.Edit35.text(), "Noname");
    const std::string folder = reportRoot() + "/" + component;
    // A link in the folder's place is never followed: nothing is created
    // through it, and the pages refuse it when they are written.
    if (reports::checkedFolder(reportRoot(), component)) files::forceDirectories(folder);
    // Both paths are set even when the folder was refused, and pageFile then throws when a page is
    // written.
    f.ReportDbPath = folder;
    f.ShipmentReportPath = folder;

    // The colCount check keeps setHeader from reaching a grid that has no column 0.
    if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, kLoadedCargoCaption);
    f.ShowCargo.clear();

    f.StringLoadedList.setAlign(Align::Client);
    f.Image1.setAlign(Align::Client);
    // A new bitmap of Image1's rounded size replaces its picture before any report is drawn.
    gfx::Bitmap white(cellSize(f.Image1.width()), cellSize(f.Image1.height()));
    f.Image1.setPicture(white.image());

    // Puts the selector at the right edge of the 3D view, with its bottom 10 pixels above the
    // bottom of Image1 plus Panel1.
    f.PanelReportSelector.setLeft(f.Viewport3D1.width() - f.PanelReportSelector.width());
    f.PanelReportSelector.setTop(f.Image1.height() + f.Panel1.height() - f.PanelReportSelector.height() - 10);
    // The cargo position report can be started only when StringLoadCargoList has two rows or more.
    f.SpeedButton21.setEnabled(f.StringLoadCargoList.rowCount() >= 2);

    f.Text145Report.setBounds(f.Text137.left(), f.Text137.top(), f.Text145Report.width(), f.Text145Report.height());
    f.RefDatan(2).setBounds(f.RefDatan(1).left(), f.RefDatan(1).top(), f.RefDatan(2).width(),
                            f.RefDatan(2).height());
    f.TabControlReport.setActiveTab(f.TabShipmentDetail);
    f.SaveDefLayout.setVisible(false);

    f.Timer1.setEnabled(false);
    // This toggles the selector: it shows only after a successful load and while hidden, so a
    // second click hides it.
    f.PanelReportSelector.setVisible(f.LoadOK && !f.PanelReportSelector.isVisible());
}

// ------------------------------------------------------------ frame

// The controls a report run holds back, and the wider set of commands that
// could change the tables or the images while pages are painted (the main
// tabs, CALCULATE, "Output" and the document editor). The first list is
// enabled at the end as the program always has; the others get their
// earlier state back.
struct ReportsHandlers::HeldBack {
    // Handed to HoldBack as its first list, then enabled again when the run ends.
    static std::vector<Control*> always(TForm1& f) {
        return {&f.ButtonReport, &f.ButtonPlay,   &f.ButtonEmpty,    &f.ButtonFull,
                &f.TrackBarLoadPlan, &f.PlanView, &f.ListView,       &f.ButtonLoadList,
                &f.ButtonCargoList, &f.StringToploadd, &f.StringLoadCargoList, &f.ButtonInput};
    }
    // Handed to HoldBack as its second list; these get back the state they had before the run.
    static std::vector<Control*> more(TForm1& f) {
        return {&f.TabControl3, &f.Button1, &f.ButtonOutput, &f.TabControlReport, &f.ToolBar21, &f.ToolBarCharges};
    }
};

// Sets the fixed camera every report uses (zoom 28, elevation 70, angle 45) and centres a
// viewWidth x viewHeight 3D view in Image1; the caller must have saved the camera first, as framed
// does.
void ReportsHandlers::frameStart(double viewWidth, double viewHeight) {
    f.TrackBarZoom.setValue(28);
    f.TrackbarElevation.setValue(70);
    f.FLastAngleNow = 45.0;
    f.TrackBarRotate.setValue(45);
    f.Viewport3D1.setAlign(Align::None);
    // Example: Image1 of 1000 x 800 with a 445 x 288 view puts its corner at (277.5, 256).
    f.Viewport3D1.setBounds(f.Image1.width() / 2 - viewWidth / 2, f.Image1.height() / 2 - viewHeight / 2, viewWidth,
                            viewHeight);
    f.Fullmode = true;
    f.PanelReportSelector.setVisible(false);
}

// Gives back the camera framed saved, leaves report mode and redraws. A redraw error is held until
// the view is aligned to its client area again, then rethrown with the same message.
void ReportsHandlers::frameEnd() {
    f.TrackBarZoom.setValue(rememberedCamera_[0]);
    f.TrackbarElevation.setValue(rememberedCamera_[1]);
    f.FLastAngleNow = rememberedCamera_[2];
    f.TrackBarRotate.setValue(rememberedCamera_[3]);
    f.ReportMode = false;
    f.ProgressBar1.setVisible(false);
    std::string failure;
    try {
        f.ButtonDraw.click();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    f.Viewport3D1.setAlign(Align::Client);
    if (!failure.empty()) throw Exception(failure);
}

// Runs paint between frameStart and frameEnd while HoldBack disables the controls, and returns the
// first error message, or an empty string. beforeEnd and frameEnd still run after paint fails; the
// camera is saved before frameStart changes it.
std::string ReportsHandlers::framed(double viewWidth, double viewHeight, const std::function<void()>& paint,
                                    const std::function<void()>& beforeEnd) {
    std::string failure;
    {
        // Declared in this block so it is released at the block's end, after frameEnd has redrawn.
        reports::HoldBack held(HeldBack::always(f), HeldBack::more(f));
        rememberedCamera_[0] = f.TrackBarZoom.value();
        rememberedCamera_[1] = f.TrackbarElevation.value();
        rememberedCamera_[2] = f.FLastAngleNow;
        rememberedCamera_[3] = f.TrackBarRotate.value();
        try {
            frameStart(viewWidth, viewHeight);
            paint();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        try {
            if (beforeEnd) beforeEnd();
            frameEnd();
        } catch (const std::exception& e) {
            // An earlier paint error is kept, so the message shown is the first one.
            if (failure.empty()) failure = e.what();
        }
    }
    return failure;
}

// Falls back to a plain bitmap of the asked size when no callback is set or it gives a null image;
// any other picture is scaled to exactly width x height without keeping its aspect ratio.
QImage ReportsHandlers::takePicture(int width, int height) {
    QImage img = viewPicture ? viewPicture(width, height) : QImage();
    if (img.isNull()) return gfx::Bitmap(width, height).image();
    if (img.width() != width || img.height() != height)
        img = img.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

// ------------------------------------------------------------ page output

void ReportsHandlers::outputPage(Output& out, const std::string& suffix, int pageNo) {
    // The finished page is shown on the report tab before it is saved or printed.
    f.ImageReport.setPicture(page.image());
    // In save mode each page is a JPEG at pageFile(suffix), and a failed save throws EFileError
    // with saveJpeg's error text.
    if (!out.print) {
        const std::string path = pageFile(suffix);
        std::string error;
        if (!page.saveJpeg(path, error)) throw EFileError(error);
        ++out.written;
        return;
    }
    // Without a printer object the message comes from printerMissingMessage; with one that is
    // unavailable, from the printer itself.
    if (!printer || !printer->available())
        throw Exception(printer ? printer->missingMessage() : printerMissingMessage(0, false));
    // The first page of an Output opens the job; later pages start a new sheet only when pageNo is
    // above 1, so the job's first sheet is never preceded by an empty one.
    if (!out.started) {
        if (!printer->begin(kPrinterDpi)) throw Exception("Printing failed: " + printer->lastError());
        out.started = true;
    } else if (pageNo > 1 && !printer->newPage()) {
        throw Exception("Printing failed: " + printer->lastError());
    }
    if (!printer->drawPage(page.image())) throw Exception("Printing failed: " + printer->lastError());
    ++out.written;
}

// Does nothing unless a job was begun. started is cleared first, so a second call has no effect,
// and a failed end throws only when ok, so cleanup after an error keeps that first error.
void ReportsHandlers::closePrint(Output& out, bool ok) {
    if (!out.started) return;
    out.started = false;
    if (!printer->end() && ok) throw Exception("Printing failed: " + printer->lastError());
}

void ReportsHandlers::showSaved(int pages, const std::string& folder) {
    app().dialogs().showMessage("Save " + std::to_string(pages) + pagesWord(pages) + folder);
}

std::string ReportsHandlers::pageHeaderText() const {
    // Two rows: shipment id and date, then the description from Edit36 and Edit37.
    return "Shipment : " + f.Edit35.text() + "  Date : " + f.DateEdit1.text() + "\r" + "Description : " +
           f.Edit36.text() + " " + f.Edit37.text();
}

std::string ReportsHandlers::containerLineText() const {
    // Two rows: container id and description, then its size, volume and weight capacity with their
    // units, separated by " | ".
    return "Container : " + f.Edit26.text() + " | " + f.Edit18.text() + "\r" + f.NumberBox7.text() + " x " +
           f.NumberBox8.text() + " x " + f.NumberBox9.text() + " " + f.Text55.text() + " | " + f.Edit29.text() +
           " " + f.Text53.text() + " | " + f.NumberBox5.text() + " " + f.Text49.text();
}

// The page header and the container line of a gridded page: they share
// their rows, so a long description ends with "..." before the container's
// size begins.
void ReportsHandlers::pageHeader(double fontSize) {
    // Both texts take the same rectangle, one aligned left and one right, from x 90 to 20 pixels
    // short of the page's right edge.
    const gfx::Rect r{90, 20, page.width() - 20.0, page.height() - 10.0};
    page.drawTexts({{pageHeaderText(), r, gfx::HAlign::Left, gfx::VAlign::Top},
                    {containerLineText(), r, gfx::HAlign::Right, gfx::VAlign::Top}},
                   fontSize);
}

namespace {
// Cell k (1..8) of the 2 x 4 grid: its top-left corner on the page.
QPoint cellPlace(int k, int w, int h) {
    // Odd k goes to the left column and even k to the right; row is (k + 1) / 2. Example: k 5 with
    // 400 x 300 cells gives (80, 650), and k 8 gives (480, 950).
    const int column = (k % 2 == 1) ? 0 : 1;
    const int row = (k + 1) / 2;
    return {80 + column * w, 50 + (row - 1) * h};
}

// The size text of a cargo line: box, palletised or cylinder.
std::string sizeText(const std::string& type, const std::string& l, const std::string& w, const std::string& h,
                     const std::string& palletH, const std::string& unit) {
    using reports::number2;
    // Type "2" gives two numbers, the second labelled Height, with the unit appended without a
    // space; type "1" adds palletH in brackets; every other type gives three numbers.
    if (type == "2") return number2(l) + " x Height " + number2(w) + unit;
    if (type == "1")
        return number2(l) + " x " + number2(w) + " x " + number2(h) + " [" + number2(palletH) + "] " + unit;
    return number2(l) + " x " + number2(w) + " x " + number2(h) + " " + unit;
}
}  // namespace

// ------------------------------------------------------------ load summary

void ReportsHandlers::SpeedButton2Click() {
    // While FirstReport holds (the runs at the first opening of the
    // selector) the page is painted but neither saved nor printed.
    const bool quiet = f.FirstReport;
    // The page of this run goes into out; output_ points at it during the frame so
    // DrawSummaryReportClick writes there, and the former value comes back afterwards.
    Output out;
    Output* const outer = output_;
    output_ = &out;
    bool painted = false;
    std::string failure = framed(445, a4() ? 314.75 : 288, [&] {
        f.DrawSummaryReport.click();
        // A load with no plan steps paints nothing, so nothing is saved or printed.
        painted = f.TrackBarLoadPlan.max() > 0;
    });
    output_ = outer;
    if (failure.empty() && painted && !quiet && !closing) {
        // When saving, DrawSummaryReportClick has already written the page, so only a message
        // shows; otherwise the page is printed as a one-page job.
        if (f.RadioSave.isChecked()) {
            app().dialogs().showMessage("Save to " + f.ShipmentReportPath);
        } else {
            out.print = true;
            try {
                outputPage(out, "", 1);
                closePrint(out, true);
            } catch (const std::exception& e) {
                failure = e.what();
                // Closing with ok false keeps the first print error as the message shown.
                closePrint(out, false);
            }
        }
    }
    // The quiet runs of the first opening make the 3D view visible again.
    if (quiet) f.Viewport3D1.setVisible(true);
    if (!failure.empty()) app().dialogs().showMessage(failure);
}

// The Customer section appears only when any of Custn 1 to 8 holds text: fields 1 to 4 each take a
// row, 5 to 7 share one row, 8 takes its own. The pallet height row appears only when
// Speedbutton11 is checked.
std::string ReportsHandlers::summaryBlockText() const {
    std::string customer;
    bool anyCustomer = false;
    for (int i = 1; i <= 8; ++i) anyCustomer = anyCustomer || !f.Custn(i).text().empty();
    if (anyCustomer) {
        customer = "Customer\r";
        for (int i = 1; i <= 4; ++i)
            if (!f.Custn(i).text().empty()) customer += f.Custn(i).text() + "\r";
        for (int i = 5; i <= 7; ++i)
            if (!f.Custn(i).text().empty()) customer += f.Custn(i).text() + " ";
        if (!f.Custn(8).text().empty()) customer += "\r" + f.Custn(8).text();
        customer += "\r";
    }
    std::string container = "Container\rID : " + f.Edit26.text() + "\r" + "Description : " + f.Edit18.text() +
                            "\r" + "Size : " + f.NumberBox7.text() + " x " + f.NumberBox8.text() + " x " +
                            f.NumberBox9.text() + " " + f.Text55.text() + "\r" + "Volume capacity : " +
                            f.Edit29.text() + " " + f.Text53.text() + "\r" + "Weight capacity : " +
                            f.NumberBox5.text() + " " + f.Text49.text() + "\r";
    if (f.Speedbutton11.isChecked())
        container += "Pallet Height : " + f.NumberBox4.text() + " " + f.Text50.text() + "\r";
    container += "\r";
    const std::string loaded = "Loaded summary\rVolume efficiency : " + f.Edit5.text() + " %" + "\r" +
                               "Weight efficiency : " + f.Edit15.text() + " %" + "\r" + "Quantity : " +
                               f.Edit7.text() + " Product : " + f.TotProductText.text() + "\r" + "N.W. : " +
                               formatFloat("#,##0.00", f.TotLoadedNWgt) + " G.W. : " + f.Edit8.text() + " " +
                               f.Text49.text() + "\r" + "Volume : " + f.Edit9.text() + " " + f.Text53.text() +
                               " Value : " + f.Edit12.text() + " " + f.ShipmentCurrency.text();
    return customer + container + loaded;
}

void ReportsHandlers::DrawSummaryReportClick() {
    // Returns at once when the load plan has no steps.
    if (f.TrackBarLoadPlan.max() <= 0) return;
    const int W = 445, H = a4() ? 315 : 288;
    // The page holds 2 x 4 cells: 890 x 1260 pixels for A4, else 890 x 1152.
    const int PW = 2 * W, PH = 4 * H;
    f.ProgressBar1.setVisible(true);
    f.ReportMode = false;
    // The picture must show the whole load, so the slider moves to its last step, redrawing only
    // when it was elsewhere.
    if (f.TrackBarLoadPlan.value() != f.TrackBarLoadPlan.max()) {
        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
        f.ButtonDraw.click();
    }
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.ImageMain.setBounds(f.ImageMain.left(), f.ImageMain.top(), f.Viewport3D1.width(), f.Viewport3D1.height());
    cell.setSize(W, H);
    f.ProgressBar1.setValue(0);
    page.setSize(PW, PH);

    cell.copyFrom(takePicture(W, H), 0, 0);
    f.ImageMain.setPicture(cell.image());
    // The 3D picture sits 100 pixels in at the top of the page, next to the header and block
    // texts.
    page.copyFrom(cell.image(), 100, 0);

    using gfx::HAlign;
    using gfx::VAlign;
    const double size = 14;
    const gfx::Rect block{80, 20, PW - 20.0, PH - 10.0};
    const std::string nw = formatFloat("#,##0.00", f.TotLoadedNWgt);
    // The table starts at y = 300, or an em below the right-hand block when
    // a long customer block reaches further down, so that they never
    // overprint.
    const std::string blockText = summaryBlockText();
    // Example: a block whose bounds end at y 312.4 gives ceil 313 plus 14, a table top of 327; a
    // shorter block leaves 300.
    const double tableTop =
        std::max(300.0, std::ceil(page.textBounds(blockText, block, size, HAlign::Right, VAlign::Top).bottom) + size);

    // The loaded-items table: one text per column, from the table's top down.
    const StringGrid& list = f.StringLoadedList;
    // Builds one column's text: caption, then one row per grid row joined by "\r", then, when a
    // total is given, a blank row and the total.
    auto column = [&](const std::string& caption, const std::function<std::string(int)>& cellText,
                      const std::string* total) {
        std::string t = caption;
        for (int r = 0; r < list.rowCount(); ++r) t += (r > 0 ? "\r" : "") + cellText(r);
        if (total) t += "\r\r" + *total;
        return t;
    };
    struct Col {
        std::string caption;
        std::function<std::string(int)> cell;
        std::string total;
        bool hasTotal;
        double left, right, bottom;
        HAlign align;
        int progress;
    };
    // Each cell function keeps its own column number c and reads the grid through the reference to
    // list.
    auto cellOf = [&](int c) { return [&list, c](int r) { return list.cells(c, r); }; };
    // Right-aligned columns start at x 0, so only their right edge places them; the last column's
    // progress of -1 leaves the bar unchanged.
    const Col cols[] = {
        {"No.\r\r", cellOf(0), "", false, 80, 120, PH - 5.0, HAlign::Center, 20},
        {"                     Description of contents\r\r",
         [&list](int r) { return list.cells(1, r) + "  " + list.cells(2, r); }, "", false, 120, W - 10.0, PH - 10.0,
         HAlign::Left, 40},
        {"Qty.  \r\r", cellOf(3), f.Edit7.text(), true, 0, 485, PH - 10.0, HAlign::Right, 50},
        {"Product\r\r", cellOf(4), f.TotProductText.text(), true, 0, 550, PH - 10.0, HAlign::Right, 60},
        {"N.W.  \r\r", cellOf(5), nw, true, 0, 640, PH - 10.0, HAlign::Right, 70},
        {"G.W.  \r\r", cellOf(6), f.Edit8.text(), true, 0, 730, PH - 10.0, HAlign::Right, 80},
        {"Vol.  \r\r", cellOf(7), f.Edit9.text(), true, 0, 790, PH - 10.0, HAlign::Right, 90},
        {"Value    \r\r", cellOf(8), f.Edit12.text(), true, 0, PW - 20.0, PH - 10.0, HAlign::Right, -1},
    };
    // Every text of the page is fitted at once, as the header's rows and
    // the table's rows are each shared by several texts.
    std::vector<gfx::PageText> texts{{pageHeaderText(), block, HAlign::Left, VAlign::Top},
                                     {blockText, block, HAlign::Right, VAlign::Top}};
    for (const Col& c : cols)
        texts.push_back({column(c.caption, c.cell, c.hasTotal ? &c.total : nullptr),
                         {c.left, tableTop, c.right, c.bottom},
                         c.align, VAlign::Top});
    // The draw calls below index the result in the order built here: header, block, then one text
    // per column.
    texts = page.fitTexts(std::move(texts), size);
    auto draw = [&](const gfx::PageText& t) { page.drawText(t.text, t.rect, size, t.h, t.v, false); };
    draw(texts[0]);
    draw(texts[1]);
    f.ProgressBar1.setValue(10);
    for (size_t i = 0; i < std::size(cols); ++i) {
        draw(texts[i + 2]);
        if (cols[i].progress >= 0) f.ProgressBar1.setValue(cols[i].progress);
    }
    f.ImageReport.setPicture(page.image());

    // Saves only outside the first opening and in save mode, into the run's Output when one is
    // set, else into a local one; printing is left to SpeedButton2Click.
    if (!f.FirstReport && f.RadioSave.isChecked()) {
        Output local;
        outputPage(output_ ? *output_ : local, " - Summary.jpg", 1);
    }
    f.ProgressBar1.setValue(100);
    // Lets the window show the finished bar before it is hidden.
    app().processMessages();
    f.ReportMode = false;
    f.ProgressBar1.setVisible(false);
}

// ------------------------------------------------------------ load plan

void ReportsHandlers::SpeedButton7Click() {
    // With the header reset and ShowCargo empty, the plan shows all cargo.
    if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, kLoadedCargoCaption);
    f.ShowCargo.clear();
    Output out;
    out.print = f.RadioPrint.isChecked();
    Output* const outer = output_;
    output_ = &out;
    // Totalpage is the step count divided by 8, rounded up: 19 steps give (19 + 7) / 8 = 3 pages,
    // with 8, 8 and 3 cells.
    std::string failure = framed(400, a4() ? 299.75 : 273, [&] {
        const int steps = static_cast<int>(roundHalfEven(f.TrackBarLoadPlan.max()));
        f.Totalpage = 0;
        if (steps > 0) {
            f.ProgressBar1.setVisible(true);
            f.ReportMode = true;
            f.Totalpage = std::max(1, (steps + 7) / 8);
            // The scene starts empty: step 1 is the first block alone, and
            // every later step is drawn over the earlier ones.
            f.view3d.clearLoadScene();
            try {
                // Each Draw6Steps click paints and outputs the page pagenow names; a closing
                // window stops before the next page.
                for (f.pagenow = 1; f.pagenow <= f.Totalpage && !closing; ++f.pagenow) f.Draw6Steps.click();
                closePrint(out, true);
            } catch (...) {
                // The job is closed before the error goes on to framed, which turns it into the
                // message shown.
                closePrint(out, false);
                throw;
            }
            f.ReportMode = false;
            f.ProgressBar1.setVisible(false);
        }
    }, [&] {
        // The frame end redraws the whole load, also after a failure part-way.
        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
    });
    output_ = outer;
    // The saved message counts Totalpage, the planned pages.
    if (!failure.empty())
        app().dialogs().showMessage(failure);
    else if (!out.print && !closing)
        showSaved(f.Totalpage, f.ShipmentReportPath);
}

// Uses the run's Output when one is set, else a local one whose print choice comes from
// RadioPrint.
void ReportsHandlers::Draw6StepsClick() {
    Output local;
    local.print = f.RadioPrint.isChecked();
    Output& out = output_ ? *output_ : local;
    f.ReportMode = true;
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    const int W = 400, H = a4() ? 300 : 273;
    f.ImageMain.setBounds(f.ImageMain.left(), f.ImageMain.top(), f.Viewport3D1.width(), f.Viewport3D1.height());
    cell.setSize(W, H);
    // 890 x 1260 pixels for A4, with room for the margins cellPlace leaves.
    page.setSize(2 * W + 90, 4 * H + 60);
    const int steps = static_cast<int>(roundHalfEven(f.TrackBarLoadPlan.max()));
    const StringGrid& blocks = f.StringGrid12;
    for (int k = 1; k <= 8; ++k) {
        if (k == 1) {
            page.clear();
            pageHeader(12);
        }
        // Example: page 2, cell 3 is step 11.
        f.currentstep = (f.pagenow - 1) * 8 + k;
        // Every step is drawn, also when the slider already stands there.
        if (f.TrackBarLoadPlan.value() == f.currentstep)
            f.ButtonDraw.click();
        else
            f.TrackBarLoadPlan.setValue(f.currentstep);
        // Integer percent: step 11 of 19 gives 57.
        if (steps > 0) f.ProgressBar1.setValue(f.TrackBarLoadPlan.value() * 100 / f.TrackBarLoadPlan.max());
        // The row of StringGrid12 read for a step is the step number itself.
        const int r = f.currentstep;
        const std::string unitL = f.Unit1.text(), unitW = f.Unit3.text();
        const std::string size =
            sizeText(blocks.cells(25, r), blocks.cells(14, r), blocks.cells(15, r), blocks.cells(16, r),
                     blocks.cells(20, r), unitL);
        // Lets the view redraw the new step before its picture is taken.
        app().processMessages();
        cell.copyFrom(takePicture(W, H), 0, 0);
        const gfx::Rect textRect{10, 10, W - 10.0, H - 10.0};
        cell.drawTexts({{"Step " + f.Text30.text() + "  Quantity : " + f.Edit14.text() + "\r" + "D : " +
                             f.Edepth.text() + " " + unitL + " " + f.Xdepth.text() + "\r" + "W : " +
                             f.Ewidth.text() + " " + unitL + " " + f.Xwidth.text() + "\r" + "H : " +
                             f.Eheight.text() + " " + unitL + " " + f.Xheight.text(),
                         textRect, gfx::HAlign::Left, gfx::VAlign::Top},
                        {f.Edit30.text() + "\r" + f.Edit31.text() + "\r" + " Pack : " + blocks.cells(19, r) +
                             "  Unit price : " + reports::number2(blocks.cells(27, r)) + " " + f.Text21.text() +
                             "\r" + "N.W. : " + reports::number2(blocks.cells(29, r)) + " " + unitW +
                             "  G.W. : " + reports::number2(blocks.cells(17, r)) + " " + unitW + "\r" + size,
                         textRect, gfx::HAlign::Right, gfx::VAlign::Bottom}},
                       12);
        f.ImageMain.setPicture(cell.image());
        const QPoint at = cellPlace(k, W, H);
        page.copyFrom(cell.image(), at.x(), at.y());
        app().processMessages();
        // The last step ends the page early, leaving the remaining cells blank.
        if (f.currentstep >= steps || closing) break;
    }
    // A run ended by a closing window leaves its unfinished page unwritten.
    if (closing) {
        f.ReportMode = false;
        return;
    }
    // Example name: " - Load plan 2-3.jpg"; pagenow as the page number keeps page 1 from starting
    // a new sheet.
    outputPage(out, " - Load plan " + std::to_string(f.pagenow) + "-" + std::to_string(f.Totalpage) + ".jpg",
               f.pagenow);
    // When no run owns the Output, this call's own print job is closed here.
    if (&out == &local) closePrint(local, true);
    f.ReportMode = false;
}

// ------------------------------------------------------------ cargo position

void ReportsHandlers::SpeedButton21Click() {
    // The six total fields show "wait" during the run and get their texts back afterwards, after a
    // failure too, as framed returns its message.
    Edit* const totals[] = {&f.Edit7, &f.TotProductText, &f.Edit12, &f.Edit8, &f.Edit9, &f.Edit48};
    std::string kept[6];
    for (int i = 0; i < 6; ++i) {
        kept[i] = totals[i]->text();
        totals[i]->setText("wait");
    }
    Output out;
    out.print = f.RadioPrint.isChecked();
    const int W = 400, H = a4() ? 300 : 273;
    std::string failure = framed(
        400, a4() ? 299.75 : 273,
        [&] {
            const StringGrid& cargo = f.StringLoadCargoList;
            const StringGrid& loaded = f.StringLoadedList;
            const StringGrid& details = f.StringLoadedListDetails;
            const int lines = cargo.rowCount();
            f.Totalpage = 0;
            // An empty cargo list ends the paint with Totalpage 0, and nothing is written.
            if (lines < 1) return;
            f.ProgressBar1.setVisible(true);
            f.ReportMode = true;
            // One cell per cargo line: 10 lines give 2 pages.
            f.Totalpage = std::max(1, (lines + 7) / 8);
            try {
                for (f.pagenow = 1; f.pagenow <= f.Totalpage && !closing; ++f.pagenow) {
                    f.Timer2.setEnabled(false);
                    f.ButtonPlay.setStyleLookup("playtoolbutton");
                    f.ImageMain.setBounds(f.ImageMain.left(), f.ImageMain.top(), f.Viewport3D1.width(),
                                          f.Viewport3D1.height());
                    cell.setSize(W, H);
                    page.setSize(2 * W + 90, 4 * H + 60);
                    for (int k = 1; k <= 8; ++k) {
                        if (k == 1) {
                            page.clear();
                            pageHeader(12);
                        }
                        f.currentstep = (f.pagenow - 1) * 8 + k;
                        // Grid rows start at 0, so step 11 reads row 10.
                        const int r = f.currentstep - 1;
                        // With ShowCargo set to the line's first cell, the slider goes to 0 and
                        // back to its last step, and ButtonDraw repaints the view.
                        f.TrackBarLoadPlan.setValue(0);
                        f.ShowCargo = cargo.cells(0, r);
                        f.Timer2.setEnabled(false);
                        f.Fullmode = true;
                        f.ReportMode = false;
                        f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
                        f.ButtonDraw.click();
                        // A cargo line has no single step, so the step and placement fields are
                        // blanked before the picture is taken.
                        for (Edit* e : {&f.Edepth, &f.Ewidth, &f.Eheight}) e->setText("-");
                        for (Label* l : {&f.Xdepth, &f.Xwidth, &f.Xheight}) l->setText("");
                        f.Text30.setText("");
                        f.Edit30.setText(loaded.cells(1, r));
                        f.Edit31.setText(loaded.cells(2, r));
                        f.Edit14.setText(cargo.cells(1, r));
                        f.ProgressBar1.setValue(f.currentstep * 100.0 / lines);
                        app().processMessages();
                        // A closing window seen after the message pump ends this page at once.
                        if (closing) break;
                        const std::string unitL = f.Unit1.text(), unitW = f.Unit3.text(), unitV = f.Text53.text();
                        const std::string currency = f.ShipmentCurrency.text();
                        const std::string size = sizeText(details.cells(17, r), details.cells(6, r),
                                                          details.cells(7, r), details.cells(8, r),
                                                          details.cells(12, r), unitL);
                        cell.copyFrom(takePicture(W, H), 0, 0);
                        const gfx::Rect textRect{10, 10, W - 10.0, H - 10.0};
                        cell.drawTexts(
                            {{loaded.cells(1, r) + " | " + loaded.cells(2, r) + "\r" + size + "\r" + "Volume : " +
                                  details.cells(10, r) + " " + unitV + "  Pack : " + details.cells(11, r) + "\r" +
                                  "N.W. : " + details.cells(21, r) + " " + unitW + "  G.W. : " +
                                  details.cells(9, r) + " " + unitW + "\r" + "Unit price : " +
                                  details.cells(19, r) + " " + currency,
                              textRect, gfx::HAlign::Left, gfx::VAlign::Top},
                             {"Qty : " + loaded.cells(3, r) + "\r" + "  Product : " + loaded.cells(4, r) + "\r" +
                                  "N.W. : " + loaded.cells(5, r) + " " + unitW + "\r" + " G.W. : " +
                                  loaded.cells(6, r) + " " + unitW + "\r" + "Volume : " + loaded.cells(7, r) + " " +
                                  unitV + "\r" + " Amount : " + loaded.cells(8, r) + " " + currency,
                              textRect, gfx::HAlign::Right, gfx::VAlign::Bottom}},
                            12);
                        f.ImageMain.setPicture(cell.image());
                        const QPoint at = cellPlace(k, W, H);
                        page.copyFrom(cell.image(), at.x(), at.y());
                        // The last cargo line ends the page early.
                        if (f.currentstep >= lines) break;
                    }
                    // Leaving here skips outputPage, so nothing is written for the page in
                    // progress.
                    if (closing) break;  // the unfinished page stays unwritten
                    outputPage(out,
                               " - Cargo position " + std::to_string(f.pagenow) + "-" +
                                   std::to_string(f.Totalpage) + ".jpg",
                               f.pagenow);
                    f.ReportMode = false;
                }
                closePrint(out, true);
            } catch (...) {
                closePrint(out, false);
                throw;
            }
            f.ReportMode = false;
            f.ProgressBar1.setVisible(false);
        },
        [&] {
            // Runs before frameEnd, so its redraw shows the whole load with the list header
            // restored.
            if (f.StringLoadCargoList.colCount() > 0) f.StringLoadCargoList.setHeader(0, kLoadedCargoCaption);
            f.ShowCargo.clear();
            f.TrackBarLoadPlan.setValue(f.TrackBarLoadPlan.max());
        });
    for (int i = 0; i < 6; ++i) totals[i]->setText(kept[i]);
    if (!failure.empty())
        app().dialogs().showMessage(failure);
    else if (!out.print && !closing)
        showSaved(f.Totalpage, f.ShipmentReportPath);
}

}  // namespace tov
