// The scene layer and the software renderer on tiny scenes whose pixels can
// be worked out by hand: a camera 10 units in front of the origin looking
// along +Z with a 90-degree angle of view on a 101 x 101 picture, so a point
// (x, y, z) lands on column 50.5 + x / (z + 10) * 50.5 and row
// 50.5 + y / (z + 10) * 50.5 (Y points down).
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace tov::scene {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

struct TinyScene {
    TinyScene() {
        Object& cam = view.root.add(Kind::Camera, "cam");
        cam.setPosition(0, 0, -10);
        cam.target = &target;
        cam.angleOfView = 90;
        view.camera = &cam;
    }
    QRgb at(int x, int y) { return render(view, 101, 101).pixel(x, y); }
    Viewport view{kWhite};
    Object target{Kind::Group, "target", nullptr};  // at the origin
};

int red(QRgb c) { return qRed(c); }
int blue(QRgb c) { return qBlue(c); }

TEST(SceneRender, EmptyViewIsBackgroundAndSizeIsAsAsked) {
    TinyScene s;
    const QImage img = render(s.view, 101, 57);
    ASSERT_EQ(img.size(), QSize(101, 57));
    EXPECT_EQ(img.pixel(0, 0), kWhite);
    EXPECT_EQ(img.pixel(100, 56), kWhite);
    EXPECT_TRUE(render(s.view, 0, 10).isNull());
}

TEST(SceneRender, WireFrameEdgesLandOnTheExpectedPixels) {
    TinyScene s;
    Object& cube = s.view.root.add(Kind::WireCube);
    cube.setSize(4, 4, 0);  // a square at z = 0: corners at 50.5 +- 10.1
    const QImage img = render(s.view, 101, 101);
    EXPECT_EQ(img.pixel(50, 40), 0xFF000000u);  // top edge, y = -2
    EXPECT_EQ(img.pixel(50, 60), 0xFF000000u);  // bottom edge
    EXPECT_EQ(img.pixel(40, 50), 0xFF000000u);  // left edge
    EXPECT_EQ(img.pixel(60, 50), 0xFF000000u);  // right edge
    EXPECT_EQ(img.pixel(50, 41), kWhite);
    EXPECT_EQ(img.pixel(50, 50), kWhite);
    EXPECT_EQ(img.pixel(61, 50), kWhite);
}

TEST(SceneRender, BoxInFrontHidesTheBoxBehindWhateverTheOrder) {
    Material redMat(0xFFFF0000u), blueMat(0xFF0000FFu);
    QImage pictures[2];
    for (int order = 0; order < 2; ++order) {
        TinyScene s;
        auto addBlue = [&] {
            Object& b = s.view.root.add(Kind::SolidBox);
            b.setSize(8, 8, 8);
            b.setPosition(0, 0, 5);  // front face at z = 1
            b.setAllMaterials(&blueMat);
        };
        auto addRed = [&] {
            Object& r = s.view.root.add(Kind::SolidBox);
            r.setSize(4, 4, 4);  // front face at z = -2: columns 50.5 +- 12.6
            r.setAllMaterials(&redMat);
        };
        if (order == 0) { addBlue(); addRed(); } else { addRed(); addBlue(); }
        pictures[order] = render(s.view, 101, 101);
        const QImage& img = pictures[order];
        EXPECT_GT(red(img.pixel(50, 50)), 0);
        EXPECT_EQ(blue(img.pixel(50, 50)), 0);
        // x = 3 on the blue front face: column 50.5 + 3 / 11 * 50.5 = 64.3
        EXPECT_EQ(red(img.pixel(64, 50)), 0);
        EXPECT_GT(blue(img.pixel(64, 50)), 0);
        EXPECT_EQ(img.pixel(3, 3), kWhite);
    }
    EXPECT_EQ(pictures[0], pictures[1]);
}

// Outlines and the blue 8-unit wall of the test above (front face at z = 1,
// columns and rows 50.5 +- 4 / 11 * 50.5 = 32.1 to 68.9). An outline wholly
// behind the wall leaves the picture as the wall alone; a square a hair
// behind the front face (less than the depth a line may lie behind a face)
// shows all round (rows and columns 50.5 +- 2 / 11 * 50.5 = 41.3 and 59.7),
// within the wall; one that reaches past
// the wall's right edge (x 4 to 6, z 5 to 7) shows there: its near edge
// x = 6 on column 50.5 + 6 / 15 * 50.5 = 70.7, its near top edge on row
// 50.5 - 50.5 / 15 = 47.1 from column 69 on, and behind the wall nothing.
TEST(SceneRender, AnOutlineShowsExactlyWhereNoFaceHidesIt) {
    Material blueMat(0xFF0000FFu);
    auto scene = [&](TinyScene& s) {
        Object& b = s.view.root.add(Kind::SolidBox);
        b.setSize(8, 8, 8);
        b.setPosition(0, 0, 5);
        b.setAllMaterials(&blueMat);
    };
    TinyScene alone;
    scene(alone);
    const QImage wall = render(alone.view, 101, 101);
    struct Case {
        const char* what;
        Vec3 pos, size;
        std::vector<QPoint> black, blue;
    };
    const Case cases[] = {
        {"behind the wall", {0, 0, 6}, {2, 2, 2}, {}, {}},
        {"a hair behind the front face", {0, 0, 1.003}, {4, 4, 0}, {{50, 41}, {41, 50}, {59, 50}, {50, 59}}, {{50, 42}, {50, 50}}},
        {"past the right edge", {5, 0, 6}, {2, 2, 2}, {{70, 48}, {70, 52}, {69, 47}}, {{66, 47}, {60, 47}, {68, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyScene s;
        scene(s);
        Object& o = s.view.root.add(Kind::WireCube);
        o.position = c.pos;
        o.setSize(c.size.x, c.size.y, c.size.z);
        const QImage img = render(s.view, 101, 101);
        if (c.black.empty()) {
            EXPECT_EQ(img, wall);
        }
        for (const QPoint p : c.black) EXPECT_EQ(img.pixel(p), 0xFF000000u) << p.x() << "," << p.y();
        for (const QPoint p : c.blue) EXPECT_EQ(img.pixel(p), wall.pixel(p)) << p.x() << "," << p.y();
        EXPECT_EQ(img.pixel(3, 3), kWhite);
    }
}

TEST(SceneRender, SamePictureOnEveryRun) {
    Material m(0xFF40A040u);
    TinyScene s;
    Object& c = s.view.root.add(Kind::Cylinder);
    c.setSize(3, 3, 6);
    c.rotX = 90;
    c.setAllMaterials(&m);
    Object& g = s.view.root.add(Kind::GridPlane);
    g.setSize(20, 20, 0);
    g.rotX = 270;
    g.setPosition(0, 3, 0);
    g.lineColor = 0x50505050u;
    const QImage a = render(s.view, 101, 101);
    const QImage b = render(s.view, 101, 101);
    EXPECT_EQ(a, b);
    EXPECT_NE(a.pixel(50, 50), kWhite);  // the cylinder is there
}

TEST(SceneRender, VisibilityAlphaAndSharedMaterials) {
    Material m(0xFFFF0000u);
    TinyScene s;
    Object& group = s.view.root.add(Kind::Group);
    Object& box = group.add(Kind::SolidBox);
    box.setSize(4, 4, 4);
    box.setAllMaterials(&m);
    EXPECT_GT(red(s.at(50, 50)), 0);
    EXPECT_LT(qGreen(s.at(50, 50)), 10);

    group.visible = false;  // a hidden parent hides its children
    EXPECT_EQ(s.at(50, 50), kWhite);
    group.visible = true;

    m.color = 0x00FFFFFFu;  // fully transparent: nothing drawn
    EXPECT_EQ(s.at(50, 50), kWhite);

    m.color = 0x800000FFu;  // half transparent blue: white shows through
    const QRgb half = s.at(50, 50);
    EXPECT_GT(blue(half), red(half) + 50);
    EXPECT_GT(red(half), 30);
    EXPECT_LT(red(half), 200);

    group.deleteChildren();
    EXPECT_EQ(group.countAll(), 1u);
    EXPECT_EQ(s.at(50, 50), kWhite);
}

TEST(SceneRender, QuarterTurnsAndParentsCarryChildren) {
    Material m(0xFF0000FFu);
    TinyScene s;
    Object& parent = s.view.root.add(Kind::Group);
    parent.setPosition(5, 0, 0);
    Object& bar = parent.add(Kind::SolidBox);
    bar.setSize(1, 1, 8);  // long along Z ...
    bar.rotY = 90;         // ... turned to lie along X, centred at x = 5
    bar.setAllMaterials(&m);
    EXPECT_EQ(worldPosition(bar).x, 5);
    const QImage img = render(s.view, 101, 101);
    // Its front face spans x = 1..9 at z = -0.5: columns 55.8 to 98.3.
    EXPECT_GT(blue(img.pixel(60, 50)), 0);
    EXPECT_GT(blue(img.pixel(95, 50)), 0);
    EXPECT_EQ(img.pixel(50, 50), kWhite);
    EXPECT_EQ(img.pixel(70, 60), kWhite);
}

// A face is drawn as two triangles; the pixels along their shared diagonal
// belong to one of them and none is left out. Camera 40 in front of a
// 10-unit box, 60 degrees, 200 x 200: the front face spans
// 100 / tan(30 deg) * 5 / 35 = 24.7 pixels either side of the centre.
TEST(SceneRender, AFaceHasNoHolesAlongItsDiagonals) {
    Material gold(0xFFFFD700u);
    Viewport view{kWhite};
    Object& box = view.root.add(Kind::SolidBox);
    box.setSize(10, 10, 10);
    box.setAllMaterials(&gold);
    Object& cam = view.root.add(Kind::Camera);
    cam.setPosition(0, 0, -40);
    cam.target = &box;
    cam.angleOfView = 60;
    view.camera = &cam;
    for (int size : {200, 201}) {
        const QImage img = render(view, size, size);
        const int c = size / 2;
        int holes = 0;
        for (int y = c - 23; y <= c + 23; ++y)
            for (int x = c - 23; x <= c + 23; ++x) holes += img.pixel(x, y) == kWhite;
        EXPECT_EQ(holes, 0) << size << " pixels";
    }
}

// A texture spreads over a face from its first corner (top left, seen from
// the front) to the opposite one: a 2 x 2 image shows one texel in each
// quarter of the red box's front face (columns and rows 37.9 to 63.1).
TEST(SceneRender, ATextureCoversItsFaceQuarterByQuarter) {
    QImage tex(2, 2, QImage::Format_ARGB32);
    tex.setPixel(0, 0, 0xFFFF0000u);
    tex.setPixel(1, 0, 0xFF00FF00u);
    tex.setPixel(0, 1, 0xFF0000FFu);
    tex.setPixel(1, 1, 0xFFFFFF00u);
    Material m;
    m.setTexture(tex);
    TinyScene s;
    Object& box = s.view.root.add(Kind::SolidBox);
    box.setSize(4, 4, 4);
    box.setAllMaterials(&m);
    const QImage img = render(s.view, 101, 101);
    auto is = [&](int x, int y, bool r, bool g, bool b) {
        const QRgb c = img.pixel(x, y);
        EXPECT_EQ(qRed(c) > 0, r) << x << "," << y;
        EXPECT_EQ(qGreen(c) > 0, g) << x << "," << y;
        EXPECT_EQ(qBlue(c) > 0, b) << x << "," << y;
    };
    is(44, 44, true, false, false);
    is(57, 44, false, true, false);
    is(44, 57, false, false, true);
    is(57, 57, true, true, false);
    is(39, 39, true, false, false);
    is(62, 62, true, true, false);
    EXPECT_EQ(img.pixel(36, 50), kWhite);
}

// Places and sizes that no load holds (a block read from a hostile file, a
// size that is not a number) beside the red 4-unit box of the tiny scene.
// Each picture comes back, the red box shows where it should, and where the
// odd object has nothing to show the picture is exactly the box alone.
TEST(SceneRender, HostileCoordinatesNeitherHangNorDrawAnythingWrong) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double big = 9223372036854775807.0;  // the largest 64-bit origin
    struct Case {
        const char* what;
        Kind kind;
        Vec3 pos, size;
        double rot;
        bool nothingShows;
        QPoint shows{-1, -1}, blank{-1, -1};  // a pixel it draws, one it leaves
    };
    const Case cases[] = {
        {"block at the largest origin", Kind::SolidBox, {big, big, big}, {2400, 2350, 1487}, 0, true},
        {"block beside the view at the largest origin", Kind::SolidBox, {big, 0, 5}, {1, 1, 1}, 0, true},
        // Its face at z = 4.5 runs from column 50.5 to the right, rows 50.5 +- 0.5 / 14.5 * 50.5 = 48.8 to 52.2.
        {"block from the centre to the largest origin", Kind::SolidBox, {big / 2, 0, 5}, {big, 1, 1}, 0, false,
         {80, 50}, {80, 47}},
        {"block far ahead", Kind::SolidBox, {0, 0, 1e300}, {1, 1, 1}, 0, true},
        {"block of 1e300 around the camera", Kind::SolidBox, {0, 0, 0}, {1e300, 1e300, 1e300}, 0, true},
        {"block far behind the camera", Kind::SolidBox, {0, 0, -1e300}, {4, 4, 4}, 0, true},
        {"block at infinity", Kind::SolidBox, {inf, 0, 0}, {1, 1, 1}, 0, true},
        {"block of size -infinity", Kind::SolidBox, {0, 0, 5}, {-inf, -inf, -inf}, 0, true},
        {"block at NaN", Kind::SolidBox, {nan, 0, 5}, {1, 1, 1}, 0, true},
        {"block of NaN width", Kind::SolidBox, {0, 0, 5}, {nan, 1, 1}, 0, true},
        {"hidden block turned NaN degrees", Kind::SolidBox, {0, 0, 30}, {1, 1, 1}, nan, true},
        {"hidden block turned 1e300 degrees", Kind::SolidBox, {0, 0, 30}, {1, 1, 1}, 1e300, true},
        {"block reaching from -1e300 to the camera", Kind::SolidBox, {0, 0, -5e299}, {1, 1, 1e300}, 0, false},
        {"cylinder at the largest origin", Kind::Cylinder, {big, 0, big}, {6, 6, 9}, 90, true},
        {"cylinder of size 1e300", Kind::Cylinder, {0, 0, 0}, {1e300, 1e300, 1e300}, 0, false},
        {"cylinder at -infinity", Kind::Cylinder, {0, -inf, 5}, {6, 6, 9}, 0, true},
        {"outline at the largest origin", Kind::WireCube, {big, big, big}, {1, 1, 1}, 0, true},
        {"outline at NaN", Kind::WireCube, {nan, nan, nan}, {1, 1, 1}, 0, true},
        {"outline of size infinity", Kind::WireCube, {0, 0, 0}, {inf, inf, inf}, 0, true},
        {"outline of size 1e300", Kind::WireCube, {0, 0, 0}, {1e300, 1e300, 1e300}, 0, false},
        {"outline around the camera", Kind::WireCube, {0, 0, -10}, {4, 4, 4}, 0, false},
        // Its edges at y = -5 run from the right toward the centre, row 50.5 - 5 / 29.5 * 30 = 45.4 at column 80.5.
        {"outline from -1e200 to 1e200", Kind::WireCube, {30, 0, 0}, {1, 10, 2e200}, 0, false, {80, 45}, {80, 50}},
        {"grid of size 1e300", Kind::GridPlane, {0, 0, 0}, {1e300, 1e300, 0}, 0, true},
        {"grid of size -1e300", Kind::GridPlane, {0, 0, 0}, {-1e300, -1e300, 0}, 0, true},
        {"grid of NaN size", Kind::GridPlane, {0, 0, 0}, {nan, nan, 0}, 0, true},
        {"grid at infinity", Kind::GridPlane, {inf, 0, 0}, {20, 20, 0}, 0, true},
    };
    Material redMat(0xFFFF0000u), greyMat(0xFF808080u);
    TinyScene alone;
    alone.view.root.add(Kind::SolidBox).setSize(4, 4, 4);
    alone.view.root.children().back()->setAllMaterials(&redMat);
    const QImage boxAlone = render(alone.view, 101, 101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TinyScene s;
        Object& box = s.view.root.add(Kind::SolidBox);
        box.setSize(4, 4, 4);  // front face at z = -2: columns and rows 50.5 +- 12.6
        box.setAllMaterials(&redMat);
        Object& odd = s.view.root.add(c.kind);
        odd.position = c.pos;
        odd.setSize(c.size.x, c.size.y, c.size.z);
        odd.rotX = odd.rotY = c.rot;
        odd.setAllMaterials(&greyMat);
        odd.lineColor = 0xFF00FF00u;
        const QImage img = render(s.view, 101, 101);
        ASSERT_EQ(img.size(), QSize(101, 101));
        for (const QPoint p : {QPoint(50, 50), QPoint(40, 40), QPoint(60, 60), QPoint(39, 61)}) {
            EXPECT_EQ(img.pixel(p), boxAlone.pixel(p)) << p.x() << "," << p.y();
            EXPECT_GT(red(img.pixel(p)), 0);
        }
        if (c.nothingShows) {
            EXPECT_EQ(img, boxAlone);
        }
        if (c.shows.x() >= 0) {
            EXPECT_NE(img.pixel(c.shows), kWhite);
        }
        if (c.blank.x() >= 0) {
            EXPECT_EQ(img.pixel(c.blank), kWhite);
        }
    }
}

// A wall from behind the camera to z = 0, beside the red box: its inner face
// x = 5.5 (y -1..1) is cut at the near plane and shows from column
// 50.5 + 5.5 / 10 * 50.5 = 78.3 to the right edge; at column 90.5 it is at
// depth 5.5 * 50.5 / 40 = 6.94 and spans rows 50.5 +- 50.5 / 6.94 = 43.2 to
// 57.8. The same place as an outline draws that face's edges: the top one
// passes (90, 43), the near one runs along row 45 from column 78.3 to 83.3.
TEST(SceneRender, FacesAndLinesThroughTheNearPlaneAreCutThere) {
    Material redMat(0xFFFF0000u), blueMat(0xFF0000FFu);
    struct Expect {
        int x, y;
        bool drawn;
    };
    const Expect wall[] = {{79, 50, true},  {77, 50, false}, {100, 50, true}, {90, 43, true},
                           {90, 42, false}, {90, 57, true},  {90, 58, false}, {50, 50, false}};
    const Expect outline[] = {{90, 43, true}, {80, 45, true}, {82, 45, true}, {80, 50, false}, {77, 45, false}};
    for (const bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "wall" : "outline");
        TinyScene s;
        Object& box = s.view.root.add(Kind::SolidBox);
        box.setSize(4, 4, 4);
        box.setAllMaterials(&redMat);
        Object& w = s.view.root.add(solid ? Kind::SolidBox : Kind::WireCube);
        w.setSize(1, 2, 20);
        w.setPosition(6, 0, -10);
        w.setAllMaterials(&blueMat);
        w.lineColor = 0xFF0000FFu;
        const QImage img = render(s.view, 101, 101);
        for (const Expect& e : solid ? std::span<const Expect>(wall) : std::span<const Expect>(outline)) {
            const QRgb c = img.pixel(e.x, e.y);
            EXPECT_EQ(c != kWhite && blue(c) > 0 && red(c) == 0, e.drawn) << e.x << "," << e.y;
        }
        EXPECT_GT(red(img.pixel(50, 50)), 0);
        EXPECT_EQ(img.pixel(3, 3), kWhite);
    }
}

// A camera whose place or angle is not a number draws no garbage: an angle
// that is not a number is the default 45 degrees, a place that is not one
// shows the background.
TEST(SceneRender, ACameraOfNoNumbersDrawsNoGarbage) {
    Material redMat(0xFFFF0000u);
    TinyScene s;
    Object& box = s.view.root.add(Kind::SolidBox);
    box.setSize(4, 4, 4);
    box.setAllMaterials(&redMat);
    s.view.camera->angleOfView = 45;
    const QImage at45 = render(s.view, 101, 101);
    s.view.camera->angleOfView = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(render(s.view, 101, 101), at45);
    s.view.camera->angleOfView = 90;
    s.view.camera->setPosition(std::numeric_limits<double>::quiet_NaN(), 0, -10);
    const QImage img = render(s.view, 101, 101);
    for (int y = 0; y < 101; y += 5)
        for (int x = 0; x < 101; x += 5) ASSERT_EQ(img.pixel(x, y), kWhite) << x << "," << y;
}

}  // namespace
}  // namespace tov::scene
