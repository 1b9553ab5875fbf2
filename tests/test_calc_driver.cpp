// CALCULATE and the calculation driver with a stand-in placement: the
// candidates, their ranking and listing, the early stop, the interlock
// phase, the stop press, the messages, and parallel runs giving exactly the
// sequential result.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "platform/exceptions.h"
#ifdef TOVRENA_GUI_TESTS
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include "gui/binding.h"
#include "gui/window.h"
#include "qt_app.h"
#endif

using namespace tov;
using namespace tov::test;

namespace {

class CalcDriver : public AppFixture {
protected:
    CalcDriver() : f(start()) {}
    void use(int threads = 1) { f.calc.hooks = fake.hooks(threads); }
    void calculate() { f.Button1.click(); }
    // Loads `pieces` of line 1 whatever the trial.
    void loadLine1(std::function<long long(const TrialSpec&)> pieces) {
        fake.load = [pieces](const TrialSpec& s) { return std::vector<long long>{pieces(s)}; };
    }

    TForm1& f;
    FakePlacement fake;
};

// Six lines (no interlock phase); line 1 is 1 cbm a piece in a 100 cbm space,
// so that pieces, volume and fill percentage are the same number.
std::vector<CargoSpec> sixLines() {
    std::vector<CargoSpec> lines(6, CargoSpec{});
    lines[0].qty = 100;
    for (int i = 1; i < 6; ++i) lines[i].qty = 1;
    return lines;
}

}  // namespace

TEST_F(CalcDriver, CandidatesAreRankedAndTheBestOnesAbove85Listed) {
    struct Case {
        std::vector<long long> piecesByWay;
        std::vector<std::string> listed;
        int candidates;
    };
    const Case cases[] = {
        // 80, 86, 90 and 95 each beat the reference; above 85 only three are listed
        {{80, 86, 90, 70, 88, 95}, {"95.00 % = 95.00 cbm.  ", "90.00 % = 90.00 cbm.  ", "86.00 % = 86.00 cbm.  "}, 4},
        // best 80: every candidate is listed
        {{50, 60, 80, 40, 70, 75}, {"80.00 % = 80.00 cbm.  ", "60.00 % = 60.00 cbm.  ", "50.00 % = 50.00 cbm.  "}, 3},
    };
    use();
    setShipment(f, sixLines());
    for (const Case& c : cases) {
        dialogs.clear();
        loadLine1([&](const TrialSpec& s) { return c.piecesByWay[s.way]; });
        calculate();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(f.StringBestlist.rowCount() - 1, c.candidates);
        EXPECT_EQ(column(f.StringToploadd, 0), c.listed);
        EXPECT_EQ(f.StringToploadd.column(0).header,
                  "           Best load list [ " + std::to_string(c.listed.size()) + " ]");
        // The best candidate is rebuilt and shown.
        EXPECT_TRUE(f.LoadOK);
        EXPECT_TRUE(f.ButtonOutput.isVisible());
        EXPECT_EQ(f.Button1.text(), "CALCULATE");
        EXPECT_TRUE(f.Button1.isEnabled());
        EXPECT_EQ(f.CurrentTopPos, 1);
        const std::string best = c.listed[0].substr(0, 2);
        EXPECT_EQ(f.CargoList.cells(2, 0), best);
        EXPECT_EQ(f.Edit5.text(), best + ".00");
        EXPECT_EQ(f.StringGrid12.rowCount() - 1, 50);
    }
    // 72 trials, all run and logged.
    EXPECT_EQ(f.maxpos, 72);
    EXPECT_EQ(f.StringGrid5.cells(0, 0), "[72]");
    EXPECT_EQ(f.StringGrid5.cells(0, 72), "72");
}

TEST_F(CalcDriver, InFiloModeEqualVolumesInFewerBlocksAreCandidatesRankedByBlocks) {
    use();
    setShipment(f, {{.qty = 100}, {.qty = 1}, {.qty = 1}});
    f.FILO.setChecked(true);
    // FILO modes 0..3: 40 pieces in 2 blocks, 50 in 5, 50 in 3, 50 in 4
    const long long pieces[] = {40, 50, 50, 50};
    const int blocks[] = {2, 5, 3, 4};
    loadLine1([&](const TrialSpec& s) { return pieces[s.filoMode]; });
    fake.blocks = [&](const TrialSpec& s) { return blocks[s.filoMode]; };
    calculate();
    ASSERT_EQ(f.maxpos, 4);
    ASSERT_EQ(f.StringBestlist.rowCount(), 4);
    EXPECT_EQ(column(f.StringBestlist, 1), (std::vector<std::string>{"", "50.00", "50.00", "40.00"}));
    EXPECT_EQ(column(f.StringBestlist, 7), (std::vector<std::string>{"", "5", "3", "2"}));
    EXPECT_EQ(column(f.StringBestlist, 11), (std::vector<std::string>{"", "1", "2", "0"}));
    // The trial that kept the volume in fewer blocks logs no noofout of its own.
    EXPECT_EQ(f.StringGrid5.cells(10, 2), "5");
    EXPECT_EQ(f.StringGrid5.cells(10, 3), "0");
    EXPECT_EQ(f.StringGrid5.cells(10, 4), "0");
}

// The reference test worked by hand for one line with "Ultimate" on (FILO
// off), trials loading nearly or exactly the same volume in different block
// counts. Line: 5,000 cubes of 10 cm (1,000 cm3 = 0.001 cbm each), space
// 200 x 100 x 100 cm = 2 cbm. MinSize 50 cm gives E = 10000 div 5000 = 2 and
// F = 20000 div 5000 = 4: 2 x 6 x 3 x 5 = 180 trials and 2 of the interlock
// phase. The first six trials (ways 0..5) load:
//   trial  pieces  K (cbm)  blocks  reference test (best22 before)
//   1      1000    1.000    6       1.000 > 0: new reference, candidate 1
//   2      1000    1.000    4       1.000 = 1.000: not more, no candidate
//                                   (the equal-volume branch is reached only
//                                   in FILO mode, where every trial passes)
//   3      1004    1.004    5       1.004 > 1.000: new reference, candidate 2
//   4      1003    1.003    2       1.003 < 1.004: nothing
//   5      1004    1.004    3       equal, not more: nothing
//   6      1006    1.006    7       1.006 > 1.004: new reference, candidate 3
// every later trial loads nothing (0 is not more; the interlock phase wants
// K > 0). Three candidates, ranked by volume: trial 6 (50.30 %, "1.01"),
// trial 3 (50.20 %, "1.00"), trial 1 (50.00 %, "1.00"). The program listed
// two: it compared the loaded volumes as their "0.00" texts, so trial 3's
// 1.004 was "1.00" like the reference and did not count as more.
TEST_F(CalcDriver, EqualVolumeTrialsOfOneLineWorkedByHand) {
    use();
    CargoSpec line;
    line.qty = 5000;
    line.length = line.width = line.height = "10";
    line.minSize = "50";
    setShipment(f, {line}, 200, 100, 100);
    f.Ultimate.setChecked(true);
    f.AllowOverHang.setChecked(false);
    const long long pieces[] = {1000, 1000, 1004, 1003, 1004, 1006};
    const int blocks[] = {6, 4, 5, 2, 3, 7};
    auto first = [](const TrialSpec& s) { return s.check1 == 1 && s.check2 == 0 && s.check3 == 0 && s.itl == 0; };
    loadLine1([&](const TrialSpec& s) { return first(s) ? pieces[s.way] : 0LL; });
    fake.blocks = [&](const TrialSpec& s) { return first(s) ? blocks[s.way] : 0; };
    calculate();
    EXPECT_EQ(f.maxpos, 182);
    // The trial log as worked out: the fill of each trial that became a
    // candidate (else its number), K "0.00", blocks.
    const std::vector<std::vector<std::string>> log = {
        {"50.00", "1.00", "6"}, {"2", "1.00", "4"}, {"50.20", "1.00", "5"}, {"4", "1.00", "2"},
        {"5", "1.00", "3"},     {"50.30", "1.01", "7"}, {"7", "0.00", "0"}};
    for (int r = 1; r <= 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(f.StringGrid5.cells(0, r), log[r - 1][0]);
        EXPECT_EQ(f.StringGrid5.cells(1, r), log[r - 1][1]);
        EXPECT_EQ(f.StringGrid5.cells(7, r), log[r - 1][2]);
    }
    ASSERT_EQ(f.StringBestlist.rowCount(), 4);
    EXPECT_EQ(column(f.StringBestlist, 0), (std::vector<std::string>{"", "50.30", "50.20", "50.00"}));
    EXPECT_EQ(column(f.StringBestlist, 7), (std::vector<std::string>{"", "7", "5", "6"}));
    EXPECT_EQ(column(f.StringToploadd, 0), (std::vector<std::string>{"50.30 % = 1.01 cbm.  ", "50.20 % = 1.00 cbm.  ",
                                                                      "50.00 % = 1.00 cbm.  "}));
    EXPECT_EQ(f.CargoList.cells(2, 0), "1006");
    EXPECT_EQ(f.Edit5.text(), "50.30");
}

TEST_F(CalcDriver, StopsAfterTheThirdTrialWhenEveryPieceIsLoaded) {
    use();
    setShipment(f, {{.qty = 5}, {.qty = 3}});
    fake.load = [](const TrialSpec&) { return std::vector<long long>{5, 3}; };
    calculate();
    EXPECT_EQ(f.maxpos, 7 * 2 * 6 + 2);
    EXPECT_EQ(f.counter, 3);
    EXPECT_EQ(fake.trialsRun, 3 + 1);  // three trials and the rebuild
    EXPECT_EQ(f.StringGrid5.cells(0, 3), "3");
    EXPECT_EQ(f.StringGrid5.cells(0, 4), "");
    EXPECT_EQ(f.StringGrid5.cells(8, 85), "");  // no interlock phase
    EXPECT_EQ(f.StringBestlist.rowCount(), 2);
    EXPECT_TRUE(f.LoadOK);
}

// A close that arrives while CALCULATE lets events run before its start
// starts no run: the shown load stays, for the closing question's save.
TEST_F(CalcDriver, AStartThatMeetsAClosingWindowRunsNothing) {
    use();
    setShipment(f, {{.qty = 5}, {.qty = 3}});
    fake.load = [](const TrialSpec&) { return std::vector<long long>{5, 3}; };
    calculate();
    ASSERT_TRUE(f.LoadOK);
    const int trials = fake.trialsRun;
    const int rows = f.StringBestlist.rowCount();

    application.processMessagesHook = [&] { f.stopForClose(); };
    calculate();
    application.processMessagesHook = nullptr;
    EXPECT_EQ(fake.trialsRun, trials);
    EXPECT_TRUE(f.LoadOK);
    EXPECT_EQ(f.StringBestlist.rowCount(), rows);
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(CalcDriver, InterlockPhaseOfASmallShipment) {
    use();
    setShipment(f, {{.qty = 100}, {.qty = 1}});
    // Main phase 10 pieces; with patterns 12 pieces interlocked; without 5.
    loadLine1([](const TrialSpec& s) { return s.sortOrder > 0 ? 10 : (s.itl ? 12 : 5); });
    fake.interlocked = [](const TrialSpec& s) { return s.itl == 1; };
    std::vector<std::string> captions;
    application.processMessagesHook = [&] { captions.push_back(f.Button1.text()); };
    calculate();
    ASSERT_EQ(f.maxpos, 86);
    // Logged with their interlock pass and the line-number order.
    EXPECT_EQ(f.StringGrid5.cells(8, 85), "1");
    EXPECT_EQ(f.StringGrid5.cells(9, 85), "0");
    EXPECT_EQ(f.StringGrid5.cells(12, 85), "1");
    EXPECT_EQ(f.StringGrid5.cells(8, 86), "0");
    EXPECT_EQ(f.StringGrid5.cells(12, 86), "");
    // 12 beats 10; 5 is taken too, a small shipment's interlock trial that
    // loads anything becomes the reference.
    EXPECT_EQ(column(f.StringToploadd, 0),
              (std::vector<std::string>{"12.00 % = 12.00 cbm. *", "10.00 % = 10.00 cbm.  ", "5.00 % = 5.00 cbm.  "}));
    EXPECT_EQ(f.CargoList.cells(2, 0), "12");  // the interlocked load is shown
    // and drawn: its twelve one-piece blocks, not the ten drawn before.
    int solids = 0;
    for (const auto& o : f.ContainerArea->children()) solids += o->kind == scene::Kind::SolidBox && o->visible;
    EXPECT_EQ(solids, 12);
    // Progress: preparation, the search before and after a first solution,
    // and the interlock phase in whole percent.
    for (const char* text : {"INITIAL [ 25.00 % ]", "INITIAL [ 50.00 % ]", "CANCEL [ 1.16 % ]", "FINISH [ 2.33 % ]",
                             "FINISH [ 97.67 % ]", "CANCEL  [ 97.00 % ]", "FINAL CALCULATE [ 0.00 % ]"})
        EXPECT_NE(std::find(captions.begin(), captions.end(), text), captions.end()) << text;
}

TEST_F(CalcDriver, StopPressKeepsOnlyCandidatesThatRebuildToWhatTheyShow) {
    struct Case {
        const char* what;
        std::function<bool(TForm1&)> pressNow;
        long long counter;
    };
    const Case cases[] = {
        {"main phase", [](TForm1& f) { return f.counter == 10; }, 10},
        {"interlock phase", [](TForm1& f) { return f.Button1.text().rfind("CANCEL  [", 0) == 0; }, 85},
        {"rebuild (ignored)", [](TForm1& f) { return f.Button1.text().rfind("FINAL CALCULATE", 0) == 0; }, 86},
    };
    setShipment(f, {{.qty = 1000}, {.qty = 1}});
    // Every main trial loads more than the one before: trial i loads i pieces.
    loadLine1([](const TrialSpec& s) {
        return s.sortOrder == 0 ? 3 : s.way + 6 * (s.check1 - 1) + 12 * (s.sortOrder - 1) + 1;
    });
    for (int threads : {1, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", threads " + std::to_string(threads));
            use(threads);
            bool pressed = false, disabledAfterStop = true;
            int startsWhileRunning = 0;
            application.processMessagesHook = [&] {
                if (pressed || !f.Button1.isEnabled() || !c.pressNow(f)) return;
                pressed = true;
                f.Button1.click();
                // What the run disabled stays disabled; a start press now does nothing.
                for (Control* ctl : std::initializer_list<Control*>{&f.TabSetting, &f.Ultimate, &f.GroupBox10})
                    disabledAfterStop = disabledAfterStop && !ctl->isEnabled();
                const int before = fake.runnersMade;
                if (f.Button1.text() == "CALCULATE") f.Button1.click();
                // Nor does picking a line of the best-load list.
                f.StringToploadd.selectCell(0, 1);
                startsWhileRunning += fake.runnersMade - before;
            };
            calculate();
            application.processMessagesHook = nullptr;
            EXPECT_TRUE(pressed);
            EXPECT_TRUE(disabledAfterStop);
            EXPECT_EQ(startsWhileRunning, 0);
            EXPECT_EQ(f.counter, c.counter);
            EXPECT_EQ(f.StringGrid5.cells(0, static_cast<int>(c.counter) + 1), "");
            EXPECT_TRUE(f.LoadOK);
            EXPECT_TRUE(f.TabSetting.isEnabled());
            EXPECT_TRUE(f.Ultimate.isEnabled());
            // Every listed candidate rebuilds to the volume and blocks it shows.
            const int n = f.StringBestlist.rowCount() - 1;
            EXPECT_EQ(n, c.counter);
            for (int r = 1; r <= n; ++r) {
                f.calc.TopLoad(r);
                EXPECT_EQ(f.CargoList.cells(2, 0) + ".00", f.StringBestlist.cells(1, r)) << r;
                EXPECT_EQ(std::to_string(f.output), f.StringBestlist.cells(7, r)) << r;
            }
        }
    }
}

TEST_F(CalcDriver, AStopBeforeAnySolutionEndsASearchThatFindsNothing) {
    use();
    // One line of 1 cm pieces with Ultimate and overhang: far more trials
    // than 32 bits count, none of which loads anything.
    setShipment(f, {{.qty = 5, .length = "1", .width = "1", .height = "1", .minSize = "0.01"}}, 12000, 235, 239);
    f.Ultimate.setChecked(true);
    f.AllowOverHang.setChecked(true);
    loadLine1([](const TrialSpec&) { return 0; });
    application.processMessagesHook = [&] {
        if (f.counter == 50 && f.Button1.isEnabled() && f.Button1.text() != "CALCULATE") f.Button1.click();
    };
    calculate();
    EXPECT_EQ(f.maxpos, 24LL * 23501 * 1200001 + 4);
    EXPECT_EQ(f.counter, 50);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not find any loading style for this shipment"});
    EXPECT_TRUE(f.PanelCargolist.isVisible());
    EXPECT_TRUE(f.ButtonInput.isEnabled());
    EXPECT_EQ(f.Button1.text(), "CALCULATE");
    EXPECT_TRUE(f.Button1.isEnabled());
}

TEST_F(CalcDriver, TheTrialLogKeepsItsFirstRowsAndCandidatesComeFromEveryTrial) {
    use();
    f.calc.hooks.logRows = 20;
    setShipment(f, {{.qty = 1000}, {.qty = 1}});
    loadLine1([](const TrialSpec& s) { return s.way + 6 * (s.check1 - 1) + 12 * (s.sortOrder - 1) + 1; });
    application.processMessagesHook = [&] {
        if (f.counter == 30 && f.Button1.text() != "CALCULATE") f.Button1.click();
    };
    calculate();
    EXPECT_EQ(f.counter, 30);
    EXPECT_EQ(f.StringGrid5.rowCount(), 21);
    EXPECT_EQ(f.StringGrid5.cells(0, 0), "[86]");
    EXPECT_EQ(f.StringGrid5.cells(1, 20), "20.00");
    // Trial 30 (sort order 3, first fit rule, turn 5) is the best candidate.
    ASSERT_EQ(f.StringBestlist.rowCount(), 31);
    EXPECT_EQ(rows(f.StringBestlist)[1],
              (std::vector<std::string>{"30.00", "30.00", "5", "1", "0", "0", "0", "30", "0", "3", "30", "0", ""}));
    EXPECT_EQ(f.CargoList.cells(2, 0), "30");
}

TEST_F(CalcDriver, ParallelRunsGiveTheSequentialResult) {
    struct Case {
        const char* what;
        std::vector<CargoSpec> lines;
        bool ultimate, overhang, filo;
        bool pooled;
    };
    const Case cases[] = {
        {"one line, Ultimate and overhang", {{.qty = 60}}, true, true, false, false},
        {"three lines, Ultimate and overhang", {{.qty = 60}, {.qty = 7}, {.qty = 9}}, true, true, false, true},
        {"six lines", std::vector<CargoSpec>(6, CargoSpec{.qty = 40}), false, false, false, false},
        {"FILO", {{.qty = 60}, {.qty = 7}}, false, false, true, false},
    };
    // Many equal volumes and block counts: a fixed scramble of the parameters.
    fake.load = [](const TrialSpec& s) {
        const long long h = s.way * 7 + s.check1 * 13 + s.check2 * 17 + s.check3 * 19 + s.check4 * 23 +
                            s.sortOrder * 29 + s.filoMode * 31 + s.itl * 37;
        return std::vector<long long>{h % 50, h % 5, h % 3, h % 7, 1, 2};
    };
    fake.blocks = [](const TrialSpec& s) { return (s.way * 3 + s.check2 * 5 + s.check3 + s.filoMode) % 11; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setShipment(f, c.lines);
        f.Ultimate.setChecked(c.ultimate);
        f.AllowOverHang.setChecked(c.overhang);
        f.FILO.setChecked(c.filo);
        std::vector<std::vector<std::vector<std::string>>> results[2];
        int searchThreads = 0;
        size_t threadsUsed = 0;
        for (int threads : {1, 4}) {
            use(threads);
            fake.threadIds.clear();
            calculate();
            auto& r = results[threads == 1 ? 0 : 1];
            r = {rows(f.StringGrid5), rows(f.StringBestlist), rows(f.StringToploadd), rows(f.StringGrid12),
                 rows(f.CargoList)};
            searchThreads = f.calc.lastSearchThreads;
            threadsUsed = fake.threadIds.size();
        }
        EXPECT_GT(results[0][1].size(), 2u);
        EXPECT_EQ(results[0], results[1]);
        // A small search runs on the user-interface thread alone; a large
        // one (2,020 trials of 3 lines) on the pool. Which threads happen
        // to take trials is up to the scheduler (the user-interface thread
        // takes trials too while it waits), so only the decision is exact
        // here; ALargeSearchRunsItsTrialsOnSeveralThreads shows the workers
        // taking trials.
        EXPECT_EQ(searchThreads > 1, c.pooled);
        if (!c.pooled) {
            EXPECT_EQ(threadsUsed, 1u);
        }
    }
}

// A large search hands trials to the pool's workers: with the engine's
// placement, trials run on more than one thread, and the result is the one
// thread's. The first trial waits (ten seconds at most) until a second
// thread has entered one, so that the scheduler's order cannot fail the
// check; only a pool whose workers never take a trial does.
TEST_F(CalcDriver, ALargeSearchRunsItsTrialsOnSeveralThreads) {
    struct Entered {
        std::mutex m;
        std::condition_variable cv;
        std::set<std::thread::id> threads;
        bool waited = false;
        void enter() {
            std::unique_lock lk(m);
            threads.insert(std::this_thread::get_id());
            cv.notify_all();
            if (threads.size() < 2 && !waited) {
                waited = true;
                cv.wait_for(lk, std::chrono::seconds(10), [this] { return threads.size() >= 2; });
            }
        }
    } entered;
    // More than the space holds: the whole search runs (2,020 trials).
    setShipment(f, {{.qty = 200}, {.qty = 30}, {.qty = 40}});
    f.Ultimate.setChecked(true);
    f.AllowOverHang.setChecked(true);
    std::vector<std::vector<std::vector<std::vector<std::string>>>> results;
    for (int threads : {1, 4}) {
        CalcHooks h = engineHooks();
        h.threads = threads;
        if (threads > 1) {
            const auto engine = h.makeRunner;
            h.makeRunner = [engine, &entered](const CalcInput& in) {
                TrialRunner run = engine(in);
                return TrialRunner([run, &entered](const TrialSpec& s) {
                    entered.enter();
                    return run(s);
                });
            };
        }
        f.calc.hooks = h;
        calculate();
        ASSERT_TRUE(f.LoadOK);
        EXPECT_EQ(f.calc.lastSearchThreads > 1, threads > 1);
        results.push_back({rows(f.StringGrid5), rows(f.StringBestlist), rows(f.StringGrid12), rows(f.CargoList)});
    }
    EXPECT_EQ(f.counter, 2020);
    EXPECT_GE(entered.threads.size(), 2u);
    EXPECT_EQ(results[0], results[1]);
}

TEST_F(CalcDriver, RefusalsAndTheirMessages) {
    use();
    int backups = 0;
    f.SaveLastLoad1.onClick = [&] { ++backups; };
    setShipment(f, sixLines());
    loadLine1([](const TrialSpec&) { return 10; });

    // No shipment ID: nothing else happens, not even the backup.
    f.Edit35.setText("");
    calculate();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please define shipment ID"});
    EXPECT_EQ(backups, 0);
    EXPECT_EQ(fake.runnersMade, 0);

    // 21 lines: refused after the totals, the options stay usable.
    dialogs.clear();
    setShipment(f, std::vector<CargoSpec>(21, CargoSpec{}));
    calculate();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"This application support to maximum 20 items only"});
    EXPECT_EQ(backups, 1);
    EXPECT_EQ(fake.runnersMade, 0);
    EXPECT_TRUE(f.Ultimate.isEnabled());
    EXPECT_TRUE(f.TabSetting.isEnabled());
}

TEST_F(CalcDriver, NothingLoadedReturnsToTheInputWithTheLinesInOrder) {
    struct Case {
        const char* what;
        bool filo;
        bool plugged;
    };
    for (const Case c : {Case{"no placement plugged in", false, false}, Case{"FILO", true, true}}) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        f.calc.hooks = c.plugged ? fake.hooks(1) : CalcHooks{};
        setShipment(f, {{.qty = 5}, {.qty = 6}, {.qty = 7}});
        f.FILO.setChecked(c.filo);
        // The trials load nothing; their tables leave the lines in the
        // trial's own order (reversed).
        loadLine1([](const TrialSpec&) { return 0; });
        fake.blocks = [](const TrialSpec&) { return 0; };
        fake.reverseLines = true;
        calculate();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Can not find any loading style for this shipment"});
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        EXPECT_EQ(f.Button1.text(), "CALCULATE");
        EXPECT_TRUE(f.Button1.isEnabled());
        EXPECT_TRUE(f.PanelInput.isVisible());
        EXPECT_TRUE(f.PanelCargolist.isVisible());
        EXPECT_TRUE(f.ButtonInput.isEnabled());
        EXPECT_TRUE(f.FILO.isEnabled());
        EXPECT_EQ(column(f.CargoList, 0), (std::vector<std::string>{"1", "2", "3"}));
    }
}

TEST_F(CalcDriver, PickingACandidateRebuildsItAndDamagedRowsAreRefused) {
    use();
    setShipment(f, sixLines());
    const long long piecesByWay[] = {20, 30, 40, 10, 10, 10};
    loadLine1([&](const TrialSpec& s) { return piecesByWay[s.way]; });
    fake.blocks = [](const TrialSpec&) { return 20; };
    calculate();
    ASSERT_EQ(column(f.StringToploadd, 0),
              (std::vector<std::string>{"40.00 % = 40.00 cbm.  ", "30.00 % = 30.00 cbm.  ", "20.00 % = 20.00 cbm.  "}));
    // The best-load list marks the load the view holds: the best one after
    // the run, then each one picked.
    EXPECT_EQ(f.StringToploadd.row(), 0);
    // Shown even when the step slider keeps its value (20 blocks both).
    int redraws = 0;
    f.TrackBarLoadPlan.onChange = [&] { ++redraws; };
    f.StringToploadd.selectCell(0, 2);
    EXPECT_EQ(f.CurrentTopPos, 3);
    EXPECT_EQ(f.StringToploadd.row(), 2);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(f.CargoList.cells(2, 0), "20");
    EXPECT_EQ(f.StringGrid12.rowCount(), 21);
    EXPECT_EQ(f.Edit9.text(), "20.00");
    EXPECT_EQ(f.TrackBarLoadPlan.max(), 20);

    // A row whose turn is out of range (a damaged file): refused, the shown
    // load stays.
    f.StringBestlist.setCells(2, 1, "9");
    f.StringToploadd.selectCell(0, 0);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"This loading style can not be rebuilt: its settings are not valid"});
    EXPECT_EQ(f.CurrentTopPos, 3);
    EXPECT_EQ(f.StringToploadd.row(), 2);
    EXPECT_EQ(f.CargoList.cells(2, 0), "20");
    EXPECT_FALSE(f.TopLoadClick);

    // A shipment opened from a file holds no smallest size of its own: the
    // rebuild takes it from the lines (100 cm).
    f.MinMinSize = 0;
    f.StringToploadd.selectCell(0, 1);
    EXPECT_EQ(f.CurrentTopPos, 2);
    EXPECT_EQ(f.StringToploadd.row(), 1);
    EXPECT_EQ(fake.lastMinMinSize, 10000);
    EXPECT_EQ(f.CargoList.cells(2, 0), "30");
}

TEST_F(CalcDriver, AFailingTrialStopsTheRunWhereARunOneByOneWould) {
    setShipment(f, sixLines());
    loadLine1([](const TrialSpec& s) {
        if (s.sortOrder == 2 && s.way == 3) throw EConvertError("'x' is not a valid integer value");
        return static_cast<long long>(s.way + 1);
    });
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        dialogs.clear();
        use(threads);
        calculate();
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'x' is not a valid integer value"});
        EXPECT_EQ(f.counter, 12 + 3);  // sort order 1, then ways 0 to 2 of sort order 2
        EXPECT_TRUE(f.Button1.isEnabled());
        EXPECT_TRUE(f.TabSetting.isEnabled());
    }
}

TEST_F(CalcDriver, AnErrorDuringTheRunLeavesTheWindowUsable) {
    use();
    setShipment(f, sixLines());
    f.CargoList.setCells(20, 2, "abc");  // a smallest size that is no number
    calculate();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "'abc' is not a valid floating point value");
    EXPECT_FALSE(f.calcRunning);
    EXPECT_EQ(f.Button1.text(), "CALCULATE");
    EXPECT_TRUE(f.Button1.isEnabled());
    EXPECT_TRUE(f.TabSetting.isEnabled());
    EXPECT_TRUE(f.Ultimate.isEnabled());
    EXPECT_TRUE(f.ButtonInput.isEnabled());
}

TEST_F(CalcDriver, TheRebuildMergesFlushBlocksInUltimateModeWithoutFilo) {
    struct Case {
        const char* what;
        bool ultimate, filo;
        int blocksShown;
    };
    use();
    setShipment(f, {{.qty = 100}, {.qty = 1}, {.qty = 1}});
    loadLine1([](const TrialSpec&) { return 8; });
    fake.flush = true;  // 8 one-piece blocks in a row along the length
    for (const Case& c : {Case{"Ultimate", true, false, 1}, Case{"plain", false, false, 8},
                          Case{"Ultimate and FILO", true, true, 8}}) {
        SCOPED_TRACE(c.what);
        f.Ultimate.setChecked(c.ultimate);
        f.FILO.setChecked(c.filo);
        calculate();
        EXPECT_EQ(f.StringBestlist.cells(7, 1), "8");  // the trial's own count
        EXPECT_EQ(f.output, c.blocksShown);
        EXPECT_EQ(f.StringGrid12.rowCount(), c.blocksShown + 1);
        EXPECT_EQ(f.StringGrid12.cells(5, 1), c.blocksShown == 1 ? "8" : "1");
        EXPECT_EQ(f.TrackBarLoadPlan.max(), c.blocksShown);
        EXPECT_EQ(f.CargoList.cells(2, 0), "8");
    }
}

TEST_F(CalcDriver, RebuildFillsTheLoadedListsAndTheDocumentItems) {
    use();
    std::vector<CargoSpec> lines = {{.qty = 20, .pack = "2", .price = "1.5", .unit = "CTN"},
                                    {.qty = 4},
                                    {.qty = 3, .pack = "3", .price = "10", .unit = "CTN"},
                                    {.qty = 9, .price = "2", .unit = "PCS"}};
    setShipment(f, lines);
    f.ShipmentCurrency.setText("USD");
    f.DefBoxName.setText("Carton");
    fake.load = [](const TrialSpec&) { return std::vector<long long>{12, 0, 1, 5}; };
    calculate();
    ASSERT_TRUE(f.LoadOK);
    EXPECT_EQ(column(f.StringLoadCargoList, 0), (std::vector<std::string>{"SKU1", "SKU3", "SKU4"}));
    EXPECT_EQ(column(f.StringLoadCargoList, 1), (std::vector<std::string>{"12", "1", "5"}));
    EXPECT_EQ(f.StringLoadCargoList.column(1).header, "   [ 3 ]");
    // 12 x 2 + 1 x 3 CTN, 5 PCS
    EXPECT_EQ(rows(f.StringCalSum), (std::vector<std::vector<std::string>>{{"27", "CTN"}, {"5", "PCS"}}));
    EXPECT_EQ(rows(f.StringLoadedList)[0],
              (std::vector<std::string>{"1", "SKU1", "Item 1", "12", "24", "108.00", "120.00", "12.00", "36.00"}));
    EXPECT_EQ(f.StringLoadedListDetails.rowCount(), 3);
    EXPECT_EQ(f.StringLoadedListDetails.cells(2, 1), "1");
    // The input table shows loaded and left of every line, the unloaded one too.
    EXPECT_EQ(f.StringCargoInputList.cells(5, 1), "0");
    EXPECT_EQ(f.StringCargoInputList.cells(6, 1), "4");
    EXPECT_EQ(f.ToTalLoaded, 18);
    EXPECT_EQ(f.Edit7.text(), "18");
    EXPECT_EQ(f.Edit12.text(), "76.00");  // 24 x 1.5 + 3 x 10 + 5 x 2
    // Packing list: piece numbers run on over the lines, under the caption.
    EXPECT_EQ(column(f.StringGridPKcargoList, 0), (std::vector<std::string>{"C/NO", "1 - 12", "13", "14 - 18"}));
    EXPECT_EQ(f.StringGridPKcargoList.cells(1, 1),
              "SKU1  Item 1\r( Carton 100x100x100 cm. pack 2 CTN n.w. 9 g.w. 10 kg. )");
    EXPECT_EQ(f.StringGridPKcargoList.cells(3, 1), "108.00");
    EXPECT_EQ(rows(f.StringGridCIcargoList)[2],
              (std::vector<std::string>{"SKU3  Item 3", "4819", "TH", "3", "CTN", "USD 10.00", "USD 30.00"}));
}

// A load of one block calculated again and again (the engine places it, so
// the step slider stands at the same step after every run): the view's
// picture shows the container and the block once the run has its first
// load, and after each press.
TEST_F(CalcDriver, EveryCalculationEndsWithItsLoadOnScreen) {
    // One blue piece of 100 cm in a space of 300 x 200 x 200 cm.
    setShipment(f, {{.qty = 1}}, 300, 200, 200);
    const QRgb blue = 0xFF0000FFu;
    ASSERT_EQ(f.CargoList.cells(18, 0), std::to_string(blue));
    // The block: pixels of the line's colour (blue, shaded by the light).
    // The container: the black outline, also outside the block's box.
    auto showsTheLoad = [](const QImage& pic) {
        QRect block;
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                const QRgb p = pic.pixel(x, y);
                if (qBlue(p) > 80 && qRed(p) < 40 && qGreen(p) < 40) block |= QRect(x, y, 1, 1);
            }
        if (block.width() <= 20 || block.height() <= 20) return false;
        int outline = 0;
        const QRect around = block.adjusted(-3, -3, 3, 3);
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x) {
                const QRgb p = pic.pixel(x, y);
                outline += !around.contains(x, y) && qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
            }
        return outline > 100;
    };
    for (int press = 1; press <= 3; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        // The run is without a load (cancelmode) until its first reference.
        bool searching = false;
        int seenDuringRun = -1;
        application.processMessagesHook = [&] {
            if (f.calcRunning && f.cancelmode) searching = true;
            if (searching && seenDuringRun < 0 && !f.cancelmode)
                seenDuringRun = showsTheLoad(f.Viewport3D1.picture()) ? 1 : 0;
        };
        calculate();
        application.processMessagesHook = nullptr;
        ASSERT_TRUE(f.LoadOK);
        ASSERT_EQ(f.output, 1);
        EXPECT_EQ(seenDuringRun, 1);
        EXPECT_TRUE(showsTheLoad(f.Viewport3D1.picture()));
    }
}

#ifdef TOVRENA_GUI_TESTS

namespace {

class CalcInTheWindow : public AppFixture {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
        writeText(settingsPath(), "[data]\nIsCM=1\n");
    }
    // What a user's press or keys on the widget would do: nothing on a
    // disabled one.
    static void press(QWidget* w) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            button->click();
            return;
        }
        for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space}) {
            QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(w, &k);
        }
    }
};

// Every command that changes the cargo lines or the loading space: adding,
// the random cargo with its line count and kinds, direct input, the line
// editor, deleting one or all, the container's sizes and choice, and the
// pages that open shipments or hand records to the shipment.
const char* const kLineAndSpaceCommands[] = {
    "Button24",   "Button25",    "ComboBox5",   "CheckBox44",   "CheckBox55",       "CheckBox66",
    "DirectInput", "ShowDet",    "Button23",    "DeleteAll",    "NumberBox7",       "NumberBox8",
    "NumberBox9", "NumberBox12", "ListBox4",    "UseThisContainer", "AddSelectCargo", "NewShipment",
    "ButtonOpenShipment", "TabSetting"};

}  // namespace

// While a calculation runs, and while a pick in the best-load list rebuilds
// a load, none of those commands can be used in the window, and pressing them
// changes nothing; afterwards each is as it was before (so "Delete" and
// "Edit", without a line selected, stay disabled).
TEST_F(CalcInTheWindow, NoCommandChangesTheLinesOrTheSpaceUnderACalculationOrARebuild) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    w.resize(1484, 880);
    gui::Binding& b = w.binding();
    FakePlacement fake;
    f.calc.hooks = fake.hooks(1);
    f.TabShipment.click();
    setShipment(f, sixLines());
    const long long piecesByWay[] = {20, 30, 40, 10, 10, 10};
    fake.load = [&](const TrialSpec& s) { return std::vector<long long>{piecesByWay[s.way]}; };
    b.flush();
    QCoreApplication::processEvents();

    std::map<std::string, bool> before;
    for (const char* name : kLineAndSpaceCommands) {
        ASSERT_NE(b.widgetFor(name), nullptr) << name;
        before[name] = b.widgetFor(name)->isEnabled();
    }
    ASSERT_TRUE(before["Button24"] && before["DirectInput"] && before["NumberBox7"] && before["TabSetting"]);
    ASSERT_FALSE(before["Button23"] || before["ShowDet"]);

    std::vector<std::string> tried;
    auto pressEverything = [&](const std::string& when) {
        b.flush();
        const auto lines = rows(f.CargoList);
        const double length = f.NumberBox7.value();
        const size_t shown = dialogs.shown.size();
        for (const char* name : kLineAndSpaceCommands) {
            QWidget* widget = b.widgetFor(name);
            EXPECT_FALSE(widget->isEnabled()) << when << ": " << name;
            press(widget);
        }
        EXPECT_EQ(rows(f.CargoList), lines) << when;
        EXPECT_EQ(f.Totitems, 6) << when;
        EXPECT_EQ(f.NumberBox7.value(), length) << when;
        EXPECT_EQ(dialogs.shown.size(), shown) << when;
        tried.push_back(when);
    };
    application.processMessagesHook = [&] {
        gui::pumpEvents();
        if (tried.empty() && f.calcRunning && f.counter == 5) pressEverything("calculation");
        if (tried.size() == 1 && f.TopLoadClick && !f.calcRunning) pressEverything("rebuild");
    };
    auto expectAsBefore = [&](const std::string& when) {
        b.flush();
        for (const char* name : kLineAndSpaceCommands)
            EXPECT_EQ(b.widgetFor(name)->isEnabled(), before[name]) << when << ": " << name;
    };

    qobject_cast<QAbstractButton*>(b.widgetFor("Button1"))->click();
    ASSERT_TRUE(f.LoadOK);
    ASSERT_EQ(tried, std::vector<std::string>{"calculation"});
    expectAsBefore("after the calculation");

    f.StringToploadd.selectCell(0, 1);
    EXPECT_EQ(f.CurrentTopPos, 2);
    EXPECT_EQ(tried, (std::vector<std::string>{"calculation", "rebuild"}));
    // The shipment and container groups come back with the input view.
    b.flush();
    qobject_cast<QAbstractButton*>(b.widgetFor("ButtonInput"))->click();
    expectAsBefore("after the rebuild");
    application.processMessagesHook = nullptr;
}

#endif  // TOVRENA_GUI_TESTS
