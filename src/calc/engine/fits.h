#pragma once
// The fit functions: for one free space, which cargo line goes there, turned
// which way (or in which cylinder pattern), and how many pieces.
//
// checkBest chooses by the most volume, checkBestMin by the least leftover
// (or, in FILO mode, by the FILO scoring rule). Both only evaluate; the
// caller commits. Work.CurrentCargoWgt is left at the weight of the last
// line examined, as callers expect.
#include "calc/engine/work.h"

namespace tov::engine {

FitResult checkBest(Work& w, int row);
FitResult checkBestMin(Work& w, int row);
inline FitResult checkFit(Work& w, int row) { return w.CalMode != 0 ? checkBest(w, row) : checkBestMin(w, row); }

// The fit result's text: 14 integers each followed by "|", or "-12".
std::string fitResultText(const FitResult& r);

// Along a length t, the count of pieces of size p to line up so that the rest,
// filled with the piece turned to a or b, wastes least. Guarded: a piece size
// of 0 or less, or a span that takes no piece, gives 1.
int findbest(int t, int p, int a, int b);

}  // namespace tov::engine
