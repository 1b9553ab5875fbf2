#include "calc/handlers.h"

#include "app/form.h"
#include "calc/engine/work_buttons.h"
#include "calc/work_tables.h"

namespace tov {

void CalcHandlers::bind() { bindEngineButtons(f); }

void CalcHandlers::createTableColumns() { worktables::createColumns(f); }

void CalcHandlers::headLoadedList() { worktables::headLoadedList(f); }

}  // namespace tov
