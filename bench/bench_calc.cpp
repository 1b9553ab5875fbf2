// Whole calculations, headless: CALCULATE pressed on fixed shipments, with
// one worker thread and with one per core.
//
// Cases: 1, 5 and 20 cargo lines, each plain and with Ultimate + overhang;
// and the Bischoff-Ratcliff container-loading problems (first 10 of each of
// the seven files in the BR data folder, see brFolder; every box type one
// cargo line in cm, Ultimate on). Counters: trials, trials per second, fill percentage of
// the best candidate (per BR file: the mean over its problems).
//
// The placement is the program's own (the placement engine). Every BR load
// shown at the end (the rebuilt best candidate) goes through the plan
// checker of the tests; the counter unsound_plans counts those it faults.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/form.h"
#include "calc/driver.h"
#include "calc/engine/tables.h"
#include "calc/engine_hooks.h"
#include "calc/work_tables.h"
#include "plan_checker.h"
#include "platform/application.h"

namespace {

using namespace tov;

class SilentDialogs : public Dialogs {
public:
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

struct Line {
    double l, w, h;
    bool lUp, wUp, hUp;
    long long qty;
};

struct Shipment {
    std::string name;
    double length, width, height;
    std::vector<Line> lines;
};

void setShipment(TForm1& f, const Shipment& s) {
    namespace c = worktables::cargo;
    f.Edit35.setText("BENCH");
    f.Edit26.setText("CONT");
    f.NumberBox7.setValue(s.length);
    f.NumberBox8.setValue(s.width);
    f.NumberBox9.setValue(s.height);
    f.NumberBox12.setValue(s.height);
    f.NumberBox5.setValue(1000000);
    const int n = static_cast<int>(s.lines.size());
    f.Totitems = n;
    f.CargoList.setRowCount(n);
    f.StringCargoInputList.setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const Line& l = s.lines[r];
        const std::string no = std::to_string(r + 1);
        auto set = [&](int col, const std::string& t) { f.CargoList.setCells(col, r, t); };
        set(c::No, no);
        set(c::Qty, std::to_string(l.qty));
        set(c::Load, "0");
        set(c::Left, std::to_string(l.qty));
        set(c::Sku, "BOX" + no);
        set(c::Detail, "Box " + no);
        set(c::Length, floatToStr(l.l));
        set(c::Width, floatToStr(l.w));
        set(c::Height, floatToStr(l.h));
        set(c::GW, "1");
        set(c::Pack, "1");
        set(c::PalletH, "0");
        set(c::Stack, "99");
        set(c::LtoTop, l.lUp ? "1" : "0");
        set(c::WtoTop, l.wUp ? "1" : "0");
        set(c::HtoTop, l.hUp ? "1" : "0");
        set(c::CargoType, "0");
        set(c::Color, "4278190335");
        set(c::Price, "0");
        set(c::MinSize, floatToStr(std::min({l.l, l.w, l.h})));
        set(c::NW, "1");
        for (int col : {c::MOF, c::NOT, c::CyIntersect}) set(col, "0");
        set(c::Unit, "PCS");
        set(c::CalcNo, no);
        f.StringCargoInputList.setCells(0, r, no);
    }
    f.UpdateInput.click();
}

// The program, headless, over a documents folder of its own.
struct Program {
    Program() : docs(std::filesystem::temp_directory_path() / ("tovrena-bench-calc-" + std::to_string(::getpid()))) {
        app.setDialogs(&dialogs);
        app.sleepHook = [](int) {};
        std::filesystem::create_directories(docs);
        form = std::make_unique<TForm1>(docs.string());
        form->show();
        form->activate();
    }
    ~Program() {
        form.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    std::filesystem::path docs;
    Application app;
    SilentDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

// Runs one calculation; returns the fill percentage of the best candidate.
double calculate(Program& p, const Shipment& s, int threads, bool ultimate, bool overhang, long long& trials) {
    TForm1& f = *p.form;
    f.calc.hooks = engineHooks();
    f.calc.hooks.threads = threads;
    setShipment(f, s);
    f.Ultimate.setChecked(ultimate);
    f.AllowOverHang.setChecked(overhang);
    f.FILO.setChecked(false);
    f.Button1.click();
    trials = f.counter;
    return f.StringBestlist.rowCount() > 1 ? strToFloatDef(f.StringBestlist.cells(0, 1), 0) : 0;
}

int threadsOf(const benchmark::State& state) {
    const int t = static_cast<int>(state.range(1));
    return t > 0 ? t : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

Shipment generated(int lines) {
    Shipment s{"generated", 1203, 235, 239, {}};
    std::mt19937 rng(42 + lines);
    std::uniform_int_distribution<int> size(20, 90), qty(5, 60);
    for (int i = 0; i < lines; ++i)
        s.lines.push_back({double(size(rng)), double(size(rng)), double(size(rng)), true, true, true, qty(rng)});
    return s;
}

// Cases: 0..5 = 1, 5, 20 lines, plain then Ultimate + overhang.
void BM_Calculate(benchmark::State& state) {
    static const int lineCounts[] = {1, 5, 20};
    const int c = static_cast<int>(state.range(0));
    const Shipment s = generated(lineCounts[c % 3]);
    const bool ultimate = c >= 3;
    Program p;
    long long trials = 0;
    double fill = 0;
    for (auto _ : state) fill = calculate(p, s, threadsOf(state), ultimate, ultimate, trials);
    state.counters["lines"] = lineCounts[c % 3];
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["fill_pct"] = fill;
    state.SetLabel(ultimate ? "Ultimate+overhang" : "plain");
}
BENCHMARK(BM_Calculate)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}})
    ->ArgNames({"case", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// 20 lines, Ultimate + overhang (1728 trials): the pool's scaling with
// 1, 2, 4 and all cores.
void BM_PoolScaling(benchmark::State& state) {
    const Shipment s = generated(20);
    Program p;
    long long trials = 0;
    for (auto _ : state) calculate(p, s, threadsOf(state), true, true, trials);
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PoolScaling)
    ->ArgsProduct({{0}, {1, 2, 4, 0}})
    ->ArgNames({"case", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same 20 lines, Ultimate + overhang: the trials alone, one after the
// other on one thread, without the driver's work between them (log,
// candidates, redraws). Their share of BM_Calculate case 5 is the part the
// worker threads can take over.
void BM_TrialsAlone(benchmark::State& state) {
    const Shipment s = generated(20);
    Program p;
    long long trials = 0;
    calculate(p, s, 1, true, true, trials);
    TForm1& f = *p.form;
    const CalcInput input = snapshotInput(f);
    const SearchSpace space = searchSpace(f.Totitems, true, true, false, f.mnl, f.mnw, input.minMinSize);
    double sink = 0;
    for (auto _ : state) {
        const TrialRunner run = makeEngineRunner(input);
        for (long long i = 0; i < space.maxpos(); ++i) sink += run(space.trial(i)).blocks;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["trials"] = static_cast<double>(space.maxpos());
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(space.maxpos()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TrialsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The BR data folder: TOVRENA_BR_DATA when set, else ../shared/data/br
// beside the source tree (the build sets TOVRENA_BR_DATA_BESIDE_SOURCE),
// else the same folder seen from a build folder in or beside the tree.
std::string brFolder() {
    std::vector<std::string> guesses;
    if (const char* env = std::getenv("TOVRENA_BR_DATA"); env && *env) guesses.emplace_back(env);
#ifdef TOVRENA_BR_DATA_BESIDE_SOURCE
    guesses.emplace_back(TOVRENA_BR_DATA_BESIDE_SOURCE);
#endif
    guesses.emplace_back("../shared/data/br");
    guesses.emplace_back("../../shared/data/br");
    for (const std::string& p : guesses)
        if (std::filesystem::exists(p + "/thpack1.txt")) return p;
    return {};
}

// The first `count` problems of one file.
std::vector<Shipment> readBr(const std::string& path, int count) {
    std::ifstream in(path);
    std::vector<Shipment> out;
    int problems = 0;
    in >> problems;
    for (int p = 0; p < problems && p < count && in; ++p) {
        int number = 0, seed = 0, types = 0;
        Shipment s;
        in >> number >> seed >> s.length >> s.width >> s.height >> types;
        s.name = path + " #" + std::to_string(number);
        for (int t = 0; t < types && in; ++t) {
            int type = 0, lf = 0, wf = 0, hf = 0;
            Line l{};
            in >> type >> l.l >> lf >> l.w >> wf >> l.h >> hf >> l.qty;
            l.lUp = lf == 1;
            l.wUp = wf == 1;
            l.hUp = hf == 1;
            s.lines.push_back(l);
        }
        out.push_back(std::move(s));
    }
    return out;
}

// The shown load (StringGrid12 rows 1..output and the CargoList counts)
// through the plan checker.
test::PlanReport checkShownLoad(TForm1& f) {
    engine::TrialResult r;
    r.blocks = engine::readBlocks(f.StringGrid12, f.output);
    r.blockCount = f.output;
    r.lines = engine::readCargoLines(f.CargoList, f.Totitems);
    for (const auto& l : r.lines) r.weightLoaded += static_cast<double>(l.load) * l.gw;
    return test::checkPlan(r, {f.mnl, f.mnw, f.mnh, f.NumberBox5.value()}, f.WLM, !f.NOOVERH);
}

// One BR file: its first 10 problems, Ultimate on; the mean fill.
void BM_BischoffRatcliff(benchmark::State& state) {
    const std::string folder = brFolder();
    if (folder.empty()) {
        state.SkipWithError("BR data folder not found: set TOVRENA_BR_DATA to the folder of thpack1.txt");
        return;
    }
    const auto problems =
        readBr(folder + "/thpack" + std::to_string(state.range(0)) + ".txt", 10);
    Program p;
    long long trials = 0, allTrials = 0;
    int unsound = 0;
    double fillSum = 0;
    for (auto _ : state) {
        fillSum = 0;
        allTrials = 0;
        unsound = 0;
        for (const Shipment& s : problems) {
            fillSum += calculate(p, s, threadsOf(state), true, false, trials);
            allTrials += trials;
            const test::PlanReport rep = checkShownLoad(*p.form);
            if (!rep.ok()) {
                ++unsound;
                std::fprintf(stderr, "%s: %s", s.name.c_str(), rep.text().c_str());
            }
        }
    }
    state.counters["problems"] = static_cast<double>(problems.size());
    state.counters["trials"] = static_cast<double>(allTrials);
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(allTrials), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["mean_fill_pct"] = problems.empty() ? 0 : fillSum / problems.size();
    state.counters["unsound_plans"] = unsound;
}
BENCHMARK(BM_BischoffRatcliff)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {1, 0}})
    ->ArgNames({"file", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
