#include "view3d/handlers.h"

#include "app/form.h"

namespace tov {

void View3dHandlers::bind() {}

}  // namespace tov
