#pragma once
// Handlers of the shipment files: the shipment list with its deletions,
// saving, opening and the last-load backup.
#include <functional>
#include <string>

namespace tov {

class TForm1;
class IniFile;
namespace shipfile {
enum class Flavor;
struct Table;
}  // namespace shipfile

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
    // "Save as": always asks for a job name.
    void ButtonSaveAsClick();
    // The document editor's "Save": saves under the current name and, when
    // the file was written, shows "Save already !" for a second.
    void Button47Click();
    // The save procedure; true when the file was written.
    bool saveShipment();
    // Before New or Open replaces a changed shipment: asks whether to save
    // it first and does. False when the caller must stop (a Yes whose save
    // wrote nothing: it failed, or the job-name box was dismissed).
    bool saveChangesFirst();
    // True when saving now would write something other than what the shown
    // shipment's file holds (the day of the save and the camera aside); for
    // a shipment with no file yet, when it holds cargo lines.
    bool differsFromItsFile();

    // The shipment list: check-box mode and deleting (shipment_list.cpp).
    void SelectShipmentClick();
    void Button10Click();

    // Opening the selected shipment ("Open" and a double click; open.cpp).
    void Button8Click();

    // The last-load backup "000-last-load.tvs" (backup.cpp). The CALCULATE
    // handler runs it, through the hidden button SaveLastLoad1, on the press
    // that starts a calculation (not on the stop press, nor while the chosen
    // load is rebuilt) whenever the shipment ID is not empty. A write that
    // fails throws, so that the press ends before a calculation starts; the
    // earlier backup then stays as it was.
    void SaveLastLoad1Click();

private:
    // Writes the shipment file `path` (the checked path of FShipname); false
    // (after telling the user) when it could not be written, the earlier
    // file then being unchanged.
    bool writeShipment(const std::string& path);
    // Composes the whole shipment file into `ini`, emptied first. `beforeRow`
    // (when given) runs before each table row is written: the save and the
    // backup show their progress there and let events run.
    using RowStep = std::function<void(const shipfile::Table& t, int row, int rows)>;
    void composeShipment(IniFile& ini, shipfile::Flavor flavor, const RowStep& beforeRow = {});
    int listIndexOf(const std::string& jobName) const;
    // Open: reads the file into the cleared window (open.cpp).
    void restoreShipment(const IniFile& ini, const std::string& jobName);
    TForm1& f;
};

}  // namespace tov
