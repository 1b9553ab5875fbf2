#pragma once
// Handlers of the reports and trade documents: the report selector over the
// 3D view, the report runs (summary, load plan, cargo position), the
// document editor and the commercial invoice and packing list pages.
//
// Pictures of the load come from the 3D view through `viewPicture`, after
// the run has set the step slider, the camera sliders and the view flags
// (`ReportMode`, `Fullmode`, `ShowCargo`) and fired the redraw, exactly as a
// user's moves would. Pages are built on bitmaps (platform/bitmap.h) and
// either saved as JPEG files into the shipment's report folder or printed on
// `printer`.
//
// Every report run is framed: whatever fails while pages are painted,
// written or printed, the frame end still runs (camera back, full redraw,
// view back to full size, controls enabled, totals restored), the failure is
// shown, and no "Save ..." message claims pages that were not written.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "platform/bitmap.h"
#include "platform/printer.h"

namespace tov {

class TForm1;

class ReportsHandlers {
public:
    explicit ReportsHandlers(TForm1& f);
    void bind();

    // The picture of the 3D view, width x height pixels, with the current
    // step, camera and view flags: the 3D view's own picture (bind()); tests
    // may replace it to watch what each cell asks for.
    std::function<QImage(int width, int height)> viewPicture;
    // The printer report runs print on: the system's default printer unless
    // replaced (tests put a MemoryPrinter here).
    std::shared_ptr<Printer> printer;

    // ---- report selector and runs
    // The window is closing: a report run under way ends at its next page or
    // cell, keeping the pages written so far, with the frame end as usual
    // and no closing message; a run that starts meanwhile ends the same way.
    void stopForClose() { closing = true; }
    bool closing = false;

    void ButtonReportClick();
    void SpeedButton2Click();   // load summary
    void DrawSummaryReportClick();
    void SpeedButton7Click();   // load plan
    void Draw6StepsClick();
    void SpeedButton21Click();  // cargo position

    // ---- document editor
    void SpeedButton20Click();  // opens the editor for the invoice
    void SpeedButton22Click();  // opens the editor for the packing list
    void Button46Click();       // closes the editor
    void TabControlReportChange();
    void ComboBox19Change();
    void ComboBox19Enter();
    void ComboBox19Exit();
    void Button52Click();
    void ButtonRetriveSTDFormClick();
    void Button48Click();  // commercial invoice pages
    void Button51Click();  // packing list pages

    // Column layout of the document item tables.
    void RepCIcargo01Change();
    void SpinIV01Change();
    void RepPKcargo01Change();
    void SpinPK01Change();
    void SaveDefLayoutClick();

    // The new and the blank shipment: document fields to the user's
    // defaults, column layout from the settings file, charges to zero.
    void resetDocumentFields();
    void resetColumnLayout();

    // Texts of the pages: the gridded page's header and container line, and
    // the summary page's right-hand block (customer, container, loaded
    // summary). Lines break at "\r".
    std::string pageHeaderText() const;
    std::string containerLineText() const;
    std::string summaryBlockText() const;

    // The cell and the page being painted.
    gfx::Bitmap cell, page;

private:
    struct Output;
    struct HeldBack;
    void frameStart(double viewWidth, double viewHeight);
    void frameEnd();
    // Runs `paint` inside the frame; returns the failure text ("" when none).
    std::string framed(double viewWidth, double viewHeight, const std::function<void()>& paint,
                       const std::function<void()>& beforeEnd = {});
    QImage takePicture(int width, int height);
    void pageHeader(double fontSize);
    // Saves or prints `page`; in a print run, page numbers above 1 start a
    // new printer page first. Throws on failure.
    void outputPage(Output& out, const std::string& suffix, int pageNo);
    void closePrint(Output& out, bool ok);
    void showSaved(int pages, const std::string& folder);
    void paintInvoicePage(int p, int pages, int rowsPerPage, bool packing);
    void documentRun(bool packing);
    // The checked path of a page file in the shipment's report folder;
    // throws when a symbolic link stands on the way.
    std::string pageFile(const std::string& suffix) const;
    std::string reportRoot() const;
    bool a4() const;

    TForm1& f;
    Output* output_ = nullptr;
    double rememberedCamera_[4] = {0, 0, 0, 0};
};

namespace reports {
// One folder or file-name component made from a shipment ID: "/", "\" and
// control characters become "_", a name of only dots becomes as many "_",
// so that no ID reaches outside the report folder. An empty ID gives
// `emptyName`.
std::string safeComponent(const std::string& id, const std::string& emptyName);

// The left edges x0 .. x(n-1) and the right edge of n columns spread over
// [left, right] in proportion to `widths`; widths adding up to 0 give equal
// shares.
std::vector<double> columnEdges(const std::vector<double>& widths, double left, double right);

// A cell's number written with "0.00"; a cell that is no number as its text.
std::string number2(const std::string& cell);

// The folder `root`/`component` when it may be used: a component that
// passes the name check and no symbolic link in its place; else nothing.
std::optional<std::string> checkedFolder(const std::string& root, const std::string& component);

// The message of a page that is refused because a symbolic link stands on
// the way to its folder.
std::string linkedFolderMessage(const std::string& folder);
}  // namespace reports

}  // namespace tov
