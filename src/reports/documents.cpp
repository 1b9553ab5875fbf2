// The document editor's commands and the trade document pages: the
// commercial invoice and the packing list, drawn on one page model.
#include <algorithm>
#include <initializer_list>

#include "app/form.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "reports/handlers.h"
#include "reports/run_support.h"

namespace tov {

namespace {
using gfx::HAlign;
using gfx::VAlign;

constexpr double kLine = 5;  // every ruled line is 5 pixels thick

// Holds the page size in pixels and how many item rows one page carries for the invoice and for
// the packing list. documentRun picks kA4 or kLetter by a4().
struct PageModel {
    int width, height, invoiceRows, packingRows;
};
const PageModel kA4{2100, 2970, 12, 10};
const PageModel kLetter{2159, 2794, 10, 9};

// Text size and table line of the size variants "   Large", " Medium", "   Small".
struct SizeVariant {
    double textSize;
    int tableLine;
};
// Indexed like ComboReportFontsize's items. textSize is the default text size, and tableLine is
// the count of 60-pixel rows under T at which the invoice caption row ends; with Small it spans
// 1270 to 1330.
const SizeVariant kVariants[3] = {{36, 21}, {32, 20}, {28, 19}};

// An address block: company, address lines and city, state with postal
// code, country; the invoice adds the contact lines and the tax ID.
std::string addressText(const std::function<const std::string&(int)>& field, bool withContacts) {
    std::string t;
    for (int i = 1; i <= 5; ++i)
        if (!field(i).empty()) t += field(i) + "\r";
    // Field 6 is printed only together with field 7; when field 7 is empty the whole line, field 6
    // included, is dropped.
    if (!field(7).empty()) t += field(6) + " " + field(7) + "\r";
    if (!withContacts) {
        if (!field(8).empty()) t += field(8);
        return t;
    }
    if (!field(8).empty()) t += field(8) + "\r";
    t += "\r";
    const char* const labels[4] = {"Contact : ", "Email : ", "Telephone : ", "Fax : "};
    for (int i = 9; i <= 12; ++i)
        if (!field(i).empty()) t += labels[i - 9] + field(i) + "\r";
    if (!field(14).empty()) t += field(13) + " : " + field(14);
    return t;
}
}  // namespace

// ------------------------------------------------------------ editor

void ReportsHandlers::SpeedButton20Click() {
    SpinIV01Change();
    SpinPK01Change();
    f.PanelReportSelector.setVisible(false);
    // In invoice mode its tab, button and title field are shown, while the packing counterparts
    // and the shipping mark tab are hidden. SpeedButton22Click swaps these two lists, so they must
    // stay in step.
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargo, &f.GenCommercialInvoice, &f.Text137,
                                                      &f.RefDatan(1)})
        c->setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargoPK, &f.GenPackingList, &f.TabShippingMark,
                                                      &f.Text145Report, &f.RefDatan(2)})
        c->setVisible(false);
    f.PanelReportOption.setVisible(true);
}

void ReportsHandlers::SpeedButton22Click() {
    // Pieces, weights and volumes of the packing list from the loaded list.
    StringGrid& pk = f.StringGridPKcargoList;
    const StringGrid& details = f.StringLoadedListDetails;
    const StringGrid& loaded = f.StringLoadedList;
    // Row 0 holds captions, so n detail rows need n + 1 table rows. The table only ever grows, so
    // rows beyond a shorter list keep their earlier contents.
    if (pk.rowCount() < details.rowCount() + 1) pk.setRowCount(details.rowCount() + 1);
    for (int i = 0; i < details.rowCount(); ++i) {
        long long pieces = 0;
        // Pieces that parse as an integer get thousands separators, so "1200" becomes "1,200";
        // anything else is copied unchanged.
        pk.setCells(2, i + 1,
                    tryStrToInt64(details.cells(2, i), pieces) ? formatFloat("#,##0", static_cast<double>(pieces))
                                                                : details.cells(2, i));
        // Net weight, gross weight and volume (table columns 3 to 5) come from loaded-list columns
        // 5 to 7, and detail row i lands in table row i + 1. Columns 0 and 1 are left untouched.
        for (int c = 3; c <= 5; ++c) pk.setCells(c, i + 1, loaded.cells(c + 2, i));
    }
    SpinIV01Change();
    SpinPK01Change();
    f.PanelReportSelector.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargo, &f.GenCommercialInvoice, &f.Text137,
                                                      &f.RefDatan(1)})
        c->setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.TabShipCargoPK, &f.GenPackingList, &f.TabShippingMark,
                                                      &f.Text145Report, &f.RefDatan(2)})
        c->setVisible(true);
    f.PanelReportOption.setVisible(true);
}

void ReportsHandlers::Button46Click() { f.PanelReportOption.setVisible(false); }

void ReportsHandlers::TabControlReportChange() {
    const TabItem* t = f.TabControlReport.activeTab();
    f.SaveDefLayout.setVisible(t == &f.TabShipCargo || t == &f.TabShipCargoPK);
}

void ReportsHandlers::ComboBox19Change() {
    // Index 0 is the "..." placeholder and -1 means nothing is picked; both leave the Incoterms
    // field as it is. Otherwise the field receives the full entry text.
    if (f.ComboBox19.itemIndex() > 0) f.RefDataSPDatan(5).setText(f.ComboBox19.selectedText());
}

void ReportsHandlers::ComboBox19Enter() {
    // While focused, the combo covers the Incoterms field (744 to 1000); ComboBox19Exit returns it
    // to 1000..1044.
    f.ComboBox19.setLeft(744);
    f.ComboBox19.setWidth(300);
}

void ReportsHandlers::ComboBox19Exit() {
    f.ComboBox19.setLeft(1000);
    f.ComboBox19.setWidth(44);
}

void ReportsHandlers::Button52Click() {
    // Copies the settings page's first 14 user fields onto the shipper fields, one to one.
    for (int i = 1; i <= 14; ++i) f.RepShippern(i).setText(f.UserDn(i).text());
}

void ReportsHandlers::ButtonRetriveSTDFormClick() {
    // Fields 1 to 17 take the default document fields. Fields 19 and 20 take user fields 15 and
    // 16, which the signature prints beside the "Authorized Name" and "Position" labels. Field 21
    // captions the date in RefData22.
    for (int i = 1; i <= 17; ++i) f.RefDatan(i).setText(f.DefRepDatan(i).text());
    f.RefDatan(18).setText("");
    f.RefDatan(19).setText(f.UserDn(15).text());
    f.RefDatan(20).setText(f.UserDn(16).text());
    f.RefDatan(21).setText("Date");
    const Date now = today();
    f.RefData22.setDate(now);
    f.RefDataSP1data.setDate(now);
    f.RefDataSP2data.setDate(now);
    // These are the captions of the special rows. The first two pair with the two date edits and
    // the last three with RefDataSPDatan(3..5); the fifth is the field ComboBox19 fills.
    const char* const special[5] = {"Ship Date", "Invoice Date", "Invoice number", "Type of export", "Incoterms"};
    for (int i = 1; i <= 5; ++i) f.RefDataSPn(i).setText(special[i - 1]);
}

// ------------------------------------------------------------ pages

void ReportsHandlers::Button48Click() { documentRun(false); }
void ReportsHandlers::Button51Click() { documentRun(true); }

void ReportsHandlers::documentRun(bool packing) {
    const PageModel& model = a4() ? kA4 : kLetter;
    const int perPage = packing ? model.packingRows : model.invoiceRows;
    // The page count follows the loaded list details, while paintInvoicePage stops at the document
    // table's own last row.
    const int lines = f.StringLoadedListDetails.rowCount();
    // This is ceiling division: 25 lines at 12 invoice rows per A4 page give (25 + 11) / 12 = 3
    // pages. With no lines there are 0 pages and nothing is drawn.
    const int pages = (lines + perPage - 1) / perPage;
    Output out;
    out.print = f.RPrint.isChecked();
    std::string failure;
    {
        reports::HoldBack held({}, {&f.TabControl3, &f.TabControlReport, &f.ToolBar21, &f.ToolBarCharges,
                                    &f.Button1, &f.ButtonOutput, &f.ButtonReport});
        // The page image takes the model's pixel size at its current position before messages are
        // processed and pages are drawn.
        f.ImageReport.setBounds(f.ImageReport.left(), f.ImageReport.top(), model.width, model.height);
        app().processMessages();
        try {
            for (int p = 1; p <= pages; ++p) {
                page.setSize(model.width, model.height);
                paintInvoicePage(p, pages, perPage, packing);
                // Each page is a print document of its own.
                outputPage(out,
                           std::string(packing ? " - Packing list " : " - Commercial invoice ") + std::to_string(p) +
                               "-" + std::to_string(pages) + ".jpg",
                           1);
                closePrint(out, true);
            }
        } catch (const std::exception& e) {
            // A throw from any page skips the remaining pages. Its text is kept and shown only
            // after the held block has ended.
            failure = e.what();
            closePrint(out, false);
        }
    }
    if (!failure.empty())
        app().dialogs().showMessage(failure);
    else if (!out.print)
        app().dialogs().showMessage("Save " + std::to_string(pages) + (pages < 2 ? " page to " : " pages to ") +
                                    f.ShipmentReportPath);
}

void ReportsHandlers::paintInvoicePage(int p, int pages, int perPage, bool packing) {
    const double W = page.width(), H = page.height();
    // T = 190 is the bottom of the title box and the top of the reference block. x0 and xe leave
    // 40-pixel margins for the table.
    const double T = 190, x0 = 40, xe = W - 40;
    const int variantIndex = std::clamp(f.ComboReportFontsize.itemIndex(), 0, 2);
    // An index of -1 would clamp to Large, so no selection is sent to Small instead; indices above
    // 2 clamp to Small.
    const SizeVariant v = kVariants[f.ComboReportFontsize.itemIndex() < 0 ? 2 : variantIndex];
    const double ts = v.textSize;
    const int Ls = v.tableLine;
    const bool last = p == pages;
    const StringGrid& table = packing ? f.StringGridPKcargoList : f.StringGridCIcargoList;
    const int columns = packing ? 6 : 7;
    std::vector<double> widths;
    for (int k = 1; k <= columns; ++k) widths.push_back(packing ? f.SpinPKn(k).value() : f.SpinIVn(k).value());
    const std::vector<double> x = reports::columnEdges(widths, x0, xe);  // x[0] .. x[columns] = xe

    auto line = [&](double x1, double y1, double x2, double y2) { page.drawLine(x1, y1, x2, y2, kLine); };
    auto text = [&](const std::string& t, gfx::Rect r, HAlign h, VAlign va, bool wrap, double size = 0) {
        page.drawText(t, r, size > 0 ? size : ts, h, va, wrap);
    };

    page.clear();
    // Title box
    text(packing ? f.RefDatan(2).text() : f.RefDatan(1).text(), {40, 40, W - 40, 190}, HAlign::Center,
         VAlign::Center, false, 130);
    line(x0, 40, xe, 40);
    line(x0, 40, x0, 190);
    line(xe, 40, xe, 190);

    // Reference block
    auto pair = [&](const std::string& caption, const std::string& value) { return caption + " : " + value; };
    const std::string refs[10][2] = {
        {"Page number " + std::to_string(p) + " of " + std::to_string(pages),
         pair(f.RefDataSPn(1).text(), f.RefDataSP1data.text())},
        {pair(f.RefDataSPn(2).text(), f.RefDataSP2data.text()),
         pair(f.RefDataSPn(3).text(), f.RefDataSPDatan(3).text())},
        {pair(f.RefDataSPn(4).text(), f.RefDataSPDatan(4).text()),
         pair(f.RefDataSPn(5).text(), f.RefDataSPDatan(5).text())},
        {pair(f.RefDatan(3).text(), f.RefDataDatan(3).text()), pair(f.RefDatan(4).text(), f.RefDataDatan(4).text())},
        {pair(f.RefDatan(5).text(), f.RefDataDatan(5).text()), pair(f.RefDatan(6).text(), f.RefDataDatan(6).text())},
        {pair(f.RefDatan(7).text(), f.RefDataDatan(7).text()), pair(f.RefDatan(8).text(), f.RefDataDatan(8).text())},
        {pair(f.RefDatan(9).text(), f.RefDataDatan(9).text()),
         pair(f.RefDatan(10).text(), f.RefDataDatan(10).text())},
        {pair(f.RefDatan(11).text(), f.RefDataDatan(11).text()),
         pair(f.RefDatan(12).text(), f.RefDataDatan(12).text())},
        {pair(f.RefDatan(13).text(), f.RefDataDatan(13).text()),
         pair(f.RefDatan(14).text(), f.RefDataDatan(14).text())},
        {f.RefDatan(15).text(), f.RefDatan(16).text()},
    };
    // Ten 60-pixel rows run from T to T + 600, each ruled on top. The left text stops 30 pixels
    // before the centre line and the right text starts 30 pixels after it.
    for (int i = 0; i < 10; ++i) {
        const double y = T + 60 * i;
        line(40, y, W - 40, y);
        text(refs[i][0], {70, y, W / 2 - 30, y + 60}, HAlign::Left, VAlign::Center, false);
        text(refs[i][1], {W / 2 + 30, y, W - 70, y + 60}, HAlign::Left, VAlign::Center, false);
    }

    // Address blocks
    text(addressText([this](int i) -> const std::string& { return f.RepShippern(i).text(); }, !packing),
         {80, T + 610, W / 2 - 30, T + 1440}, HAlign::Left, VAlign::Top, false);
    // The shipper goes on the left and the customer on the right, both between T + 610 and T +
    // 1440. Contact lines appear only on the invoice.
    text(addressText([this](int i) -> const std::string& { return f.Custn(i).text(); }, !packing),
         {W / 2 + 40, T + 610, W - 70, T + 1440}, HAlign::Left, VAlign::Top, false);

    const std::string signature = "\r\r\rSignature : _____________________________\r" + f.Text193.text() + " : " +
                                  f.RefDatan(19).text() + "\r" + f.Text194.text() + " : " + f.RefDatan(20).text() +
                                  "\r" + f.RefDatan(21).text() + " : " + f.RefData22.text();
    // Row 0 is the caption row, so item rows run from 1 to lastRow. Page p starts at row (p - 1) *
    // perPage + 1, which is row 13 on page 2 at 12 rows per page.
    const int lastRow = table.rowCount() - 1;

    if (!packing) {
        // Yt is the top of the caption row. With Small (Ls 19) the caption row spans 1270 to 1330,
        // and item k ends at T + 60 * (19 + k).
        const double Yt = T + 60 * (Ls - 1);
        line(40, T + 60 * Ls, W - 40, T + 60 * Ls);
        for (int c = 0; c < 7; ++c)
            text(table.cells(c, 0), {x[c], Yt, x[c + 1], T + 60.0 * Ls}, HAlign::Center, VAlign::Center, false);
        int np = 0;
        // np counts the rows drawn on this page and stays 0 when none remain. For example, 25 rows
        // at 12 per page leave np = 1 on page 3.
        for (int k = 1; k <= perPage; ++k) {
            const int row = (p - 1) * perPage + k;
            if (row > lastRow) break;
            np = k;
            const double y = T + 60 * (Ls + k);
            line(40, y, W - 40, y);
            const struct {
                double l, r;
                HAlign h;
            } cells[7] = {{x[0] + 20, x[1], HAlign::Left},  {x[1], x[2], HAlign::Center},
                          {x[2], x[3], HAlign::Center},      {x[3], x[4], HAlign::Center},
                          {x[4], x[5], HAlign::Center},      {x[5], x[6] - 20, HAlign::Right},
                          {x[6], xe - 20, HAlign::Right}};
            for (int c = 0; c < 7; ++c)
                text(table.cells(c, row), {cells[c].l, y - 60, cells[c].r, y}, cells[c].h, VAlign::Center, false);
        }
        // Ye is the bottom of the last item row. Five totals rows and a note row follow it, 60
        // pixels each, down to Ye + 360.
        const double Ye = T + 60 * (Ls + np);
        // q splits the left half's totals into caption and value at a quarter of the inner width.
        const double q = 40 + (W - 80) / 4;
        line(40, Yt, W - 40, Yt);
        line(40, T, 40, Yt);
        line(W / 2, T, W / 2, Yt);
        line(q, Ye, q, Ye + 300);
        line(W / 2, Ye, W / 2, Ye + 300);
        line(40, T, 40, Ye + 360);
        line(xe, T, xe, Ye + 360);
        // Separators 1 to 5 stop at the item rows, while x[6] runs on through the totals to divide
        // the charge captions from the amounts.
        for (int k = 1; k <= 5; ++k) line(x[k], Yt, x[k], Ye);
        line(x[6], Yt, x[6], Ye + 300);
        for (int j = 1; j <= 6; ++j) line(40, Ye + 60 * j, W - 40, Ye + 60 * j);
        line(x0, Ye + 360, x0, H - 40);
        line(xe, Ye + 360, xe, H - 40);
        line(x0, H - 40, xe, H - 40);

        // Totals block
        const std::string currency = f.ShipmentCurrency.text();
        auto money = [&](double value) { return currency + " " + formatFloat("#,##0.00", value); };
        // Charges show only on the last page and only when positive; otherwise they print "-".
        auto charge = [&](double value) { return last && value > 0 ? money(value) : std::string("-"); };
        // The invoice amount adds the charges to the declared value: 1000 + 50 + 10 + 0 prints as
        // the currency followed by "1,060.00".
        const double amount = f.TotLoadedAmount + f.FCValue.value() + f.ICValue.value() + f.OCValue.value();
        const std::string totals[5][4] = {
            {"Total number of product", f.TotProductText.text(), "Total declared value",
             last ? money(f.TotLoadedAmount) : "-"},
            {"Total number of package", f.Edit7.text(), f.FCText.text(), charge(f.FCValue.value())},
            {"Total net weight", f.Edit48.text() + " " + f.UnitWGT, f.ICText.text(), charge(f.ICValue.value())},
            {"Total gross weight", f.Edit8.text() + " " + f.UnitWGT, f.OCText.text(), charge(f.OCValue.value())},
            {"Total volume", f.Edit9.text() + " " + f.UnitVOL, "Total invoice amount", last ? money(amount) : "-"},
        };
        for (int j = 0; j < 5; ++j) {
            const double y = Ye + 60 * j;
            text(totals[j][0], {70, y, q - 20, y + 60}, HAlign::Right, VAlign::Center, true);
            text(totals[j][1], {q + 20, y, W / 2 - 20, y + 60}, HAlign::Center, VAlign::Center, true);
            text(totals[j][2], {(W - 80) / 4, y, x[6] - 20, y + 60}, HAlign::Right, VAlign::Center, true);
            text(totals[j][3], {x[6], y, xe - 20, y + 60}, HAlign::Right, VAlign::Center, true);
        }
        if (!f.RefDatan(18).text().empty())
            text("Note : " + f.RefDatan(18).text(), {70, Ye + 300, W - 60, Ye + 360}, HAlign::Left, VAlign::Center,
                 true);
        text(f.RefDatan(17).text(), {70, T + 60 * (Ls + np + 6.5), W - 40, T + 60 * (Ls + np + 8.5)}, HAlign::Left,
             VAlign::Top, true);
        // The signature starts 9 rows below the last item on an A4 page holding 10 items, and 10
        // rows below otherwise. With Small and np 10 on A4 it spans 2470 to 2950.
        const int S = (a4() && np == 10) ? 9 : 10;
        const double top = T + 60 * (Ls + np + S), bottom = T + 60 * (Ls + np) + 1020;
        text(signature, {70, top, 40 + W / 2, bottom}, HAlign::Center, VAlign::Top, true);
        text("\r\r\rcompany stamp", {40 + W / 2, top, W, bottom}, HAlign::Center, VAlign::Top, true);
        return;
    }

    // Packing list: the item table at a fixed place, 100-pixel rows.
    const double Yc = T + 840;
    line(40, Yc, W - 40, Yc);
    line(40, Yc + 100, W - 40, Yc + 100);
    for (int c = 0; c < 6; ++c)
        text(table.cells(c, 0), {x[c], Yc, x[c + 1], Yc + 100}, HAlign::Center, VAlign::Center, false);
    const struct {
        int l;
        double lpad, rpad;
        HAlign h;
    } cols[6] = {{0, 0, 0, HAlign::Center}, {1, 20, 0, HAlign::Left},   {2, 0, 0, HAlign::Center},
                 {3, 0, 20, HAlign::Right},  {4, 0, 20, HAlign::Right}, {5, 0, 20, HAlign::Right}};
    int np = 0;
    for (int k = 1; k <= perPage; ++k) {
        const int row = (p - 1) * perPage + k;
        if (row > lastRow) break;
        np = k;
        const double y = T + 940 + 100 * k;
        line(40, y, W - 40, y);
        for (const auto& c : cols)
            text(table.cells(c.l, row), {x[c.l] + c.lpad, y - 100, x[c.l + 1] - c.rpad, y}, c.h, VAlign::Center,
                 false);
    }
    // Ye is the bottom of the last item row, and Ym follows the 60-pixel totals row. With 10 rows,
    // Ye = 2130 and Ym = 2190.
    const double Ye = T + 940 + 100 * np;
    const double Ym = Ye + 60;
    // The outer sides run the full height, while the centre line divides the reference and address
    // blocks only down to the table.
    line(40, T, 40, H - 40);
    line(W / 2, T, W / 2, Yc);
    line(W - 40, T, W - 40, H - 40);
    for (int k : {1, 3, 4, 5}) line(x[k], Yc, x[k], Ye + 60);
    // x[2] runs down to the frame bottom, splitting the shipping marks from the signature.
    line(x[2], Yc, x[2], H - 40);
    line(x0, Ye + 60, xe, Ye + 60);

    // Column 0 says "Total" on every page, but the sums appear only on the last page.
    const std::string totals[6] = {"Total",
                                   last ? "Total product = " + f.TotProductText.text() : "-",
                                   last ? f.Edit7.text() : "-",
                                   last ? f.Edit48.text() : "-",
                                   last ? f.Edit8.text() : "-",
                                   last ? f.Edit9.text() : "-"};
    for (const auto& c : cols) {
        const double l = x[c.l], r = x[c.l + 1] - c.rpad;
        // Totals use only the right padding, and the product count is centred rather than
        // left-aligned.
        text(totals[c.l], {l, Ye, r, Ye + 60}, c.l == 1 ? HAlign::Center : c.h, VAlign::Center, false);
    }

    text(f.Shippingmarkn(0).text(), {x0, Ym, x[2], Ym + 80}, HAlign::Center, VAlign::Center, true);
    std::string marks;
    // Twelve mark lines are joined by returns; empty ones still keep their line, so later marks do
    // not move up.
    for (int k = 1; k <= 12; ++k) marks += (k > 1 ? "\r" : "") + f.Shippingmarkn(k).text();
    text(marks, {x0 + 40, Ym + 80, x[2], Ym + 650}, HAlign::Left, VAlign::Center, true);
    // The signature is bottom-aligned in the right part, from x[2] to xe, with a trailing line
    // holding a single space.
    text(signature + "\r" + " ", {x[2], Ym, xe, Ym + 650}, HAlign::Center, VAlign::Bottom, true);
    line(x0, H - 40, xe, H - 40);
}

}  // namespace tov
