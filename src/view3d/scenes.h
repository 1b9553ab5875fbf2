#pragma once
// The 3D scenes of the window and their shared materials: the load scene of
// `Viewport3D1`, the previews of the cargo editor (`ViewportCargo3D`), the
// container editor (`ViewportContainer3D`) and the cargo-line editor
// (`Viewport3D3`). These objects exist for the whole run; the load redraw
// adds and deletes run-time objects under `ContainerArea` only, the
// previews only size, place, colour, show and hide theirs.
//
// One scene unit of the load scene is 500 hundredths of the user's length
// unit (kSceneUnit); the cargo preview uses one user unit, the container
// preview ten.
#include <cstdint>

#include "platform/scene.h"

namespace tov {

struct View3dScenes {
    View3dScenes();
    View3dScenes(const View3dScenes&) = delete;
    View3dScenes& operator=(const View3dScenes&) = delete;

    static constexpr double kSceneUnit = 500;  // hundredths per scene unit

    // ---- materials, shared by every scene
    scene::Material ColorMat[40];  // ColorMat1 .. ColorMat40: cargo lines 1 .. 40
    // The colour material of cargo line `line` (1-based), none outside 1..40.
    scene::Material* colorMatOfLine(long long line) {
        return line >= 1 && line <= 40 ? &ColorMat[line - 1] : nullptr;
    }
    scene::Material ColorMaterialSource1{0xFF808080u};  // transparent / khaki solids, previews
    scene::Material ColorMaterialSource2{0xFF000000u};  // black: pallet bases
    scene::Material ColorMaterialSource3{0xFFDEB887u};  // burlywood: pallet decks
    scene::Material ColorMaterialSource4{0xFFFFFFFFu};  // white: earlier steps in report mode
    scene::Material ColorMaterialSource5{0xFFC0C0C0u};  // silver: cylinder ends
    scene::Material TextureMaterialSource1;             // texture mode

    // ---- load scene
    scene::Viewport loadView{0xFFFFFFFFu};
    scene::Object* Dummy1;
    scene::Object* Camera1;
    scene::Object* Floor3D;
    scene::Object* ContainerArea;
    scene::Object* LoadingArea;

    // ---- cargo editor preview (one scene unit per user unit)
    scene::Viewport cargoView{0xFFFFFFFFu};
    scene::Object* CameraCargo;
    scene::Object* Cargo3D;
    scene::Object* StrokeCubeCargo;
    scene::Object* Cylinder3D;
    scene::Object* Pallet3D;
    scene::Object* StrokeCubePallet;

    // ---- container editor preview (one scene unit per ten user units)
    scene::Viewport containerView{0xFFFFFFFFu};
    scene::Object* CameraContainer;
    scene::Object* StrokeCon3D;
    scene::Object* Con3D;
    scene::Object* ConPallet3D;
    scene::Object* StrokePallet3D;

    // ---- cargo-line editor preview (one scene unit per user unit)
    scene::Viewport lineView{0xFFFFFFFFu};
    scene::Object* Camera2;
    scene::Object* Rectangle3D1;
    scene::Object* StrokeCube1;
    scene::Object* Ellipse3D1;
    scene::Object* Rectangle3D2;
    scene::Object* StrokeCube2;

    // The picture of texture mode: a light wood grain, made here so that no
    // image file is needed.
    static QImage textureImage();
};

}  // namespace tov
