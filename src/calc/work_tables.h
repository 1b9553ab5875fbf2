#pragma once
// The calculation's work tables: column numbers, creation and the typed
// reads and writes the program uses on them.
//
// Every work table is a grid of text cells (StringGrid). The text IS the
// data: files store it, the lists show it, and the calculation reads its
// numbers back from it. The rule that keeps this consistent:
//
//   * A cell reads back exactly the text written by its writer, in the
//     format of its column (integers as plain decimal text, flags "1"/"0",
//     a piece volume in "0.0000", a loaded volume in "0.00", ...).
//   * Every number the calculation uses is the value of that text, never a
//     more precise value kept on the side. Write through the format helpers
//     below and read through cellInt / cellFloat, so that the two can never
//     drift apart. The one exception are volumes: the four-decimal piece
//     volume is too coarse for small pieces, so loaded volumes, fills and
//     the ranking come from the pieces' sizes, exactly (calc/volume.h); the
//     tables go on showing the rounded texts.
//
// Lengths inside the calculation are whole hundredths of the user's length
// unit (toHundredths); CargoList and everything the user sees keep the
// user's unit.
//
// Row 0 of StringGrid3, StringGrid12, StringGrid5, StringBestlist,
// StringGridCIcargoList and StringGridPKcargoList is a caption row; their
// data start at row 1. All other tables hold data from row 0.
#include <string>

#include "calc/volume.h"
#include "platform/controls.h"

namespace tov {

class TForm1;

namespace worktables {

// Columns of CargoList (and CargoListTemp, StringLoadedListDetails).
namespace cargo {
enum : int {
    No = 0, Qty = 1, Load = 2, Left = 3, Sku = 4, Detail = 5, Length = 6, Width = 7, Height = 8, GW = 9,
    Vol = 10, Pack = 11, PalletH = 12, Stack = 13, LtoTop = 14, WtoTop = 15, HtoTop = 16, CargoType = 17,
    Color = 18, Price = 19, MinSize = 20, NW = 21, MOF = 22, NOT = 23, CyIntersect = 24, CO = 25, HS = 26,
    Unit = 27, CalcNo = 28, Count = 29
};
// The widest quantity and unit price a cargo line holds. Every path that
// writes one stops there (typing in the input table, "<< Add"; the line
// editor's and the records' fields lie inside), and the open of a shipment
// file refuses a line beyond, so that a shipment the program saved opens
// again whole. The input table reads a quantity as a 32-bit integer; a unit
// price of at most 1e12 either way keeps every total (quantity x pack x
// price) finite and its text short.
inline constexpr long long kMaxQuantity = 2147483647;
inline constexpr double kMaxUnitPrice = 1e12;
// Most cargo lines one calculation takes: CALCULATE and direct input stop
// there (`Maximumitems`).
inline constexpr int kMaxCalcLines = 20;
// Most cargo lines a shipment holds. A shipment collects its lines from the
// cargo records, which have no number of their own; adding stops here with a
// message (shipment/cargo_tools.cpp), which keeps every shipment a user
// composes and keeps the open of a shipment file and the totals short.
inline constexpr int kMaxCargoLines = 1000;
}

// Columns of the visible input table StringCargoInputList.
namespace input {
enum : int {
    No = 0, Sku = 1, Detail = 2, Price = 3, Qty = 4, Loaded = 5, Left = 6, Volume = 7, Weight = 8, Value = 9,
    VolumeShare = 10, WeightShare = 11, Count = 12
};
}

// Columns of StringGrid3 (free spaces).
namespace space {
enum : int {
    Status = 0, X = 1, Y = 2, Z = 3, L = 4, W = 5, H = 6, Lc = 7, Wc = 8, Hc = 9, Ln = 10, Wn = 11, Hn = 12,
    Output = 13, Priority = 14, Minsize = 15, Count = 17
};
}

// Columns of StringGrid12 (placed blocks).
namespace block {
enum : int {
    Key = 0, Qty = 1, X = 2, Y = 3, Z = 4, Deep = 5, Side = 6, Floor = 7, Depth = 8, Width = 9, Height = 10,
    Line = 11, FirstCargoCopy = 12, Count = 38
};
// Column of StringGrid12 that repeats CargoList column `cargoCol` (4..27).
constexpr int fromCargo(int cargoCol) { return cargoCol + 8; }
}

// Columns of StringGrid5 and StringBestlist (trials and load candidates).
namespace trial {
enum : int {
    No = 0, TotalNew = 1, Way = 2, Check1 = 3, Check2 = 4, Check3 = 5, Check4 = 6, Output = 7, ITL = 8,
    Ch7 = 9, NoOfOut = 10, FiloMode = 11, Interlocked = 12, Count = 13
};
}

// Window creation: every work table gets its columns, StringGrid12 its row-0
// captions, the loaded list its headers.
void createColumns(TForm1& f);
void headLoadedList(TForm1& f);
// The captions of the work page's inspection view (bound to no event).
void writeInspectionCaptions(TForm1& f);

// User-unit value to whole hundredths, halves to even. A value whose
// hundredths lie beyond kMaxHundredths (either sign) stops the calculation
// with a message: the engine's tables hold 32-bit positions, and a size that
// would wrap there gives a false load.
constexpr long long kMaxHundredths = 100000000;  // 1,000,000 units
int toHundredths(double userValue);

// A 64-bit intermediate (a position, a length, a count) stored into one of
// the engine's 32-bit fields; out of range it stops the calculation with a
// message instead of wrapping.
int checkedInt(long long v);


// Load-order key of an origin in hundredths: the number read from X as plain
// digits followed by Y and Z each as "000000", divided by 1e12; its text is
// the shortest general form.
double loadOrderKey(int x, int y, int z);
std::string loadOrderKeyText(int x, int y, int z);

// Volume of one piece (user unit) as its "0.0000" text: / 1000000 in
// metric (cm to cbm), / 1728 in imperial (inch to cu.ft.).
std::string pieceVolumeText(double length, double width, double height, bool metric);
double volumeDivisor(bool metric);

// Typed reads: the value of the cell's text. A text that is no number stops
// the operation with the conversion message.
long long cellInt(const StringGrid& g, int col, int row);
double cellFloat(const StringGrid& g, int col, int row);

// Deletes one row of a grid: later rows move up, the row count drops by one.
void deleteRow(StringGrid& g, int row);

}  // namespace worktables
}  // namespace tov
