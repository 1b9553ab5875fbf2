#include "view3d/handlers.h"

#include "app/form.h"
#include "calc/work_tables.h"

namespace tov {

void View3dHandlers::bind() {
    f.Drawcargo.onClick = [this] { DrawcargoClick(); };
    auto drawCargo = [this] { f.Drawcargo.click(); };
    for (RadioButton* r : {&f.isBox, &f.isPallet, &f.isCylinder}) r->onChange = drawCargo;
    for (NumberBox* n : {&f.CargoL, &f.CargoW, &f.CargoH}) n->onExit = drawCargo;
    for (TrackBar* t : {&f.TrackBar1, &f.TrackBar6, &f.TrackBar9, &f.TrackBar13}) t->onChange = drawCargo;

    f.DrawContainer.onClick = [this] { DrawContainerClick(); };
    auto drawContainer = [this] { f.DrawContainer.click(); };
    for (NumberBox* n : {&f.ConL, &f.ConW, &f.ConPalletH}) n->onExit = drawContainer;
    f.TrackBar12.onChange = drawContainer;
}

void View3dHandlers::DrawcargoClick() {
    const bool pallet = f.isPallet.isChecked();
    const bool cylinder = f.isCylinder.isChecked();
    for (Control* c : std::initializer_list<Control*>{&f.ComboBox20, &f.Text16, &f.CargoPalletH, &f.Unit5})
        c->setVisible(pallet);
    f.AllowIntersect.setVisible(cylinder);
    for (Control* c : std::initializer_list<Control*>{&f.Text3, &f.CargoH, &f.Unit7}) c->setVisible(!cylinder);
    if (cylinder) {
        f.Text1.setText("Diameter");
        f.Text2.setText("Height");
        f.CheckBox11.setText("H to depth");
        f.CheckBox10.setText("H to width");
        f.CheckBox12.setText("H to top");
    } else {
        f.Text1.setText("Length");
        f.Text2.setText("Width");
        for (CheckBox* c : {&f.CheckBox11, &f.CheckBox10, &f.CheckBox12}) c->setText("allow to top");
    }
    // The scene itself is drawn by the 3D view; here only the piece volume.
    const double l = f.CargoL.value(), w = f.CargoW.value(), h = f.CargoH.value();
    double v = l * w * h;
    if (pallet) v = l * w * (h + f.CargoPalletH.value());
    if (cylinder) v = l * l * w;  // diameter x diameter x length
    f.Edit27.setText(formatFloat("0.00", v / worktables::volumeDivisor(f.IsCM.isPressed())));
}

void View3dHandlers::DrawContainerClick() {
    if (f.MaxLoadH.value() > f.ConH.value()) f.MaxLoadH.setValue(f.ConH.value());
    const double v = f.ConL.value() * f.ConW.value() * f.MaxLoadH.value();
    f.Edit28.setText(formatFloat("0.00", v / worktables::volumeDivisor(f.IsCM.isPressed())));
}

}  // namespace tov
