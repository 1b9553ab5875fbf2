#pragma once
// The 3D scene: a tree of objects seen through one camera of a viewport.
//
// Headless and plain: objects are data that the program sizes, places,
// colours, shows and hides; `render` (render.h) draws them into an image.
// Rules every object follows:
//
// * Axes: X to the right, Y DOWN, Z away from the viewer. An object's
//   `position` is its centre relative to its parent's centre; its size is
//   `width` (X), `height` (Y) and `depth` (Z) before its rotation.
// * Rotations are quarter turns: `rotX`, `rotY`, `rotZ` are degrees and are
//   taken to the nearest multiple of 90. A parent's place and turn carry its
//   children along.
// * An object is drawn only when it and all its ancestors are visible.
// * Children are kept and drawn in creation order; `deleteChildren` removes
//   them all (and theirs).
// * Materials are shared and mutable: a solid keeps a pointer to its
//   material, so a later colour change shows on every solid that uses it.
//   A colour is ARGB; alpha 0 is invisible, alpha below 255 is blended.
//   A solid face without a material is drawn in a neutral grey.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

namespace tov::scene {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// A colour material, or (with an image) the texture material.
struct Material {
    explicit Material(std::uint32_t argb = 0xFF808080u) : color(argb) {}
    std::uint32_t color;
    // A texture material: faces show this image; `color` then holds its mean
    // colour, used where the image is too small to be seen.
    QImage texture;
    void setTexture(QImage img);
};

enum class Kind { Group, Camera, WireCube, SolidBox, Cylinder, GridPlane };

class Object {
public:
    Object(Kind k, std::string name, Object* parent) : kind(k), name(std::move(name)), parent_(parent) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    const std::string name;

    Vec3 position;
    double width = 1, height = 1, depth = 1;
    double rotX = 0, rotY = 0, rotZ = 0;
    bool visible = true;

    // Solid box: front (facing -Z), back (+Z) and the four side faces.
    // Cylinder (an ellipse of width x height extruded along Z): the two end
    // faces and the side face.
    Material* front = nullptr;
    Material* back = nullptr;
    Material* side = nullptr;
    void setAllMaterials(Material* m) { front = back = side = m; }

    // Wire-frame cube and grid plane: the colour of their lines.
    std::uint32_t lineColor = 0xFF000000u;
    // Grid plane (a plane of width x height in the XY plane): a line every
    // `marks` units.
    double marks = 4;

    // Camera: what it looks at (the target's centre) and its vertical angle
    // of view in degrees.
    const Object* target = nullptr;
    double angleOfView = 45;

    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Object& add(Kind k, std::string name = {});
    void deleteChildren() { children_.clear(); }
    // This object and all its descendants.
    std::size_t countAll() const;
    // Shorthand for size and place.
    void setSize(double w, double h, double d) {
        width = w;
        height = h;
        depth = d;
    }
    void setPosition(double x, double y, double z) { position = {x, y, z}; }

private:
    Object* parent_;
    std::vector<std::unique_ptr<Object>> children_;
};

// A view: its root object, the active camera and the background colour.
class Viewport {
public:
    explicit Viewport(std::uint32_t background = 0xFFFFFFFFu) : background(background) {}
    Object root{Kind::Group, "root", nullptr};
    Object* camera = nullptr;
    std::uint32_t background;
};

// A camera's centre in world coordinates (the root's frame).
Vec3 worldPosition(const Object& o);

}  // namespace tov::scene
