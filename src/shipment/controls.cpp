/*
 * Sets the starting state of the shipment input controls. It gives the shipment and container
 * fields their prompts, makes the totals and container fields read-only, hides the pallet fields
 * and both pick lists, and disables Edit, Delete and Delete all until a row or line exists.
 */
#include "shipment/controls.h"

namespace tov {

ShipmentControls::ShipmentControls() {
    Edit35.setPrompt(">> Enter Shipment ID <<");
    Edit36.setPrompt("shipment details");
    Edit37.setPrompt("shipment details");
    ShipmentCurrency.setPrompt("Currency");
    Edit38.setVisible(false);

    Edit26.setReadOnly(true);
    Edit26.setPrompt(">> Choose container <<");
    Edit18.setVisible(false);
    Speedbutton11.setVisible(false);
    Text51.setVisible(false);
    NumberBox4.setVisible(false);
    Text50.setVisible(false);
    Edit29.setReadOnly(true);

    ListBox4.setSorted(true);
    ListBox1.setSorted(true);
    VertScrollBox4.setVisible(false);
    VertScrollBox5.setVisible(false);

    // UpdateInputClick writes the totals and the two use percentages; they are not typed.
    for (Edit* e : {&Edit33, &Edit32, &Edit40, &Edit41, &Edit42, &Edit43, &Edit39}) e->setReadOnly(true);
    Button23.setEnabled(false);
    ShowDet.setEnabled(false);
    DeleteAll.setEnabled(false);

    GroupBox9.setVisible(false);
    UpdateInput.setVisible(false);
    ClearNewShipment.setVisible(false);

    StringCargoInputList.setHeight(400);
}

}  // namespace tov
