#pragma once
// Handlers of the record databases: the cargo, container and customer
// records with their editors, listings and deletions, the sample cargo
// records and the standard container table.
#include <optional>
#include <string>
#include <vector>

namespace tov {

class TForm1;
class IniFile;
class ListBox;
class Edit;

class RecordDb {
public:
    explicit RecordDb(TForm1& f) : f(f) {}
    void bind();

    // ---- listings, deletions, column counts
    void ListContainerClick();
    void ListCargoClick();
    void ListCustomerClick();
    void Button15Click();  // delete cargo record(s)
    void Button18Click();  // delete container record
    void Button32Click();  // delete customer record
    void DelAllConClick();
    void DelAllCarClick();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox27Change();

    // ---- cargo records
    void Button43Click();  // New
    void Button11Click();  // Save
    void ListBoxCargoDBItemClick();
    void Button16Click();  // ten sample records
    void ComboBox20Change();
    void ColorButton1Click();
    void ColorListBox1ItemClick();
    // Sets the cargo editor from the keys of an opened cargo record (no
    // unit-system check); `currencyDefault` is the default of `currency`.
    void readCargoKeys(const IniFile& ini, const std::string& currencyDefault);

    // ---- container records
    void Button44Click();  // New
    void Button17Click();  // Save
    void ListBoxContainerDBItemClick();
    void ContainerIsPalletClick();
    void ConHExit();
    void LoadSTDConClick();
    // Writes the volume capacity of the editor's sizes into `Edit28`:
    // length x width x maximum load height, the load height taken no higher
    // than the container (as the preview cuts it).
    void showContainerVolume();

    // Writes again, in the current unit system, those of the given standard
    // container files that belong to the standard table.
    void rewriteStandardContainers(const std::vector<std::string>& paths);

    // ---- customer records
    void Button39Click();  // New
    void Button31Click();  // Save
    void ListBoxCustomerDBItemClick();

    // The file of record `id` of a kind: dir + "/" + id + ext. An ID that
    // would lead outside the folder (absolute, "." or ".." segments, control
    // characters, a linked sub-folder) is refused with a message.
    std::optional<std::string> recordPath(const std::string& dir, const std::string& id, const std::string& ext);

private:
    bool deleteSelected(ListBox& list, const std::string& dir, const std::string& ext, ListBox& pick,
                        Edit& count);
    // Writes the editor into the record file; false (after the message, which
    // the standard table keeps for its end) when the file could not be written.
    bool writeCargo(const std::string& path);
    bool writeContainer(const std::string& path);
    bool writeCustomer(const std::string& path);
    void setStandardRow(int row);
    // Tells once, after the standard table was written, that some of its
    // records could not be saved.
    void tellUnsavedStandard();
    void setMaxLoadH(double v);
    std::string lastContainerPath_;
    // While the standard table is written: its records that could not be
    // saved, told once at the end instead of one message a record; -1 at
    // any other time.
    int unsavedStandard_ = -1;
    TForm1& f;
};

}  // namespace tov
