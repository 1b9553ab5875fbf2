// The carton calculation, the switch between its panels and views, the 3D
// layout and its camera, and the die-cut pattern view.
#include "carton/handlers.h"

#include <algorithm>

#include "app/form.h"
#include "carton/layout.h"
#include "carton/pattern.h"

namespace tov {

// Wires the page's events. DrawCTN, DESIGN PACKAGE, the Layout button and leaving any numeric
// input all run DrawCTNClick, so every edit recomputes and redraws the pressed view.
void CartonHandlers::bind() {
    f.DrawCTN.onClick = [this] { DrawCTNClick(); };
    f.Button36.onClick = [this] { DrawCTNClick(); };
    f.SpeedButton17.onClick = [this] { DrawCTNClick(); };
    // QTYLAYER is included, though the run replaces its value with the computed layer count.
    for (NumberBox* n : {&f.QTYPCTN, &f.LQTY, &f.WQTY, &f.QTYLAYER, &f.CTNQTY, &f.CTNWGT, &f.CTNL, &f.CTNW, &f.CTNH,
                         &f.CTNPTH, &f.CTNPWG, &f.JointFlap, &f.ISL, &f.ISW, &f.ISH, &f.OSL, &f.OSW, &f.OSH})
        n->onExit = [this] { DrawCTNClick(); };
    f.RadioButton1.onChange = [this] { RadioButton1Change(); };
    f.RadioButton2.onChange = [this] { RadioButton1Change(); };
    f.Edit52.onChange = [this] { Edit52Change(); };
    f.ColorButton2.onClick = [this] { ColorButton2Click(); };
    f.ColorListBox2.onChange = [this] { ColorListBox2ItemClick(); };
    f.SpeedButton15.onClick = [this] { SpeedButton15Click(); };
    f.SpeedButton14.onClick = [this] { SpeedButton14Click(); };
    f.Button33.onClick = [this] { Button33Click(); };
    f.SpeedButton19.onClick = [this] { SpeedButton19Click(); };
    f.Viewport3D2.onPointer = [this](const PointerEvent& e) { Viewport3D2Pointer(e); };
    // A new size of the shown view draws it again at that size.
    f.ImageCTN.onResize = [this] {
        // The pattern is fitted to the image's pixel size, so a resize recomputes it in full.
        if (f.SpeedButton19.isPressed()) DrawCTNClick();
    };
    // Repaints the stored layout at the new size without recalculating.
    f.Viewport3D2.onResize = [this] { paintLayout(); };

    f.Button34.onClick = [this] { Button34Click(); };
    f.ListBoxCTNDB.onItemClick = [this](int) { ListBoxCTNDBItemClick(); };
    f.listCTN.onClick = [this] { listCTNClick(); };
    f.Button37.onClick = [this] { Button37Click(); };
    f.DelAllCTN.onClick = [this] { DelAllCTNClick(); };
    f.New.onClick = [this] { NewClick(); };

    f.Button42.onClick = [this] { Button42Click(); };
    f.Button35.onClick = [this] { Button35Click(); };
}

// Reads each input as its box holds it; the metric flag comes from the IsCM button.
carton::DesignInput CartonHandlers::designInput() const {
    carton::DesignInput in;
    in.cylinder = f.RadioButton2.isChecked();
    in.length = f.CTNL.value();
    in.width = f.CTNW.value();
    in.height = f.CTNH.value();
    in.weight = f.CTNWGT.value();
    in.orderQuantity = f.CTNQTY.value();
    in.perCarton = f.QTYPCTN.value();
    in.alongLength = f.LQTY.value();
    in.acrossWidth = f.WQTY.value();
    in.gapL = f.ISL.value();
    in.gapW = f.ISW.value();
    in.gapH = f.ISH.value();
    in.clearL = f.OSL.value();
    in.clearW = f.OSW.value();
    in.clearH = f.OSH.value();
    in.board = f.CTNPTH.value();
    in.packageWeight = f.CTNPWG.value();
    in.metric = f.IsCM.isPressed();
    return in;
}

// Builds the summary from the fields' current texts, so it shows the last run's results. Before
// any run, the result fields still hold 0.
std::string CartonHandlers::summaryText() const {
    carton::SummaryTexts s;
    s.id = f.Edit68.text();
    s.description = f.Edit67.text();
    s.cylinder = f.RadioButton2.isChecked();
    s.length = f.CTNL.text();
    s.width = f.CTNW.text();
    s.height = f.CTNH.text();
    s.lengthUnit = f.Text112.text();
    s.productVolume = f.CTNVOL.text();
    s.volumeUnit = f.Text110.text();
    s.weight = f.CTNWGT.text();
    s.weightUnit = f.Text106.text();
    s.orderQuantity = f.CTNQTY.text();
    s.countingUnit = f.Edit52.text();
    s.perCarton = f.QTYPCTN.text();
    s.countCaption = f.Text84.text();
    s.alongLength = f.LQTY.text();
    s.acrossWidth = f.WQTY.text();
    s.layers = f.QTYLAYER.text();
    // Positions use QTYLAYER as the last run left it, which is the computed layer count.
    s.positions = f.LQTY.value() * f.WQTY.value() * f.QTYLAYER.value();
    s.perCartonValue = f.QTYPCTN.value();
    s.insideGaps = f.ISL.value() > 0 || f.ISW.value() > 0 || f.ISH.value() > 0;
    s.outsideGaps = f.OSL.value() > 0 || f.OSW.value() > 0 || f.OSH.value() > 0;
    s.gapL = f.ISL.text();
    s.gapW = f.ISW.text();
    s.gapH = f.ISH.text();
    s.clearL = f.OSL.text();
    s.clearW = f.OSW.text();
    s.clearH = f.OSH.text();
    s.board = f.CTNPTH.text();
    s.boardUnit = f.Text97.text();
    s.packageWeight = f.CTNPWG.text();
    s.packageWeightUnit = f.Text100.text();
    s.jointFlap = f.JointFlap.text();
    s.jointFlapUnit = f.Text128.text();
    s.cartons = f.NumberBox10.text();
    s.cartonsCaption = f.Text126.text();
    s.cartonL = f.NumberBox13.text();
    s.cartonW = f.NumberBox14.text();
    s.cartonH = f.NumberBox15.text();
    s.cartonSizeUnit = f.Text122.text();
    s.cartonVolume = f.NumberBox17.text();
    s.cartonVolumeUnit = f.Text123.text();
    s.netWeight = f.NumberBox19.text();
    s.grossWeight = f.NumberBox18.text();
    s.cartonWeightUnit = f.Text124.text();
    return carton::summaryText(s);
}

// ------------------------------------------------------------ calculation

void CartonHandlers::DrawCTNClick() {
    // Computes the design, writes every result field and keeps the inside size and largest side
    // for the pattern and camera. It then redraws the pressed view.
    const carton::DesignInput in = designInput();
    const carton::DesignResult r = carton::computeDesign(in);

    // The computed layers replace any typed value, and the caption follows: 1 gives "layer", 2
    // gives "layers".
    f.QTYLAYER.setValue(r.layers);
    f.Text92.setText(r.layerCaption);
    f.NumberBox10.setValue(static_cast<double>(r.cartons));
    f.Text126.setText("ctn.");
    f.NumberBox13.setValue(r.cartonL);
    f.NumberBox14.setValue(r.cartonW);
    f.NumberBox15.setValue(r.cartonH);
    f.NumberBox19.setValue(r.netWeight);
    f.NumberBox18.setValue(r.grossWeight);
    f.NumberBox17.setValue(r.cartonVolume);
    f.CTNVOL.setText(r.productVolumeText);
    f.CartonInside = r.inside;
    // Emptied on every run and filled again only by showLayout, so after a Pattern run the stored
    // layout is empty.
    f.CartonLayout = {};
    f.MaxSizeCTN = r.maxSize;

    // Placed before drawing because paintLayout reads CameraCTN and CameraCTNAngle.
    placeCamera();
    // With neither view pressed, the results update but no view is redrawn.
    if (f.SpeedButton19.isPressed())
        showPattern();
    else if (f.SpeedButton17.isPressed())
        showLayout();
}

void CartonHandlers::RadioButton1Change() {
    // For a cylinder the width is hidden but CTNW keeps its value, which computeDesign then
    // ignores. The click recomputes with the new shape.
    const bool box = f.RadioButton1.isChecked();
    f.CTNW.setVisible(box);
    f.Text114.setVisible(box);
    f.Text115.setText(box ? "Length" : "Diameter");
    f.DrawCTN.click();
}

void CartonHandlers::Edit52Change() {
    f.Text86.setText(f.Edit52.text());
    f.Text84.setText(f.Edit52.text());
}

void CartonHandlers::ColorButton2Click() { f.ColorListBox2.setVisible(!f.ColorListBox2.isVisible()); }

void CartonHandlers::ColorListBox2ItemClick() {
    // The new colour reaches the products through buildLayout, which the click reaches when Layout
    // is pressed.
    f.ColorButton2.setColor(f.ColorListBox2.color());
    f.DrawCTN.click();
}

// ------------------------------------------------------------ panels

void CartonHandlers::SpeedButton15Click() {
    // Switching panels recalculates nothing; it also closes the partition group and colour list.
    f.PanelCTNdetail.setVisible(true);
    f.Panel12.setVisible(false);
    f.PanelPartition.setVisible(false);
    f.ColorListBox2.setVisible(false);
}

void CartonHandlers::SpeedButton14Click() {
    f.PanelCTNdetail.setVisible(false);
    f.Panel12.setVisible(true);
    f.PanelPartition.setVisible(false);
    f.ColorListBox2.setVisible(false);
}

void CartonHandlers::Button33Click() {
    f.PanelPartition.setVisible(!f.PanelPartition.isVisible());
    f.ColorListBox2.setVisible(false);
}

// ------------------------------------------------------------ layout view

void CartonHandlers::placeCamera() {
    // The position comes from cameraPosition, given the largest outside side, TrackBar10 and the
    // azimuth in TrackBar16.
    f.CameraCTN = carton::cameraPosition(f.MaxSizeCTN, f.TrackBar10.value(), f.TrackBar16.value());
    f.CameraCTNAngle = f.TrackBar15.value();
}

void CartonHandlers::showLayout() {
    f.ImageCTN.setVisible(false);
    f.Viewport3D2.setVisible(true);
    f.TrackBar15.setEnabled(true);
    const bool design = f.SpeedButton15.isPressed();
    f.PanelCTNdetail.setVisible(design);
    f.Panel12.setVisible(!design);

    // The design is computed again because DrawCTNClick keeps only the inside size and largest
    // side, not the whole result.
    const carton::DesignInput in = designInput();
    const carton::DesignResult r = carton::computeDesign(in);
    f.CartonLayout = carton::buildLayout(in, r, f.ColorButton2.color());
    // When the carton holds more than kMaxLayoutPositions products, the note names both counts;
    // otherwise it is hidden and cleared.
    if (f.CartonLayout.truncated) {
        f.LayoutNote.setText("This carton holds " + f.QTYPCTN.text() + " products; the view shows the first " +
                             std::to_string(carton::kMaxLayoutPositions) + ".");
        f.LayoutNote.setVisible(true);
    } else {
        f.LayoutNote.setVisible(false);
        f.LayoutNote.setText("");
    }
    paintLayout();
}

void CartonHandlers::paintLayout() {
    // Nothing is drawn while the viewport is hidden, so resizes and gestures in the Pattern view
    // paint nothing.
    if (!f.Viewport3D2.isVisible()) return;
    f.Viewport3D2.setPicture(carton::drawLayout(f.CartonLayout, f.CameraCTN, f.CameraCTNAngle,
                                                f.Viewport3D2.pixelWidth(), f.Viewport3D2.pixelHeight()));
}

void CartonHandlers::Viewport3D2Pointer(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            f.CartonDragX = e.x;
            f.CartonDragY = e.y;
            return;
        case PointerEvent::Type::Move: {
            // Deltas run from the last position to the new one, in whole pixels. Moving up 10
            // pixels gives dy = +10, which raises TrackBar10 by 10, held to 5–85.
            const double dx = static_cast<double>(roundHalfEven(f.CartonDragX - e.x));
            const double dy = static_cast<double>(roundHalfEven(f.CartonDragY - e.y));
            // The last position is updated before the button test, so a move without a button
            // leaves no jump for the next drag.
            f.CartonDragX = e.x;
            f.CartonDragY = e.y;
            if (!e.leftButton) return;
            f.TrackBar10.setValue(std::clamp(f.TrackBar10.value() + dy, 5.0, 85.0));
            f.TrackBar16.setValue(carton::wrapAzimuth(f.TrackBar16.value() - dx));
            placeCamera();
            paintLayout();
            return;
        }
        case PointerEvent::Type::Zoom:
            // Spreading the fingers narrows the angle of view.
            f.TrackBar15.setValue(f.TrackBar15.value() - e.delta);
            placeCamera();
            paintLayout();
            return;
        case PointerEvent::Type::Pan: {
            // A pan adds delta to the azimuth and subtracts delta2 from TrackBar10, held here to
            // 15–85.
            const double a = carton::wrapAzimuth(e.delta + f.TrackBar16.value());
            const double el = std::clamp(f.TrackBar10.value() - e.delta2, 15.0, 85.0);
            f.TrackBar10.setValue(el);
            f.TrackBar16.setValue(a);
            placeCamera();
            paintLayout();
            return;
        }
        default:
            return;
    }
}

// ------------------------------------------------------------ pattern view

void CartonHandlers::SpeedButton19Click() {
    // Fills the client area with the image and closes the partition group and colour list. It then
    // runs the calculation, which draws the pattern because DrawCTNClick tests Pattern first.
    f.ImageCTN.setAlign(Align::Client);
    f.PanelPartition.setVisible(false);
    f.ColorListBox2.setVisible(false);
    f.DrawCTN.click();
}

void CartonHandlers::showPattern() {
    // Swaps to the image and hides the viewport, its angle track bar and the layout note. The
    // joint-flap row is shown because only the pattern uses it.
    f.Viewport3D2.setVisible(false);
    f.TrackBar15.setEnabled(false);
    f.LayoutNote.setVisible(false);
    f.ImageCTN.setVisible(true);
    for (Control* c : std::initializer_list<Control*>{&f.JointFlap, &f.Text127, &f.Text128}) c->setVisible(true);

    // The pattern fits the image's current pixel size. The inside size stored by the last
    // DrawCTNClick goes back to length units, so a 20 × 9 × 12 inside becomes 200 × 90 × 120.
    const int bw = f.ImageCTN.pixelWidth(), bh = f.ImageCTN.pixelHeight();
    carton::PatternInput in;
    in.length = static_cast<double>(f.CartonInside.depth) * 10;
    in.width = static_cast<double>(f.CartonInside.width) * 10;
    in.height = static_cast<double>(f.CartonInside.height) * 10;
    in.jointFlap = f.JointFlap.value();
    in.board = f.CTNPTH.value();
    in.id = f.Edit68.text();
    in.description = f.Edit67.text();
    in.lengthUnit = f.Text112.text();
    // The geometry is kept in CartonPattern and drawn at the same pixel size.
    f.CartonPattern = carton::patternGeometry(in, bw, bh);
    f.ImageCTN.setPicture(carton::drawPattern(f.CartonPattern, bw, bh));
}

}  // namespace tov
