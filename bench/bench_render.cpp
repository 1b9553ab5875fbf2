// Speed of the software renderer on load-sized scenes: the full 40-foot load
// (2,000 box blocks, each a solid, its outline and a division outline on
// each axis) at the window's size and at the report cell size, 1,000
// cylinders, and the load redraw that builds the scene from the placed-block
// table. Frames per second print as items per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/form.h"
#include "platform/application.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace {

using tov::scene::Kind;
using tov::scene::Material;
using tov::scene::Object;
using tov::scene::Viewport;

// A 40-foot space 1203 x 235 x 238 (scene units of 5: 240.6 x 47 x 47.6)
// seen by the standard camera: turn 45, elevation 70, angle of view 28.
struct FortyFoot {
    Viewport view{0xFFFFFFFFu};
    Material colours[20];
    Object* area;

    FortyFoot() {
        area = &view.root.add(Kind::WireCube, "ContainerArea");
        area->setSize(47, 47.6, 240.6);
        Object& cam = view.root.add(Kind::Camera, "Camera1");
        const double F = 1 + 6 * 23500.0 / 120300;
        cam.setPosition(F * 160, -F * 82, -F * 160);
        cam.target = area;
        cam.angleOfView = 28;
        view.camera = &cam;
        for (int k = 0; k < 20; ++k) colours[k].color = 0xFF000000u | (k * 0x0B1733u + 0x304050u);
    }

    // 50 along the depth, 5 across, 8 high: 2,000 blocks of 2 x 2 x 2 pieces.
    void boxes() {
        const double bd = 240.6 / 50, bw = 47.0 / 5, bh = 47.6 / 8, g = 0.1;
        int n = 0;
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 5; ++j)
                for (int k = 0; k < 8; ++k, ++n) {
                    const double x = -23.5 + (j + 0.5) * bw, y = 23.8 - (k + 0.5) * bh, z = 120.3 - (i + 0.5) * bd;
                    Object& s = area->add(Kind::SolidBox);
                    s.setSize(bw - g, bh - g, bd - g);
                    s.setPosition(x - g, y + g, z + g);
                    s.setAllMaterials(&colours[n % 20]);
                    Object& o = area->add(Kind::WireCube);
                    o.setSize(bw, bh, bd);
                    o.setPosition(x - 1.5 * g, y + 1.5 * g, z + 0.5 * g);
                    for (int axis = 0; axis < 3; ++axis) {
                        Object& d = area->add(Kind::WireCube);
                        d.setSize(axis == 1 ? bw / 2 : bw, axis == 2 ? bh / 2 : bh, axis == 0 ? bd / 2 : bd);
                        d.setPosition(o.position.x, o.position.y, o.position.z);
                    }
                }
    }

    // 1,000 upright cylinders of diameter 6 and one unit of stack.
    void cylinders() {
        int n = 0;
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 5; ++j)
                for (int k = 0; k < 5; ++k, ++n) {
                    Object& c = area->add(Kind::Cylinder);
                    c.setSize(6, 6, 9);
                    c.rotX = 90;
                    c.setPosition(-23.5 + (j + 0.5) * 9.4, 23.8 - (k + 0.5) * 9.5, 120.3 - (i + 0.5) * 6);
                    c.side = &colours[n % 20];
                    c.front = c.back = &colours[19];
                }
    }
};

void BM_RenderFortyFootBoxes(benchmark::State& state) {
    FortyFoot s;
    s.boxes();
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(tov::scene::render(s.view, w, h));
    state.SetItemsProcessed(state.iterations());
    state.counters["objects"] = static_cast<double>(s.area->countAll() - 1);
}
BENCHMARK(BM_RenderFortyFootBoxes)->Args({1280, 800})->Args({400, 300})->Unit(benchmark::kMillisecond);

void BM_RenderThousandCylinders(benchmark::State& state) {
    FortyFoot s;
    s.cylinders();
    for (auto _ : state) benchmark::DoNotOptimize(tov::scene::render(s.view, 1280, 800));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderThousandCylinders)->Unit(benchmark::kMillisecond);

// The whole load redraw from the placed-block table (1,000 blocks, the most
// one redraw draws) including the picture at the view's size.
void BM_LoadRedraw(benchmark::State& state) {
    tov::Application application;
    const auto dir = std::filesystem::temp_directory_path() / "tovrena-bench-render";
    std::filesystem::create_directories(dir);
    auto f = std::make_unique<tov::TForm1>(dir.string());
    f->IsCM.setPressed(true);
    f->mnl = 120300;
    f->mnw = 23500;
    f->mnh = f->mainconH = 23800;
    tov::StringGrid& g = f->StringGrid12;
    g.setRowCount(1001);
    int r = 1;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 5; ++j)
            for (int k = 0; k < 8; ++k, ++r) {
                const std::string cells[] = {std::to_string(r), "8", std::to_string(i * 4800), std::to_string(j * 4700),
                                             std::to_string(k * 2975), "2", "2", "2", "2400", "2350", "1487",
                                             std::to_string(r % 20 + 1)};
                for (int c = 0; c < 12; ++c) g.setCells(c, r, cells[c]);
                g.setCells(25, r, "0");
            }
    f->output = 1000;
    f->Viewport3D1.setPixelSize(1280, 800);
    f->ButtonZoomSTD.click();
    f->TrackBarLoadPlan.setMax(1000);
    f->TrackBarLoadPlan.setValue(1000);
    for (auto _ : state) {
        f->ButtonDraw.click();
        benchmark::DoNotOptimize(f->Viewport3D1.picture());
    }
    state.SetItemsProcessed(state.iterations());
    f.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
