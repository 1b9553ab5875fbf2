#pragma once
// Load-order keys of typed rows: the texts they stand for and the values of
// those texts.
#include <string>

#include "calc/engine/types.h"

namespace tov::engine {

std::string blockKeyText(const Block& b);
double blockKeyValue(const Block& b);  // the value of blockKeyText
std::string spacePrioText(const FreeSpace& s);
// Value of column 14 of a space (an empty cell counts as 0); cached.
double spaceKeyValue(FreeSpace& s);

}  // namespace tov::engine
