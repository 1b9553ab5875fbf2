// CALCULATE and the calculation driver: the search over loading styles,
// run on worker threads and applied in trial order on the user-interface
// thread (see driver.h).
#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

#include "app/form.h"
#include "calc/driver.h"
#include "calc/held_commands.h"
#include "calc/work_tables.h"
#include "platform/application.h"

namespace tov {

using namespace worktables;

namespace {

// Trials of one calculation on a pool of worker threads. Trials are taken
// in runs of consecutive numbers (chunks) and at most `window` trials ahead
// of the one the user-interface thread applies next. The user-interface
// thread takes the outcomes strictly in order; while the next one is not
// ready it runs the next unclaimed trial itself rather than sleep (one at a
// time, so that a stop press waits no longer than one trial, as on one
// thread), and only when nothing is left to claim does it wait (letting
// events run). So `workers` threads besides it keep workers + 1 cores busy
// at most, and no outcome waits for a sleeping thread to be woken.
class TrialPool {
public:
    TrialPool(const SearchSpace& space, const TrialRunner& run, int workers)
        : space_(space), run_(run), end_(space.maxpos()),
          chunk_(std::clamp<long long>(space.maxpos() / (16LL * (workers + 1)), 1, 16)),
          window_(4LL * (workers + 1) * chunk_) {
        for (int t = 0; t < workers; ++t) workers_.emplace_back([this] { work(); });
    }
    ~TrialPool() {
        {
            std::lock_guard lk(m_);
            stop_ = true;
        }
        workCv_.notify_all();
        workers_.clear();  // joins
    }

    // The outcome of trial i (0-based), i being the next one to apply.
    TrialOutcome take(long long i) {
        std::unique_lock lk(m_);
        while (true) {
            auto it = done_.find(i);
            if (it != done_.end()) {
                TrialOutcome out = std::move(it->second);
                done_.erase(it);
                applied_ = i + 1;
                const bool room = hasRoom();
                lk.unlock();
                if (room) workCv_.notify_one();
                return out;
            }
            // A failed trial stops the run where a run one by one would stop.
            if (error_ && i >= errorAt_) std::rethrow_exception(error_);
            if (!error_ && next_ < end_ && next_ < applied_ + window_) {
                runChunk(lk, 1);
                continue;
            }
            doneCv_.wait_for(lk, std::chrono::milliseconds(10));
            lk.unlock();
            app().processMessages();  // the window stays responsive meanwhile
            lk.lock();
        }
    }

private:
    bool hasRoom() const { return next_ < end_ && next_ + chunk_ <= applied_ + window_; }

    // Claims the next `count` trials, runs them unlocked and publishes their
    // outcomes.
    void runChunk(std::unique_lock<std::mutex>& lk, long long count) {
        const long long first = next_, last = std::min(end_, next_ + count);
        next_ = last;
        lk.unlock();
        std::vector<std::pair<long long, TrialOutcome>> batch;
        batch.reserve(static_cast<size_t>(last - first));
        std::exception_ptr err;
        long long failed = last;
        try {
            for (long long i = first; i < last; ++i) {
                failed = i;
                batch.emplace_back(i, run_(space_.trial(i)));
            }
        } catch (...) {
            err = std::current_exception();
        }
        lk.lock();
        if (err && (!error_ || failed < errorAt_)) {
            error_ = err;
            errorAt_ = failed;
        }
        for (auto& [i, out] : batch) done_.emplace(i, std::move(out));
    }

    void work() {
        std::unique_lock lk(m_);
        while (true) {
            workCv_.wait(lk, [this] { return stop_ || error_ || next_ >= end_ || hasRoom(); });
            if (stop_ || error_ || next_ >= end_) return;
            runChunk(lk, chunk_);
            doneCv_.notify_one();  // only the user-interface thread waits here
        }
    }

    const SearchSpace& space_;
    const TrialRunner& run_;
    const long long end_;
    const long long chunk_;
    const long long window_;
    std::mutex m_;
    std::condition_variable workCv_, doneCv_;
    std::map<long long, TrialOutcome> done_;
    long long next_ = 0, applied_ = 0;
    bool stop_ = false;
    std::exception_ptr error_;
    long long errorAt_ = 0;  // trial that failed
    std::vector<std::jthread> workers_;
};

// Threads for a search of `trials` trials of `lines` cargo lines, at most
// `threads`: a small search runs on fewer threads, or on the
// user-interface thread alone, since starting, feeding and waking threads
// costs more than its trials. Decided from the search's size only, so that
// a run never depends on timing (its results do not depend on the number of
// threads either).
int threadsFor(long long trials, int lines, int threads) {
    constexpr long long kWorkPerThread = 3000;  // trials x lines per thread
    const long long work = trials * std::max(lines, 1);
    return static_cast<int>(std::clamp<long long>(work / kWorkPerThread, 1, std::max(threads, 1)));
}

// A placement that places nothing: the program's runner until the engine
// is plugged in.
TrialRunner emptyRunner(const CalcInput& in) {
    const size_t n = in.lines.size();
    return [n](const TrialSpec&) {
        TrialOutcome o;
        o.loaded.assign(n, 0);
        return o;
    };
}

// Totals of a load over the lines (line-number order).
struct LoadTotals {
    double wgt = 0, nwgt = 0, pieces = 0, products = 0, amount = 0;
};

LoadTotals totalsOf(const std::vector<CargoRow>& lines, const std::vector<long long>& loaded) {
    LoadTotals t;
    for (size_t i = 0; i < lines.size() && i < loaded.size(); ++i) {
        const double n = static_cast<double>(loaded[i]);
        const CargoRow& l = lines[i];
        const double pack = strToFloatDef(l[cargo::Pack], 0);
        t.wgt += n * strToFloatDef(l[cargo::GW], 0);
        t.nwgt += n * strToFloatDef(l[cargo::NW], 0);
        t.pieces += n;
        t.products += n * pack;
        t.amount += n * strToFloatDef(l[cargo::Price], 0) * pack;
    }
    return t;
}

// A percentage of a total that may be 0.
double percentOf(double part, double total) { return total != 0 ? part * 100 / total : 0.0; }

void setOptionsEnabled(TForm1& f, bool on) {
    for (CheckBox* c : {&f.AllowOverHang, &f.Wgtlmt, &f.Ultimate, &f.FILO}) c->setEnabled(on);
    f.PreferInterlock.setEnabled(f.FILO.isEnabled());
}

// Clears the calculation's running flag however the driver ends.
struct RunGuard {
    TForm1& f;
    explicit RunGuard(TForm1& f) : f(f) { f.calcRunning = true; }
    ~RunGuard() { f.calcRunning = false; }
};

}  // namespace

void CalcHandlers::progress(const std::string& stage, double p, bool sidePanel) {
    f.ProgressBar1.setValue(p);
    f.Button1.setText(stage + " [ " + formatFloat("0.00", f.ProgressBar1.value()) + " % ]");
    if (sidePanel) {
        f.Edit30.setText(stage);
        f.Edit31.setText(formatFloat("0.00", f.ProgressBar1.value()) + " %");
    }
}

// ------------------------------------------------------------ CALCULATE

void CalcHandlers::Button1Click() {
    if (f.Edit35.text().empty()) {
        f.Edit35.setFocus();
        app().dialogs().showMessage("Please define shipment ID");
        return;
    }
    // The last-load backup is written only by the press that starts a
    // calculation: not by the stop press, nor while a run or a rebuild ends.
    const bool startPress = f.Button1.text() == "CALCULATE" && !f.calcRunning && !f.TopLoadClick;
    if (startPress) f.SaveLastLoad1.click();

    // The result view in front, as at the start of a calculation.
    f.FinalLoadStat = false;
    for (Control* c : std::initializer_list<Control*>{&f.VertScrollBox3, &f.VertScrollBox4, &f.PanelReportSelector})
        c->setVisible(false);
    f.PlanView.setPressed(true);
    f.Viewport3D1.setVisible(true);
    f.StringLoadedList.setVisible(false);
    f.ButtonReport.setVisible(f.PlanView.isPressed());
    f.ShowCargo.clear();
    f.StringToploadd.setVisible(true);
    f.StringLoadCargoList.setVisible(false);
    f.ButtonLoadList.setPressed(true);
    f.GroupBox7.setVisible(false);
    f.GroupBox8.setHeight(285);

    if (f.Button1.text() == "CALCULATE") {
        // A start while the driver still finishes a stopped run, or while a
        // candidate is rebuilt, does nothing.
        if (f.Totitems != 0 && !f.calcRunning && !f.TopLoadClick && !closing) {
            app().processMessages();
            f.UpdateInput.click();
            if (closing) {
                // The window began closing meanwhile: no run starts, and the
                // shown load stays for the closing question's save.
            } else if (f.Totitems < 1 || f.Totitems > f.Maximumitems) {
                app().dialogs().showMessage("This application support to maximum " +
                                            std::to_string(f.Maximumitems) + " items only");
            } else {
                // Nothing changes the lines or the space under the run (the
                // hold also keeps the other pages closed until it ends).
                const HeldCommands held(f);
                f.ContainerArea->visible = false;
                f.LoadingArea->visible = false;
                for (Control* c : std::initializer_list<Control*>{&f.GroupBox10, &f.GroupBox11, &f.Panel4,
                                                                  &f.GroupBox5})
                    c->setEnabled(false);
                setOptionsEnabled(f, false);
                f.TopLoadClick = false;
                f.cancelcalculation = false;
                for (Control* c : std::initializer_list<Control*>{&f.ButtonInput, &f.PlanView, &f.ListView,
                                                                  &f.ButtonReport})
                    c->setEnabled(false);
                try {
                    f.Calculate.click();
                } catch (...) {
                    // A run abandoned by an error (a cell that is no number)
                    // leaves the window usable; the error is then shown.
                    f.Button1.setText("CALCULATE");
                    f.Button1.setEnabled(true);
                    f.ProgressBar1.setVisible(false);
                    f.ButtonInput.setEnabled(true);
                    f.ButtonInput.click();
                    restoreLineOrder(f);
                    throw;
                }
                f.PanelLoadPlan.setVisible(true);
                f.PanelCargolist.setVisible(false);
                f.ProgressBar1.setVisible(false);
                if (!f.LoadOK) {
                    // Nothing found: back to the input, with "Input" usable.
                    f.ButtonInput.setEnabled(true);
                    f.ButtonInput.click();
                }
            }
        }
    } else if (f.calcRunning && !f.TopLoadClick && !f.cancelcalculation) {
        stopRun();
    }
    f.ButtonOutput.setVisible(f.LoadOK);
}

void showLoadStep(TForm1& f, double step) {
    const double before = f.TrackBarLoadPlan.value();
    f.TrackBarLoadPlan.setValue(step);
    if (f.TrackBarLoadPlan.value() == before) fire(f.TrackBarLoadPlan.onChange);
}

void CalcHandlers::stopRun() {
    // The driver stops at the next trial and finishes with the best load
    // found so far. What the run disabled stays disabled until the driver
    // has finished.
    f.Button1.setEnabled(false);
    f.input.dropShownLoad();
    f.cancelcalculation = true;
    f.TopLoadClick = false;
    f.PanelLoadPlan.setVisible(!f.cancelmode);
    f.PanelCargolist.setVisible(f.cancelmode);
    f.Button1.setText("CALCULATE");
}

void CalcHandlers::stopForClose() {
    closing = true;
    if (f.calcRunning && !f.TopLoadClick && !f.cancelcalculation) stopRun();
}

// ------------------------------------------------------------ the driver

void CalcHandlers::CalculateClick() {
    RunGuard running(f);
    Application& a = app();

    f.ShipChange = true;
    if (f.CurFilename.empty()) f.CurFilename = f.Edit35.text().empty() ? "No-name" : f.Edit35.text();

    f.ContainerArea->visible = false;
    f.TrackBarZoom.setValue(28);
    f.TrackbarElevation.setValue(70);
    f.FLastAngleNow = 45;
    f.TrackBarRotate.setValue(45);
    f.Texture3D.setPressed(false);
    f.Color3D.setPressed(true);
    f.Button1.setEnabled(false);
    for (Edit* e : {&f.Edit5, &f.Edit15, &f.Edit7, &f.TotProductText, &f.Edit12, &f.Edit9, &f.Edit8, &f.Edit48})
        e->setText("wait");
    f.input.dropShownLoad();
    f.TrackBarLoadPlan.setValue(0);
    a.processMessages();
    f.cancelmode = true;

    f.ULTM = f.Ultimate.isChecked();
    f.WLM = f.Wgtlmt.isChecked();
    f.FILOO = f.FILO.isChecked();
    f.PIT = f.PreferInterlock.isChecked();

    StringGrid& cl = f.CargoList;
    restoreLineOrder(f);
    for (int r = 0; r < f.Totitems; ++r) {
        cl.setCells(cargo::No, r, std::to_string(r + 1));
        cl.setCells(cargo::CalcNo, r, cl.cells(cargo::No, r));
    }
    // Each line's colour material takes the line's colour (lines 1 to 40).
    f.view3d.setColorMaterials();

    f.PanelCargolist.setVisible(false);
    f.PanelLoadPlan.setVisible(true);
    f.ReportMode = false;
    for (StringGrid* g : {&f.StringToploadd, &f.StringLoadCargoList}) {
        if (g->colCount() > 0) g->setHeader(0, "");
        g->setRowCount(0);
    }
    f.CheckBox1.setChecked(false);
    f.CheckBox1.setVisible(false);
    for (Label* t : {&f.Text21, &f.Text70, &f.Text79, &f.Text215}) t->setText(f.ShipmentCurrency.text());
    f.TopLoadClick = false;
    f.ProgressBar1.setVisible(true);
    f.MoveToCenter = false;

    if (!(f.CheckBox10.isChecked() && f.CheckBox11.isChecked() && f.CheckBox12.isChecked())) {
        f.CheckBox12.setChecked(true);
        f.CheckBox10.setChecked(false);
        f.CheckBox11.setChecked(false);
    }

    f.ConPallet = f.Speedbutton11.isChecked();
    f.Timer1.setEnabled(false);
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.Switch1.setChecked(false);
    f.StepLoad = -1;
    f.MinMinSize = 100000000;

    // Preparation pass: every line may stand some way; a palletised line
    // stands on its base only.
    for (int i = 0; i < f.Totitems; ++i) {
        progress("INITIAL", (i * 50.0 + 50) / f.Totitems, false);
        a.processMessages();
        if (cl.cells(cargo::LtoTop, i) == "0" && cl.cells(cargo::WtoTop, i) == "0" &&
            cl.cells(cargo::HtoTop, i) == "0")
            cl.setCells(cargo::HtoTop, i, "1");
        if (cl.cells(cargo::CargoType, i) == "1") {
            cl.setCells(cargo::LtoTop, i, "0");
            cl.setCells(cargo::WtoTop, i, "0");
            cl.setCells(cargo::HtoTop, i, "1");
        }
        f.MinMinSize = std::min(f.MinMinSize, toHundredths(cellFloat(cl, cargo::MinSize, i)));
    }

    for (StringGrid* g : {&f.StringGrid5, &f.StringBestlist})
        for (int r = 1; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c) g->setCells(c, r, "");
    f.StringBestlist.setRowCount(1);
    f.bestVolumes.clear();

    f.mnw = toHundredths(f.NumberBox8.value());
    f.mnl = toHundredths(f.NumberBox7.value());
    f.mainconH = toHundredths(f.NumberBox9.value());
    f.mnh = toHundredths(f.NumberBox12.value());
    if (f.mnl < f.mnw) std::swap(f.mnl, f.mnw);

    // The first line's values, kept with the shipment.
    if (f.Totitems > 0) {
        f.CurrentCargo = 0;
        f.mainw = toHundredths(cellFloat(cl, cargo::Width, 0));
        f.mainl = toHundredths(cellFloat(cl, cargo::Length, 0));
        f.mainh = toHundredths(cellFloat(cl, cargo::Height, 0));
        f.cw = f.mainl;
        f.Maxst = checkedInt(cellInt(cl, cargo::Stack, 0));
        if (cl.cells(cargo::CargoType, 0) == "1") {
            f.CPH = toHundredths(cellFloat(cl, cargo::PalletH, 0));
            f.mainh += f.CPH;
        }
        f.STL = cl.cells(cargo::LtoTop, 0) == "1";
        f.STW = cl.cells(cargo::WtoTop, 0) == "1";
        f.STH = cl.cells(cargo::HtoTop, 0) == "1";
        // The deck is the shipment's pallet height, the one its summary prints.
        f.CONPH = toHundredths(f.NumberBox4.value());
        f.mainqty = cellInt(cl, cargo::Left, 0);
        if (f.mainl < f.mainw && cl.cells(cargo::CargoType, 0) != "2") std::swap(f.mainl, f.mainw);
        f.wm = f.mainw;
        f.lm = f.mainl;
        f.hm = f.mainh;
        double h = cellFloat(cl, cargo::Height, 0);
        if (cl.cells(cargo::CargoType, 0) == "1") h += f.CargoPalletH.value();
        f.Cvol = cellFloat(cl, cargo::Length, 0) * cellFloat(cl, cargo::Width, 0) * h;
    }

    // The search space and the trial log's header.
    const SearchSpace space = searchSpace(f.Totitems, f.ULTM, f.AllowOverHang.isChecked(), f.FILOO, f.mnl, f.mnw,
                                          f.MinMinSize);
    f.maxpos = space.maxpos();
    StringGrid& log = f.StringGrid5;
    // A search of very small pieces can run far more trials than a table
    // holds in memory: the log keeps the first logRows of them.
    const long long logRows = std::clamp<long long>(std::min(hooks.logRows, f.maxpos), 0, INT_MAX - 1);
    log.setRowCount(static_cast<int>(logRows + 1));
    // The current trial's row; written to the log while it has room.
    std::vector<std::string> entry(trial::Count);
    auto setEntry = [&](int col, const std::string& text) {
        entry[col] = text;
        if (f.counter <= logRows) log.setCells(col, static_cast<int>(f.counter), text);
    };
    f.TabItem18.setText("[ Maximum ] " + std::to_string(f.maxpos));
    log.setCells(trial::No, 0, "[" + std::to_string(f.maxpos) + "]");
    log.setCells(trial::Way, 0, std::to_string(space.G + 1) + " Way");
    log.setCells(trial::Check1, 0, std::to_string(space.C) + " C1(Calmode)");
    log.setCells(trial::Check2, 0, std::to_string(space.E + 1) + " C2(WidthMinus)");
    log.setCells(trial::Check3, 0, std::to_string(space.F + 1) + " C3(LengthMinus)");
    log.setCells(trial::Check4, 0, std::to_string(space.B + 1) + " C4(OverH)");
    log.setCells(trial::Ch7, 0, std::to_string(space.D) + " C7(Orient)");
    log.setCells(trial::NoOfOut, 0, std::to_string(space.D) + " NOFout");
    log.setCells(trial::FiloMode, 0, std::to_string(space.D) + " FILO ");
    log.setCells(trial::Interlocked, 0, " HasInterlock ");

    f.seq = 0;
    f.best22 = 0;
    long long refTrial = 0;
    int refBlocks = 100;
    double refPieces = 0;
    f.counter = 0;
    f.ProgressBar1.setValue(0);
    int candidates = 0;
    for (StringGrid* g : {&f.StringGrid12, &f.StringGridPKcargoList, &f.StringGridCIcargoList}) g->setRowCount(1);
    f.StringToploadd.setRowCount(0);
    f.ProgressBar1.setVisible(true);
    f.ButtonReport.setEnabled(false);

    // The trials.
    const CalcInput input = snapshotInput(f);
    const TrialRunner runner = hooks.makeRunner ? hooks.makeRunner(input) : emptyRunner(input);
    const int threads = threadsFor(space.maxpos(), f.Totitems,
                                   hooks.threads > 0 ? hooks.threads
                                                     : static_cast<int>(std::thread::hardware_concurrency()));
    lastSearchThreads = threads;
    std::unique_ptr<TrialPool> pool;
    if (threads > 1) pool = std::make_unique<TrialPool>(space, runner, threads - 1);

    // Volumes and fills are exact (calc/volume.h): pieces from their sizes,
    // the loading space from its length, width and maximum load height.
    const std::vector<ExactVolume> pieces = pieceVolumes(input.lines);
    const ExactVolume loadVolume = static_cast<ExactVolume>(f.mnl) * f.mnw * f.mnh;
    const bool metric = input.metric;
    ExactVolume bestExact = 0;  // best22, exact
    auto fillText = [&](ExactVolume k) { return formatFloat("#0.00", exactPercent(k, loadVolume)); };
    auto appendCandidate = [&](ExactVolume k) {
        ++candidates;
        f.bestVolumes.push_back(k);
        f.StringBestlist.setRowCount(f.StringBestlist.rowCount() + 1);
        for (int c = 0; c < trial::Count; ++c) f.StringBestlist.setCells(c, candidates, entry[c]);
    };
    auto showTrial = [&](const TrialOutcome& o) {
        if (o.writeTables) {
            o.writeTables(f);
        } else {
            for (int r = 1; r < f.StringGrid12.rowCount(); ++r)
                for (int c = 0; c < f.StringGrid12.colCount(); ++c) f.StringGrid12.setCells(c, r, "");
            f.StringGrid12.setRowCount(1);
        }
        f.output = o.blocks;
    };
    // The slider at the reference's last step draws it; a slider already
    // there (the last run's load had as many blocks) is told all the same.
    auto showStep = [&] {
        f.TrackBarLoadPlan.setMin(0);
        f.TrackBarLoadPlan.setMax(f.output);
        showLoadStep(f, f.output);
    };
    // Steps shared by a new reference of both phases.
    auto finishReference = [&](const TrialOutcome& o, ExactVolume k) {
        setEntry(trial::No, fillText(k));
        f.TabItem18.setText(std::to_string(f.Totitems) + (f.CalMode == 1 ? " [Qty.] " : " [Rest] ") +
                            std::to_string(f.counter) + " / " + std::to_string(f.maxpos));
        const LoadTotals t = totalsOf(input.lines, o.loaded);
        f.TotLoadedVol = volumeValue(k, metric);
        f.TotLoadedWgt = t.wgt;
        f.TotLoadedNWgt = t.nwgt;
        f.TotLoadedAmount = t.amount;
        refPieces = t.pieces;
        f.Edit5.setText(formatFloat("0.00", exactPercent(k, loadVolume)));
        f.Edit15.setText(formatFloat("0.00", percentOf(t.wgt, f.NumberBox5.value())));
        f.Edit7.setText(formatFloat("#,##0", t.pieces));
        f.TotProductText.setText(formatFloat("#,##0", t.products));
        f.Edit12.setText(formatFloat("#,##0.###", t.amount));
        f.Edit9.setText(formatFloat("0.###", f.TotLoadedVol));
        f.Edit8.setText(formatFloat("#,##0.00", t.wgt));
        f.Edit48.setText(formatFloat("#,##0.00", t.nwgt));
        f.cancelmode = false;
        appendCandidate(k);
    };
    auto becomeReference = [&](const TrialOutcome& o, ExactVolume k) {
        f.noofout = f.output;
        setEntry(trial::TotalNew, formatFloat("0.00", volumeValue(k, metric)));
        setEntry(trial::Output, std::to_string(f.output));
        setEntry(trial::NoOfOut, std::to_string(f.noofout));
        bestExact = k;
        f.best22 = volumeValue(k, metric);
        refTrial = f.counter;
        refBlocks = f.noofout;
        showTrial(o);
        f.MoveToCenter = true;
        f.moveandsort.click();
        f.MoveToCenter = false;
    };

    for (long long i = 0; i < space.maxpos(); ++i) {
        if (f.cancelcalculation || closing) break;
        const TrialSpec spec = space.trial(i);
        const bool interlockPhase = space.isInterlockTrial(i);
        f.way = spec.way;
        f.check1 = spec.check1;
        f.CalMode = spec.check1 - 1;
        f.check2 = f.WidthMinus = spec.check2;
        f.check3 = f.LengthMinus = spec.check3;
        f.check4 = spec.check4;
        f.NOOVERH = spec.check4 == 0;
        f.Check7 = spec.sortOrder;
        f.FILOMODE = spec.filoMode;
        f.ITL = spec.itl;
        f.CheckBox4 = f.CheckBox5 = f.CheckBox6 = f.CheckBox16 = false;

        // Run (or take from the workers) the trial; a stop pressed
        // meanwhile discards it.
        a.processMessages();
        if (f.cancelcalculation || closing) break;
        TrialOutcome o = pool ? pool->take(i) : runner(spec);
        if (f.cancelcalculation || closing) break;

        f.counter += 1;
        f.seq += 1;
        if (f.counter == 1 && !interlockPhase) {
            f.TrackBarLoadPlan.setValue(0);
            fire(f.TrackBarRotate.onChange);
        }
        if (interlockPhase)
            progress("CANCEL ", static_cast<double>((f.seq * 100 - 100) / f.maxpos), false);
        else
            progress(f.cancelmode ? "CANCEL" : "FINISH", static_cast<double>(f.counter) * 100 / f.maxpos, false);

        // However long the search, it can be stopped: the button takes a
        // press from the first trial on, before a first solution too.
        if (!f.Button1.isEnabled()) f.Button1.setEnabled(true);

        const ExactVolume k = exactLoadedVolume(pieces, o.loaded);
        f.output = o.blocks;
        f.noofout = interlockPhase ? f.output : 0;
        f.hasInterlock = o.interlocked;
        setEntry(trial::No, std::to_string(f.counter));
        setEntry(trial::Way, std::to_string(spec.way));
        setEntry(trial::Check1, std::to_string(spec.check1));
        setEntry(trial::Check2, std::to_string(spec.check2));
        setEntry(trial::Check3, std::to_string(spec.check3));
        setEntry(trial::Check4, std::to_string(spec.check4));
        setEntry(trial::ITL, std::to_string(spec.itl));
        setEntry(trial::Ch7, std::to_string(spec.sortOrder));
        setEntry(trial::TotalNew, formatFloat("0.00", volumeValue(k, metric)));
        setEntry(trial::Output, std::to_string(f.output));
        setEntry(trial::NoOfOut, std::to_string(f.noofout));
        setEntry(trial::FiloMode, std::to_string(spec.filoMode));
        setEntry(trial::Interlocked, f.hasInterlock ? "1" : "");

        if (!interlockPhase) {
            if (k > bestExact || f.FILOO || (f.hasInterlock && f.PIT)) {
                f.Button1.setEnabled(true);
                if (k != bestExact) {
                    becomeReference(o, k);
                    f.TrackBarZoom.setValue(28);
                    f.TrackbarElevation.setValue(70);
                    f.FLastAngleNow = 45;
                    f.TrackBarRotate.setValue(45);
                    showStep();
                    fire(f.TrackBarRotate.onChange);
                    f.Clockwise = true;
                    f.Timer1.setEnabled(true);
                    a.processMessages();
                    finishReference(o, k);
                } else {
                    f.noofout = f.output;
                    if (f.noofout < refBlocks) {
                        // The same volume in fewer blocks.
                        refTrial = f.counter;
                        refBlocks = f.noofout;
                        showTrial(o);
                        showStep();
                        f.ButtonDraw.click();
                        fire(f.TrackBarRotate.onChange);
                        a.processMessages();
                        setEntry(trial::No, fillText(k));
                        appendCandidate(k);
                    }
                }
            }
            // Every ordered piece loaded: three trials are enough.
            if (static_cast<double>(f.TotqtyIn) == refPieces && f.counter >= 3) f.cancelcalculation = true;
        } else {
            if (k > bestExact || (f.Totitems <= 3 && bestExact != 0 && k > 0) ||
                (f.ConPallet && bestExact != 0 && k == bestExact)) {
                becomeReference(o, k);
                f.FinalLoadStat = true;
                showStep();
                f.Clockwise = true;
                f.Timer1.setEnabled(true);
                fire(f.TrackBarRotate.onChange);
                a.processMessages();
                finishReference(o, k);
            }
        }
    }
    pool.reset();
    (void)refTrial;
    endOfRun();
}

void CalcHandlers::endOfRun() {
    const int n = f.StringBestlist.rowCount() - 1;
    if (n < 1 || f.cancelmode) {
        f.Button1.setText("CALCULATE");
        f.Button1.setEnabled(true);
        restoreLineOrder(f);
        // A run that the closing window stopped before anything was found
        // may have had no time to find a load: nothing to tell.
        if (!closing) app().dialogs().showMessage("Can not find any loading style for this shipment");
    } else {
        rankCandidates(f);
        // "More than 85" of the volume unit, on the exact volumes the run kept.
        const bool metric = f.IsCM.isPressed();
        const ExactVolume limit = static_cast<ExactVolume>(85) * 1000000 * static_cast<long long>(volumeDivisor(metric));
        auto above85 = [&](int row) {
            return f.bestVolumes.size() == static_cast<size_t>(n) ? f.bestVolumes[row - 1] > limit
                                                                  : cellFloat(f.StringBestlist, trial::TotalNew, row) > 85;
        };
        int listed = n;
        if (above85(1)) {
            listed = 0;
            while (listed < n && above85(listed + 1)) ++listed;
        }
        f.StringToploadd.setRowCount(listed);
        f.StringToploadd.setHeader(0, "           Best load list [ " + std::to_string(listed) + " ]");
        for (int i = 0; i < listed; ++i) f.StringToploadd.setCells(0, i, toploadText(f, i + 1));

        restoreLineOrder(f);
        f.ShowCargo.clear();
        // The rebuild draws the load it rebuilt, so that the run ends with
        // its load on screen whatever the run drew before.
        f.FinalLoadStat = false;
        f.ButtonZoomSTD.click();
        TopLoad(1);
        f.FinalLoadStat = false;
        f.ProgressBar1.setValue(100);
        f.LoadOK = true;
        f.ButtonOutput.setVisible(true);
        f.PanelInput.setVisible(false);
        f.PanelCargolist.setVisible(false);
        f.Panel4.setEnabled(true);
        f.SideResult.setVisible(true);
        f.Panel4.setVisible(f.SideResult.isVisible());
    }
    f.ButtonOutput.setVisible(f.LoadOK);
    for (Control* c : std::initializer_list<Control*>{&f.GroupBox2, &f.GroupBox10, &f.GroupBox11, &f.GroupBox5})
        c->setEnabled(true);
    setOptionsEnabled(f, true);
    f.ProgressBar1.setVisible(false);
}

}  // namespace tov
