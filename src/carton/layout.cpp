/*
 * Turns a calculated carton design into plain scene data and places the orbit camera. buildLayout
 * adds three wire frames, then walks layers, rows and places. For each drawn position it emits one
 * upright cylinder or one solid plus one outline box, placed relative to the block's centre. The
 * camera and azimuth helpers stand alone.
 */
#include "carton/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/format.h"

namespace tov::carton {

namespace {
// The name is what drawLayout matches on; the centre stays at the origin.
SceneObject frame(const char* name, const Cube& c, std::uint32_t color) {
    SceneObject o;
    o.kind = SceneObject::Kind::Frame;
    o.name = name;
    o.width = c.width;
    o.height = c.height;
    o.depth = c.depth;
    o.color = color;
    return o;
}
}  // namespace

Layout buildLayout(const DesignInput& in, const DesignResult& r, std::uint32_t productColor) {
    Layout out;
    out.frames.push_back(frame("StrokeOUTSIDE", r.outside, 0xFF000000u));
    out.frames.push_back(frame("StrokeINSIDE", r.inside, 0xFFFFFFFFu));
    out.frames.push_back(frame("StrokeCTN", r.block, 0xFF000000u));

    const long long rows = roundHalfEven(in.alongLength);
    const long long places = roundHalfEven(in.acrossWidth);
    const long long packed = roundHalfEven(in.perCarton);
    out.positions = positionsOf(in, r.layers);
    // 1200 per carton and 1500 positions give drawn 1000 and truncated true; 24 and 30 give 24 and
    // false.
    const long long drawn = std::min<long long>({packed, out.positions, kMaxLayoutPositions});
    out.truncated = std::min(packed, out.positions) > drawn;

    const double D = r.block.depth, W = r.block.width, H = r.block.height;
    const double l = in.length / 10, w = in.width / 10, h = in.height / 10;
    // Gaps count only between two or more rows, places or layers.
    const double gl = rows > 1 ? in.gapL / 10 : 0;
    const double gw = places > 1 ? in.gapW / 10 : 0;
    const double gh = r.layers > 1 ? in.gapH / 10 : 0;

    int n = 0;
    // Layer 0 sits lowest because Y points down; rows start at +Z, and places count down so
    // numbering runs from -X to +X.
    for (int k = 0; k < r.layers && n < drawn; ++k)
        for (long long j = 0; j < rows && n < drawn; ++j)
            for (long long i = places - 1; i >= 0 && n < drawn; --i) {
                ++n;
                if (in.cylinder) {
                    SceneObject c;
                    c.kind = SceneObject::Kind::Cylinder;
                    c.position = n;
                    c.width = c.depth = l;  // upright: the diameter on X and Z
                    c.height = h;
                    // Both horizontal steps use the length l as the diameter.
                    c.centre.z = D / 2 - l / 2 - j * l - j * gl - 0.05;
                    c.centre.x = W / 2 - l / 2 - i * l - i * gw - 0.05;
                    c.centre.y = H / 2 - h / 2 - k * h - k * gh - 0.05;
                    c.color = productColor;
                    c.endColor = kSilver;
                    out.products.push_back(c);
                } else {
                    SceneObject o;
                    o.kind = SceneObject::Kind::BoxOutline;
                    o.position = n;
                    o.depth = l;
                    o.width = w;
                    o.height = h;
                    o.centre.z = -0.005 + D / 2 - l / 2 - j * l - j * gl;
                    o.centre.x = -0.005 + W / 2 - w / 2 - i * w - i * gw;
                    o.centre.y = -0.005 + H / 2 - h / 2 - k * h - k * gh;
                    o.color = 0xFF000000u;
                    // The solid is 0.01 smaller each way and is pushed before its outline, so each
                    // box position adds two objects.
                    SceneObject s = o;
                    s.kind = SceneObject::Kind::BoxSolid;
                    s.depth = l - 0.01;
                    s.width = w - 0.01;
                    s.height = h - 0.01;
                    s.centre = {o.centre.x + 0.005, o.centre.y - 0.005, o.centre.z + 0.005};
                    s.color = productColor;
                    out.products.push_back(s);
                    out.products.push_back(o);
                }
            }
    return out;
}

// Each part is rounded to a whole number, then scaled by 1.8: m 50, elevation 60 and azimuth 0
// give x 43 x 1.8 = 77.4, y 25 x -1.8 = -45 and z 0.
Vec3 cameraPosition(double m, double elevation, double azimuth) {
    const double e = elevation * std::numbers::pi / 180;
    const double a = azimuth * std::numbers::pi / 180;
    return {static_cast<double>(roundHalfEven(m * std::sin(e) * std::cos(a))) * 1.8,
            static_cast<double>(roundHalfEven(m * std::cos(e))) * -1.8,
            static_cast<double>(roundHalfEven(m * std::sin(e) * std::sin(a))) * -1.8};
}

// One correction only: 370 gives 10, -15 gives 345, and 360 stays.
double wrapAzimuth(double a) {
    if (a > 360) a -= 360;
    if (a < 0) a += 360;
    return a;
}

}  // namespace tov::carton
