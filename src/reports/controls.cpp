#include "reports/controls.h"

#include <cstdio>

namespace tov {

namespace {
std::string two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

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
    ImageReport.setBounds(0, 0, 794, 1123);
    SpeedButton20.setEnabled(false);
    SpeedButton21.setEnabled(false);
    SpeedButton22.setEnabled(false);

    makeFamily(RepShipper, reg, &TabShipmentDetail, "RepShipper", "", 1);
    makeFamily(RefData, reg, &TabShipmentDetail, "RefData", "", 1);
    makeFamily(RefDataValue, reg, &TabShipmentDetail, "RefData", "data", 3);
    makeFamily(RefDataSP, reg, &TabShipmentDetail, "RefDataSP", "", 1);
    makeFamily(RefDataSPValue, reg, &TabShipmentDetail, "RefDataSP", "data", 3);
    makeFamily(Cust, reg, &TabShipTo, "Cust", "", 1);
    makeFamily(RepCIcargo, reg, &TabItemsLayout, "RepCIcargo", "", 1, true);
    makeFamily(SpinIV, reg, &TabItemsLayout, "SpinIV", "", 1, true);
    makeFamily(RepPKcargo, reg, &TabItemsLayout, "RepPKcargo", "", 1, true);
    makeFamily(SpinPK, reg, &TabItemsLayout, "SpinPK", "", 1, true);
    makeFamily(Shippingmark, reg, &TabShipmentDetail, "Shippingmark", "", 0, true);
    Shippingmarkn(0).setText("Shipping mark");
    Text192.setVisible(false);

    StringGridCIcargoList.setWidth(760);
    StringGridPKcargoList.setWidth(760);
    // The caption fields stand in a row above their table, each with its
    // width field below it.
    for (int k = 1; k <= 7; ++k) {
        RepCIcargon(k).setBounds(10 + (k - 1) * 108, 10, 100, 22);
        SpinIVn(k).setBounds(0, 36, 60, 22);
    }
    for (int k = 1; k <= 6; ++k) {
        RepPKcargon(k).setBounds(10 + (k - 1) * 126, 200, 120, 22);
        SpinPKn(k).setBounds(0, 226, 60, 22);
    }
}

}  // namespace tov
