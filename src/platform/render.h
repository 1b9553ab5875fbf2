#pragma once
// The software renderer: draws a viewport's scene (scene.h) into an image.
//
// Our own depth-buffered rasteriser, so that the program's views and the
// report pictures come out the same on every machine and without a graphics
// device (the tests run headless). What it draws:
//
// * Solid boxes and cylinders as flat-coloured faces, each face shaded by
//   its turn toward a light that moves with the camera (so the faces of a
//   box stay apart at any angle). Opaque faces write the depth buffer;
//   faces whose material has an alpha below 255 are blended over what is
//   drawn, after all opaque faces and lines; alpha 0 draws nothing.
// * Wire-frame cubes and grid planes as one-pixel lines, tested against the
//   depth buffer with a small bias so that an edge lying on a face shows.
// * A perspective view from the viewport's camera toward its target, with
//   the camera's vertical angle of view; up is -Y.
//
// Pixel centres are sampled (a pixel belongs to a face when its centre is
// inside, decided exactly on corners snapped to 1/256 pixel), so adjoining
// faces leave no gaps and paint no pixel twice.
//
// Any coordinates are safe: faces and lines are cut to what can show before
// anything becomes a pixel, so a place or size that is huge, infinite or not
// a number never loops or overflows. A corner that is not a number, infinite
// or beyond 1e250 from the eye leaves its face or line out.
#include <QImage>

#include "platform/scene.h"

namespace tov::scene {

// The picture of `view` as seen by its camera, `width` x `height` pixels
// (an empty image when either is below 1). Without a camera only the
// background is drawn.
QImage render(const Viewport& view, int width, int height);

}  // namespace tov::scene
