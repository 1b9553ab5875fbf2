#pragma once
#include <cstdint>

namespace tov::worktables {

// Exact volumes. The "0.0000" text of a piece volume counts a 3.6 cm cube as
// 0 and a 4 cm cube as 0.0001 cbm, so loaded volumes, fills and the ranking
// are worked out from the sizes instead: a piece is the product of its three
// sizes in hundredths (one unit = 1e-6 of the user's unit cubed), a load the
// sum of pieces x that product, in 128-bit integers. Integer sums are exact
// and the same in any order, so any thread count gives the same ranking.
__extension__ typedef __int128 ExactVolume;

// Piece volume of the three user-unit sizes (their hundredths multiplied).
ExactVolume exactPieceVolume(double length, double width, double height);
// sum + pieces x piece; a result beyond the 128-bit range stops the
// calculation with a message.
ExactVolume addPieces(ExactVolume sum, long long pieces, ExactVolume piece);
// The exact volume in the volume unit (cbm or cu.ft.).
double volumeValue(ExactVolume v, bool metric);
// part x 100 / whole, 0 when whole is 0.
double exactPercent(ExactVolume part, ExactVolume whole);

}  // namespace tov::worktables
