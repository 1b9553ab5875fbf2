// Speed of the placement engine: fit-function calls and whole trials in a
// 40-foot container (1203 x 235 x 239 cm, 26500 kg) for 1, 5 and 20 lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/engine/fits.h"
#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "calc/work_tables.h"
#include "platform/format.h"

namespace {

using namespace tov;
using namespace tov::engine;

// Mixed cargo: boxes of several sizes, some palletised lines and a cylinder.
// scale < 1 makes smaller pieces in larger numbers (more blocks per trial).
CargoLine line(int i, double scale = 1) {
    CellTexts t(29);
    const double l = (40 + (i * 37) % 80) * scale, w = (30 + (i * 23) % 60) * scale, h = (25 + (i * 17) % 70) * scale;
    const int type = i % 7 == 3 ? 1 : i % 9 == 5 ? 2 : 0;
    t[0] = std::to_string(i + 1);
    t[1] = std::to_string(static_cast<int>((20 + (i * 13) % 90) / scale));
    t[2] = "0";
    t[3] = t[1];
    t[4] = "SKU" + std::to_string(i);
    t[6] = floatToStr(l);
    t[7] = floatToStr(w);
    t[8] = floatToStr(h);
    t[9] = floatToStr(10 + i);
    t[10] = worktables::pieceVolumeText(l, w, h, true);
    t[11] = "1";
    t[12] = type == 1 ? "15" : "0";
    t[13] = i % 4 == 0 ? "3" : "99";
    t[14] = type == 1 ? "0" : "1";
    t[15] = type == 1 ? "0" : "1";
    t[16] = "1";
    t[17] = std::to_string(type);
    t[20] = floatToStr(std::min({l, w, h}));
    t[22] = "0";
    t[23] = "0";
    t[24] = i % 2 ? "1" : "0";
    t[28] = t[0];
    return makeCargoLine(std::move(t));
}

TrialInput input(int lines, int calMode, double scale = 1) {
    TrialInput in;
    for (int i = 0; i < lines; ++i) in.lines.push_back(line(i, scale));
    resetCounts(in.lines);
    in.space = {120300, 23500, 23900, 26500};
    in.options.minMinSize = minMinSizeOf(in.lines);
    in.params.calMode = calMode;
    in.params.noOverhang = true;
    return in;
}

void BM_Trial(benchmark::State& state) {
    const TrialInput in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int blocks = 0;
    for (auto _ : state) {
        TrialResult r = runTrial(in);
        blocks = r.blockCount;
        benchmark::DoNotOptimize(r.volume);
    }
    state.counters["blocks"] = blocks;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Trial)->ArgsProduct({{1, 5, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Pieces at half the size, twice as many per line: the load is made of
// many more, smaller blocks.
void BM_TrialSmallPieces(benchmark::State& state) {
    const TrialInput in = input(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0.5);
    int blocks = 0;
    for (auto _ : state) {
        TrialResult r = runTrial(in);
        blocks = r.blockCount;
        benchmark::DoNotOptimize(r.volume);
    }
    state.counters["blocks"] = blocks;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TrialSmallPieces)->ArgsProduct({{1, 5, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_FitCall(benchmark::State& state) {
    const TrialInput in = input(static_cast<int>(state.range(0)), 1);
    Work w = makeWork(in);
    w.spaces.assign(2, FreeSpace{});
    FreeSpace& s = w.spaces[1];
    s.x = s.y = s.z = 0;
    s.l = 40000, s.w = 23500, s.h = 23900;
    s.minsize = 23500;
    w.blocks.assign(2, Block{});
    w.MaxContainerWgt = 26500;
    for (auto _ : state) {
        FitResult r = checkBest(w, 1);
        benchmark::DoNotOptimize(r.n);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FitCall)->Arg(1)->Arg(5)->Arg(20);

}  // namespace
