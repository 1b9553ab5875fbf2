// The carton layout picture: which pixels a product covers, seen straight
// from the front. Camera 40 units in front of the centre, 60 degrees
// vertical angle of view, 200 x 200 pixels: the focal length is
// 100 / tan(30 deg) = 173.2 pixels, so a point at lateral offset s and
// depth d from the camera lands 173.2 * s / d pixels from the centre.
#include <gtest/gtest.h>

#include "carton/layout.h"

using namespace tov::carton;

namespace {
constexpr std::uint32_t kGold = 0xFFFFD700u;

SceneObject product(SceneObject::Kind kind, double w, double h, double d) {
    SceneObject o;
    o.kind = kind;
    o.width = w;
    o.height = h;
    o.depth = d;
    o.color = kGold;
    o.endColor = kSilver;
    return o;
}

// One product and no frames (the frames' lines would cross the picture).
Layout oneProduct(const SceneObject& o) {
    Layout l;
    l.products.push_back(o);
    return l;
}

struct Pixel {
    int x, y;
    bool covered;
};

void expectCovers(const QImage& img, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        const QColor c = img.pixelColor(p.x, p.y);
        if (p.covered) {
            // Gold, however it is shaded: clearly more red than blue.
            EXPECT_GT(c.red(), c.blue() + 40) << "pixel " << p.x << "," << p.y << " should show the product";
        } else {
            EXPECT_EQ(c.rgba(), kLayoutBackground) << "pixel " << p.x << "," << p.y << " should be empty";
        }
    }
}
}  // namespace

TEST(CartonLayoutPicture, ABoxCoversItsProjectedSquare) {
    // A 10-unit cube: its front face (depth 35) spans 173.2 * 5 / 35 = 24.7
    // pixels either side of the centre.
    const Layout l = oneProduct(product(SceneObject::Kind::BoxSolid, 10, 10, 10));
    const QImage img = drawLayout(l, Vec3{0, 0, -40}, 60, 200, 200);
    ASSERT_EQ(img.size(), QSize(200, 200));
    expectCovers(img, {{100, 100, true}, {103, 99, true}, {100, 80, true}, {121, 100, true}, {80, 121, true},
                       {100, 70, false}, {130, 100, false}, {70, 100, false}, {100, 130, false}, {2, 2, false}});
}

TEST(CartonLayoutPicture, ACylinderStandsUpright) {
    // Diameter 10, height 20, standing on Y: seen from the front it is
    // 20 units tall (the front rim at depth 35: 49.5 pixels up and down)
    // and 10 wide (its outline 173.2 * 5 / sqrt(40^2 - 5^2) = 21.8 pixels
    // either side). Lying along Z it would show a round end of 24.7 pixels.
    SceneObject c = product(SceneObject::Kind::Cylinder, 10, 20, 10);
    const QImage img = drawLayout(oneProduct(c), Vec3{0, 0, -40}, 60, 200, 200);
    expectCovers(img, {{100, 100, true}, {100, 56, true}, {100, 144, true}, {118, 100, true}, {82, 100, true},
                       {100, 45, false}, {100, 155, false}, {126, 100, false}, {74, 100, false}});
}

TEST(CartonLayoutPicture, HiddenProductsAndACentredCameraDrawNothing) {
    SceneObject hidden = product(SceneObject::Kind::BoxSolid, 10, 10, 10);
    hidden.visible = false;
    expectCovers(drawLayout(oneProduct(hidden), Vec3{0, 0, -40}, 60, 200, 200), {{100, 100, false}});
    const Layout shown = oneProduct(product(SceneObject::Kind::BoxSolid, 10, 10, 10));
    expectCovers(drawLayout(shown, Vec3{}, 60, 200, 200), {{100, 100, false}, {10, 10, false}});
}
