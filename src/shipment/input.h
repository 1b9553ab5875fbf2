#pragma once
// Handlers of the shipment input: cargo lines and the input table, totals,
// direct input and deleting lines, the new and the blank shipment, and the
// shipment's container and customer.
#include <string>

namespace tov {

class TForm1;
class ListBox;

class ShipmentInput {
public:
    explicit ShipmentInput(TForm1& f) : f(f) {}
    void bind();
    // Window creation: headers and widths of the input table.
    void headInputTable();

    // input table
    void StringCargoInputListSelectCell(int ACol, int ARow, bool& CanSelect);
    void StringCargoInputListEditingDone(int ACol, int ARow);

    // totals
    void UpdateInputClick();

    // direct input and deleting lines
    void DirectInputClick();
    void Button23Click();
    void DeleteAllClick();

    // new and blank shipment
    void NewShipmentClick();
    void ClearNewShipmentClick();

    // container and customer of the shipment
    void Edit26Click();
    void ListBox4ItemClick();
    void ListBox4DblClick();
    void Button4Click();
    void UseThisContainerClick();
    void NumberBox7Exit();
    void Speedbutton11Change();
    void ShipmentCurrencyChange();
    void TabShipmentDetailClick();
    void Edit35Exit() {}
    void Edit38Click();
    void ListBox1ItemClick();
    void ListBox1DblClick();
    void Button29Click();

    // The container numbers, in the order length, width, height, maximum
    // load height, weight capacity, pallet height. Values are taken as given
    // (no cap of the maximum load height by the old height); afterwards the
    // upper bound of the maximum load height follows the container height.
    void setContainerNumbers(double length, double width, double height, double maxLoadHeight, double weight,
                             double palletHeight);
    // The load volume Edit29 from length, width and maximum load height.
    void recomputeLoadVolume();

    // The shown load no longer belongs to the shipment (a changed quantity,
    // a deleted line, another loading space): `LoadOK` false, "Output" hidden,
    // and every line back to nothing loaded and its whole quantity left.
    void dropShownLoad();
    // Why the container fields do not give the loading space the computed
    // load was placed in (length and width in either order, maximum load
    // height, height, pallet or not, a pallet's deck, in the calculation's
    // hundredths), or why a load placed under the weight limit is heavier
    // than the weight capacity; empty when they match.
    std::string loadSpaceMismatch() const;
    // A container field that shapes the loading space changed.
    void ContainerSpaceChange();

private:
    void reset(bool newShipment);
    // Takes the container record named by the list's selected item.
    void takeContainer(ListBox& list, const std::string& defaultId);
    void hidePickLists(bool containerListToo);
    void buildContainerListsIfNeeded();
    TForm1& f;
};

}  // namespace tov
