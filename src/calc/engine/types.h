#pragma once
// Typed work tables of the placement engine.
//
// The work grids keep every cell as text; inside a trial that is far too
// slow, so the engine works on these plain structs instead. Every number in
// them is exactly the value its cell text gives (lengths as whole
// hundredths, a piece volume as the value of its "0.0000" text, flags as
// booleans), so a trial on typed tables gives the same load as one on the
// texts. The texts are made and read only at the edge (tables.h).
//
// Rows keep their grid numbering: FreeSpace 0 and Block 0 stand for the
// caption rows of StringGrid3 and StringGrid12 and are never used.
#include <array>
#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace tov::engine {

// An integer cell that holds no text.
constexpr int kNone = INT_MIN;

// The texts of one CargoList row, as read; shared by the typed line and the
// blocks placed from it (they repeat its descriptive columns).
using CellTexts = std::vector<std::string>;

// One turn of a piece: extents along X, Y, Z and whether the line refuses it.
struct Turn {
    int dL = 0, dW = 0, dH = 0;
    bool refused = true;
};

enum CargoType : int { Box = 0, Palletised = 1, Cylinder = 2, OtherType = -1 };

// One cargo line (a CargoList row). Everything but load and left is fixed
// for a calculation.
struct CargoLine {
    std::shared_ptr<const CellTexts> text;  // the 29 cells as read
    long long qty = 0;                      // column 1 as an integer
    double qtyValue = 0;                    // column 1 as a decimal (sort keys)
    long long load = 0, left = 0;           // columns 2 and 3, live during a trial
    double length = 0, width = 0, height = 0, gw = 0, vol = 0, palletH = 0, minSize = 0;
    int stack = 0;
    bool ltoTop = false, wtoTop = false, htoTop = false, mof = false, notOnTop = false, cyIntersect = false;
    int type = Box;
    // Hundredths, each value x 100 rounded on its own.
    int hLength = 0, hWidth = 0, hHeight = 0, hPallet = 0;
    // Piece size the fit functions use (a palletised piece: one rounding of
    // height + pallet height; a cylinder: diameter, diameter, length).
    int fitL = 0, fitW = 0, fitH = 0;
    double minSize100 = 0;        // MinSize x 100, compared as a real number
    std::array<Turn, 6> turns{};  // fit orientations 1..6 with their refusals
    bool isCylinder() const { return type == Cylinder; }
};

// One row of StringGrid3.
struct FreeSpace {
    enum class Prio : unsigned char { Empty, Own, Text };
    std::string status;  // column 0; empty while free
    int x = kNone, y = kNone, z = kNone, l = kNone, w = kNone, h = kNone;
    long long lc = kNone, wc = kNone, hc = kNone;
    int ln = kNone, wn = kNone, hn = kNone;
    std::string label;   // column 7 when it holds a label instead of a count
    std::string output;  // column 13
    Prio prio = Prio::Empty;  // column 14: empty, the key of the own origin, or a text
    std::string prioText;
    int minsize = kNone;  // column 15
    std::string col16;
    // The value of the column-14 text, worked out once when a sort needs it.
    double keyValue = 0;
    bool keyKnown = false;

    bool isFree() const { return status.empty() && output.empty(); }
    void setOwnKey() {
        prio = Prio::Own;
        keyKnown = false;
    }
    void setPrioText(std::string t) {
        prio = Prio::Text;
        prioText = std::move(t);
        keyKnown = false;
    }
};

// One row of StringGrid12.
struct Block {
    // Column 0: the key of (keyX, keyY, keyZ), raised keyStep times by
    // 0.000000001; or keyText when the row was read from a table.
    int keyX = 0, keyY = 0, keyZ = 0, keyStep = 0;
    std::string keyText;
    long long qty = 0;
    int x = 0, y = 0, z = 0;
    long long deep = 0, side = 0, floor = 0;
    int depth = 0, width = 0, height = 0;
    std::shared_ptr<const CellTexts> cargo;  // column 11 = cargo[0], 12..35 = cargo[4..27]
    int axis = 0;           // cylinder axis code written over column 16 (0: none)
    std::string rowLabel;   // written over column 35 when not empty
    std::string col36, col37;
};

// The fit result of one free space.
struct FitResult {
    bool fits = false;  // false: "-12"
    int line = 0;
    int dL = 0, dW = 0, dH = 0;
    long long nL = 0, nW = 0, nH = 0, n = 0;
    long long leftL = 0, leftW = 0, leftH = 0;
    int kind = 1;     // 1 block of boxes or palletised pieces, 2 cylinder pattern
    int pattern = 0;  // cylinder pattern 1..7, 0 for kind 1
};

}  // namespace tov::engine
