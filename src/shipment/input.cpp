#include "shipment/input.h"

#include "app/form.h"
#include "platform/inifile.h"

namespace tov {

void ShipmentInput::bind() {
    f.UpdateInput.onClick = [this] { UpdateInputClick(); };
    f.ClearNewShipment.onClick = [this] { ClearNewShipmentClick(); };
    f.ComboBox27.onChange = [this] { ComboBox27Change(); };
}

void ShipmentInput::headInputTable() {
    const double widths[12] = {24, 140, 295, 80, 60, 60, 60, 100, 120, 150, 80, 80};
    for (int c = 0; c < 12; ++c) f.StringCargoInputList.setColumnWidth(c, widths[c]);
}

void ShipmentInput::UpdateInputClick() {}

void ShipmentInput::ClearNewShipmentClick() {}

void ShipmentInput::ComboBox27Change() {
    {
        IniFile ini(f.settingsFile());
        ini.writeInteger("data", "column27", f.ComboBox27.itemIndex());
        ini.updateFile();
    }
    if (f.ComboBox27.itemIndex() >= 0) f.ListBox3.setColumns(strToInt(f.ComboBox27.selectedText()));
}

}  // namespace tov
