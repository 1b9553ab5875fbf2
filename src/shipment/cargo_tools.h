#pragma once
// Handlers of the cargo tools on the page "Shipment": adding cargo lines
// from cargo records, the cargo-line editor and the random test cargo.
#include <string>

namespace tov {

class TForm1;

class CargoTools {
public:
    explicit CargoTools(TForm1& f) : f(f) {}
    void bind();

    // ---- adding lines from cargo records
    void Button24Click();  // "Add"
    void Button20Click();  // "<< Add"
    void SelectCargoClick();
    void AddSelectCargoClick();
    void ClosePClick();
    void HideInputPanelClick();
    void Button26Click();  // "Hide" under the customer pick list

    // ---- cargo-line editor
    void StringCargoInputListCellClick(int col, int row);
    void ShowDetClick();
    void SaveCargoClick();
    void DrawCargoInputClick();
    void ColorButton3Click();
    void ColorListBox3ItemClick();

    // ---- random test cargo
    void Button25Click();
    void BHideRandomClick();
    void Button38Click();  // test loop switch (hidden)
    void Timer3Timer();

    // ---- hidden test generators
    void Button2Click();     // 20 random cargo records
    void Button3Click();     // random values in the cargo-record editor
    void ButtonTestClick();  // loads the cargo record named in Edit10
    void Button6Click();
    // Puts the name of a test record into Edit10 (the field has no
    // double-click event of its own; callers run it directly).
    void Edit10DblClick();

private:
    // Reads cargo record `item` into the cargo editor; false (after "File
    // not exist") when its file is gone.
    bool readRecord(const std::string& item);
    // Appends a line built from the cargo editor.
    void appendLineFromEditor(const std::string& qty, const std::string& price);
    // Why an add stops: a line's quantity would pass the largest a line
    // holds, or the lines would pass the most a shipment holds.
    std::string quantityLimitMessage(int row) const;
    std::string lineLimitMessage() const;
    void makeRandomLine(int n, int lines, int (&kindCount)[3]);
    TForm1& f;
};

}  // namespace tov
