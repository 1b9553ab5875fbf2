// The load scene: the loading space and the blocks of the placed-block table
// StringGrid12, rows 1 up to the step slider's step.
//
// Scene axes: X across the width, Y down, Z along the depth; the loading
// space is centred on the origin, its floor at Y = +height/2. A block's
// origin (depth D, width W, height H, hundredths) is measured from the far
// end, the left wall and the floor, so loading comes toward the viewer:
// Z = Dc/2 - D/500, X = -Wc/2 + W/500, Y = Hc/2 - H/500.
//
// One redraw creates at most kMaxCounted counted objects (box blocks and
// cylinder pieces), kMaxDivisions division outlines and kMaxPalletLayers
// layers of palletised goods; what lies beyond is left out of the picture,
// so a count read from a file never runs an endless loop.
#include <cmath>
#include <string>

#include "app/form.h"
#include "calc/work_tables.h"
#include "platform/application.h"
#include "platform/format.h"
#include "platform/render.h"
#include "view3d/handlers.h"

namespace tov {

using SK = scene::Kind;
using scene::Object;
namespace col = worktables::block;

namespace {

// Box blocks and cylinder pieces share this limit. A box block counts once however many pieces it
// holds, and a cylinder counts once per object made.
constexpr int kMaxCounted = 1000;
constexpr int kMaxDivisions = 4000;
constexpr int kMaxPalletLayers = 4000;
// Wire mode fills solids with this colour; its top byte is zero, where kKhaki's is 0xFF.
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr std::uint32_t kKhaki = 0xFFF0E68Cu;

// One row of StringGrid12 as the scene needs it, read once.
struct BlockRow {
    long long qty = 0;
    // Read from the X, Y and Z columns as depth, width and height. Dividing by 500 gives scene
    // units, e.g. 25000 → 50.
    long long d = 0, w = 0, h = 0;     // origin, hundredths
    // Pieces along depth, width and height; the block spans nD*pd by nW*pw by nH*ph.
    long long nD = 0, nW = 0, nH = 0;  // counts
    long long pd = 0, pw = 0, ph = 0;  // piece size, hundredths
    long long line = 0;                // cargo line, 1-based
    // `axis` comes from the cargo Height column and names a cylinder's stack axis ("1", "2" or
    // "3"); `type` "1" draws a pallet, "2" a cylinder, anything else a box block.
    std::string sku, detail, axis, type;
};

BlockRow readRow(const StringGrid& g, int r) {
    using worktables::cellInt;
    BlockRow b;
    b.qty = cellInt(g, col::Qty, r);
    b.d = cellInt(g, col::X, r);
    b.w = cellInt(g, col::Y, r);
    b.h = cellInt(g, col::Z, r);
    b.nD = cellInt(g, col::Deep, r);
    b.nW = cellInt(g, col::Side, r);
    b.nH = cellInt(g, col::Floor, r);
    b.pd = cellInt(g, col::Depth, r);
    b.pw = cellInt(g, col::Width, r);
    b.ph = cellInt(g, col::Height, r);
    b.line = cellInt(g, col::Line, r);
    // col::fromCargo maps a cargo-list column to its column in the block table.
    b.sku = g.cells(col::fromCargo(worktables::cargo::Sku), r);
    b.detail = g.cells(col::fromCargo(worktables::cargo::Detail), r);
    b.axis = g.cells(col::fromCargo(worktables::cargo::Height), r);
    b.type = g.cells(col::fromCargo(worktables::cargo::CargoType), r);
    return b;
}

enum class Mode { Wire, Color, Texture };

// Everything one redraw needs besides the rows.
struct Drawing {
    Object& area;
    Mode mode;
    // 0.1 in centimetre mode, else 0.05; it shrinks solids and offsets outlines.
    double g;           // gap between neighbouring solids
    double Wc, Hc, Dc;  // loading space, scene units
    // A reference to the form's ShowCargo; a Drawing lives only for one drawRows call.
    const std::string& showCargo;
    View3dScenes& sc;
    // Each counter starts at zero in each Drawing, so the limits apply to each drawRows call.
    int counted = 0;
    int divisions = 0;
    int palletLayers = 0;

    bool shown(const BlockRow& b) const { return showCargo.empty() || showCargo == b.sku; }

    Object& box(SK k, double w, double h, double d, double x, double y, double z) {
        Object& o = area.add(k);
        o.setSize(w, h, d);
        o.setPosition(x, y, z);
        return o;
    }

    // The outlines that mark every second piece along depth and width (and
    // height for box blocks), sized from `ref`.
    void divisionsOf(const BlockRow& b, const Object& ref, bool alongHeight, bool visible) {
        const double pd = b.pd / 500.0, pw = b.pw / 500.0, ph = b.ph / 500.0;
        auto add = [&](double w, double h, double d, double x, double y, double z) {
            if (divisions >= kMaxDivisions) return;
            ++divisions;
            Object& o = box(SK::WireCube, w, h, d, x, y, z);
            o.visible = visible;
        };
        // Marks the even pieces: with nD = 5, m runs 1..2 and gives offsets of 1.5 pd and 3.5 pd
        // from the block's near face, the centres of pieces 2 and 4.
        if (b.nD >= 2)
            for (long long m = 1; m <= b.nD / 2 && divisions < kMaxDivisions; ++m)
                add(ref.width, ref.height, pd, ref.position.x, ref.position.y, Dc / 2 - b.d / 500.0 - (2 * m - 0.5) * pd);
        if (b.nW >= 2)
            for (long long m = 1; m <= b.nW / 2 && divisions < kMaxDivisions; ++m)
                add(pw, ref.height, ref.depth, -Wc / 2 + b.w / 500.0 + (2 * m - 0.5) * pw, ref.position.y, ref.position.z);
        // Pallet blocks pass false because each layer is drawn on its own.
        if (alongHeight && b.nH >= 2)
            for (long long m = 1; m <= b.nH / 2 && divisions < kMaxDivisions; ++m)
                add(ref.width, ph, ref.depth, ref.position.x, Hc / 2 - b.h / 500.0 - (2 * m - 0.5) * ph, ref.position.z);
    }

    // Example: w = 0, nW = 2, pw = 5000 gives bw = 20 and x = -Wc/2 + 10, the middle of the two
    // pieces.
    scene::Vec3 centre(const BlockRow& b) const {
        const double bd = b.nD * (b.pd / 500.0), bw = b.nW * (b.pw / 500.0), bh = b.nH * (b.ph / 500.0);
        return {-Wc / 2 + b.w / 500.0 + bw / 2, Hc / 2 - b.h / 500.0 - bh / 2, Dc / 2 - b.d / 500.0 - bd / 2};
    }

    void boxBlock(const BlockRow& b) {
        if (counted >= kMaxCounted) return;
        ++counted;
        const double bd = b.nD * (b.pd / 500.0), bw = b.nW * (b.pw / 500.0), bh = b.nH * (b.ph / 500.0);
        const scene::Vec3 c = centre(b);
        // The solid is g smaller than the block on each axis, and the outline is full size.
        Object& solid = box(SK::SolidBox, bw - g, bh - g, bd - g, c.x - g, c.y + g, c.z + g);
        Object& outline = box(SK::WireCube, bw, bh, bd, c.x - 1.5 * g, c.y + 1.5 * g, c.z + 0.5 * g);
        const bool vis = shown(b);
        solid.visible = vis;
        outline.visible = vis;
        // The mode is fixed within one redraw, so every object given ColorMaterialSource1 gets one
        // colour. In wire mode a filtered-out block's transparent solid stays visible and only its
        // outline hides.
        switch (mode) {
        case Mode::Wire:
            solid.visible = true;
            sc.ColorMaterialSource1.color = kTransparentWhite;
            solid.setAllMaterials(&sc.ColorMaterialSource1);
            break;
        case Mode::Texture:
            solid.setAllMaterials(&sc.TextureMaterialSource1);
            solid.visible = vis;
            break;
        case Mode::Color:
            solid.visible = true;
            solid.setAllMaterials(sc.colorMatOfLine(b.line));
            solid.visible = vis;
            outline.visible = vis;
            break;
        }
        divisionsOf(b, outline, true, vis);
    }

    void palletBlock(const BlockRow& b, double palletHeightUser) {
        // The base height P rounds half to even, e.g. 145 → 14.5 → 14 and 155 → 15.5 → 16.
        const double P = static_cast<double>(roundHalfEven(palletHeightUser / 10));
        const double bd = b.nD * (b.pd / 500.0), bw = b.nW * (b.pw / 500.0);
        const double ph = b.ph / 500.0;
        const scene::Vec3 c = centre(b);
        const bool vis = shown(b);
        for (long long k = 1; k <= b.nH && palletLayers < kMaxPalletLayers; ++k) {
            ++palletLayers;
            // Layer k's floor: for k = 1 it is the block's floor, and each later layer is ph
            // higher (smaller Y, since Y points down).
            const double yk = Hc / 2 - b.h / 500.0 - (k - 1) * ph;
            // The outline's lower face lies at yk - P - g/2, g/2 above the base, which spans yk -
            // P to yk.
            Object& outline = box(SK::WireCube, bw + g, ph - g - P, bd + g, c.x + g, yk - (ph + P) / 2, c.z - g);
            Object& goods = box(SK::SolidBox, outline.width - g, outline.height - g, outline.depth - g,
                                outline.position.x + g / 2, outline.position.y - g / 2, outline.position.z + g / 2);
            switch (mode) {
            case Mode::Wire:
                sc.ColorMaterialSource1.color = kTransparentWhite;
                goods.setAllMaterials(&sc.ColorMaterialSource1);
                break;
            case Mode::Texture: goods.setAllMaterials(&sc.TextureMaterialSource1); break;
            case Mode::Color:
                sc.ColorMaterialSource1.color = kKhaki;
                goods.setAllMaterials(&sc.ColorMaterialSource1);
                break;
            }
            goods.visible = vis;
            outline.visible = vis;
            Object& base = box(SK::SolidBox, outline.width, P, outline.depth, outline.position.x, yk - P / 2,
                               outline.position.z);
            // ColorMaterialSource2 keeps pallet bases out of the report whitening in drawRows.
            base.setAllMaterials(&sc.ColorMaterialSource2);
            base.visible = vis;
            divisionsOf(b, outline, false, vis);
        }
    }

    // Cylinders one object per stack position, each spanning its whole stack
    // along the axis. Lets pending events run around each piece.
    void cylinderBlock(const BlockRow& b, double diameterUser, double lengthUser) {
        const std::string& a = b.axis;
        // The stack axis gets one object per stack. "1" gives one per width-depth position,
        // spanning nH pieces; "2" spans nW; "3" spans nD.
        const long long q1 = a == "3" ? 1 : b.nD, q2 = a == "2" ? 1 : b.nW, q3 = a == "1" ? 1 : b.nH;
        const long long n = a == "1" ? b.nH : a == "2" ? b.nW : b.nD;
        const double pd = b.pd / 500.0, pw = b.pw / 500.0, ph = b.ph / 500.0;
        const scene::Vec3 c = centre(b);
        std::vector<Object*> made;
        for (long long k1 = 1; k1 <= q1 && counted < kMaxCounted; ++k1)
            for (long long k2 = 1; k2 <= q2 && counted < kMaxCounted; ++k2)
                for (long long k3 = 1; k3 <= q3 && counted < kMaxCounted; ++k3) {
                    // Pending events run here and again after each piece, which is why
                    // ButtonDrawClick queues nested requests and paintLoadView keeps the last
                    // picture.
                    app().processMessages();
                    ++counted;
                    Object& e = area.add(SK::Cylinder);
                    // Pieces stay hidden until the whole block is built, and then take shown(b)
                    // together.
                    e.visible = false;
                    // e.g. a diameterUser of 50 gives 10 scene units across.
                    const double across = diameterUser * 100 / 500;
                    // The length scales with the stack count: n = 4, g = 0.1, lengthUser = 2 gives
                    // (0.8 - 0.005) * 2 = 1.59.
                    e.setSize(across, across, (n / 5.0 - g / 20) * lengthUser);
                    double x = -Wc / 2 + b.w / 500.0 + (k2 - 0.5) * pw;
                    double y = Hc / 2 - b.h / 500.0 - (k3 - 0.5) * ph;
                    double z = Dc / 2 - b.d / 500.0 - (k1 - 0.5) * pd;
                    if (a == "1") y = c.y, e.rotX = 90;
                    if (a == "2") x = c.x, e.rotY = 90;
                    if (a == "3") z = c.z;
                    e.setPosition(x, y, z);
                    // Only `side` takes the line colour, and the ends use ColorMaterialSource5;
                    // report whitening replaces only `side`.
                    e.side = sc.colorMatOfLine(b.line);
                    e.front = e.back = &sc.ColorMaterialSource5;
                    made.push_back(&e);
                    app().processMessages();
                }
        for (Object* o : made) o->visible = shown(b);
    }
};

}  // namespace

// Going through the button click sends the step change through ButtonDrawClick's queueing.
void View3dHandlers::TrackBarLoadPlanChange() { f.ButtonDraw.click(); }

void View3dHandlers::SpeedButton3Click() { f.ButtonDraw.click(); }

// Also removes the deck objects, which the next redraw adds again.
void View3dHandlers::clearLoadScene() { f.ContainerArea->deleteChildren(); }

// Row k sets ColorMat[k], for at most 40 rows, stopping at the last row of CargoList. The float
// rounds half to even, e.g. 254.5 → 254 and 255.5 → 256.
void View3dHandlers::setColorMaterials() {
    for (int k = 0; k < 40; ++k) {
        if (k >= f.CargoList.rowCount()) break;
        const double c = worktables::cellFloat(f.CargoList, worktables::cargo::Color, k);
        f.ColorMat[k].color = static_cast<std::uint32_t>(roundHalfEven(c));
    }
}

// Example: two requests arriving during one cylinder redraw cause one extra pass, not two. Reset
// clears drawing_ even if redrawOnce throws.
void View3dHandlers::ButtonDrawClick() {
    if (drawing_) {  // a request during a redraw runs once, after it
        drawPending_ = true;
        return;
    }
    drawing_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{drawing_};
    do {
        drawPending_ = false;
        redrawOnce();
    } while (drawPending_);
    // The picture is invalidated once, after all passes.
    refreshLoadView();
}

void View3dHandlers::redrawOnce() {
    // Setting the bounds may clamp the value, which asks for a redraw; that
    // request waits for this one to end.
    f.TrackBarLoadPlan.setMin(1);
    // With output 0 the maximum lies below the minimum.
    f.TrackBarLoadPlan.setMax(f.output);
    // The bounds are set even when the scene is left as it is.
    if (f.FinalLoadStat) return;

    const double Dc = f.mnl / 500.0, Wc = f.mnw / 500.0, Hc = f.mainconH / 500.0;
    Object& area = *f.ContainerArea;
    area.visible = true;
    area.setSize(Wc, Hc, Dc);
    area.setPosition(0, 0, 0);

    // The loading area is shown only when its height mnh differs from mainconH. It rests on the
    // floor, raised by h/500.
    if (f.mainconH == f.mnh) {
        f.LoadingArea->visible = false;
    } else {
        const double h = f.mnh / 500.0;
        f.LoadingArea->setSize(Wc, h, Dc);
        f.LoadingArea->setPosition(0, Hc / 2 - h / 2 - h / 500, 0);
        f.LoadingArea->visible = true;
    }

    // A flat square twice the depth on each side, at floor level.
    f.Floor3D->setSize(2 * Dc, 2 * Dc, 0);
    f.Floor3D->setPosition(0, Hc / 2, 0);

    const double step = f.TrackBarLoadPlan.value();
    const bool playing = f.Timer2.isEnabled();
    // Playback past step 1 keeps the scene. At step 3, rows 1 and 2 stay and only row 3 is added.
    if (!f.ReportMode && (step == 1 || !playing || f.Fullmode)) area.deleteChildren();

    f.Floor3D->visible = f.SpeedButton3.isPressed();

    for (Control* c : std::initializer_list<Control*>{&f.Edit30, &f.Edit31, &f.Edepth, &f.Ewidth, &f.Eheight,
                                                      &f.Edit14, &f.Xdepth, &f.Xwidth, &f.Xheight, &f.Text30})
        c->setText("");

    // The two deck objects come first after a clear, as children 0 and 1, which the report
    // whitening skips. The deck sits below the floor, since Y points down.
    if (f.ConPallet) {
        const double dh = f.CONPH / 500.0;
        Object& deckOutline = area.add(SK::WireCube, "deck");
        deckOutline.lineColor = area.lineColor;
        deckOutline.setSize(Wc, dh, Dc);
        deckOutline.setPosition(0, Hc / 2 + dh / 2, 0);
        Object& deck = area.add(SK::SolidBox, "deck");
        deck.setSize(Wc - 0.01, dh - 0.01, Dc - 0.01);
        deck.setPosition(0.005, Hc / 2 + dh / 2, 0.005);
        deck.setAllMaterials(&f.ColorMaterialSource3);
    }

    // Step 5: normally rows 1..5; while playing only row 5; Fullmode draws 1..5 even while
    // playing; ReportMode draws only row 5, overriding Fullmode.
    const int stepRow = static_cast<int>(roundHalfEven(step));
    int first = 1;
    if (playing) first = stepRow;
    if (f.Fullmode) first = 1;
    if (f.ReportMode) first = stepRow;
    drawRows(first, stepRow);

    if (f.SideResult.isVisible() && step > 0) f.Panel4.setEnabled(true);
}

void View3dHandlers::drawRows(int first, int last) {
    // Never past the placed blocks, nor past the table.
    last = std::min({last, f.output, f.StringGrid12.rowCount() - 1});
    first = std::max(first, 1);
    // With no placed block (output 0) last is 0, and nothing is drawn.
    if (last < first) return;

    const bool metric = f.IsCM.isPressed();
    // Wire takes precedence over texture, and colour is used when neither is pressed.
    Drawing d{*f.ContainerArea,
              f.Wireframe3D.isPressed()  ? Mode::Wire
              : f.Texture3D.isPressed() ? Mode::Texture
                                        : Mode::Color,
              metric ? 0.1 : 0.05,
              f.mnw / 500.0,
              f.mainconH / 500.0,
              f.mnl / 500.0,
              f.ShowCargo,
              f};
    const StringGrid& g = f.StringGrid12;
    for (int r = first; r <= last; ++r) {
        // Before each row, every earlier solid and cylinder side turns ColorMaterialSource4,
        // except those using pallet-base (Source2) or deck (Source3) materials.
        if (f.ReportMode && f.ContainerArea->children().size() >= 2) {
            const std::size_t decks = f.ConPallet ? 2 : 0;
            const auto& kids = f.ContainerArea->children();
            for (std::size_t i = decks; i < kids.size(); ++i) {
                Object& o = *kids[i];
                if (o.kind == SK::SolidBox && o.front != &f.ColorMaterialSource2 && o.front != &f.ColorMaterialSource3)
                    o.setAllMaterials(&f.ColorMaterialSource4);
                else if (o.kind == SK::Cylinder)
                    o.side = &f.ColorMaterialSource4;
            }
        }
        const BlockRow b = readRow(g, r);
        // With several rows the fields keep the last row drawn.
        if (f.SideResult.isVisible() && f.ShowCargo.empty() && !f.TopLoadClick) {
            f.Edit30.setText(b.sku);
            f.Edit31.setText(b.detail);
            f.Edepth.setText(formatFloat("0.00", b.pd / 100.0));
            f.Ewidth.setText(formatFloat("0.00", b.pw / 100.0));
            f.Eheight.setText(formatFloat("0.00", b.ph / 100.0));
            f.Xdepth.setText("x " + std::to_string(b.nD));
            f.Xwidth.setText("x " + std::to_string(b.nW));
            f.Xheight.setText("x " + std::to_string(b.nH));
            f.Text30.setText(std::to_string(r) + " / " + std::to_string(static_cast<long long>(f.TrackBarLoadPlan.max())));
            f.Edit14.setText(std::to_string(b.qty));
        }
        // Outside playback and full mode, a cylinder row is drawn as a box block.
        if (b.type == "2" && (f.Timer2.isEnabled() || f.Fullmode)) {
            f.ProgressBar1.setValue(0);
            d.cylinderBlock(b, worktables::cellFloat(g, col::fromCargo(worktables::cargo::Length), r),
                            worktables::cellFloat(g, col::fromCargo(worktables::cargo::Width), r));
        } else if (b.type == "1") {
            d.palletBlock(b, worktables::cellFloat(g, col::fromCargo(worktables::cargo::PalletH), r));
        } else {
            d.boxBlock(b);
        }
    }
}

void View3dHandlers::refreshLoadView() { f.Viewport3D1.invalidate(); }

QImage View3dHandlers::paintLoadView(int width, int height) {
    // While a redraw builds the scene (the cylinder drawing lets events
    // run), the screen keeps the last picture: the redraw's end asks for
    // the new one.
    if (drawing_ && !f.Viewport3D1.lastPicture().isNull()) return f.Viewport3D1.lastPicture();
    return scene::render(f.loadView, width, height);
}

// Renders at the requested size, even while a redraw runs.
QImage View3dHandlers::picture(int width, int height) { return scene::render(f.loadView, width, height); }

}  // namespace tov
