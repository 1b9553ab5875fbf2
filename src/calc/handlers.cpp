#include "calc/handlers.h"

#include "app/form.h"

namespace tov {

void CalcHandlers::bind() {}

void CalcHandlers::createTableColumns() {
    struct Plain {
        StringGrid& grid;
        int columns;
    };
    for (const Plain& t : {Plain{f.StringGrid3, 17}, Plain{f.StringGrid4, 15}, Plain{f.StringGrid5, 13},
                           Plain{f.StringGrid12, 38}, Plain{f.StringBestlist, 13}, Plain{f.StringCargoInputList, 12},
                           Plain{f.CargoList, 29}, Plain{f.CargoListTemp, 29}, Plain{f.StringLoadedList, 9},
                           Plain{f.StringLoadedListDetails, 29}, Plain{f.StringGridCIcargoList, 7},
                           Plain{f.StringGridPKcargoList, 6}, Plain{f.StringCalSum, 2}})
        t.grid.setColCount(t.columns);

    // Row 0 of the placed-block table names the cargo-line columns it repeats.
    if (f.StringGrid12.rowCount() < 1) f.StringGrid12.setRowCount(1);
    for (int c = 4; c <= 28; ++c) {
        f.StringGrid12.setCells(c + 8, 0, std::to_string(c + 8) + " " + f.CargoList.column(c).header);
        f.StringGrid12.setColumnWidth(c + 8, f.CargoList.column(c).width);
    }
}

void CalcHandlers::headLoadedList() {
    const double widths[9] = {28, 140, 295, 70, 80, 85, 85, 85, 140};
    for (int c = 0; c < 9; ++c) f.StringLoadedList.setColumnWidth(c, widths[c]);
    f.StringLoadedList.setHeader(8, f.ShipmentCurrency.text());
}

}  // namespace tov
