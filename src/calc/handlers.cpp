/*
 * Builds the calculation handlers around the engine's hooks and attaches them to the form's
 * buttons. bind first wires the engine work buttons, then routes both Button1 and Button21 to
 * Button1Click, and sends the remaining post-processing buttons and the candidate grid's cell
 * selection to their own handlers.
 */
#include "calc/handlers.h"

#include "app/form.h"
#include "calc/engine/work_buttons.h"
#include "calc/engine_hooks.h"
#include "calc/work_tables.h"

namespace tov {

CalcHandlers::CalcHandlers(TForm1& f) : hooks(engineHooks()), f(f) {}

void CalcHandlers::bind() {
    bindEngineButtons(f);
    f.Button1.onClick = [this] { Button1Click(); };
    f.Button21.onClick = [this] { Button1Click(); };
    f.Calculate.onClick = [this] { CalculateClick(); };
    f.moveandsort.onClick = [this] { moveandsortClick(); };
    f.MergeOutput.onClick = [this] { Merge12Click(); };
    f.FinalLoad.onClick = [this] { FinalLoadClick(); };
    f.MergeSpace.onClick = [this] { MergeSpaceClick(); };
    f.SlideOutput.onClick = [this] { SlideOutputClick(); };
    f.StringToploadd.onSelectCell = [this](int c, int r, bool& can) { StringToploaddSelectCell(c, r, can); };
}

void CalcHandlers::createTableColumns() { worktables::createColumns(f); }

void CalcHandlers::headLoadedList() { worktables::headLoadedList(f); }

}  // namespace tov
