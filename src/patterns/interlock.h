#pragma once
// Pinwheel interlock layers. A layer of pattern k (1, 2, 3) holds (k + 1)^2
// pieces standing on their height, laid lengthwise and crosswise around k
// square holes along the layer's diagonal; identical layers lock each other.
#include "calc/engine/work.h"

namespace tov::patterns {

// Chooses "interlock3", "interlock2", "interlock1" or nothing for the
// current line (mainl, mainw, mainh, mainqty, STH, CurrentCargo) and the
// space in row CheckIn2; sets hasInterlock when one is chosen while ITL is 1.
void checkInterlock(engine::Work& w);

// Places pattern k (1..3) at the origin of space CheckIn2, as many layers as
// height, pieces left, stack limit and payload allow. Nothing changes when
// no layer can be placed. k = 4 is the double pinwheel ("doubleinterlock",
// 16 pieces a layer as four blocks of two by two), which the choice never
// names.
void placeInterlock(engine::Work& w, int k);

}  // namespace tov::patterns
