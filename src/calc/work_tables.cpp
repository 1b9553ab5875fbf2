/*
 * Implements the work-table helpers: column counts and captions, user sizes converted to
 * range-checked hundredths, exact 128-bit volume arithmetic, load-order keys, typed cell reads and
 * row deletion. Sizes, volumes and numbers out of range throw Exception, which stops the
 * calculation with a message instead of letting values wrap. createColumns runs before the
 * captions and headers are written, because they write into the columns it creates.
 */
#include "calc/work_tables.h"

#include <climits>
#include <string>

#include "app/form.h"
#include "calc/engine/checked.h"
#include "platform/exceptions.h"

namespace tov::worktables {

namespace {
// Pairs a grid with the column count createColumns gives it.
struct Layout {
    StringGrid* grid;
    int columns;
};
}  // namespace

// Each grid listed gets its column count. Then StringGrid12 row 0, columns 12 to 36, gets the
// captions and widths of CargoList columns 4 to 28.
void createColumns(TForm1& f) {
    for (const Layout& t : {Layout{&f.StringGrid3, space::Count}, Layout{&f.StringGrid4, 15},
                            Layout{&f.StringGrid5, trial::Count}, Layout{&f.StringGrid12, block::Count},
                            Layout{&f.StringBestlist, trial::Count}, Layout{&f.StringCargoInputList, input::Count},
                            Layout{&f.CargoList, cargo::Count}, Layout{&f.CargoListTemp, cargo::Count},
                            Layout{&f.StringLoadedList, 9}, Layout{&f.StringLoadedListDetails, cargo::Count},
                            Layout{&f.StringGridCIcargoList, 7}, Layout{&f.StringGridPKcargoList, 6},
                            Layout{&f.StringCalSum, 2}})
        t.grid->setColCount(t.columns);

    // Row 0 of the placed-block table names the cargo-line columns it
    // repeats: the column number, a blank and the CargoList header (empty
    // as created), with the CargoList column's width.
    if (f.StringGrid12.rowCount() < 1) f.StringGrid12.setRowCount(1);
    // The offset 8 matches block::fromCargo, so column 12 repeats CargoList column 4, the Sku.
    for (int n = 12; n <= 36; ++n) {
        f.StringGrid12.setCells(n, 0, std::to_string(n) + " " + f.CargoList.column(n - 8).header);
        f.StringGrid12.setColumnWidth(n, f.CargoList.column(n - 8).width);
    }
}

// Sets the nine captions and widths of StringLoadedList. The value caption is then replaced by one
// that names the shipment currency.
void headLoadedList(TForm1& f) {
    static const char* const headers[9] = {"No",        "          Cargo ID ", "                           Description",
                                           "     Qty.", "   Product",          "      N.W.",
                                           "      G.W.", "   Volume",          ""};
    const double widths[9] = {28, 140, 295, 70, 80, 85, 85, 85, 140};
    for (int c = 0; c < 9; ++c) {
        f.StringLoadedList.setHeader(c, headers[c]);
        f.StringLoadedList.setColumnWidth(c, widths[c]);
    }
    f.StringLoadedList.setHeader(8, "    Value (" + f.ShipmentCurrency.text() + ")");
}

// The 28 captions cover CargoList columns 0 to 27; column 28, CalcNo, keeps its own header.
void writeInspectionCaptions(TForm1& f) {
    static const char* const cargoCaptions[28] = {
        " 0 No",       " 1 Qty",     " 2 load",     " 3 left",        " 4 Sku",     " 5 Detail",    " 6 length",
        " 7 width",    " 8 height",  " 9 G.W.",     " 10 vol",        " 11 pack",   " 12 PalletH",  " 13 Stack",
        " 14 LtoTop",  " 15 WtoTop", " 16 HtoTop",  " 17 Cargo Type", " 18 Color",  " 19 Price",    " 20 MinSize",
        " 21 N.W.",    " 22 MOF",    " 23 NOT",     " 24 Cy-Intersect", " 25 C/O",  " 26 HS",       " 27 Unit"};
    for (int c = 0; c < 28; ++c) f.CargoList.setHeader(c, cargoCaptions[c]);
    f.StringCalSum.setHeader(0, "Qty");
    f.StringCalSum.setHeader(1, "Unit");

    // Makes sure row 0 exists, then writes the captions from column 0 onward.
    auto row0 = [](StringGrid& g, std::initializer_list<const char*> captions) {
        if (g.rowCount() < 1) g.setRowCount(1);
        int c = 0;
        for (const char* s : captions) g.setCells(c++, 0, s);
    };
    row0(f.StringGrid12, {"0 NO", "1 QTY.", "2 D", "3 W", "4 H", "5 DEEP", "6 SIDE", "7 FLOOR", "8 DEPTH", "9 WIDTH",
                          "10 HEIGHT"});
    row0(f.StringGrid3, {"", "X", "Y", "Z", "L", "W", "H", "Lc", "Wc", "Hc", "Ln", "Wn", "Hn", "Output", "Priority",
                         "Minsize"});
    row0(f.StringGrid4, {" No", "  X", "  Y", "  W", "  L", "  H", "  ww", "  ll", "  hh", "  Qty"});
    row0(f.StringBestlist,
         {"", "totalnew", "way", "check1", "check2", "check3", "check4", "output", "ITL", "Ch7", "noofout"});
}

int toHundredths(double userValue) {
    const double h = userValue * 100.0;
    // The ±0.5 margin admits values that round onto the limit. Written as a negated and-condition,
    // a NaN fails both comparisons and is rejected as well.
    if (!(h <= static_cast<double>(kMaxHundredths) + 0.5 && h >= -static_cast<double>(kMaxHundredths) - 0.5))
        throw Exception("The size " + floatToStr(userValue) + " is too large to calculate");
    // Halves go to even, so 0.125 becomes 12.5 and then 12.
    return static_cast<int>(roundHalfEven(h));  // within kMaxHundredths: fits
}

// Passes a 64-bit value to the engine's range check and returns it as an int.
int checkedInt(long long v) { return engine::checkedInt(v); }

// Each factor is at most 1e8 in size, so the product, at most 1e24, fits in 128 bits. A 4 cm cube
// gives 400 x 400 x 400 = 64000000 units.
ExactVolume exactPieceVolume(double length, double width, double height) {
    return static_cast<ExactVolume>(toHundredths(length)) * toHundredths(width) * toHundredths(height);
}

// Both the multiply and the add are checked for overflow, and either one throws.
ExactVolume addPieces(ExactVolume sum, long long pieces, ExactVolume piece) {
    ExactVolume product = 0, out = 0;
    if (__builtin_mul_overflow(static_cast<ExactVolume>(pieces), piece, &product) ||
        __builtin_add_overflow(sum, product, &out))
        throw Exception("The loaded volume is too large to calculate");
    return out;
}

double volumeValue(ExactVolume v, bool metric) {
    // Dividing by 1e6 brings the value back to the user unit cubed, and the divisor then gives cbm
    // or cu.ft. For example, 64000000 in metric becomes 64 and then 0.000064.
    return static_cast<double>(static_cast<long double>(v) / 1e6L / static_cast<long double>(volumeDivisor(metric)));
}

double exactPercent(ExactVolume part, ExactVolume whole) {
    if (whole == 0) return 0.0;
    // The percentage is worked out in long double. A zero whole gives 0.
    return static_cast<double>(static_cast<long double>(part) * 100.0L / static_cast<long double>(whole));
}

std::string loadOrderKeyText(int x, int y, int z) { return floatToStr(loadOrderKey(x, y, z)); }

// For x 12, y 345 and z 6, the digits "12000345000006" give 12.000345000006.
double loadOrderKey(int x, int y, int z) {
    const std::string digits = std::to_string(x) + formatFloat("000000", y) + formatFloat("000000", z);
    return strToFloat(digits) / 1e12;
}

double volumeDivisor(bool metric) { return metric ? 1000000.0 : 1728.0; }

// The product is rounded to four decimals. A 10 x 10 x 10 inch piece gives 1000 / 1728, shown as
// "0.5787".
std::string pieceVolumeText(double length, double width, double height, bool metric) {
    return formatFloat("0.0000", width * height * length / volumeDivisor(metric));
}

long long cellInt(const StringGrid& g, int col, int row) { return strToInt64(g.cells(col, row)); }

double cellFloat(const StringGrid& g, int col, int row) { return strToFloat(g.cells(col, row)); }

// A row outside the grid is ignored. Later rows are copied up one place, and the last row is
// blanked before the count drops.
void deleteRow(StringGrid& g, int row) {
    const int n = g.rowCount();
    if (row < 0 || row >= n) return;
    for (int r = row; r < n - 1; ++r)
        for (int c = 0; c < g.colCount(); ++c) g.setCells(c, r, g.cells(c, r + 1));
    for (int c = 0; c < g.colCount(); ++c) g.setCells(c, n - 1, "");
    g.setRowCount(n - 1);
}

}  // namespace tov::worktables

namespace tov::engine {

// Raises the engine's out-of-range error, with the value in the message.
void throwTooLarge(long long v) { throw Exception("The number " + std::to_string(v) + " is too large to calculate"); }

}  // namespace tov::engine
