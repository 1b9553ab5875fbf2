// CALCULATE in the real window beside the model alone.
//
// One stored shipment of 8 lines (four carton lines, two pallet lines, two
// drum lines) into a 40-foot container, "Ultimate" on: written through the
// model as the tests do, saved, and opened again before every run. The
// model alone presses CALCULATE on the model; the real window (offscreen,
// 1484 x 880, Shipment page in front) presses its CALCULATE button and lets
// the event loop run until the view shows the final load. Both use the same
// number of worker threads (the argument; 0 = one per core).
//
// The time of a run ends when the final load is drawn: in the window when
// the view on screen shows it (at most a frame after the handler returns,
// with the whole result view painted), for the model alone when its picture
// is read once at the end (as a report or the clipboard reads it).
//
// Counters: trials, load_redraws (pictures of the load view drawn during one
// run, the final one included), and for the window handler_ms (from the
// press until CALCULATE's handler returns) and same_as_model (1 when every
// table and text of the result is byte-identical to the model's).
//
// BM_AlternatingRuns alternates the two in rounds and reports both medians
// and their ratio.
//
// Its own program (tovrena_bench_window): main sets QT_QPA_PLATFORM to
// "offscreen" unless the environment names a platform, then creates the Qt
// application.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/form.h"
#include "calc/engine_hooks.h"
#include "calc/work_tables.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "platform/application.h"

namespace {

using namespace tov;

const char* const kJob = "BENCH-8";


// Answers every input box with the job name, every question with No.
class BenchDialogs : public Dialogs {
public:
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::string(kJob);
    }
};

struct Line {
    const char *sku, *detail;
    long long qty;
    const char *length, *width, *height, *gw, *palletH, *stack, *type, *color, *minSize;
};

// A clerk's job: cartons, pallets (goods height plus a 15 cm pallet) and
// drums (diameter x length x diameter). About 94 cbm ordered for a 67.6 cbm
// container, so that the search runs all its trials.
const Line kLines[] = {
    {"CTN-6040", "Carton 60x40x40", 250, "60", "40", "40", "10", "0", "99", "0", "4278190335", "40"},
    {"CTN-5050", "Carton 50x50x45", 150, "50", "50", "45", "12", "0", "99", "0", "4294901760", "45"},
    {"CTN-8060", "Carton 80x60x50", 80, "80", "60", "50", "18", "0", "99", "0", "4278255360", "50"},
    {"CTN-4535", "Carton 45x35x30", 300, "45", "35", "30", "6", "0", "99", "0", "4294967040", "30"},
    {"PLT-1210", "Pallet 120x100", 6, "120", "100", "110", "400", "15", "1", "1", "4294934528", "110"},
    {"PLT-1208", "Pallet 120x80", 6, "120", "80", "90", "300", "15", "1", "1", "4286578816", "80"},
    {"DRM-200", "Drum 200 l", 12, "58", "88", "58", "180", "0", "1", "2", "4282682111", "58"},
    {"DRM-60", "Drum 60 l", 20, "40", "60", "40", "60", "0", "2", "2", "4290822336", "40"},
};

void writeShipment(TForm1& f) {
    namespace c = worktables::cargo;
    f.Edit35.setText(kJob);
    f.Edit26.setText("40' GP");
    f.input.setContainerNumbers(1203, 235, 239, 239, 26500, 15);
    const int n = static_cast<int>(std::size(kLines));
    f.Totitems = n;
    f.CargoList.setRowCount(n);
    f.StringCargoInputList.setRowCount(n);
    for (int r = 0; r < n; ++r) {
        const Line& l = kLines[r];
        const std::string no = std::to_string(r + 1);
        const std::vector<std::pair<int, std::string>> cells = {
            {c::No, no}, {c::Qty, std::to_string(l.qty)}, {c::Load, "0"}, {c::Left, std::to_string(l.qty)},
            {c::Sku, l.sku}, {c::Detail, l.detail}, {c::Length, l.length}, {c::Width, l.width},
            {c::Height, l.height}, {c::GW, l.gw}, {c::Vol, "0"}, {c::Pack, "1"}, {c::PalletH, l.palletH},
            {c::Stack, l.stack}, {c::LtoTop, "1"}, {c::WtoTop, "1"}, {c::HtoTop, "1"}, {c::CargoType, l.type},
            {c::Color, l.color}, {c::Price, "10"}, {c::MinSize, l.minSize}, {c::NW, l.gw}, {c::MOF, "0"},
            {c::NOT, "0"}, {c::CyIntersect, "0"}, {c::CO, "TH"}, {c::HS, "4819"}, {c::Unit, "PCS"},
            {c::CalcNo, no}};
        for (const auto& [col, text] : cells) f.CargoList.setCells(col, r, text);
        f.StringCargoInputList.setCells(0, r, no);
    }
    f.UpdateInput.click();
    f.Ultimate.setChecked(true);
    f.AllowOverHang.setChecked(false);
    f.FILO.setChecked(false);
    f.ButtonSaveShipment.click();
}

void openShipment(TForm1& f) {
    f.ListShipment.setVisible(true);
    f.ListShipment.click();
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
        if (f.ListBoxShipmentDB.item(i) == kJob) f.ListBoxShipmentDB.itemClick(i);
    f.ButtonOpenShipment.click();
    // The file keeps "Ultimate" as the last calculation used it.
    f.Ultimate.setChecked(true);
}

// Everything the calculation shows, as one text.
std::string resultText(const TForm1& f) {
    std::string out;
    for (const StringGrid* g : {&f.StringBestlist, &f.StringToploadd, &f.StringGrid12, &f.CargoList,
                                &f.StringCargoInputList, &f.StringLoadCargoList, &f.StringGridPKcargoList,
                                &f.StringGridCIcargoList, &f.StringGrid5}) {
        out += g->name() + "\n";
        for (int r = 0; r < g->rowCount(); ++r) {
            for (int c = 0; c < g->colCount(); ++c) out += g->cells(c, r) + "|";
            out += "\n";
        }
    }
    for (const Control* c : std::initializer_list<const Control*>{&f.Edit5, &f.Edit15, &f.Edit7, &f.TotProductText,
                                                                  &f.Edit12, &f.Edit9, &f.Edit8, &f.Edit48,
                                                                  &f.Button1, &f.TabItem18})
        out += c->name() + "=" + c->text() + "\n";
    return out;
}

int threadsOf(const benchmark::State& state) {
    const int t = static_cast<int>(state.range(0));
    return t > 0 ? t : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The program over a documents folder of its own, with the stored shipment.
struct Program {
    explicit Program(bool window)
        : docs(std::filesystem::temp_directory_path() /
               ("tovrena-bench-window-" + std::to_string(::getpid()) + (window ? "-w" : "-m"))) {
        app.setDialogs(&dialogs);
        app.sleepHook = [](int) {};
        app.setRandom(std::make_unique<MersenneRandom>(12345));
        std::filesystem::remove_all(docs);
        // Past the first start's unit choice, in centimetres.
        std::filesystem::create_directories(docs / "Tovrena" / "Setting");
        std::ofstream(docs / "Tovrena" / "Setting" / "tovset.ini") << "[data]\nIsCM=1\n";
        form = std::make_unique<TForm1>(docs.string());
        if (window) {
            app.processMessagesHook = gui::pumpEvents;  // as the program installs it
            win = std::make_unique<gui::MainWindow>(*form);
            win->start();
            win->resize(1484, 880);
            settle();
        } else {
            form->show();
            form->activate();
        }
        form->calc.hooks = engineHooks();
        writeShipment(*form);
        settle();
    }
    ~Program() {
        win.reset();
        form.reset();
        std::error_code ec;
        std::filesystem::remove_all(docs, ec);
    }
    void settle() {
        if (!win) return;
        for (int i = 0; i < 3; ++i) {
            win->binding().flush();
            QCoreApplication::processEvents();
        }
    }
    // Until the load view shows the last state (at most a frame away). Each
    // turn runs what is pending and then waits for the next event (the frame
    // timer at the latest), as the program's own event loop does: a fixed
    // sleep between turns would count time the window spends idle with its
    // repaint already posted. A guard ends the wait after 200 ms.
    void waitForView() {
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(200);
        QCoreApplication::processEvents();
        while (f().Viewport3D1.isStale() && guard.isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    TForm1& f() { return *form; }

    std::filesystem::path docs;
    Application app;
    BenchDialogs dialogs;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<gui::MainWindow> win;
};

// Runs CALCULATE once on the freshly opened shipment; returns the result.
// `runMs` (when given) gets the time of the run alone.
std::string calculate(Program& p, benchmark::State& state, int threads, long long& redraws, double& handlerMs,
                      double* runMs = nullptr) {
    TForm1& f = p.f();
    state.PauseTiming();
    openShipment(f);
    f.calc.hooks.threads = threads;
    p.settle();
    // A user presses CALCULATE well over a frame after the last picture: the
    // view's pace (one picture per frame) never holds back a run because the
    // one before ended a moment ago. The model alone waits as long, so that
    // both start from the same idle machine.
    QThread::msleep(gui::kFrameMs + 2);
    p.settle();
    const long long before = f.Viewport3D1.drawCount();
    state.ResumeTiming();
    QElapsedTimer run;
    run.start();
    if (p.win) {
        auto* button = qobject_cast<QAbstractButton*>(p.win->binding().widgetFor("Button1"));
        QElapsedTimer clock;
        clock.start();
        button->click();
        handlerMs += clock.nsecsElapsed() / 1e6;
        p.waitForView();
    } else {
        f.Button1.click();
        f.Viewport3D1.picture();  // the final load, drawn as a reader asks for it
    }
    if (runMs) *runMs = run.nsecsElapsed() / 1e6;
    state.PauseTiming();
    redraws = f.Viewport3D1.drawCount() - before;
    std::string text = resultText(f);
    state.ResumeTiming();
    return text;
}

std::string modelResult(int threads) {
    static std::vector<std::pair<int, std::string>> known;
    for (const auto& [t, text] : known)
        if (t == threads) return text;
    Program p(false);
    openShipment(p.f());
    p.f().calc.hooks.threads = threads;
    p.f().Button1.click();
    known.emplace_back(threads, resultText(p.f()));
    return known.back().second;
}

void report(benchmark::State& state, const Program& p, long long redraws, double handlerMs) {
    state.counters["trials"] = static_cast<double>(p.form->counter);
    if (p.win) state.counters["handler_ms"] = handlerMs / static_cast<double>(state.iterations());
    state.counters["load_redraws"] = static_cast<double>(redraws);
    state.counters["threads"] = threadsOf(state);
}

void BM_CalculateModel(benchmark::State& state) {
    Program p(false);
    long long redraws = 0;
    double handlerMs = 0;
    for (auto _ : state) calculate(p, state, threadsOf(state), redraws, handlerMs);
    report(state, p, redraws, handlerMs);
}
BENCHMARK(BM_CalculateModel)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CalculateWindow(benchmark::State& state) {
    const std::string expected = modelResult(threadsOf(state));
    Program p(true);
    if (p.win->size() != QSize(1484, 880)) state.SkipWithError("the platform does not give the window its size");
    long long redraws = 0;
    double handlerMs = 0;
    bool same = true;
    for (auto _ : state) same = calculate(p, state, threadsOf(state), redraws, handlerMs) == expected && same;
    report(state, p, redraws, handlerMs);
    state.counters["same_as_model"] = same ? 1 : 0;
}
BENCHMARK(BM_CalculateWindow)->Arg(0)->Arg(1)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

// The two side by side on the same machine state: rounds that each run
// CALCULATE ten times in the model alone and then ten times in the window
// (each program built afresh per round, outside the timing), so that a
// machine's slow minute falls on both. Counters: model_ms and window_ms
// (medians of all runs) and their ratio.
void BM_AlternatingRuns(benchmark::State& state) {
    constexpr int kRounds = 6, kRunsPerRound = 10;
    const int threads = threadsOf(state);
    const std::string expected = modelResult(threads);
    std::vector<double> modelMs, windowMs;
    bool same = true;
    for (auto _ : state) {
        double total = 0;
        for (int round = 0; round < kRounds; ++round)
            for (const bool window : {false, true}) {
                state.PauseTiming();
                Program p(window);
                state.ResumeTiming();
                for (int run = 0; run < kRunsPerRound; ++run) {
                    long long redraws = 0;
                    double handlerMs = 0, ms = 0;
                    const std::string text = calculate(p, state, threads, redraws, handlerMs, &ms);
                    (window ? windowMs : modelMs).push_back(ms);
                    total += ms;
                    same = same && text == expected;
                }
            }
        state.SetIterationTime(total / 1000.0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["model_ms"] = median(modelMs);
    state.counters["window_ms"] = median(windowMs);
    state.counters["ratio"] = median(windowMs) / std::max(1e-9, median(modelMs));
    state.counters["same_as_model"] = same ? 1 : 0;
    state.counters["threads"] = threads;
}
BENCHMARK(BM_AlternatingRuns)->Arg(0)->Arg(1)->ArgName("threads")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
