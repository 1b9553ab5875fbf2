#include "shipment/record_controls.h"

namespace tov {

RecordControls::RecordControls() {
    std::vector<std::string> cols;
    for (int i = 1; i <= 10; ++i) cols.push_back(std::to_string(i));
    ComboBox2.setItems(cols);
    ComboBox3.setItems(cols);
    for (ListBox* l : {&ListBoxContainerDB, &ListBoxCargoDB, &ListBoxCustomerDB}) l->setSorted(true);
    for (Edit* e : {&Edit23, &Edit24, &Edit44}) e->setReadOnly(true);
    for (Button* b : {&ListContainer, &LoadSTDCon, &ListCargo, &DelAllCon, &DelAllCar}) b->setVisible(false);
}

}  // namespace tov
