#pragma once
// A 64-bit intermediate (a position, a length, a count) stored into one of
// the engine's 32-bit fields. Out of range it stops the calculation with a
// message instead of wrapping; inline, as the placement runs it for every
// space it cuts.
#include <climits>

namespace tov::engine {

[[noreturn]] void throwTooLarge(long long v);

inline int checkedInt(long long v) {
    if (v > INT_MAX || v < INT_MIN) throwTooLarge(v);
    return static_cast<int>(v);
}

}  // namespace tov::engine
