/*
 * Sorts two tables in place by the numeric value of origin keys, using exchange passes rather than
 * a library sort. loadOrderSort reads each block's key once into a parallel array that is swapped
 * along with the blocks. sortFilo reads keys at each comparison and first gives any keyless space
 * the key of its own origin.
 */
#include "patterns/load_order.h"

#include <utility>

#include "calc/engine/keys.h"

namespace tov::patterns {

void loadOrderSort(std::vector<engine::Block>& blocks, int output,
                   const std::function<void(int pass, int total)>& progress) {
    // Clamped to the last index; with an empty table output becomes -1 and no pass runs.
    if (output >= static_cast<int>(blocks.size())) output = static_cast<int>(blocks.size()) - 1;
    std::vector<double> key(blocks.size(), 0.0);
    for (int i = 1; i <= output; ++i) key[static_cast<size_t>(i)] = engine::blockKeyValue(blocks[static_cast<size_t>(i)]);
    bool settled = false;
    for (int pass = 1; pass <= output; ++pass) {
        if (progress) progress(pass, output);
        // A pass that exchanges nothing leaves the table as the next pass
        // finds it, so the remaining passes would exchange nothing either.
        if (settled) continue;
        bool moved = false;
        // kj keeps the key row j had when the step began, so row j can be exchanged more than
        // once: keys 3,1,2 become 1,3,2 and then 2,3,1 in one step, reach 1,2,3 in pass two, and
        // pass three settles.
        for (int j = 1; j <= output - 1; ++j) {
            const double kj = key[static_cast<size_t>(j)];
            for (int m = j + 1; m <= output; ++m)
                if (key[static_cast<size_t>(m)] < kj) {
                    std::swap(blocks[static_cast<size_t>(j)], blocks[static_cast<size_t>(m)]);
                    std::swap(key[static_cast<size_t>(j)], key[static_cast<size_t>(m)]);
                    moved = true;
                }
        }
        settled = !moved;
    }
}

void sortFilo(std::vector<engine::FreeSpace>& spaces, int startCheck) {
    const int R = static_cast<int>(spaces.size());
    if (startCheck < 1) startCheck = 1;
    auto ensureKey = [](engine::FreeSpace& s) {
        if (s.prio == engine::FreeSpace::Prio::Empty) s.setOwnKey();
    };
    // Each start p from startCheck runs, with no early exit; at p = R - 1 the inner loop is empty.
    for (int p = startCheck; p <= R - 1; ++p) {
        for (int j = p; j <= R - 2; ++j) {
            engine::FreeSpace& sj = spaces[static_cast<size_t>(j)];
            ensureKey(sj);
            const double kj = engine::spaceKeyValue(sj);
            // A space that is not free is never row j, though it was given a key above.
            if (!spaces[static_cast<size_t>(j)].isFree()) continue;
            for (int m = j + 1; m <= R - 1; ++m) {
                engine::FreeSpace& sm = spaces[static_cast<size_t>(m)];
                ensureKey(sm);
                if (sm.output.empty() && engine::spaceKeyValue(sm) < kj)
                    std::swap(spaces[static_cast<size_t>(j)], spaces[static_cast<size_t>(m)]);
            }
        }
    }
}

}  // namespace tov::patterns
