#pragma once
// Handlers of the shipment files: the shipment list, saving and deleting
// shipments.
#include <string>

namespace tov {

class TForm1;
class IniFile;

class FilesHandlers {
public:
    explicit FilesHandlers(TForm1& f) : f(f) {}
    void bind();
    void ListShipmentClick();
    void DelAllShipClick();
    void ComboBox4Change();

    // Saving: the save procedure (asks for the job name unless
    // Confirmtosave is false) and the writer of the file FShipname.
    void ButtonSaveShipmentClick();
    void SaveShipClick();

private:
    // Writes the shipment file `path` (the checked path of FShipname); false
    // (after telling the user) when it could not be written, the earlier
    // file then being unchanged.
    bool writeShipment(const std::string& path);
    void writeTable(IniFile& ini, const std::string& prefix, const class StringGrid& g, int progressSpan);
    TForm1& f;
};

}  // namespace tov
