#include "carton/controls.h"

namespace tov {

CartonControls::CartonControls() {
    GroupBox19.setEnabled(false);
    Edit53.setReadOnly(true);
    Edit52.setVisible(false);
    for (Button* b : {&DrawCTN, &listCTN, &DelAllCTN}) b->setVisible(false);
}

}  // namespace tov
