#pragma once
// The state one trial works on: its inputs, the typed free-space and
// placed-block tables and the working variables the placement steps share.
// One Work belongs to one trial; nothing in it is shared, so trials can run
// side by side.
#include <string>
#include <vector>

#include "calc/engine/types.h"

namespace tov::engine {

struct Work {
    // ---- inputs, fixed for the trial
    std::vector<CargoLine> lines;  // in the trial's order; load and left are live
    int mnl = 0, mnw = 0, mnh = 0;  // loading space, hundredths
    double capacity = 0;            // payload of the loading space
    bool WLM = false, FILOO = false;
    int CalMode = 1, WidthMinus = 0, LengthMinus = 0, way = 0, ITL = 0, FILOMODE = 0;
    bool NOOVERH = false;
    int MinMinSize = 0;

    // ---- live state
    std::vector<FreeSpace> spaces;  // StringGrid3, [0] is the caption row
    std::vector<Block> blocks;      // StringGrid12, [0] is the caption row
    double MaxContainerWgt = 0, CurrentWgtLoaded = 0, CurrentCargoWgt = 0;
    int CurrentCargo = 0;
    int mainl = 0, mainw = 0, mainh = 0, CPH = 0, Maxst = 0, cw = 0;
    long long mainqty = 0;
    bool STL = false, STW = false, STH = false;
    int Checkin = 0, CheckIn2 = 0, StartCheck = 0;
    long long Qmax = 0;
    std::string interlocktype;
    bool hasInterlock = false;
    long long mnlr = 0, mnwr = 0, mnhr = 0;

    int totitems() const { return static_cast<int>(lines.size()); }
    int running() const { return static_cast<int>(spaces.size()) - 1; }
    int output() const { return static_cast<int>(blocks.size()) - 1; }
};

}  // namespace tov::engine
