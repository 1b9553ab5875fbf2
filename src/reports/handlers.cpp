/*
 * Connects the form's report controls to ReportsHandlers and keeps the column layouts of the
 * commercial invoice and packing list item tables. Caption fields and width spin boxes fill the
 * caption row and the column widths of two grids. The layout is written to and read from the
 * settings INI file under one section. bind must run once the form exists: it sets the picture
 * callback that takePicture uses, installs every event, and ends by applying the layout the fields
 * start with. resetColumnLayout and resetDocumentFields refill the layout and the document fields
 * from defaults, saved values, user fields and today's date.
 */
#include "reports/handlers.h"

#include <numeric>
#include <vector>

#include "app/form.h"
#include "platform/application.h"
#include "platform/inifile.h"
#include "reports/column_defaults.h"

namespace tov {

namespace {
// The INI section that holds every column layout key.
const char* const kData = "data";

using reports::kInvoiceColumns;
using reports::kPackingColumns;

// Zero-pads to two digits: 3 gives "03", 12 gives "12", so keys run from RepClCargo01 to
// RepClCargo07.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Widths in proportion to the width fields; when they add up to 0 the
// columns share the grid's width equally.
template <class Spin>
void proportionalWidths(StringGrid& grid, int columns, Spin spin) {
    // Example: spin values 2, 1 and 1 on a 400-pixel grid give columns of 200, 100 and 100.
    double sum = 0;
    for (int k = 1; k <= columns; ++k) sum += spin(k).value();
    for (int k = 1; k <= columns; ++k) {
        const double share = sum != 0 ? spin(k).value() / sum : 1.0 / columns;
        grid.setColumnWidth(k - 1, share * grid.width());
    }
}
}  // namespace

void ReportsHandlers::bind() {
    // Report cells are pictures of the live 3D view.
    viewPicture = [this](int width, int height) { return f.view3d.picture(width, height); };
    // Seven invoice columns and six packing list columns, each with a caption field and a width
    // spin box.
    for (int k = 1; k <= 7; ++k) {
        f.RepCIcargon(k).onChange = [this] { RepCIcargo01Change(); };
        f.SpinIVn(k).onChange = [this] { SpinIV01Change(); };
    }
    for (int k = 1; k <= 6; ++k) {
        f.RepPKcargon(k).onChange = [this] { RepPKcargo01Change(); };
        f.SpinPKn(k).onChange = [this] { SpinPK01Change(); };
    }
    f.SaveDefLayout.onClick = [this] { SaveDefLayoutClick(); };

    f.ButtonReport.onClick = [this] { ButtonReportClick(); };
    f.SpeedButton2.onClick = [this] { SpeedButton2Click(); };
    f.DrawSummaryReport.onClick = [this] { DrawSummaryReportClick(); };
    f.SpeedButton7.onClick = [this] { SpeedButton7Click(); };
    f.Draw6Steps.onClick = [this] { Draw6StepsClick(); };
    f.SpeedButton21.onClick = [this] { SpeedButton21Click(); };
    f.SpeedButton20.onClick = [this] { SpeedButton20Click(); };
    f.SpeedButton22.onClick = [this] { SpeedButton22Click(); };
    f.Button46.onClick = [this] { Button46Click(); };
    f.TabControlReport.onChange = [this] { TabControlReportChange(); };
    f.ComboBox19.onChange = [this] { ComboBox19Change(); };
    f.ComboBox19.onEnter = [this] { ComboBox19Enter(); };
    f.ComboBox19.onExit = [this] { ComboBox19Exit(); };
    f.Button52.onClick = [this] { Button52Click(); };
    f.ButtonRetriveSTDForm.onClick = [this] { ButtonRetriveSTDFormClick(); };
    // The document buttons run the handlers named after the buttons they replaced.
    f.GenCommercialInvoice.onClick = [this] { Button48Click(); };
    f.GenPackingList.onClick = [this] { Button51Click(); };

    // The caption rows and widths of the item tables follow the layout the
    // fields start with.
    SpinIV01Change();
    SpinPK01Change();
}

namespace reports {
// Returns widths.size() + 1 edges from left to right; the last edge is set to right exactly, so
// rounding leaves no gap. Example: widths {1, 3} from 0 to 100 give {0, 25, 100}; no widths give
// {left}.
std::vector<double> columnEdges(const std::vector<double>& widths, double left, double right) {
    const double sum = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double n = static_cast<double>(widths.size());
    std::vector<double> edges{left};
    for (size_t k = 0; k < widths.size(); ++k) {
        // Width fields that add up to 0 give every column the same share.
        const double share = sum != 0 ? widths[k] / sum : 1.0 / n;
        edges.push_back(k + 1 == widths.size() ? right : edges.back() + share * (right - left));
    }
    return edges;
}
}  // namespace reports

void ReportsHandlers::RepCIcargo01Change() {
    StringGrid& g = f.StringGridCIcargoList;
    // Makes sure row 0 exists before the captions are written into it.
    if (g.rowCount() < 1) g.setRowCount(1);
    for (int k = 1; k <= 7; ++k) g.setCells(k - 1, 0, f.RepCIcargon(k).text());
}

void ReportsHandlers::SpinIV01Change() {
    // Widths are set before the captions are rewritten, then each spin box is centred under its
    // caption field.
    proportionalWidths(f.StringGridCIcargoList, 7, [this](int k) -> SpinBox& { return f.SpinIVn(k); });
    RepCIcargo01Change();
    for (int k = 1; k <= 7; ++k) {
        Edit& caption = f.RepCIcargon(k);
        SpinBox& spin = f.SpinIVn(k);
        spin.setLeft(caption.left() + caption.width() / 2 - spin.width() / 2);
    }
}

void ReportsHandlers::RepPKcargo01Change() {
    StringGrid& g = f.StringGridPKcargoList;
    if (g.rowCount() < 1) g.setRowCount(1);
    for (int k = 1; k <= 6; ++k) {
        std::string caption = f.RepPKcargon(k).text();
        // Columns 4 and 5 show the weight unit on a second row, column 6 the volume unit.
        if (k == 4 || k == 5) caption += "\r(" + f.UnitWGT + ")";
        if (k == 6) caption += "\r(" + f.UnitVOL + ")";
        g.setCells(k - 1, 0, caption);
    }
}

void ReportsHandlers::SpinPK01Change() {
    proportionalWidths(f.StringGridPKcargoList, 6, [this](int k) -> SpinBox& { return f.SpinPKn(k); });
    RepPKcargo01Change();
    for (int k = 1; k <= 6; ++k) {
        Edit& caption = f.RepPKcargon(k);
        SpinBox& spin = f.SpinPKn(k);
        spin.setLeft(caption.left() + caption.width() / 2 - spin.width() / 2);
    }
}

void ReportsHandlers::SaveDefLayoutClick() {
    // Nothing is written unless the user confirms; updateFile then writes the values to the
    // settings file.
    if (!app().dialogs().confirm("Please confirm to save column layout for new shipment ?")) return;
    IniFile ini(f.settingsFile());
    for (int k = 1; k <= 7; ++k) ini.writeString(kData, "RepClCargo" + two(k), f.RepCIcargon(k).text());
    for (int k = 1; k <= 7; ++k) ini.writeFloat(kData, "SpinIV" + two(k), f.SpinIVn(k).value());
    for (int k = 1; k <= 6; ++k) ini.writeString(kData, "RepPKCargo" + two(k), f.RepPKcargon(k).text());
    for (int k = 1; k <= 6; ++k) ini.writeFloat(kData, "SpinPK" + two(k), f.SpinPKn(k).value());
    ini.updateFile();
}

void ReportsHandlers::resetDocumentFields() {
    // Shipper fields copy user fields 1 to 14; reference fields 1 to 17 take their defaults, 18 is
    // cleared, and 19 and 20 copy user fields 15 and 16.
    for (int i = 1; i <= 14; ++i) f.RepShippern(i).setText(f.UserDn(i).text());
    for (int i = 1; i <= 17; ++i) f.RefDatan(i).setText(f.DefRepDatan(i).text());
    f.RefDatan(18).setText("");
    f.RefDatan(19).setText(f.UserDn(15).text());
    f.RefDatan(20).setText(f.UserDn(16).text());
    f.RefDatan(21).setText("Date");
    const Date now = today();
    f.RefData22.setDate(now);
    f.RefDataSP1data.setDate(now);
    f.RefDataSP2data.setDate(now);
    for (int i = 3; i <= 14; ++i) f.RefDataDatan(i).setText("");
    for (int i = 3; i <= 5; ++i) f.RefDataSPDatan(i).setText("");
    const char* const special[5] = {"Ship Date", "Invoice Date", "Invoice number", "Type of export", "Incoterms"};
    for (int i = 1; i <= 5; ++i) f.RefDataSPn(i).setText(special[i - 1]);
}

void ReportsHandlers::resetColumnLayout() {
    // Built-in defaults first set both prompt and text; the saved values then replace the text and
    // widths, with the defaults as fallback for any missing key.
    for (int k = 1; k <= 7; ++k) {
        f.RepCIcargon(k).setPrompt(kInvoiceColumns[k - 1].caption);
        f.RepCIcargon(k).setText(kInvoiceColumns[k - 1].caption);
        f.SpinIVn(k).setValue(kInvoiceColumns[k - 1].width);
    }
    for (int k = 1; k <= 6; ++k) {
        f.RepPKcargon(k).setPrompt(kPackingColumns[k - 1].caption);
        f.RepPKcargon(k).setText(kPackingColumns[k - 1].caption);
        f.SpinPKn(k).setValue(kPackingColumns[k - 1].width);
    }
    const IniFile ini(f.settingsFile());
    for (int k = 1; k <= 7; ++k)
        f.RepCIcargon(k).setText(ini.readString(kData, "RepClCargo" + two(k), kInvoiceColumns[k - 1].caption));
    for (int k = 1; k <= 7; ++k)
        f.SpinIVn(k).setValue(ini.readFloat(kData, "SpinIV" + two(k), kInvoiceColumns[k - 1].width));
    for (int k = 1; k <= 6; ++k)
        f.RepPKcargon(k).setText(ini.readString(kData, "RepPKCargo" + two(k), kPackingColumns[k - 1].caption));
    for (int k = 1; k <= 6; ++k)
        f.SpinPKn(k).setValue(ini.readFloat(kData, "SpinPK" + two(k), kPackingColumns[k - 1].width));
}

}  // namespace tov
