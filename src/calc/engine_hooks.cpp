#include "calc/engine_hooks.h"

#include <array>
#include <memory>

#include "app/form.h"
#include "calc/engine/tables.h"
#include "calc/engine/trial.h"
#include "calc/engine/work_buttons.h"
#include "calc/work_tables.h"
#include "patterns/sort_orders.h"
#include "platform/format.h"

namespace tov {

namespace {

// Sort-order numbers a trial or a stored candidate may carry (0..8).
constexpr int kSortOrders = 9;

struct Prepared {
    // The lines in line-number order, then once more per sort order.
    std::array<std::vector<engine::CargoLine>, kSortOrders> ordered;
    engine::LoadingSpace space;
    engine::TrialOptions options;
    size_t lineCount = 0;
};

// Line number of a typed line (CargoList column 0), or 0 when unreadable.
long long lineNumber(const engine::CargoLine& l) {
    long long n = 0;
    if (!l.text || l.text->empty() || !tryStrToInt64((*l.text)[0], n)) return 0;
    return n;
}

std::shared_ptr<const Prepared> prepare(const CalcInput& in) {
    auto p = std::make_shared<Prepared>();
    std::vector<engine::CargoLine> lines;
    lines.reserve(in.lines.size());
    for (const CargoRow& row : in.lines) lines.push_back(engine::makeCargoLine(row));
    engine::resetCounts(lines);
    for (int order = 0; order < kSortOrders; ++order) {
        p->ordered[order] = lines;
        patterns::orderForTrial(p->ordered[order], order, in.filoo);
    }
    p->space = {in.mnl, in.mnw, in.mnh, in.payload};
    p->options = {in.wlm, in.filoo, in.minMinSize};
    p->lineCount = in.lines.size();
    return p;
}

// The prepared lines as the calling thread sees them: a copy of its own,
// texts included. The blocks of a trial hold the texts of their line, and
// worker threads holding one shared copy would all count references on the
// same few cache lines.
const std::array<std::vector<engine::CargoLine>, kSortOrders>& linesForThisThread(
    const std::shared_ptr<const Prepared>& prep) {
    struct Local {
        std::shared_ptr<const Prepared> source;  // kept, so its address is not reused
        std::array<std::vector<engine::CargoLine>, kSortOrders> ordered;
    };
    thread_local Local local;
    if (local.source != prep) {
        local.source = prep;
        for (int order = 0; order < kSortOrders; ++order) {
            local.ordered[order] = prep->ordered[order];
            for (engine::CargoLine& l : local.ordered[order])
                if (l.text) l.text = std::make_shared<const engine::CellTexts>(*l.text);
        }
    }
    return local.ordered;
}

engine::TrialParams paramsOf(const TrialSpec& s) {
    engine::TrialParams t;
    t.way = s.way;
    t.calMode = s.check1 - 1;
    t.widthMinus = s.check2;
    t.lengthMinus = s.check3;
    t.noOverhang = s.check4 == 0;
    t.itl = s.itl;
    t.sortOrder = s.sortOrder;
    t.filoMode = s.filoMode;
    return t;
}

}  // namespace

TrialRunner makeEngineRunner(const CalcInput& input) {
    std::shared_ptr<const Prepared> prep = prepare(input);
    return [prep](const TrialSpec& spec) {
        const int order = spec.sortOrder >= 0 && spec.sortOrder < kSortOrders ? spec.sortOrder : 0;
        const engine::TrialParams params = paramsOf(spec);
        // A thread keeps its trial input and work tables from one trial to
        // the next. Only the totals leave the thread: the few trials whose
        // tables are shown run once more when they are (a trial is a pure
        // function of its input, so the second run places the same blocks).
        thread_local engine::TrialInput in;
        thread_local engine::Work work;
        in.lines = linesForThisThread(prep)[order];
        in.space = prep->space;
        in.options = prep->options;
        in.params = params;
        const engine::TrialResult summary = engine::runTrialIn(work, in);

        TrialOutcome o;
        o.loaded.assign(prep->lineCount, 0);
        for (const engine::CargoLine& l : work.lines) {
            const long long no = lineNumber(l);
            if (no >= 1 && no <= static_cast<long long>(prep->lineCount)) o.loaded[no - 1] = l.load;
        }
        o.blocks = summary.blockCount;
        o.interlocked = summary.interlock;
        const double payload = prep->space.payload;
        o.writeTables = [prep, order, params, payload](TForm1& f) {
            engine::TrialInput again;
            again.lines = prep->ordered[order];
            again.space = prep->space;
            again.options = prep->options;
            again.params = params;
            const engine::TrialResult shown = engine::runTrial(again);
            const engine::TrialResult* r = &shown;
            engine::writeBlocks(f.StringGrid12, r->blocks);
            engine::writeSpaces(f.StringGrid3, r->spaces);
            // Loaded and left counts go to the row that holds the line's number,
            // whatever order the cargo rows stand in.
            StringGrid& cl = f.CargoList;
            for (const engine::CargoLine& l : r->lines) {
                const std::string& no = (*l.text)[0];
                for (int row = 0; row < cl.rowCount(); ++row)
                    if (cl.cells(worktables::cargo::No, row) == no) {
                        cl.setCells(worktables::cargo::Load, row, std::to_string(l.load));
                        cl.setCells(worktables::cargo::Left, row, std::to_string(l.left));
                        break;
                    }
            }
            f.CurrentWgtLoaded = r->weightLoaded;
            f.MaxContainerWgt = payload - r->weightLoaded;
            f.output = r->blockCount;
            f.running = static_cast<int>(r->spaces.size()) - 1;
        };
        return o;
    };
}

CalcHooks engineHooks() {
    CalcHooks h;
    h.makeRunner = makeEngineRunner;
    h.loadOrder = [](TForm1& f) { f.XYZsort.click(); };
    h.checkBest = [](TForm1& f, int row) { return checkBestText(f, row); };
    return h;
}

}  // namespace tov
