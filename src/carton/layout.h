#pragma once
// The carton designer's 3D layout as plain data: the three wire frames
// (product block, carton inside, carton outside) and one solid per packed
// product, placed layer by layer; and the camera that orbits the carton.
//
// Scene units are ten length units. The scene's vertical axis points down
// (a larger Y is lower); depth (Z) runs along the carton length and holds
// the rows, width (X) runs across and holds the places of a row, height (Y)
// holds the layers. Product positions are relative to the block's centre.
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "carton/design.h"

namespace tov::carton {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

struct SceneObject {
    enum class Kind { Frame, Cylinder, BoxSolid, BoxOutline };
    Kind kind = Kind::Frame;
    std::string name;  // the frames' names; empty for products
    int position = 0;  // product position number, from 1
    Vec3 centre;
    double width = 0, height = 0, depth = 0;  // X, Y, Z extents
    std::uint32_t color = 0xFF000000u;        // ARGB; cylinder sides and boxes
    std::uint32_t endColor = 0;               // cylinder end faces
    bool visible = true;
};

// The most product positions one layout draws.
constexpr int kMaxLayoutPositions = 1000;

struct Layout {
    std::vector<SceneObject> frames;    // outside, inside, block
    std::vector<SceneObject> products;  // children of the block frame
    long long positions = 0;            // all positions of the design
    bool truncated = false;             // more packed products than drawn
};

// Only the positions that hold a product get objects: those up to the
// quantity per carton, and no more than kMaxLayoutPositions of them.
Layout buildLayout(const DesignInput& in, const DesignResult& r, std::uint32_t productColor);

// Silver, the cylinders' end faces.
constexpr std::uint32_t kSilver = 0xFFC0C0C0u;

// The camera position for the largest carton size m (scene units), the
// elevation e (degrees from the vertical) and the azimuth a (degrees).
Vec3 cameraPosition(double m, double elevation, double azimuth);

// An azimuth brought back into 0 to 360.
double wrapAzimuth(double a);

}  // namespace tov::carton

namespace tov::carton {

// Draws the layout as the camera at `camera` sees it, looking at the
// carton's centre with the given angle of view (degrees, vertical): the
// layout is built as a 3D scene (wire frames, shaded solids and cylinders)
// and drawn by the shared renderer. The picture is light grey where nothing
// is, and stays so for a camera at the centre.
QImage drawLayout(const Layout& layout, const Vec3& camera, double angleOfView, int width, int height);

constexpr std::uint32_t kLayoutBackground = 0xFFE8E8E8u;

}  // namespace tov::carton
