/*
 * Builds the fixed scene graphs of the four 3D views once, in the constructor. In the load view,
 * Dummy1 carries the camera, the floor and the space outlines, and ContainerArea holds the blocks
 * drawn later. The cargo, container and cargo-line previews each get a camera aimed at their root,
 * solid boxes and wire outlines, and, where used, a cylinder. The preview handlers only resize,
 * move, recolour and show or hide these objects, most of which start hidden. textureImage computes
 * the pattern set on TextureMaterialSource1.
 */
#include "view3d/scenes.h"

#include <cmath>

namespace tov {

using SK = scene::Kind;

View3dScenes::View3dScenes() {
    TextureMaterialSource1.setTexture(textureImage());

    // Load scene: the camera, the floor and the outlines of the space hang on
    // Dummy1; every block drawn later hangs on ContainerArea.
    Dummy1 = &loadView.root.add(SK::Group, "Dummy1");
    ContainerArea = &Dummy1->add(SK::WireCube, "ContainerArea");
    LoadingArea = &Dummy1->add(SK::WireCube, "LoadingArea");
    LoadingArea->visible = false;
    Floor3D = &Dummy1->add(SK::GridPlane, "Floor3D");
    Floor3D->rotX = 270;
    Floor3D->marks = 4;
    Floor3D->lineColor = 0x50505050u;
    Floor3D->visible = false;
    Camera1 = &Dummy1->add(SK::Camera, "Camera1");
    Camera1->target = ContainerArea;
    Camera1->angleOfView = 28;
    Camera1->setPosition(0, -100, -100);
    loadView.camera = Camera1;

    // Each preview camera aims at its view's root, starts at (0, -100, -100) like Camera1, and
    // becomes that view's camera.
    auto camera = [](scene::Viewport& v, const char* name) {
        scene::Object& c = v.root.add(SK::Camera, name);
        c.target = &v.root;
        c.angleOfView = 28;
        c.setPosition(0, -100, -100);
        v.camera = &c;
        return &c;
    };

    CameraCargo = camera(cargoView, "CameraCargo");
    Cargo3D = &cargoView.root.add(SK::SolidBox, "Cargo3D");
    Cargo3D->setAllMaterials(&ColorMaterialSource1);
    StrokeCubeCargo = &cargoView.root.add(SK::WireCube, "StrokeCubeCargo");
    Cylinder3D = &cargoView.root.add(SK::Cylinder, "Cylinder3D");
    // Turned 90 degrees about X, the same rotation DrawcargoClick and drawLinePreview set again.
    Cylinder3D->rotX = 90;
    Cylinder3D->visible = false;
    Pallet3D = &cargoView.root.add(SK::SolidBox, "Pallet3D");
    Pallet3D->setAllMaterials(&ColorMaterialSource3);
    Pallet3D->visible = false;
    StrokeCubePallet = &cargoView.root.add(SK::WireCube, "StrokeCubePallet");
    StrokeCubePallet->visible = false;

    CameraContainer = camera(containerView, "CameraContainer");
    StrokeCon3D = &containerView.root.add(SK::WireCube, "StrokeCon3D");
    Con3D = &containerView.root.add(SK::SolidBox, "Con3D");
    Con3D->visible = false;
    ConPallet3D = &containerView.root.add(SK::SolidBox, "ConPallet3D");
    ConPallet3D->setAllMaterials(&ColorMaterialSource3);
    ConPallet3D->visible = false;
    StrokePallet3D = &containerView.root.add(SK::WireCube, "StrokePallet3D");
    StrokePallet3D->visible = false;

    Camera2 = camera(lineView, "Camera2");
    Rectangle3D1 = &lineView.root.add(SK::SolidBox, "Rectangle3D1");
    Rectangle3D1->setAllMaterials(&ColorMaterialSource1);
    StrokeCube1 = &lineView.root.add(SK::WireCube, "StrokeCube1");
    Ellipse3D1 = &lineView.root.add(SK::Cylinder, "Ellipse3D1");
    Ellipse3D1->rotX = 90;
    Ellipse3D1->visible = false;
    Rectangle3D2 = &lineView.root.add(SK::SolidBox, "Rectangle3D2");
    Rectangle3D2->setAllMaterials(&ColorMaterialSource3);
    Rectangle3D2->visible = false;
    StrokeCube2 = &lineView.root.add(SK::WireCube, "StrokeCube2");
    StrokeCube2->visible = false;
}

// Builds a 32×32 pattern from two nested sines. grain stays within 0..1, so red runs 205..235,
// green 170..195 and blue 120..135. At x = 0, y = 0, grain is 0.5, which gives 220, 182 and 127
// after truncation.
QImage View3dScenes::textureImage() {
    QImage img(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double grain = 0.5 + 0.5 * std::sin(x * 0.9 + 2.0 * std::sin(y * 0.35));
            const int r = 205 + int(30 * grain), g = 170 + int(25 * grain), b = 120 + int(15 * grain);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    return img;
}

}  // namespace tov
