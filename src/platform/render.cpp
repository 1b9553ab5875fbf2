#include "platform/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace tov::scene {

namespace {

// ------------------------------------------------------------ geometry

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Vec3 normalized(Vec3 a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? a * (1 / l) : a;
}

// A place and a quarter-turn rotation: world = r * local + t.
struct Transform {
    std::array<std::array<double, 3>, 3> r{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Vec3 t;
    Vec3 apply(Vec3 p) const {
        return {r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + t.x,
                r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + t.y,
                r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z + t.z};
    }
    Vec3 turn(Vec3 p) const {
        return {r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z, r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z,
                r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z};
    }
};

Transform mul(const Transform& a, const Transform& b) {
    Transform c;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) c.r[i][j] = a.r[i][0] * b.r[0][j] + a.r[i][1] * b.r[1][j] + a.r[i][2] * b.r[2][j];
    c.t = a.apply(b.t);
    return c;
}

// cos and sin of a quarter turn, exactly.
void quarter(double degrees, int& c, int& s) {
    long q = std::lround(degrees / 90.0) % 4;
    if (q < 0) q += 4;
    static const int cs[4] = {1, 0, -1, 0};
    c = cs[q];
    s = cs[(q + 3) % 4];
}

Transform local(const Object& o) {
    int c, s;
    Transform rx, ry, rz;
    quarter(o.rotX, c, s);
    rx.r = {{{1, 0, 0}, {0, double(c), double(-s)}, {0, double(s), double(c)}}};
    quarter(o.rotY, c, s);
    ry.r = {{{double(c), 0, double(s)}, {0, 1, 0}, {double(-s), 0, double(c)}}};
    quarter(o.rotZ, c, s);
    rz.r = {{{double(c), double(-s), 0}, {double(s), double(c), 0}, {0, 0, 1}}};
    Transform t = mul(rz, mul(ry, rx));
    t.t = o.position;
    return t;
}

// The world transform of `o` under a parent at `parent`.
Transform childOf(const Transform& parent, const Object& o) {
    if (o.rotX == 0 && o.rotY == 0 && o.rotZ == 0) {  // the common case: a move only
        Transform t = parent;
        t.t = parent.apply(o.position);
        return t;
    }
    return mul(parent, local(o));
}

Transform worldOf(const Object& o) {
    Transform t = local(o);
    for (const Object* p = o.parent(); p; p = p->parent()) t = mul(local(*p), t);
    return t;
}

// ------------------------------------------------------------ raster target

struct Pixel {
    float x, y, iz;  // screen position and 1 / view depth
    float u, v;      // texture coordinates
};

struct View {
    Vec3 eye, right, up, fwd;
    double focal = 1, cx = 0, cy = 0;
    double near = 0.05;
    Vec3 light;
    Vec3 toView(Vec3 p) const {
        const Vec3 d = p - eye;
        return {dot(d, right), dot(d, up), dot(d, fwd)};
    }
};

std::uint32_t shade(std::uint32_t argb, double f) {
    auto ch = [&](int sh) {
        const double v = std::min(255.0, ((argb >> sh) & 0xFF) * f);
        return std::uint32_t(std::lround(v)) << sh;
    };
    return (argb & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

constexpr double kLineBias = 5e-4;  // relative depth a line may lie behind a face

class Raster {
public:
    // Draws straight into the picture; the depth buffer is kept between
    // pictures of the thread so that a frame allocates nothing of its size.
    Raster(int w, int h, std::uint32_t bg) : w_(w), h_(h), img_(w, h, QImage::Format_ARGB32) {
        color_ = reinterpret_cast<std::uint32_t*>(img_.bits());
        std::fill_n(color_, std::size_t(w) * h, bg);
        thread_local std::vector<float> depth;
        depth.assign(std::size_t(w) * h, 0.f);
        iz_ = depth.data();
    }

    // A convex polygon in view space (x, y, depth) with texture coordinates.
    struct VPoint {
        Vec3 p;
        double u = 0, v = 0;
    };

    static constexpr int kMaxPoints = 32;  // a polygon's corners, clipped ones included

    void polygon(const View& view, const VPoint* poly, int n, std::uint32_t argb, const QImage* tex, bool blend,
                 double light = 1) {
        if (n < 3 || n > kMaxPoints - 2) return;
        // Keep the part in front of the near plane (a convex polygon gains
        // at most one corner).
        VPoint clipped[kMaxPoints];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const VPoint& a = poly[i];
            const VPoint& b = poly[(i + 1) % n];
            const bool ina = a.p.z >= view.near, inb = b.p.z >= view.near;
            if (ina && m < kMaxPoints) clipped[m++] = a;
            if (ina != inb && m < kMaxPoints) {
                const double t = (view.near - a.p.z) / (b.p.z - a.p.z);
                clipped[m++] = {a.p + (b.p - a.p) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
            }
        }
        if (m < 3) return;
        Pixel s[kMaxPoints];
        for (int i = 0; i < m; ++i) s[i] = project(view, clipped[i]);
        for (int i = 1; i + 1 < m; ++i) triangle(s[0], s[i], s[i + 1], argb, tex, blend, light);
    }

    void line(const View& view, Vec3 a, Vec3 b, std::uint32_t argb) {
        if ((argb >> 24) == 0) return;
        if (a.z < view.near && b.z < view.near) return;
        if (a.z < view.near) a = a + (b - a) * ((view.near - a.z) / (b.z - a.z));
        if (b.z < view.near) b = b + (a - b) * ((view.near - b.z) / (a.z - b.z));
        lineOnScreen(project(view, {a}), project(view, {b}), argb);
    }

    // A line between two projected points in front of the camera.
    void lineOnScreen(const Pixel& pa, const Pixel& pb, std::uint32_t argb) {
        // Keep the part of the line on the picture (parameter t0..t1), so
        // that the loop below needs no bounds test.
        const double dx = pb.x - pa.x, dy = pb.y - pa.y;
        double t0 = 0, t1 = 1;
        auto clip = [&](double p, double q) {  // keep where p * t <= q
            if (p == 0) return q >= 0;
            const double r = q / p;
            if (p < 0) t0 = std::max(t0, r);
            else t1 = std::min(t1, r);
            return t0 <= t1;
        };
        const double eps = 1e-3;
        auto inside = [&](const Pixel& p) { return p.x >= 0 && p.y >= 0 && p.x < w_ - eps && p.y < h_ - eps; };
        if (!(inside(pa) && inside(pb)) &&  // most lines lie on the picture: nothing to cut
            (!clip(-dx, pa.x) || !clip(dx, w_ - eps - pa.x) || !clip(-dy, pa.y) || !clip(dy, h_ - eps - pa.y)))
            return;
        const double steps = std::ceil(std::max(std::abs(dx), std::abs(dy)) * (t1 - t0));
        if (!(steps < 1e6)) return;  // off to infinity: nothing sensible to draw
        const int n = std::max(1, int(steps));
        const bool opaque = (argb >> 24) == 0xFF;
        const double diz = double(pb.iz) - pa.iz;
        float x = float(pa.x + dx * t0), y = float(pa.y + dy * t0), iz = float(pa.iz + diz * t0);
        const float sx = float(dx * (t1 - t0) / n), sy = float(dy * (t1 - t0) / n), sz = float(diz * (t1 - t0) / n);
        const float bias = float(1 + kLineBias);
        for (int i = 0; i <= n; ++i, x += sx, y += sy, iz += sz) {
            const int px = std::clamp(int(x), 0, w_ - 1), py = std::clamp(int(y), 0, h_ - 1);
            const std::size_t k = std::size_t(py) * w_ + std::size_t(px);
            if (iz * bias < iz_[k]) continue;
            color_[k] = opaque ? argb : mix(color_[k], argb);
        }
    }

    QImage image() { return std::move(img_); }


    Pixel project(const View& view, const VPoint& p) const {
        const double iz = 1.0 / p.p.z;
        return {float(view.cx + p.p.x * iz * view.focal), float(view.cy - p.p.y * iz * view.focal), float(iz),
                float(p.u * iz), float(p.v * iz)};
    }

private:

    static std::uint32_t mix(std::uint32_t dst, std::uint32_t src) {
        const std::uint32_t a = src >> 24, na = 255 - a;
        auto ch = [&](int sh) { return ((((src >> sh) & 0xFF) * a + ((dst >> sh) & 0xFF) * na + 127) / 255) << sh; };
        return 0xFF000000u | ch(16) | ch(8) | ch(0);
    }

    void triangle(const Pixel& a, const Pixel& b, const Pixel& c, std::uint32_t argb, const QImage* tex, bool blend,
                  double light) {
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (area == 0 || !std::isfinite(area)) return;
        const float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
        const float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
        const int x0 = std::max(0, int(std::ceil(minx - 0.5f))), x1 = std::min(w_ - 1, int(std::ceil(maxx - 0.5f)) - 1);
        const int y0 = std::max(0, int(std::ceil(miny - 0.5f))), y1 = std::min(h_ - 1, int(std::ceil(maxy - 0.5f)) - 1);
        if (x0 > x1 || y0 > y1) return;
        // Edge functions, oriented so that inside is >= 0, with a top-left
        // rule so that a pixel centre on a shared edge belongs to one face.
        const float sgn = area > 0 ? 1.f : -1.f;
        struct Edge {
            float a, b, c;
            bool topLeft;
        };
        auto edge = [&](const Pixel& p, const Pixel& q) {
            Edge e{(p.y - q.y) * sgn, (q.x - p.x) * sgn, (p.x * q.y - p.y * q.x) * sgn, false};
            e.topLeft = e.a > 0 || (e.a == 0 && e.b > 0);
            return e;
        };
        const Edge e0 = edge(b, c), e1 = edge(c, a), e2 = edge(a, b);
        const float inv = 1.f / std::abs(area);
        const float dizdx = (e0.a * a.iz + e1.a * b.iz + e2.a * c.iz) * inv;  // depth step along a row
        const bool textured = tex && !tex->isNull();
        const int tw = textured ? tex->width() : 0, th = textured ? tex->height() : 0;
        for (int y = y0; y <= y1; ++y) {
            const float py = y + 0.5f;
            // The row's span between the edges, one pixel wider on each side
            // so that the exact tests below decide the boundary pixels.
            int xs = x0, xe = x1;
            for (const Edge* e : {&e0, &e1, &e2}) {
                if (e->a == 0) continue;
                const float X = -(e->b * py + e->c) / e->a - 0.5f;  // the edge crosses the row here
                if (!(std::abs(X) < 1e7f)) continue;
                if (e->a > 0)
                    xs = std::max(xs, int(std::floor(X)) - 1);
                else
                    xe = std::min(xe, int(std::ceil(X)) + 1);
            }
            if (xs > xe) continue;
            // Each pixel's edge values are worked out afresh, not stepped
            // along the row: the two faces on either side of a shared edge
            // then get exactly opposite values, so a pixel centre next to
            // the diagonal of a box face goes to one of them and never to
            // neither (stepping rounds both ways and left holes).
            const float r0 = e0.b * py + e0.c, r1 = e1.b * py + e1.c, r2 = e2.b * py + e2.c;
            std::uint32_t* crow = color_ + std::size_t(y) * w_;
            float* zrow = iz_ + std::size_t(y) * w_;
            float iz = ((e0.a * (xs + 0.5f) + r0) * a.iz + (e1.a * (xs + 0.5f) + r1) * b.iz +
                        (e2.a * (xs + 0.5f) + r2) * c.iz) *
                       inv;
            for (int x = xs; x <= xe; ++x, iz += dizdx) {
                const float px = x + 0.5f;
                const float w0 = e0.a * px + r0, w1 = e1.a * px + r1, w2 = e2.a * px + r2;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                if ((w0 == 0 && !e0.topLeft) || (w1 == 0 && !e1.topLeft) || (w2 == 0 && !e2.topLeft)) continue;
                if (iz <= zrow[x]) continue;
                std::uint32_t col = argb;
                if (textured) {
                    const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
                    const float u = (l0 * a.u + l1 * b.u + l2 * c.u) / iz;
                    const float v = (l0 * a.v + l1 * b.v + l2 * c.v) / iz;
                    int tx = int(std::floor(u * tw)) % tw, ty = int(std::floor(v * th)) % th;
                    if (tx < 0) tx += tw;
                    if (ty < 0) ty += th;
                    const std::uint32_t t = reinterpret_cast<const std::uint32_t*>(tex->constScanLine(ty))[tx];
                    col = shade(t | 0xFF000000u, light);
                }
                if (blend) {
                    crow[x] = mix(crow[x], col);
                } else {
                    crow[x] = col;
                    zrow[x] = iz;
                }
            }
        }
    }

    int w_, h_;
    QImage img_;
    std::uint32_t* color_;  // img_'s pixels, rows without padding (32-bit pixels)
    float* iz_;
};

// How much light a face with this normal gets.
double lightOf(const View& view, Vec3 normal) {
    return 0.45 + 0.55 * std::max(0.0, dot(normalized(normal), view.light));
}

// ------------------------------------------------------------ the scene walk

struct Face {
    std::vector<Raster::VPoint> poly;  // view space
    std::uint32_t color;
    const QImage* tex;
    double light;
};

class Walker {
public:
    Walker(const View& v, Raster& r) : view(v), raster(r) {}

    // Two passes over the tree: the faces, then the lines, so that every
    // line is tested against all opaque faces; blended faces come last.
    void draw(const Object& root) {
        linePass = false;
        walk(root, Transform{});
        linePass = true;
        walk(root, Transform{});
        for (auto& f : blended) raster.polygon(view, f.poly.data(), int(f.poly.size()), f.color, f.tex, true, f.light);
    }

private:
    void walk(const Object& o, const Transform& parentWorld) {
        if (!o.visible) return;
        const Transform t = childOf(parentWorld, o);
        switch (o.kind) {
        case Kind::SolidBox:
            if (!linePass) box(o, t);
            break;
        case Kind::Cylinder:
            if (!linePass) cylinder(o, t);
            break;
        case Kind::WireCube:
            if (linePass) wireCube(o, t);
            break;
        case Kind::GridPlane:
            if (linePass) grid(o, t);
            break;
        case Kind::Group:
        case Kind::Camera: break;
        }
        for (const auto& c : o.children()) walk(*c, t);
    }

    // A face with its outward normal (world), drawn when it faces the eye.
    void face(const Vec3* worldPts, int n, Vec3 normal, const Material* m, bool closed) {
        const std::uint32_t base = m ? m->color : 0xFF808080u;
        const std::uint32_t alpha = base >> 24;
        if (alpha == 0 || n > Raster::kMaxPoints - 2) return;
        if (closed && alpha == 0xFF && dot(normal, view.eye - worldPts[0]) <= 0) return;
        const QImage* tex = m && !m->texture.isNull() ? &m->texture : nullptr;
        Raster::VPoint poly[Raster::kMaxPoints];
        static const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < n; ++i) poly[i] = {view.toView(worldPts[i]), n == 4 ? uv[i][0] : 0, n == 4 ? uv[i][1] : 0};
        const double light = lightOf(view, normal);
        const std::uint32_t col = shade(base, light);
        if (alpha == 0xFF)
            raster.polygon(view, poly, n, col, tex, false, light);
        else
            blended.push_back({std::vector<Raster::VPoint>(poly, poly + n), col, tex, light});
    }

    static Vec3 corner(const Object& o, int sx, int sy, int sz) {
        return {sx * o.width / 2, sy * o.height / 2, sz * o.depth / 2};
    }

    void box(const Object& o, const Transform& t) {
        struct F {
            int n[3];
            int c[4][3];
            int mat;  // 0 front, 1 back, 2 side
        };
        static const F faces[6] = {
            {{0, 0, -1}, {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}}, 0},
            {{0, 0, 1}, {{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}, 1},
            {{-1, 0, 0}, {{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}}, 2},
            {{1, 0, 0}, {{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}}, 2},
            {{0, -1, 0}, {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}, 2},
            {{0, 1, 0}, {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, 2},
        };
        const Material* mats[3] = {o.front, o.back, o.side};
        Vec3 pts[4];
        for (const F& f : faces) {
            const Material* m = mats[f.mat];
            if (m && (m->color >> 24) == 0) continue;
            for (int i = 0; i < 4; ++i) pts[i] = t.apply(corner(o, f.c[i][0], f.c[i][1], f.c[i][2]));
            face(pts, 4, t.turn({double(f.n[0]), double(f.n[1]), double(f.n[2])}), m, true);
        }
    }

    void cylinder(const Object& o, const Transform& t) {
        constexpr int kSides = 16;
        const double rx = o.width / 2, ry = o.height / 2, hz = o.depth / 2;
        std::array<Vec3, kSides> ring;
        for (int i = 0; i < kSides; ++i) {
            const double a = 2 * std::numbers::pi * i / kSides;
            ring[i] = {rx * std::cos(a), ry * std::sin(a), 0};
        }
        Vec3 pts[4];
        if (!(o.side && (o.side->color >> 24) == 0)) {
            for (int i = 0; i < kSides; ++i) {
                const Vec3 p = ring[i], q = ring[(i + 1) % kSides];
                pts[0] = t.apply({p.x, p.y, -hz});
                pts[1] = t.apply({q.x, q.y, -hz});
                pts[2] = t.apply({q.x, q.y, hz});
                pts[3] = t.apply({p.x, p.y, hz});
                const Vec3 mid = (p + q) * 0.5;
                face(pts, 4, t.turn({mid.x / std::max(rx, 1e-9) / std::max(rx, 1e-9), mid.y / std::max(ry, 1e-9) / std::max(ry, 1e-9), 0}),
                     o.side, true);
            }
        }
        Vec3 cap[kSides];
        for (int end = 0; end < 2; ++end) {
            const Material* m = end == 0 ? o.front : o.back;
            if (m && (m->color >> 24) == 0) continue;
            const double z = end == 0 ? -hz : hz;
            for (int i = 0; i < kSides; ++i) cap[end == 0 ? kSides - 1 - i : i] = t.apply({ring[i].x, ring[i].y, z});
            face(cap, kSides, t.turn({0, 0, end == 0 ? -1.0 : 1.0}), m, true);
        }
    }

    void wireCube(const Object& o, const Transform& t) {
        if ((o.lineColor >> 24) == 0) return;
        std::array<Vec3, 8> c;
        for (int i = 0; i < 8; ++i)
            c[i] = view.toView(t.apply(corner(o, i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1)));
        static const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                         {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
        bool inFront = true;
        for (const Vec3& p : c) inFront = inFront && p.z >= view.near;
        if (!inFront) {
            for (const auto& e : edges) raster.line(view, c[e[0]], c[e[1]], o.lineColor);
            return;
        }
        Pixel s[8];
        for (int i = 0; i < 8; ++i) s[i] = raster.project(view, {c[i]});
        for (const auto& e : edges) raster.lineOnScreen(s[e[0]], s[e[1]], o.lineColor);
    }

    void grid(const Object& o, const Transform& t) {
        if ((o.lineColor >> 24) == 0 || !(o.marks > 0)) return;
        const double hw = o.width / 2, hh = o.height / 2;
        const int nx = int(std::min(4000.0, std::floor(o.width / o.marks)));
        const int ny = int(std::min(4000.0, std::floor(o.height / o.marks)));
        for (int i = 0; i <= nx; ++i) {
            const double x = -hw + i * o.marks;
            raster.line(view, view.toView(t.apply({x, -hh, 0})), view.toView(t.apply({x, hh, 0})), o.lineColor);
        }
        for (int i = 0; i <= ny; ++i) {
            const double y = -hh + i * o.marks;
            raster.line(view, view.toView(t.apply({-hw, y, 0})), view.toView(t.apply({hw, y, 0})), o.lineColor);
        }
    }

    const View& view;
    Raster& raster;
    bool linePass = false;
    std::vector<Face> blended;
};

}  // namespace

Vec3 worldPosition(const Object& o) { return worldOf(o).t; }

QImage render(const Viewport& vp, int width, int height) {
    if (width < 1 || height < 1) return {};
    Raster raster(width, height, vp.background | 0xFF000000u);
    if (vp.camera) {
        View view;
        view.eye = worldPosition(*vp.camera);
        const Vec3 target = vp.camera->target ? worldPosition(*vp.camera->target) : view.eye + Vec3{0, 0, 1};
        view.fwd = normalized(target - view.eye);
        if (dot(view.fwd, view.fwd) == 0) view.fwd = {0, 0, 1};  // camera on its target: look ahead
        Vec3 upRef{0, -1, 0};
        if (std::abs(dot(view.fwd, upRef)) > 0.9999) upRef = {0, 0, 1};
        view.right = normalized(cross(view.fwd, upRef));
        view.up = cross(view.right, view.fwd);
        const double fov = std::clamp(vp.camera->angleOfView, 1.0, 179.0) * std::numbers::pi / 180;
        view.focal = (height / 2.0) / std::tan(fov / 2);
        view.cx = width / 2.0;
        view.cy = height / 2.0;
        view.light = normalized(view.up * 0.8 + view.right * 0.35 - view.fwd * 0.5);
        Walker w(view, raster);
        w.draw(vp.root);
    }
    return raster.image();
}

}  // namespace tov::scene
