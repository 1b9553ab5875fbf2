// The container and the customer of the shipment.
#include <algorithm>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "shipment/input.h"

namespace tov {

namespace {
const char* const kData = "data";
// Largest length a container size field takes.
constexpr double kMaxSize = 12000;
}  // namespace

void ShipmentInput::buildContainerListsIfNeeded() {
    if (!f.Edit23.text().empty()) return;
    f.Edit23.setText("0");
    f.ListContainer.click();
}

void ShipmentInput::hidePickLists(bool containerListToo) {
    f.VertScrollBox3.setVisible(false);
    if (containerListToo) f.VertScrollBox4.setVisible(false);
    f.VertScrollBox5.setVisible(false);
    f.Button24.setText("Add");
}

void ShipmentInput::setContainerNumbers(double length, double width, double height, double maxLoadHeight,
                                        double weight, double palletHeight) {
    // Open the bound first so that no value is clipped by an earlier height.
    f.NumberBox12.setMax(kMaxSize);
    f.NumberBox7.setValue(length);
    f.NumberBox8.setValue(width);
    f.NumberBox9.setValue(height);
    f.NumberBox12.setValue(maxLoadHeight);
    f.NumberBox5.setValue(weight);
    f.NumberBox4.setValue(palletHeight);
    // A hand-made record or file may hold a maximum load height above the
    // height: bounded by the height, as leaving the height field bounds it
    // (a new bound brings the value within it).
    f.NumberBox12.setMax(f.NumberBox9.value());
}

void ShipmentInput::Edit26Click() {
    hidePickLists(false);
    buildContainerListsIfNeeded();
    f.VertScrollBox4.setVisible(!f.VertScrollBox4.isVisible());
    f.UpdateInput.click();
}

void ShipmentInput::takeContainer(ListBox& list, const std::string& defaultId) {
    if (list.itemIndex() < 0) return;
    const std::string item = list.selectedText();
    const std::optional<std::string> path = files::pathInside(f.ContainerDbPath, item, ".co", true);
    if (!path) {
        app().dialogs().showMessage("Invalid container ID : " + item);
        return;
    }
    const IniFile ini(*path);
    const std::string current = f.IsCM.isPressed() ? f.MTText : f.IMText;
    if (ini.readString(kData, "unitsystem", f.MTText) != current) {
        app().dialogs().showMessage("Invalid unit system");
        return;
    }
    f.Edit26.setText(ini.readString(kData, "sku", defaultId));
    f.Edit18.setText(ini.readString(kData, "detail", "detail"));
    f.Speedbutton11.setChecked(ini.readBool(kData, "containerispallet", false));
    setContainerNumbers(ini.readFloat(kData, "conL", 100), ini.readFloat(kData, "conW", 75),
                        ini.readFloat(kData, "conH", 50), ini.readFloat(kData, "MaxLoadH", 50),
                        ini.readFloat(kData, "conWGT", 10), ini.readFloat(kData, "conpalleth", 10));
    recomputeLoadVolume();
    Speedbutton11Change();
    f.UpdateInput.click();
}

void ShipmentInput::ListBox4ItemClick() { takeContainer(f.ListBox4, "sku"); }

void ShipmentInput::ListBox4DblClick() { f.VertScrollBox4.setVisible(false); }

void ShipmentInput::Button4Click() { f.VertScrollBox4.setVisible(false); }

void ShipmentInput::UseThisContainerClick() {
    ListBox& list = f.ListBoxContainerDB;
    if (list.itemIndex() < 0) return;
    if (!app().dialogs().confirm("Please confirm to use this container for current shipments ?")) return;
    takeContainer(list, "Container ID");
}

void ShipmentInput::NumberBox7Exit() {
    // The maximum load height stays within the container height; its upper
    // bound follows the height up and down.
    if (f.NumberBox12.value() > f.NumberBox9.value()) {
        f.NumberBox12.setMax(f.NumberBox9.value());
        f.NumberBox12.setValue(f.NumberBox9.value());
    } else {
        f.NumberBox12.setMax(f.NumberBox9.value());
    }
    recomputeLoadVolume();
    f.UpdateInput.click();
}

void ShipmentInput::dropShownLoad() {
    f.LoadOK = false;
    f.ButtonOutput.setVisible(false);
    // No line keeps pieces of a load that is gone: nothing loaded, the whole
    // quantity left, in the lines and in the input table alike, so that a
    // save writes no count of the dropped load.
    f.ToTalLoaded = 0;
    StringGrid& cl = f.CargoList;
    StringGrid& g = f.StringCargoInputList;
    for (int r = 0; r < cl.rowCount(); ++r) {
        cl.setCells(worktables::cargo::Load, r, "0");
        cl.setCells(worktables::cargo::Left, r, cl.cells(worktables::cargo::Qty, r));
        if (r >= g.rowCount()) continue;
        g.setCells(worktables::input::Loaded, r, "0");
        g.setCells(worktables::input::Left, r, cl.cells(worktables::cargo::Qty, r));
    }
}

// Every change of the loading space drops the load computed for the old one,
// whoever makes it: a typed size or weight capacity, a leaving field that
// caps the maximum load height, the pallet switch, another container record.
// Setting a field to the value it holds changes nothing, and the open sets
// the fields before it restores the load that belongs to them. A record taken from the container
// database while the load is on screen also takes the load off the screen.
void ShipmentInput::ContainerSpaceChange() {
    const bool onScreen = f.LoadOK && f.PanelLoadPlan.isVisible();
    dropShownLoad();
    if (onScreen) f.ButtonInput.click();
}

std::string ShipmentInput::loadSpaceMismatch() const {
    const bool pallet = f.Speedbutton11.isChecked();
    if (pallet != f.ConPallet)
        return std::string("it was calculated for a ") + (f.ConPallet ? "pallet" : "container") +
               ", and the loading space is a " + (pallet ? "pallet" : "container");
    long long l = worktables::toHundredths(f.NumberBox7.value());
    long long w = worktables::toHundredths(f.NumberBox8.value());
    if (l < w) std::swap(l, w);
    const long long loadH = worktables::toHundredths(f.NumberBox12.value());
    const long long h = worktables::toHundredths(f.NumberBox9.value());
    auto n = [](long long v) { return formatFloat("0.00", static_cast<double>(v) / 100); };
    if (l != f.mnl || w != f.mnw || loadH != f.mnh || h != f.mainconH) {
        auto space = [&](long long length, long long width, long long loadHeight, long long height) {
            return n(length) + " x " + n(width) + " x " + n(loadHeight) + " (height " + n(height) + ")";
        };
        return "it was calculated for the loading space " + space(f.mnl, f.mnw, f.mnh, f.mainconH) +
               ", and the container is " + space(l, w, loadH, h);
    }
    // A pallet's load stands on the deck it was calculated with.
    if (pallet) {
        const long long deck = worktables::toHundredths(f.NumberBox4.value());
        if (deck != f.CONPH)
            return "it was calculated for a pallet height of " + n(f.CONPH) + ", and the pallet height is " +
                   n(deck);
    }
    // A load placed under the weight limit weighs no more than the capacity
    // it was calculated for; heavier than this one, it was calculated for
    // another.
    if (f.WLM) {
        const StringGrid& cl = f.CargoList;
        double weight = 0;
        for (int r = 0; r < cl.rowCount(); ++r) {
            long long loaded = 0;
            double gw = 0;
            if (tryStrToInt64(cl.cells(worktables::cargo::Load, r), loaded) &&
                tryStrToFloat(cl.cells(worktables::cargo::GW, r), gw))
                weight += static_cast<double>(loaded) * gw;
        }
        const double capacity = f.NumberBox5.value();
        // The placement books its weights one block at a time: a sum that
        // differs from it in the last digits only is the same weight.
        if (weight > capacity + 1e-9 * std::max(1.0, capacity))
            return "it was calculated with the weight limit, and its gross weight of " + formatFloat("0.00", weight) +
                   " is above the weight capacity of " + formatFloat("0.00", capacity);
    }
    return {};
}

void ShipmentInput::Speedbutton11Change() {
    const bool pallet = f.Speedbutton11.isChecked();
    f.Text51.setVisible(pallet);
    f.NumberBox4.setVisible(pallet);
    f.Text50.setVisible(pallet);
    f.Text56.setText(pallet ? "Max Height" : "Height");
}

void ShipmentInput::ShipmentCurrencyChange() {
    const std::string& currency = f.ShipmentCurrency.text();
    for (const char* name : {"Text21", "Text70", "Text79", "Text215"})
        if (Control* label = f.reg.find(name)) label->setText(currency);
}

void ShipmentInput::TabShipmentDetailClick() {
    // Gestures do nothing while this tab is shown (the container preview
    // has no gesture handler).
    buildContainerListsIfNeeded();
}

// ---- customer pick list: nothing in this layout shows it

void ShipmentInput::Edit38Click() {
    f.VertScrollBox3.setVisible(false);
    f.VertScrollBox4.setVisible(false);
    f.Button24.setText("Add");
    if (f.Edit44.text().empty()) {
        f.Edit44.setText("0");
        f.ListCustomer.click();
    }
    f.VertScrollBox5.setVisible(!f.VertScrollBox5.isVisible());
}

void ShipmentInput::ListBox1ItemClick() {
    if (f.ListBox1.itemIndex() < 0) return;
    const std::optional<std::string> path =
        files::pathInside(f.CustomerDbPath, f.ListBox1.selectedText(), ".cs", true);
    if (!path) return;
    const IniFile ini(*path);
    for (int i = 1; i <= 14; ++i) f.Custn(i).setText(ini.readString(kData, "data" + std::to_string(i), ""));
    f.Edit38.setText(f.Custn(1).text());
}

void ShipmentInput::ListBox1DblClick() { hidePickLists(true); }

void ShipmentInput::Button29Click() {
    for (int i = 1; i <= 14; ++i) f.Custn(i).setText("");
    f.Edit38.setText("");
}

}  // namespace tov
