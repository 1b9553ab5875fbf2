#pragma once
// Small builders for the engine tests: a work state with one free space.
#include <algorithm>
#include <vector>

#include "calc/engine/work.h"
#include "plan_checker.h"

namespace tov::test {

inline engine::FreeSpace spaceAt(int x, int y, int z, int l, int w, int h) {
    engine::FreeSpace s;
    s.x = x, s.y = y, s.z = z, s.l = l, s.w = w, s.h = h;
    s.minsize = std::min({l, w, h});
    s.setOwnKey();
    return s;
}

// A work state whose row 1 is the given space; `placed` blocks are already
// in the table (0: the trial's first space, only line 0 is examined).
inline engine::Work workWith(std::vector<engine::CargoLine> lines, const engine::FreeSpace& space, int placed = 1,
                             int minMinSize = 0) {
    engine::Work w;
    w.lines = std::move(lines);
    w.spaces = {engine::FreeSpace{}, space};
    w.blocks.assign(static_cast<size_t>(placed) + 1, engine::Block{});
    w.MinMinSize = minMinSize;
    w.mnl = space.l, w.mnw = space.w, w.mnh = space.h;
    w.MaxContainerWgt = 1e9;
    w.capacity = 1e9;
    return w;
}

}  // namespace tov::test
