#include "shipment/input.h"

#include "app/form.h"

namespace tov {

void ShipmentInput::bind() {
    f.UpdateInput.onClick = [this] { UpdateInputClick(); };
    f.ClearNewShipment.onClick = [this] { ClearNewShipmentClick(); };
}

void ShipmentInput::headInputTable() {
    const double widths[12] = {24, 140, 295, 80, 60, 60, 60, 100, 120, 150, 80, 80};
    for (int c = 0; c < 12; ++c) f.StringCargoInputList.setColumnWidth(c, widths[c]);
}

void ShipmentInput::UpdateInputClick() {}

void ShipmentInput::ClearNewShipmentClick() {}

}  // namespace tov
