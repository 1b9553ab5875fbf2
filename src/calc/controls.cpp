#include "calc/controls.h"

namespace tov {

CalcControls::CalcControls() {
    FILO.setEnabled(false);
    Wgtlmt.setEnabled(false);
    ProgressBar1.setVisible(false);  // shown only while long work runs
}

}  // namespace tov
