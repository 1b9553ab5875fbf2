// Paints the carton layout in perspective: a small painter's-algorithm
// drawing of the layout objects, enough for the designer's view and its
// design image.
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "carton/layout.h"

namespace tov::carton {

namespace {
Vec3 sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 scaled(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
// A zero vector comes back unchanged instead of being divided by zero.
Vec3 unit(const Vec3& a) {
    const double n = std::sqrt(dot(a, a));
    return n > 0 ? scaled(a, 1 / n) : a;
}

// A pinhole camera: forward, right and up are unit axes, focal is the image-plane distance in
// pixels, and cx, cy is the screen centre.
struct View {
    Vec3 eye, forward, right, up;
    double focal = 1, cx = 0, cy = 0;
    // Screen position, or false when the point is behind the camera.
    bool project(const Vec3& p, QPointF& out) const {
        const Vec3 d = sub(p, eye);
        const double z = dot(d, forward);
        // Points less than 0.001 in front of the eye are refused; screen Y grows downward, hence
        // the minus on the up term.
        if (z <= 1e-3) return false;
        out = QPointF(cx + focal * dot(d, right) / z, cy - focal * dot(d, up) / z);
        return true;
    }
};

// One flat polygon to paint; distance is the squared distance from the eye to its corner average
// and serves only for sorting.
struct Face {
    std::vector<Vec3> corners;
    Vec3 normal;
    std::uint32_t color;
    bool edges;  // outlined in black
    double distance = 0;
};

QColor shade(std::uint32_t argb, const Vec3& normal, const Vec3& toEye) {
    // Light runs from 1 head-on to 0.45 edge-on, and abs lights both sides alike: a red of 200
    // seen at 60 degrees (cosine 0.5) gets 0.725, so 145. Alpha is dropped.
    const double light = 0.45 + 0.55 * std::abs(dot(unit(normal), unit(toEye)));
    const QColor c = QColor::fromRgba(argb);
    return QColor(static_cast<int>(c.red() * light), static_cast<int>(c.green() * light),
                  static_cast<int>(c.blue() * light));
}

// The eight corners of a box around `c` with half sizes hx, hy, hz.
std::vector<Vec3> corners(const Vec3& c, double hx, double hy, double hz) {
    std::vector<Vec3> v;
    // Bit 1 of the index picks +x, bit 2 picks +y and bit 4 picks +z, so corner 0 is all minus and
    // corner 7 all plus.
    for (int i = 0; i < 8; ++i)
        v.push_back({c.x + (i & 1 ? hx : -hx), c.y + (i & 2 ? hy : -hy), c.z + (i & 4 ? hz : -hz)});
    return v;
}

// Each face lists four corners sharing one bit, in order around the face; face 0 (bit 4 clear)
// matches normal -Z. Each edge joins corners differing in one bit.
const int kBoxFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
const Vec3 kBoxNormals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
const int kBoxEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                              {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// The offset moves the box from block-relative to scene position; edges makes each face outlined
// in black.
void addBox(std::vector<Face>& faces, const SceneObject& o, Vec3 offset, bool edges) {
    const auto v = corners(add(o.centre, offset), o.width / 2, o.height / 2, o.depth / 2);
    for (int f = 0; f < 6; ++f)
        faces.push_back({{v[kBoxFaces[f][0]], v[kBoxFaces[f][1]], v[kBoxFaces[f][2]], v[kBoxFaces[f][3]]},
                         kBoxNormals[f], o.color, edges});
}

void addCylinder(std::vector<Face>& faces, const SceneObject& o, Vec3 offset) {
    // Each end is a 24-sided polygon filled with the end colour and outlined; the sides get
    // normals at the middle of their step and no outline.
    constexpr int n = 24;
    const Vec3 c = add(o.centre, offset);
    const double r = o.width / 2, hy = o.height / 2;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        top.push_back({c.x + r * std::cos(a), c.y - hy, c.z + r * std::sin(a)});
        bottom.push_back({c.x + r * std::cos(a), c.y + hy, c.z + r * std::sin(a)});
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const double a = 2 * std::numbers::pi * (i + 0.5) / n;
        faces.push_back({{top[i], top[j], bottom[j], bottom[i]}, {std::cos(a), 0, std::sin(a)}, o.color, false});
    }
    faces.push_back({top, {0, -1, 0}, o.endColor, true});
    faces.push_back({bottom, {0, 1, 0}, o.endColor, true});
}
}  // namespace

QImage drawLayout(const Layout& layout, const Vec3& camera, double angleOfView, int width, int height) {
    // The image is at least 1 by 1 and already grey, so the early return for an empty size or a
    // camera at the origin still yields a picture.
    QImage img(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    img.fill(QColor::fromRgba(kLayoutBackground));
    if (width <= 0 || height <= 0 || dot(camera, camera) <= 0) return img;

    View v;
    v.eye = camera;
    v.forward = unit(scaled(camera, -1));
    // The scene's Y points down, so "up" on the screen is -Y.
    Vec3 worldUp{0, -1, 0};
    // Looking almost straight up or down, the cross product with -Y would nearly vanish, so +Z
    // serves as up instead.
    if (std::abs(dot(v.forward, worldUp)) > 0.999) worldUp = {0, 0, 1};
    v.right = unit(cross(v.forward, worldUp));
    v.up = cross(v.right, v.forward);
    const double half = std::clamp(angleOfView, 1.0, 179.0) * std::numbers::pi / 360;
    // The angle is clamped to 1 to 179 degrees: a height of 400 at 45 degrees gives 200 / tan
    // 22.5, about 483 pixels.
    v.focal = (height / 2.0) / std::tan(half);
    v.cx = width / 2.0;
    v.cy = height / 2.0;

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    auto drawFrame = [&](const SceneObject& o, const Vec3& offset) {
        const auto c = corners(add(o.centre, offset), o.width / 2, o.height / 2, o.depth / 2);
        p.setPen(QPen(QColor::fromRgba(o.color), 1));
        for (const auto& e : kBoxEdges) {
            QPointF a, b;
            if (v.project(c[e[0]], a) && v.project(c[e[1]], b)) p.drawLine(a, b);
        }
    };

    // Products sit in the block frame, which sits at the origin.
    Vec3 blockCentre;
    // Without a frame of that name, products are offset by zero.
    for (const SceneObject& o : layout.frames)
        if (o.name == "StrokeCTN") blockCentre = o.centre;
    std::vector<Face> faces;
    for (const SceneObject& o : layout.products) {
        if (!o.visible) continue;
        // Outline boxes make no faces here; the solids' own black edges take their place.
        if (o.kind == SceneObject::Kind::BoxSolid) addBox(faces, o, blockCentre, true);
        if (o.kind == SceneObject::Kind::Cylinder) addCylinder(faces, o, blockCentre);
    }
    for (Face& f : faces) {
        Vec3 mid;
        for (const Vec3& c : f.corners) mid = add(mid, c);
        mid = scaled(mid, 1.0 / static_cast<double>(f.corners.size()));
        f.distance = dot(sub(mid, v.eye), sub(mid, v.eye));
    }
    // Farthest first, so nearer faces paint over farther ones.
    std::sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.distance > b.distance; });

    // Frames are drawn first and beneath all faces, with no sorting against them.
    for (const SceneObject& o : layout.frames) drawFrame(o, {});
    for (const Face& f : faces) {
        QPolygonF poly;
        bool ok = true;
        for (const Vec3& c : f.corners) {
            QPointF q;
            ok = ok && v.project(c, q);
            poly << q;
        }
        // A face with any corner behind the camera is dropped whole.
        if (!ok) continue;
        // The light direction is taken from the face's first corner.
        p.setBrush(shade(f.color, f.normal, sub(v.eye, f.corners[0])));
        p.setPen(f.edges ? QPen(QColor(0, 0, 0), 1) : Qt::NoPen);
        p.drawPolygon(poly);
    }
    return img;
}

}  // namespace tov::carton
