#pragma once
// Handlers of the record databases: listing, deleting and the standard
// container table.
#include <string>
#include <vector>

namespace tov {

class TForm1;

class RecordDb {
public:
    explicit RecordDb(TForm1& f) : f(f) {}
    void bind();

    void ListContainerClick();
    void ListCargoClick();
    void LoadSTDConClick();
    void DelAllConClick();
    void DelAllCarClick();
    void ComboBox2Change();
    void ComboBox3Change();
    void ComboBox27Change();

    // Writes the standard containers and pallets in the current unit system;
    // returns the paths written.
    std::vector<std::string> writeStandardContainers();
    // Writes again, in the current unit system, those of the given standard
    // container files that belong to the standard table.
    void rewriteStandardContainers(const std::vector<std::string>& paths);

private:
    TForm1& f;
};

}  // namespace tov
