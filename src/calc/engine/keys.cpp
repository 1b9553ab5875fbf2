/*
 * Gives blocks and free spaces their load-order key texts and values. A block's stored key text
 * wins; otherwise the key comes from its origin and is raised by 1e-9 for each keyStep, going
 * through text at every step. A space's value is read once and then cached in the space.
 */
#include "calc/engine/keys.h"

#include "calc/work_tables.h"
#include "platform/format.h"

namespace tov::engine {

std::string blockKeyText(const Block& b) {
    if (!b.keyText.empty()) return b.keyText;
    std::string t = worktables::loadOrderKeyText(b.keyX, b.keyY, b.keyZ);
    // The blocks of one interlock pattern: each the previous key plus 1e-9.
    for (int i = 0; i < b.keyStep; ++i) t = floatToStr(strToFloat(t) + 0.000000001);
    return t;
}

double blockKeyValue(const Block& b) { return strToFloat(blockKeyText(b)); }

std::string spacePrioText(const FreeSpace& s) {
    switch (s.prio) {
        case FreeSpace::Prio::Empty: return {};
        case FreeSpace::Prio::Own: return worktables::loadOrderKeyText(s.x, s.y, s.z);
        default: return s.prioText;
    }
}

double spaceKeyValue(FreeSpace& s) {
    if (!s.keyKnown) {
        const std::string t = spacePrioText(s);
        s.keyValue = t.empty() ? 0.0 : strToFloat(t);
        s.keyKnown = true;
    }
    return s.keyValue;
}

}  // namespace tov::engine
