/*
 * Fills in the record database controls after their member initializers have built them: column
 * choices, sorting, read-only and hidden fields, editor prompts, cargo and pallet defaults, and
 * the fourteen customer edits, which only this constructor creates. Nothing here reads files or
 * records; every value is fixed in the code.
 */
#include "shipment/record_controls.h"

namespace tov {

namespace {
// The prompts follow the order of CustoD, one per edit, so index i serves CustoD[i]. Indexes 12
// and 13 hold the same text.
const char* const kCustomerPrompts[14] = {
    "company name", "address",   "address", "address",        "city", "state / province", "postal code",
    "country",      "contact person", "email", "telephone", "fax", "Tax ID / VAT / EIN#", "Tax ID / VAT / EIN#"};
}  // namespace

RecordControls::RecordControls() {
    std::vector<std::string> cols;
    // Builds the strings "1" to "10" for both column combos.
    for (int i = 1; i <= 10; ++i) cols.push_back(std::to_string(i));
    ComboBox2.setItems(cols);
    ComboBox3.setItems(cols);
    for (ListBox* l : {&ListBoxContainerDB, &ListBoxCargoDB, &ListBoxCustomerDB}) l->setSorted(true);
    for (Edit* e : {&Edit23, &Edit24, &Edit44, &Edit27, &Edit28}) e->setReadOnly(true);
    for (Button* b : {&ListContainer, &LoadSTDCon, &ListCargo, &ListCustomer, &DelAllCon, &DelAllCar, &Button2})
        b->setVisible(false);

    Edit22.setPrompt("Container ID");
    Edit11.setPrompt("Container description");
    for (Control* c : std::initializer_list<Control*>{&Text13, &ConPalletH, &Unit6}) c->setVisible(false);
    UseThisContainer.setEnabled(false);

    Edit4.setPrompt("Cargo ID");
    Edit21.setPrompt("Description");
    Edit46.setPrompt("Country of Origin");
    Edit47.setPrompt("HS Code");
    Edit45.setPrompt("Unit");
    ComboBox20.setItems({"Option", "EURO Pallet 1200x800", "Industrie 1200x1000", "ISO 1100x1100",
                         "Pallet 48x40\"", "Pallet 42x42\"", "Half Pallet 800x600", "Quarter 600x400"});
    ComboBox20.setItemIndex(0);
    ComboCargoPallet.setItems({"EURO Pallet 1200x800", "Industrie 1200x1000", "ISO 1100x1100", "Pallet 48x40\"",
                               "Pallet 42x42\"", "Half Pallet 800x600", "Quarter 600x400"});
    isBox.setChecked(true);
    for (CheckBox* c : {&CheckBox10, &CheckBox11, &CheckBox12}) c->setChecked(true);
    ColorButton1.setColor(0xFFFFD700u);
    for (Control* c : std::initializer_list<Control*>{&ComboBox20, &Text16, &CargoPalletH, &Unit5, &AllowIntersect,
                                                      &ColorListBox1, &Edit46, &Edit47, &Edit45, &UnitPrice, &Edit6,
                                                      &ComboCargoPallet})
        c->setVisible(false);
    AddSelectCargo.setEnabled(false);

    // This runs after all member controls exist, so GroupBox6 is a valid parent. Using i + 1 gives
    // the names CustoD1 to CustoD14.
    for (size_t i = 0; i < CustoD.size(); ++i) {
        CustoD[i] = std::make_unique<Edit>(reg, "CustoD" + std::to_string(i + 1), &GroupBox6);
        CustoD[i]->setPrompt(kCustomerPrompts[i]);
    }
    // Only the thirteenth edit starts with text, and that text equals its own prompt.
    CustoD[12]->setText("Tax ID / VAT / EIN#");
    ComboBox6.setItems({"Select country", "Australia", "Canada", "China", "France", "Germany", "India", "Japan",
                        "Singapore", "Thailand", "United Kingdom", "United States"});
    // Starts on the "Select country" placeholder.
    ComboBox6.setItemIndex(0);
}

}  // namespace tov
