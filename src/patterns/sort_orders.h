#pragma once
// Orders of the cargo lines a trial can take them in. Every order but the
// line-number order is the exchange sort the trials' tie-breaks depend on:
// as many passes as lines; in a pass the key of row i is read once and every
// later row with a greater key (a smaller one for the ascending order) is
// exchanged with row i, the key of row i not being read again.
#include <vector>

#include "calc/engine/types.h"

namespace tov::patterns {

enum class SortKey { Vol, Wgt, Length, Width, Height, Qty, Vol2, MinSize };

// Exchange sort of the lines by key; nothing happens with fewer than 2.
void sortLines(std::vector<engine::CargoLine>& lines, SortKey key);

// Line-number order: with copyCalcNo (a rebuild) column 28 is first copied
// into column 0. Rows whose number is missing, no integer, out of range or
// taken by an earlier row get the unused numbers in ascending row order,
// so no row is lost or doubled.
void sortByNumber(std::vector<engine::CargoLine>& lines, bool copyCalcNo);

// The sort a trial with sort order check7 uses (none for 0, one line, FILO,
// or with two lines anything but 1 and 2); returns false when none.
bool sortForTrial(int check7, int lineCount, bool filo, SortKey& key);

// Sort order, then the line-number order first as every trial does.
void orderForTrial(std::vector<engine::CargoLine>& lines, int check7, bool filo, bool copyCalcNo = false);

}  // namespace tov::patterns
