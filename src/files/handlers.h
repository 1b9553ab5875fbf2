#pragma once
// Handlers of the shipment files: the shipment list and deleting shipments.
namespace tov {

class TForm1;

class FilesHandlers {
public:
    explicit FilesHandlers(TForm1& f) : f(f) {}
    void bind();
    void ListShipmentClick();
    void DelAllShipClick();
    void ComboBox4Change();
private:
    TForm1& f;
};

}  // namespace tov
