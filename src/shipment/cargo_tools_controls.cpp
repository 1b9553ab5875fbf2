#include "shipment/cargo_tools_controls.h"

namespace tov {

CargoToolsControls::CargoToolsControls() {
    ComboBox5.setItems({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "12", "14", "15", "18", "20"});
    std::vector<std::string> cols;
    for (int i = 1; i <= 10; ++i) cols.push_back(std::to_string(i));
    ComboBox27.setItems(cols);
}

}  // namespace tov
