// The carton layout on the shared 3D scene: the layout's plain objects
// become scene objects in one group at the origin, the designer's camera
// looks at the hidden carton cube there, and the software renderer draws
// the picture (the same renderer as the load view).
#include <map>
#include <memory>

#include "carton/layout.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace tov::carton {

namespace {
scene::Vec3 toScene(const Vec3& v) { return {v.x, v.y, v.z}; }

// The materials the scene's solids point to, one per colour, alive while
// the scene is drawn.
class Materials {
public:
    scene::Material* of(std::uint32_t argb) {
        auto& m = byColor_[argb];
        if (!m) m = std::make_unique<scene::Material>(argb);
        return m.get();
    }

private:
    std::map<std::uint32_t, std::unique_ptr<scene::Material>> byColor_;
};

void addProduct(scene::Object& block, const SceneObject& o, Materials& materials) {
    switch (o.kind) {
        case SceneObject::Kind::BoxSolid: {
            scene::Object& s = block.add(scene::Kind::SolidBox);
            s.setSize(o.width, o.height, o.depth);
            s.position = toScene(o.centre);
            s.setAllMaterials(materials.of(o.color));
            s.visible = o.visible;
            return;
        }
        case SceneObject::Kind::BoxOutline:
        case SceneObject::Kind::Frame: {
            scene::Object& w = block.add(scene::Kind::WireCube);
            w.setSize(o.width, o.height, o.depth);
            w.position = toScene(o.centre);
            w.lineColor = o.color;
            w.visible = o.visible;
            return;
        }
        case SceneObject::Kind::Cylinder: {
            // The scene's cylinder runs along Z; a quarter turn about X
            // stands it upright, its length then running along Y.
            scene::Object& c = block.add(scene::Kind::Cylinder);
            c.setSize(o.width, o.depth, o.height);
            c.rotX = 90;
            c.position = toScene(o.centre);
            c.side = materials.of(o.color);
            c.front = c.back = materials.of(o.endColor);
            c.visible = o.visible;
            return;
        }
    }
}
}  // namespace

QImage drawLayout(const Layout& layout, const Vec3& camera, double angleOfView, int width, int height) {
    scene::Viewport view(kLayoutBackground);
    Materials materials;
    scene::Object& group = view.root.add(scene::Kind::Group, "DummyCTN");
    scene::Object& target = group.add(scene::Kind::SolidBox, "CubeCarton");
    target.visible = false;

    // Products sit in the block frame.
    scene::Object* block = &group;
    for (const SceneObject& o : layout.frames) {
        scene::Object& w = group.add(scene::Kind::WireCube, o.name);
        w.setSize(o.width, o.height, o.depth);
        w.position = toScene(o.centre);
        w.lineColor = o.color;
        w.visible = o.visible;
        if (o.name == "StrokeCTN") block = &w;
    }
    for (const SceneObject& o : layout.products) addProduct(*block, o, materials);

    // A camera at the carton's centre has no direction to look in: the
    // picture stays empty.
    if (camera.x != 0 || camera.y != 0 || camera.z != 0) {
        scene::Object& cam = view.root.add(scene::Kind::Camera, "CameraCTN");
        cam.position = toScene(camera);
        cam.target = &target;
        cam.angleOfView = angleOfView;
        view.camera = &cam;
    }
    QImage img = scene::render(view, width, height);
    if (img.isNull()) {
        img = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
        img.fill(QColor::fromRgba(kLayoutBackground));
    }
    return img;
}

}  // namespace tov::carton
