#include "reports/handlers.h"

#include "app/form.h"

namespace tov {

void ReportsHandlers::bind() {}

}  // namespace tov
