// Opening a shipment file: the window comes back as the file was saved,
// with its cargo lines, its computed load (shown again by "Output"), the
// options, the camera and every document field.
//
// Everything that can refuse the open (no selection, a vanished file, a file
// of the other unit system) is decided before the shown shipment is asked
// about or cleared, so a refused open changes nothing. From there the open
// always runs to its end: values that do not convert take their defaults and
// the user is told once what could not be read.
#include <algorithm>
#include <cctype>
#include <map>

#include "app/form.h"
#include "calc/work_tables.h"
#include "files/handlers.h"
#include "files/row_text.h"
#include "files/shipment_file.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/inifile.h"

namespace tov {

namespace {
namespace col = worktables::cargo;

// What the open had to repair, told to the user once at its end.
struct Repairs {
    int linesCut = -1;  // cargo lines kept when the two cargo tables disagreed
    int badCells = 0;   // cargo-line numbers that did not convert
};

// Columns of a cargo line that the totals and the colours compute with.
struct NumberColumn {
    int col;
    bool whole;
};
constexpr NumberColumn kCargoNumbers[] = {
    {col::Qty, true},     {col::Load, true},  {col::Length, false}, {col::Width, false}, {col::Height, false},
    {col::GW, false},     {col::Pack, true},  {col::Color, false},  {col::Price, false},
};

// Makes every number of the cargo lines readable: a number written with the
// other decimal separator is rewritten in the locale's, anything else that
// does not convert becomes 0.
int repairCargoNumbers(StringGrid& g) {
    int bad = 0;
    for (int r = 0; r < g.rowCount(); ++r) {
        for (const NumberColumn& nc : kCargoNumbers) {
            const std::string& cell = g.cells(nc.col, r);
            long long i = 0;
            double v = 0;
            if (nc.whole ? tryStrToInt64(cell, i) : tryStrToFloat(cell, v)) continue;
            if (!nc.whole && shipfile::readLenientFloat(cell, v)) {
                g.setCells(nc.col, r, floatToStr(v));
                continue;
            }
            g.setCells(nc.col, r, "0");
            ++bad;
        }
    }
    return bad;
}

void setBandProgress(TForm1& f, int bandStart, int bandWidth, int r, int n) {
    f.ProgressBar1.setValue(
        static_cast<double>(bandStart + roundHalfEven(static_cast<double>(r) * bandWidth / n)));
}
}  // namespace

void FilesHandlers::Button8Click() {
    Dialogs& d = app().dialogs();
    ListBox& list = f.ListBoxShipmentDB;
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");

    // Refusals come first; the shown shipment stays as it is.
    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to open");
        return;
    }
    const std::string jobName = list.selectedText();
    const std::optional<std::string> path = shipfile::pathOf(f, jobName);
    if (!path || !files::fileExists(*path)) {
        d.showMessage("File not exist");
        return;
    }
    {
        const IniFile probe(*path);
        if (shipfile::Reader(probe).text("unitsystem", f.MTText) != f.Text34.text()) {
            d.showMessage("Invalid unit system");
            return;
        }
    }

    if (!f.CurFilename.empty() && f.ShipChange &&
        d.confirm("Do You want to save change to\r\rshipment : " + f.CurFilename + "\r" + "\r" +
                  " before open this shipment ?")) {
        // The save replaces the earlier file only once the new one is
        // complete; when it fails the open stops and the window stays.
        f.Confirmtosave = false;
        if (!saveShipment()) return;
    }

    f.ClearNewShipment.click();

    f.AllowOverHang.setEnabled(false);
    f.Panel4.setEnabled(false);
    f.GroupBox5.setEnabled(false);
    f.GroupBox10.setEnabled(true);
    f.GroupBox11.setEnabled(true);
    // The tabs and the bar come back whatever happens while reading.
    struct Finish {
        TForm1& f;
        ~Finish() {
            f.TabControl3.setEnabled(true);
            f.ProgressBar1.setVisible(false);
        }
    } finish{f};
    // Read now: a save of this very shipment above has just rewritten it.
    const IniFile ini(*path);
    f.TabControl3.setEnabled(false);
    f.CurFilename = jobName;
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(true);
    restoreShipment(ini, jobName);
}

void FilesHandlers::restoreShipment(const IniFile& ini, const std::string& jobName) {
    const shipfile::Reader in(ini);
    Repairs repairs;

    // Shipment and container.
    f.DateEdit1.setDate(in.date("shipdate", today()));
    f.Edit36.setText(in.text("ship2", ""));
    f.Edit37.setText(in.text("ship3", ""));
    f.ShipmentCurrency.setText(in.text("shipcurrency", f.DefShipmentCurrency.text()));
    for (const char* name : {"Text21", "Text70", "Text79", "Text215"})
        if (Control* label = f.reg.find(name)) label->setText(f.ShipmentCurrency.text());
    f.CargoPalletH.setValue(in.number("cargopalleth", 20));
    f.Speedbutton11.setChecked(in.boolean("containerispallet", false));
    fire(f.Speedbutton11.onChange);
    f.Edit26.setText(in.text("containerid", "Container"));
    // The job name is the shipment ID; the file's own `ship1` is not used.
    f.Edit35.setText(jobName);
    f.Edit18.setText(in.text("containerdes", "Container description"));
    f.input.setContainerNumbers(in.number("conL", 500), in.number("conW", 200), in.number("conH", 250),
                                in.number("MaxLoadH", 50), in.number("conmaxwgt", 1000),
                                in.number("conpalleth", 10));
    f.AllowOverHang.setChecked(in.boolean("nooverhang", true));

    // The seven tables. Every restored row is emptied first, so no cell of
    // the window's earlier content survives; cells beyond the last column
    // are dropped.
    std::map<std::string, int> lastRows;
    for (const shipfile::Table& t : shipfile::tables(f)) lastRows[t.prefix] = -1;
    for (const std::string& key : ini.readSection(shipfile::kSection)) {
        const size_t dash = key.rfind('-');
        if (dash == std::string::npos) continue;
        std::string prefix = key.substr(0, dash);
        for (char& ch : prefix) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        auto it = lastRows.find(prefix);
        int row = 0;
        const std::string digits = key.substr(dash + 1);
        if (it == lastRows.end() || digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        row = std::stoi(digits);
        it->second = std::max(it->second, row);
    }
    for (const shipfile::Table& t : shipfile::tables(f)) {
        // A count beyond the last row the file holds, or beyond the cap,
        // is a damaged count.
        const int n = std::clamp(in.integer(std::string(t.prefix) + "rowcount", 0), 0,
                                 std::min(shipfile::kMaxTableRows, lastRows[t.prefix] + 1));
        t.grid.setRowCount(n);
        const int cols = t.grid.colCount();
        for (int r = t.firstRestoredRow; r < n; ++r) {
            setBandProgress(f, t.bandStart, t.bandWidth, r, n);
            app().processMessages();
            for (int c = 0; c < cols; ++c) t.grid.setCells(c, r, "");
            const std::string text = in.text(std::string(t.prefix) + "-" + std::to_string(r), "");
            if (text.empty()) continue;
            const std::vector<std::string> cells = decodeRowText(text);
            const int m = std::min(static_cast<int>(cells.size()), cols);
            for (int c = 0; c < m; ++c) t.grid.setCells(c, r, cells[static_cast<size_t>(c)]);
        }
        f.ProgressBar1.setValue(t.bandStart + t.bandWidth);
    }
    // The cargo lines and the input table describe the same lines; when the
    // file disagrees, the shorter of the two counts and the load is dropped.
    if (f.CargoList.rowCount() != f.StringCargoInputList.rowCount()) {
        repairs.linesCut = std::min(f.CargoList.rowCount(), f.StringCargoInputList.rowCount());
        f.CargoList.setRowCount(repairs.linesCut);
        f.StringCargoInputList.setRowCount(repairs.linesCut);
    }
    repairs.badCells = repairCargoNumbers(f.CargoList);
    f.Totitems = f.StringCargoInputList.rowCount();

    // Calculation state and options.
    f.NOOVERH = in.boolean("nooverh", false);
    f.CargoPallet = in.boolean("cargopallet", false);
    f.ConPallet = in.boolean("conpallet", false);
    f.STH = in.boolean("sth", true);
    f.STL = in.boolean("stl", true);
    f.STW = in.boolean("stw", true);
    f.mnw = in.integer("mnw", 10);
    f.mnl = in.integer("mnl", 10);
    f.mnh = in.integer("mnh", 10);
    f.mainconH = in.integer("mainconh", 10);
    f.Maxst = in.integer("maxst", 99);
    f.mainw = in.integer("w", 1);
    f.mainl = in.integer("l", 1);
    f.mainh = in.integer("h", 1);
    f.cw = in.integer("cw", 1);
    f.CPH = in.integer("cph", 1);
    f.CONPH = in.integer("conph", 1);
    f.wm = in.integer("wm", 1);
    f.lm = in.integer("lm", 1);
    f.hm = in.integer("hm", 1);
    f.MaxContainerWgt = in.number("MaxContainerWgt", 1);
    f.cww = in.number("cww", 1);
    f.Cvol = in.number("cvol", 1);
    f.LoadOK = in.boolean("LoadOK", false) && repairs.linesCut < 0 && repairs.badCells == 0;
    f.TrackBarRotate.setValue(in.number("tb1", 45));
    f.TrackBarZoom.setValue(in.number("tb6", 28));
    f.TrackbarElevation.setValue(in.number("tb8", 70));
    f.ULTM = in.boolean("ULTM", false);
    f.WLM = in.boolean("WLM", false);
    f.FILOO = in.boolean("FILOO", false);
    // Only the flag: the check box PreferInterlock keeps its state.
    f.PIT = in.boolean("PIT", false);
    f.Ultimate.setChecked(f.ULTM);
    f.Wgtlmt.setChecked(f.WLM);
    f.FILO.setChecked(f.FILOO);

    // Document fields.
    for (int i = 1; i <= 14; ++i) f.Custn(i).setText(in.text("cust" + std::to_string(i), ""));
    for (int i = 1; i <= 14; ++i) f.RepShippern(i).setText(in.text("RepShipper" + std::to_string(i), ""));
    for (int i = 1; i <= 21; ++i) f.RefDatan(i).setText(in.text("RefData" + std::to_string(i), ""));
    f.RefData22.setText(in.text("RefData22", ""));
    for (int i = 3; i <= 14; ++i) f.RefDataDatan(i).setText(in.text("RefData" + std::to_string(i) + "data", ""));
    for (int i = 3; i <= 5; ++i)
        f.RefDataSPDatan(i).setText(in.text("RefDataSP" + std::to_string(i) + "data", ""));
    f.RefDataSP1data.setDate(in.date("RefDataSP1data", today()));
    f.RefDataSP2data.setDate(in.date("RefDataSP2data", today()));
    const char* const spCaptions[] = {"Ship Date", "Invoice Date", "Invoice number", "Type of export", "Incoterms"};
    for (int i = 1; i <= 5; ++i) f.RefDataSPn(i).setText(in.text("RefDataSP" + std::to_string(i), spCaptions[i - 1]));
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    const double ivWidths[] = {40, 10, 10, 8, 7, 10, 15};
    const double pkWidths[] = {10, 50, 8, 12, 12, 8};
    for (int k = 1; k <= 7; ++k)
        f.RepCIcargon(k).setText(in.text("RepClCargo" + two(k), f.RepCIcargon(k).prompt()));
    for (int k = 1; k <= 7; ++k) f.SpinIVn(k).setValue(in.number("SpinIV" + two(k), ivWidths[k - 1]));
    f.FCValue.setValue(in.number("FCvalue", 0));
    f.ICValue.setValue(in.number("ICvalue", 0));
    f.OCValue.setValue(in.number("OCvalue", 0));
    f.FCText.setText(in.text("FCText", "Freight charges"));
    f.ICText.setText(in.text("iFCText", "Insurance charges"));
    f.OCText.setText(in.text("OFCText", "Other charges"));
    for (int k = 1; k <= 6; ++k)
        f.RepPKcargon(k).setText(in.text("RepPKCargo" + two(k), f.RepPKcargon(k).prompt()));
    for (int k = 1; k <= 6; ++k) f.SpinPKn(k).setValue(in.number("SpinPK" + two(k), pkWidths[k - 1]));
    f.Shippingmarkn(0).setText(in.text("Shippingmark00", "Shipping mark"));
    for (int k = 1; k <= 12; ++k) f.Shippingmarkn(k).setText(in.text("Shippingmark" + two(k), ""));
    f.TotProductText.setText(in.text("ToTProductText", ""));
    f.ProgressBar1.setValue(100);
    f.TabControl3.setEnabled(true);

    // Header and container.
    f.Edit38.setText(f.Custn(1).text());
    f.ProgressBar1.setValue(0);
    f.ProgressBar1.setVisible(false);
    f.TrackBarLoadPlan.setValue(0);
    f.input.recomputeLoadVolume();

    // The load: present only when the cargo lines agree with the input
    // table about the loaded pieces (the totals below check that).
    f.ButtonOutput.setVisible(f.LoadOK);
    f.ToTalLoaded = 0;
    if (f.LoadOK) {
        const StringGrid& g = f.StringCargoInputList;
        for (int r = 0; r < g.rowCount(); ++r) {
            long long v = 0;
            if (tryStrToInt64(g.cells(worktables::input::Loaded, r), v)) f.ToTalLoaded += v;
        }
    }
    for (Control* c : std::initializer_list<Control*>{&f.GroupBox2, &f.GroupBox10, &f.GroupBox11, &f.AllowOverHang,
                                                      &f.Panel4, &f.GroupBox5})
        c->setEnabled(true);
    f.SideResult.setVisible(false);
    f.PanelLoadPlan.setVisible(false);
    f.Panel4.setVisible(false);
    f.PanelCargolist.setVisible(true);
    f.PanelInput.setVisible(true);
    try {
        f.input.UpdateInputClick();
    } catch (const Exception&) {
        // The cargo numbers were made readable above; should anything still
        // fail, the open goes on without the load.
        f.LoadOK = false;
        f.ButtonOutput.setVisible(false);
        ++repairs.badCells;
    }

    // Colours and options.
    for (int r = 0; r < f.Totitems && r < 40; ++r) {
        double v = 0;
        if (tryStrToFloat(f.CargoList.cells(col::Color, r), v) && v > -1e18 && v < 1e18)
            f.ColorMat[r].color = static_cast<std::uint32_t>(roundHalfEven(v));
    }
    for (CheckBox* c : {&f.AllowOverHang, &f.Ultimate, &f.Wgtlmt, &f.FILO, &f.PreferInterlock}) c->setEnabled(true);
    f.ButtonOutput.setText("Output");
    f.TabShipment.setEnabled(true);
    f.TabControl3.setActiveTab(f.TabShipment);
    f.ShipChange = false;

    // Table headers and the saving state.
    if (f.StringGrid12.rowCount() > 0) {
        for (int c = 4; c < f.CargoList.colCount() && c + 8 < f.StringGrid12.colCount(); ++c) {
            f.StringGrid12.setCells(c + 8, 0, std::to_string(c + 8) + " " + f.CargoList.column(c).header);
            f.StringGrid12.setColumnWidth(c + 8, f.CargoList.column(c).width);
        }
    }
    if (f.StringToploadd.colCount() > 0)
        f.StringToploadd.setHeader(
            0, "           Best load list [ " + std::to_string(f.StringToploadd.rowCount()) + " ]");
    f.Confirmtosave = false;

    f.Button23.setEnabled(false);
    f.ShowDet.setEnabled(false);
    f.Button1.setText("CALCULATE");
    f.Button1.setEnabled(true);

    if (repairs.linesCut >= 0)
        app().dialogs().showMessage("The cargo lines of this file do not match its input table.\rThe first " +
                                    std::to_string(repairs.linesCut) +
                                    " lines are opened, without the computed load.");
    if (repairs.badCells > 0)
        app().dialogs().showMessage("Some numbers of the cargo lines could not be read and are set to 0.\r"
                                    "The computed load is not opened.");
}

}  // namespace tov
