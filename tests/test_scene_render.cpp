// The scene layer and the software renderer on tiny scenes whose pixels can
// be worked out by hand: a camera 10 units in front of the origin looking
// along +Z with a 90-degree angle of view on a 101 x 101 picture, so a point
// (x, y, z) lands on column 50.5 + x / (z + 10) * 50.5 and row
// 50.5 + y / (z + 10) * 50.5 (Y points down).
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tov::scene
