#include "calc/handlers.h"

#include "app/form.h"
#include "calc/work_tables.h"

namespace tov {

void CalcHandlers::bind() {}

void CalcHandlers::createTableColumns() { worktables::createColumns(f); }

void CalcHandlers::headLoadedList() { worktables::headLoadedList(f); }

}  // namespace tov
