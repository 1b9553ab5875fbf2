/*
 * Builds the starting state of the reports controls. The selector, the page images and the
 * document buttons start hidden or disabled. The numbered field families are then created and
 * named, and the column layout fields are filled from the built-in defaults. The families must
 * exist before any numbered accessor below is used, because each accessor dereferences its array
 * slot.
 */
#include "reports/controls.h"

#include <cstdio>

#include "reports/column_defaults.h"

namespace tov {

namespace {
// Zero-pads the number to two digits for the twoDigits families: 7 gives "07" and 12 stays "12".
std::string two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Creates N controls numbered first to first+N-1 under one parent, so slot i holds number first+i.
// For example, RefDataValue with first 3 gets RefData3data to RefData14data, and Shippingmark with
// first 0 gets Shippingmark00 to Shippingmark12.
template <class T, size_t N>
void makeFamily(std::array<std::unique_ptr<T>, N>& family, Registry& reg, Control* parent,
                const std::string& prefix, const std::string& suffix, int first, bool twoDigits = false) {
    for (size_t i = 0; i < N; ++i) {
        const int n = first + static_cast<int>(i);
        family[i] = std::make_unique<T>(reg, prefix + (twoDigits ? two(n) : std::to_string(n)) + suffix, parent);
    }
}
}  // namespace

ReportsControls::ReportsControls() {
    // This is only a starting size; documentRun gives the image the page model's size before it
    // draws.
    ImageReport.setBounds(0, 0, 794, 1123);
    ImageMain.setVisible(false);
    ImageReport.setVisible(false);
    PanelReportSelector.setVisible(false);
    SpeedButton20.setEnabled(false);
    SpeedButton21.setEnabled(false);
    SpeedButton22.setEnabled(false);
    // The two document entries are kept hidden by the layout.
    SpeedButton20.setVisible(false);
    SpeedButton22.setVisible(false);
    Draw6Steps.setVisible(false);
    DrawSummaryReport.setVisible(false);
    Text192.setVisible(false);
    RadioSave.setChecked(true);
    RSave.setChecked(true);

    // Size variant of the document pages; never shown, it stays "   Small".
    ComboReportFontsize.setItems({"   Large", " Medium", "   Small"});
    ComboReportFontsize.setItemIndex(2);
    ComboReportFontsize.setVisible(false);

    makeFamily(RepShipper, reg, &TabShipper, "RepShipper", "", 1);
    makeFamily(RefData, reg, &TabShipmentDetail, "RefData", "", 1);
    makeFamily(RefDataValue, reg, &TabShipmentDetail, "RefData", "data", 3);
    makeFamily(RefDataSP, reg, &TabShipmentDetail, "RefDataSP", "", 1);
    makeFamily(RefDataSPValue, reg, &TabShipmentDetail, "RefDataSP", "data", 3);
    makeFamily(Cust, reg, &TabShipTo, "Cust", "", 1);
    makeFamily(RepCIcargo, reg, &TabShipCargo, "RepCIcargo", "", 1, true);
    makeFamily(SpinIV, reg, &TabShipCargo, "SpinIV", "", 1, true);
    makeFamily(RepPKcargo, reg, &TabShipCargoPK, "RepPKcargo", "", 1, true);
    makeFamily(SpinPK, reg, &TabShipCargoPK, "SpinPK", "", 1, true);
    makeFamily(Shippingmark, reg, &TabShippingMark, "Shippingmark", "", 0, true);

    // The note field is printed on the invoice as "Note : ..." only when it is not empty.
    RefDatan(18).setPrompt("note");
    RefDataSPDatan(4).setPrompt("Permanent / Temporary / Re-Export");
    Shippingmarkn(0).setPrompt("shipping mark header");
    for (int k = 1; k <= 12; ++k) Shippingmarkn(k).setPrompt("shipping mark");
    ComboBox19.setItems({"...", "EXW - Ex Works", "FCA - Free Carrier", "FAS - Free Alongside Ship",
                         "FOB - Free Onboard Vessel", "CFR- Cost & Freight", "CIF - Cost Insurance & Freight",
                         "CPT - Carriage Paid To", "CIP - Carriage Insurance Pait To",
                         "DAT - Delivered At Terminal", "DAP - Delivered At Place", "DDP - Delivered Duty Paid"});
    // Parked to the right of the Incoterms field (744 to 1000). ComboBox19Enter spreads it over
    // 744..1044 and ComboBox19Exit puts it back.
    ComboBox19.setBounds(1000, 0, 44, 22);
    RefDataSPDatan(5).setBounds(744, 0, 256, 22);
    Text137.setBounds(10, 10, 200, 22);
    RefDatan(1).setBounds(220, 10, 400, 22);
    Text145Report.setBounds(10, 40, 200, 22);
    RefDatan(2).setBounds(220, 40, 400, 22);

    // These column counts match the seven invoice defaults, the six packing defaults, and the
    // columns paintInvoicePage reads.
    StringGridCIcargoList.setColCount(7);
    StringGridPKcargoList.setColCount(6);
    // Only the caption row exists at first; SpeedButton22Click grows the packing table to fit its
    // rows.
    StringGridCIcargoList.setRowCount(1);
    StringGridPKcargoList.setRowCount(1);
    StringGridCIcargoList.setEditable(true);
    StringGridPKcargoList.setEditable(true);
    StringGridCIcargoList.setWidth(760);
    StringGridPKcargoList.setWidth(760);
    // The caption fields stand in a row above their table, each with its
    // width field below it.
    for (int k = 1; k <= 7; ++k) {
        // Invoice captions step 108 pixels, so the seventh spans 658 to 758. Packing captions step
        // 126, so the sixth spans 640 to 760. Both fit inside the 760-pixel tables.
        RepCIcargon(k).setBounds(10 + (k - 1) * 108, 10, 100, 22);
        SpinIVn(k).setBounds(0, 36, 60, 22);
    }
    for (int k = 1; k <= 6; ++k) {
        RepPKcargon(k).setBounds(10 + (k - 1) * 126, 10, 120, 22);
        SpinPKn(k).setBounds(0, 36, 60, 22);
    }
    // The built-in layout until a new or opened shipment sets its own: each
    // caption field shows its default caption (also its prompt), each width
    // field its width. The handlers write the tables' caption rows from them.
    for (int k = 1; k <= 7; ++k) {
        // The defaults are zero-based and the families one-based, hence k - 1.
        RepCIcargon(k).setPrompt(reports::kInvoiceColumns[k - 1].caption);
        RepCIcargon(k).setText(reports::kInvoiceColumns[k - 1].caption);
        SpinIVn(k).setValue(reports::kInvoiceColumns[k - 1].width);
    }
    for (int k = 1; k <= 6; ++k) {
        RepPKcargon(k).setPrompt(reports::kPackingColumns[k - 1].caption);
        RepPKcargon(k).setText(reports::kPackingColumns[k - 1].caption);
        SpinPKn(k).setValue(reports::kPackingColumns[k - 1].width);
    }
}

}  // namespace tov
