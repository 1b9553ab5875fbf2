#pragma once
// Load order: the key of an origin ranks it by depth X, then Y, then Z.
// loadOrderSort puts placed blocks in loading order; sortFilo moves the free
// spaces of a FILO trial toward ascending key. Both compare the values of
// the key texts, each read once per sort, and keep the exchange passes'
// order among equal keys.
#include <functional>
#include <vector>

#include "calc/engine/types.h"

namespace tov::patterns {

// Orders blocks 1..output (index 0 is the caption row) by key, smallest
// first. progress(pass, output) runs at the start of every pass.
void loadOrderSort(std::vector<engine::Block>& blocks, int output,
                   const std::function<void(int pass, int total)>& progress = {});

// Orders the free spaces from startCheck on (index 0 is the caption row);
// spaces without a key get the key of their origin first.
void sortFilo(std::vector<engine::FreeSpace>& spaces, int startCheck);

}  // namespace tov::patterns
