/*
 * FILO and the weight limit start disabled, while the progress bar, the second CALCULATE, the work
 * buttons and CheckBox1 start hidden.
 */
#include "calc/controls.h"

namespace tov {

CalcControls::CalcControls() {
    FILO.setEnabled(false);
    Wgtlmt.setEnabled(false);
    ProgressBar1.setVisible(false);  // shown only while long work runs
    for (Control* c : std::initializer_list<Control*>{&Button21, &Calculate, &moveandsort, &MergeOutput, &FinalLoad,
                                                      &MergeSpace, &SlideOutput, &CheckBox1})
        c->setVisible(false);
}

}  // namespace tov
