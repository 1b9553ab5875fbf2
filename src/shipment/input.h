#pragma once
// Handlers of the shipment input: cargo lines, totals, the new and the blank
// shipment, and the shipment's container and customer.
namespace tov {

class TForm1;

class ShipmentInput {
public:
    explicit ShipmentInput(TForm1& f) : f(f) {}
    void bind();
    // Window creation: headers and widths of the input table.
    void headInputTable();

    void UpdateInputClick();
    void ClearNewShipmentClick();

private:
    TForm1& f;
};

}  // namespace tov
