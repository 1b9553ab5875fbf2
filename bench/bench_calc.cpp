// Whole calculations, headless: CALCULATE pressed on fixed shipments, with
// one worker thread and with one per core.
//
// Cases: 1, 5 and 20 cargo lines, each plain and with Ultimate + overhang;
// and the Bischoff-Ratcliff container-loading problems (first 10 of each of
// the seven files in ../shared/data/br, every box type one cargo line in
// cm, Ultimate on). Counters: trials, trials per second, fill percentage of
// the best candidate (per BR file: the mean over its problems).
//
// The placement is `placementHooks` below: a stand-in that fills by volume
// alone until the placement engine is joined; replace its makeRunner with
// the engine's trial and every figure is that of the real calculation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "calc/work_tables.h"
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

// Stand-in placement: takes the lines in the trial's order (rotated by the
// sort order) and loads whole pieces while their volume fits the space, the
// reductions and the turn taking a little off; deterministic, thread-safe.
// `workUs` adds that many microseconds of computing to every trial, to see
// how the pool scales with trials as heavy as the real placement.
CalcHooks placementHooks(int threads, int workUs = 0) {
    CalcHooks h;
    h.threads = threads;
    h.makeRunner = [workUs](const CalcInput& in) {
        return TrialRunner([in, workUs](const TrialSpec& s) {
            if (workUs > 0) {
                const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(workUs);
                volatile double sink = 0;
                while (std::chrono::steady_clock::now() < until) sink = sink + 1;
            }
            TrialOutcome o;
            const size_t n = in.lines.size();
            o.loaded.assign(n, 0);
            const double space = static_cast<double>(in.mnl) * in.mnw * in.mnh / 1e12;  // cbm
            double left = space * (0.80 + 0.01 * s.way + 0.005 * s.check1 - 0.002 * (s.check2 + s.check3) +
                                   0.01 * s.check4);
            int blocks = 0;
            for (size_t k = 0; k < n; ++k) {
                const size_t i = (k + static_cast<size_t>(std::max(0, s.sortOrder - 1))) % n;
                const double v = strToFloat(in.lines[i][worktables::cargo::Vol]);
                if (v <= 0) continue;
                const long long qty = strToInt64(in.lines[i][worktables::cargo::Qty]);
                const long long take = std::min(qty, static_cast<long long>(left / v));
                o.loaded[i] = take;
                left -= static_cast<double>(take) * v;
                blocks += take > 0 ? 1 + static_cast<int>(take / 12) : 0;
            }
            o.volume = loadedVolume(in.lines, o.loaded);
            o.blocks = blocks;
            return o;
        });
    };
    return h;
}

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
double calculate(Program& p, const Shipment& s, int threads, bool ultimate, bool overhang, long long& trials,
                 int workUs = 0) {
    TForm1& f = *p.form;
    f.calc.hooks = placementHooks(threads, workUs);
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

// 20 lines, Ultimate + overhang (1728 trials), each trial 200 microseconds
// of work: the pool's scaling with trials of a realistic weight.
void BM_PoolScaling(benchmark::State& state) {
    const Shipment s = generated(20);
    Program p;
    long long trials = 0;
    for (auto _ : state) calculate(p, s, threadsOf(state), true, true, trials, 200);
    state.counters["trials"] = static_cast<double>(trials);
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PoolScaling)
    ->ArgsProduct({{0}, {1, 2, 4, 0}})
    ->ArgNames({"case", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::string brFolder() {
    for (const char* p : {"../shared/data/br", "../../shared/data/br", "/work/shared/data/br"})
        if (std::filesystem::exists(std::string(p) + "/thpack1.txt")) return p;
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

// One BR file: its first 10 problems, Ultimate on; the mean fill.
void BM_BischoffRatcliff(benchmark::State& state) {
    const std::string folder = brFolder();
    if (folder.empty()) {
        state.SkipWithError("data folder ../shared/data/br not found");
        return;
    }
    const auto problems =
        readBr(folder + "/thpack" + std::to_string(state.range(0)) + ".txt", 10);
    Program p;
    long long trials = 0, allTrials = 0;
    double fillSum = 0;
    for (auto _ : state) {
        fillSum = 0;
        allTrials = 0;
        for (const Shipment& s : problems) {
            fillSum += calculate(p, s, threadsOf(state), true, false, trials);
            allTrials += trials;
        }
    }
    state.counters["problems"] = static_cast<double>(problems.size());
    state.counters["trials"] = static_cast<double>(allTrials);
    state.counters["trials_per_s"] =
        benchmark::Counter(static_cast<double>(allTrials), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["mean_fill_pct"] = problems.empty() ? 0 : fillSum / problems.size();
}
BENCHMARK(BM_BischoffRatcliff)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6, 7}, {1, 0}})
    ->ArgNames({"file", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
