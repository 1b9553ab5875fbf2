#include "reports/controls.h"

namespace tov {

ReportsControls::ReportsControls() {
    ImageReport.setBounds(0, 0, 794, 1123);
    SpeedButton20.setEnabled(false);
    SpeedButton21.setEnabled(false);
    SpeedButton22.setEnabled(false);
}

}  // namespace tov
