#include "calc/controls.h"

namespace tov {

CalcControls::CalcControls() {
    FILO.setEnabled(false);
    Wgtlmt.setEnabled(false);
}

}  // namespace tov
