#include "platform/render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>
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
    // Any size of angle (no turn when it is not a number).
    double q = std::isfinite(degrees) ? std::fmod(std::round(degrees / 90.0), 4.0) : 0.0;
    if (q < 0) q += 4;
    const int k = std::clamp(int(q), 0, 3);
    static const int cs[4] = {1, 0, -1, 0};
    c = cs[k];
    s = cs[(k + 3) % 4];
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

// Whatever the scene holds (a huge, infinite or undefined place or size), a
// face or a line is cut in floating point before anything becomes a pixel:
// first to a cube of +-kFar around the eye (so that later cuts work with
// moderate numbers; what lies beyond is less than a pixel from where the
// cut puts it), then to the part in front of the near plane, then to a
// guard band of +-kGuard pixels around the picture (planes through the eye).
// What is left has small, finite screen coordinates that convert to
// integers safely. A corner that is not a number, infinite or beyond
// kHuge leaves its face or line out: such a place has no sensible picture
// (and kHuge keeps the plane tests below the largest double).
constexpr double kFar = 1e9;
constexpr double kHuge = 1e250;
constexpr double kGuard = 1 << 20;
// Face corners are snapped to 1/256 pixel; the coverage of a pixel centre is
// then decided in exact integer arithmetic (corners within +-2^28 units, so
// every product below stays far inside 64 bits).
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t(1) << kSubBits;
constexpr std::int64_t kHalf = kSub / 2;

bool drawable(const Vec3& p) { return std::abs(p.x) <= kHuge && std::abs(p.y) <= kHuge && std::abs(p.z) <= kHuge; }

// A point on the screen: position in pixels, 1 / view depth, and the
// texture coordinates divided by the view depth.
struct SPoint {
    double x, y, iz;
    double uz = 0, vz = 0;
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
    // The clipping planes, in the order of the cuts: the six sides of the
    // far cube, the near plane, then left, right, top and bottom of the guard
    // band. A view-space point is on the kept side when this is >= 0.
    static constexpr int kPlanes = 11;
    static constexpr int kNear = 6, kLeft = 7, kRight = 8, kTop = 9, kBottom = 10;
    double distance(int plane, const Vec3& p) const {
        switch (plane) {
        case 0: return kFar - p.x;
        case 1: return kFar + p.x;
        case 2: return kFar - p.y;
        case 3: return kFar + p.y;
        case 4: return kFar - p.z;
        case 5: return kFar + p.z;
        case kNear: return p.z - near;
        case kLeft: return p.x * focal + (cx + kGuard) * p.z;  // screen x >= -kGuard
        case kRight: return (kGuard - cx) * p.z - p.x * focal;  // screen x <= kGuard
        case kTop: return (cy + kGuard) * p.z - p.y * focal;  // screen y >= -kGuard
        default: return p.y * focal + (kGuard - cy) * p.z;  // screen y <= kGuard
        }
    }
    // Puts a point made by a cut exactly on the plane where that is one
    // coordinate.
    void onPlane(int plane, Vec3& p) const {
        switch (plane) {
        case 0: p.x = kFar; break;
        case 1: p.x = -kFar; break;
        case 2: p.y = kFar; break;
        case 3: p.y = -kFar; break;
        case 4: p.z = kFar; break;
        case 5: p.z = -kFar; break;
        case kNear: p.z = near; break;
        default: break;
        }
    }
    // Which planes `p` is on the wrong side of, one bit each.
    unsigned outside(const Vec3& p) const {
        return unsigned(p.x > kFar) | unsigned(p.x < -kFar) << 1 | unsigned(p.y > kFar) << 2 |
               unsigned(p.y < -kFar) << 3 | unsigned(p.z > kFar) << 4 | unsigned(p.z < -kFar) << 5 |
               unsigned(distance(kNear, p) < 0) << kNear | unsigned(distance(kLeft, p) < 0) << kLeft |
               unsigned(distance(kRight, p) < 0) << kRight | unsigned(distance(kTop, p) < 0) << kTop |
               unsigned(distance(kBottom, p) < 0) << kBottom;
    }
};

std::uint32_t shade(std::uint32_t argb, double f) {
    auto ch = [&](int sh) {
        const double v = ((argb >> sh) & 0xFF) * f;
        return std::uint32_t(v > 0 ? std::min(v, 255.0) + 0.5 : 0.0) << sh;  // rounds half up, as lround
    };
    return (argb & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

constexpr double kLineBias = 5e-4;  // relative depth a line may lie behind a face

// Floor and ceiling of n / d for d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    if ((n % d) < 0) --q;
    return q;
}
std::int64_t ceilDiv(std::int64_t n, std::int64_t d) { return -floorDiv(-n, d); }

// A screen coordinate (already within the guard band) in 1/256 pixel.
std::int64_t toFixed(double v) {
    constexpr std::int64_t kOffset = std::int64_t(1) << 40;  // keeps the value positive, so truncation rounds down
    return std::int64_t(v * double(kSub) + (double(kOffset) + 0.5)) - kOffset;
}

class Raster {
public:
    // Draws straight into the picture; the depth buffer is kept between
    // pictures of the thread so that a frame allocates nothing of its size.
    // Every pixel it writes is opaque (the background, opaque faces and
    // lines, blends that end opaque), so the picture is the same in the
    // premultiplied format, which a window draws without converting it.
    Raster(int w, int h, std::uint32_t bg) : w_(w), h_(h), img_(w, h, QImage::Format_ARGB32_Premultiplied) {
        if (img_.isNull()) return;  // too large to allocate: an empty picture
        color_ = reinterpret_cast<std::uint32_t*>(img_.bits());
        std::fill_n(color_, std::size_t(w) * h, bg);
        thread_local std::vector<float> depth;
        depth.assign(std::size_t(w) * h, 0.f);
        iz_ = depth.data();
    }
    bool ok() const { return color_ != nullptr; }

    // The farthest depth of each tile of kTile x kTile pixels, taken once
    // the opaque faces are drawn: lines do not write depth, so it holds for
    // the whole line pass and lets a wire-frame that lies wholly behind faces
    // be left out without stepping its pixels.
    static constexpr int kTileBits = 3, kTile = 1 << kTileBits;
    void takeTileDepths() {
        if (!ok()) return;
        tw_ = (w_ + kTile - 1) >> kTileBits;
        th_ = (h_ + kTile - 1) >> kTileBits;
        thread_local std::vector<float> tiles, column;
        tiles.resize(std::size_t(tw_) * th_);
        column.resize(std::size_t(tw_) << kTileBits);
        tiles_ = tiles.data();
        float* const col = column.data();
        constexpr float inf = std::numeric_limits<float>::infinity();
        for (int ty = 0; ty < th_; ++ty) {
            // The farthest depth of each column over the tile's rows, then of
            // each tile over its columns. A depth that is not a number (no
            // face makes one, but all the same) counts as the farthest there
            // is, so that it keeps its lines drawn.
            std::fill_n(col, std::size_t(tw_) << kTileBits, inf);
            const int ye = std::min(h_, (ty + 1) << kTileBits);
            for (int y = ty << kTileBits; y < ye; ++y) {
                const float* zrow = iz_ + std::size_t(y) * std::size_t(w_);
                for (int x = 0; x < w_; ++x) {
                    const float z = zrow[x] == zrow[x] ? zrow[x] : -inf;
                    col[x] = z < col[x] ? z : col[x];
                }
            }
            float* trow = tiles_ + std::size_t(ty) * tw_;
            for (int tx = 0; tx < tw_; ++tx) {
                float m = inf;
                for (int k = 0; k < kTile; ++k) m = std::min(m, col[(tx << kTileBits) + k]);
                trow[tx] = m;
            }
        }
    }

    // Whether every pixel of the box from (xa, ya) to (xb, yb) (screen
    // coordinates, any order) has a face nearer than `iz`, the largest
    // depth a line there has (the bias included, before lineOnScreen's
    // steps in float).
    bool behindFaces(double xa, double ya, double xb, double yb, double iz) const {
        if (!tiles_) return false;
        const double xmax = w_ - 1e-3, ymax = h_ - 1e-3;
        // A pixel more on each side, whatever the rounding of a cut end.
        auto cell = [](double v, double hi) { return int(std::clamp(v, 0.0, hi)) >> kTileBits; };
        const int tx0 = cell(std::min(xa, xb) - 1, xmax), tx1 = cell(std::max(xa, xb) + 1, xmax);
        const int ty0 = cell(std::min(ya, yb) - 1, ymax), ty1 = cell(std::max(ya, yb) + 1, ymax);
        // The float steps of a line drift from the exact depth by less than
        // one rounding per step; a line has at most max(w, h) + 1 steps.
        const double bound = iz * (1 + (std::max(w_, h_) + 16) * 0x1p-22);
        if (!(bound >= 0)) return false;
        for (int ty = ty0; ty <= ty1; ++ty) {
            const float* trow = tiles_ + std::size_t(ty) * tw_;
            for (int tx = tx0; tx <= tx1; ++tx)
                if (!(bound < double(trow[tx]))) return false;
        }
        return true;
    }

    // A convex polygon in view space (x, y, depth) with texture coordinates.
    // `on` marks the clipping planes a corner lies on (set by the cut).
    struct VPoint {
        Vec3 p;
        double u = 0, v = 0;
        unsigned on = 0;
    };

    static constexpr int kMaxPoints = 48;  // a polygon's corners, cut ones included

    void polygon(const View& view, const VPoint* poly, int n, std::uint32_t argb, const QImage* tex, bool blend,
                 double light = 1) {
        if (n < 3 || n > kMaxPoints - View::kPlanes - 1) return;
        unsigned any = 0, all = ~0u;
        for (int i = 0; i < n; ++i) {
            if (!drawable(poly[i].p)) return;
            const unsigned out = view.outside(poly[i].p);
            any |= out;
            all &= out;
        }
        if (all) return;  // wholly behind the camera or beyond one side of the guard band
        VPoint buf[2][kMaxPoints];
        const VPoint* cur = poly;
        int m = n;
        for (int k = 0; k < View::kPlanes && any; ++k) {
            if (!(any & (1u << k))) continue;
            VPoint* out = buf[k & 1];
            m = clipPolygon(view, k, cur, m, out);
            if (m < 3) return;
            cur = out;
        }
        SPoint s[kMaxPoints];
        for (int i = 0; i < m; ++i) s[i] = project(view, cur[i]);
        fill(s, m, argb, tex, blend, light);
    }

    void line(const View& view, Vec3 a, Vec3 b, std::uint32_t argb) {
        if ((argb >> 24) == 0 || !drawable(a) || !drawable(b)) return;
        // Keep the part a + (b - a) t, t0 <= t <= t1, on the kept side of
        // every plane: first of the far cube, then of the others.
        VPoint pa{a}, pb{b};
        for (const auto& [first, last] : {std::pair{0, View::kNear}, std::pair{View::kNear, View::kPlanes}}) {
            double t0 = 0, t1 = 1;
            int k0 = -1, k1 = -1;
            for (int k = first; k < last; ++k) {
                const double da = view.distance(k, pa.p), db = view.distance(k, pb.p);
                if (da >= 0 && db >= 0) continue;
                if (!(da >= 0) && !(db >= 0)) return;
                const double t = da / (da - db);
                if (da < 0) {
                    if (t > t0) t0 = t, k0 = k;
                } else if (t < t1) {
                    t1 = t, k1 = k;
                }
            }
            if (!(t0 <= t1)) return;
            const Vec3 d = pb.p - pa.p;
            if (k1 >= 0) {
                pb.p = pa.p + d * t1;
                view.onPlane(k1, pb.p);
                pb.on = 1u << k1;
            }
            if (k0 >= 0) {
                pa.p = pa.p + d * t0;
                view.onPlane(k0, pa.p);
                pa.on = 1u << k0;
            }
        }
        lineOnScreen(project(view, pa), project(view, pb), argb);
    }

    // A line between two projected points within the guard band.
    void lineOnScreen(const SPoint& pa, const SPoint& pb, std::uint32_t argb) {
        if (!ok()) return;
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
        const double xmax = w_ - eps, ymax = h_ - eps;
        auto inside = [&](const SPoint& p) { return p.x >= 0 && p.y >= 0 && p.x < xmax && p.y < ymax; };
        if (!(inside(pa) && inside(pb)) &&  // most lines lie on the picture: nothing to cut
            (!clip(-dx, pa.x) || !clip(dx, xmax - pa.x) || !clip(-dy, pa.y) || !clip(dy, ymax - pa.y)))
            return;
        const double length = std::max(std::abs(dx), std::abs(dy)) * (t1 - t0);
        if (!(length < 1e7)) return;  // cannot happen within the guard band; a safe stop all the same
        int n = int(length);
        n = std::max(1, n + (double(n) < length));  // rounded up
        // Step in 1/65536 pixel from one end to the other: exact integer
        // steps never leave the picture, so no pixel needs a bounds test.
        auto fixed16 = [](double v, double hi) { return std::int64_t(std::clamp(v, 0.0, hi) * 65536.0); };
        const std::int64_t x0 = fixed16(pa.x + dx * t0, xmax), x1 = fixed16(pa.x + dx * t1, xmax);
        const std::int64_t y0 = fixed16(pa.y + dy * t0, ymax), y1 = fixed16(pa.y + dy * t1, ymax);
        // A step is at most one pixel (65536), so the quotient in double,
        // cut toward zero, is the exact integer one: never past the end.
        const double perStep = 1.0 / n;
        const std::int64_t sx = std::int64_t(double(x1 - x0) * perStep), sy = std::int64_t(double(y1 - y0) * perStep);
        // The depth, raised by the bias, compared with the faces' depth.
        const double bias = 1 + kLineBias, diz = (pb.iz - pa.iz) * bias;
        float iz = float(pa.iz * bias + diz * t0);
        const float sz = float(diz * (t1 - t0) * perStep);
        std::int64_t x = x0, y = y0;
        const std::size_t w = std::size_t(w_);
        std::uint32_t* const color = color_;
        const float* const depth = iz_;
        if ((argb >> 24) == 0xFF) {
            for (int i = 0; i <= n; ++i, x += sx, y += sy, iz += sz) {
                const std::size_t k = std::size_t(y >> 16) * w + std::size_t(x >> 16);
                color[k] = iz < depth[k] ? color[k] : argb;  // no branch: lines go behind and before faces
            }
        } else {
            for (int i = 0; i <= n; ++i, x += sx, y += sy, iz += sz) {
                const std::size_t k = std::size_t(y >> 16) * w + std::size_t(x >> 16);
                if (!(iz < depth[k])) color[k] = mix(color[k], argb);
            }
        }
    }

    QImage image() { return std::move(img_); }

    SPoint project(const View& view, const VPoint& p) const {
        const double iz = 1.0 / (p.p.z > view.near ? p.p.z : view.near);
        double x = view.cx + p.p.x * iz * view.focal, y = view.cy - p.p.y * iz * view.focal;
        // A corner made by a cut lies on its plane: put it there exactly.
        if (p.on & (1u << View::kLeft)) x = -kGuard;
        if (p.on & (1u << View::kRight)) x = kGuard;
        if (p.on & (1u << View::kTop)) y = -kGuard;
        if (p.on & (1u << View::kBottom)) y = kGuard;
        // Within the guard band whatever rounding did (and never not a number).
        auto guard = [](double v) { return v > -kGuard ? std::min(v, kGuard) : -kGuard; };
        return {guard(x), guard(y), iz, p.u * iz, p.v * iz};
    }

private:
    // Sutherland-Hodgman against one plane. A cut point is worked out from
    // the kept end toward the other, so the two faces that share an edge get
    // the same point.
    static int clipPolygon(const View& view, int plane, const VPoint* in, int n, VPoint* out) {
        double d[kMaxPoints];
        for (int i = 0; i < n; ++i) d[i] = view.distance(plane, in[i].p);
        int m = 0;
        for (int i = 0; i < n && m < kMaxPoints; ++i) {
            const int j = i + 1 == n ? 0 : i + 1;
            const bool ki = d[i] >= 0, kj = d[j] >= 0;
            if (ki) out[m++] = in[i];
            if (ki != kj && m < kMaxPoints) {
                const VPoint& a = ki ? in[i] : in[j];
                const VPoint& b = ki ? in[j] : in[i];
                const double da = ki ? d[i] : d[j], db = ki ? d[j] : d[i];
                const double t = da / (da - db);
                VPoint c{a.p + (b.p - a.p) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
                         (a.on & b.on) | (1u << plane)};
                view.onPlane(plane, c.p);
                out[m++] = c;
            }
        }
        return m;
    }

    static std::uint32_t mix(std::uint32_t dst, std::uint32_t src) {
        const std::uint32_t a = src >> 24, na = 255 - a;
        auto ch = [&](int sh) { return ((((src >> sh) & 0xFF) * a + ((dst >> sh) & 0xFF) * na + 127) / 255) << sh; };
        return 0xFF000000u | ch(16) | ch(8) | ch(0);
    }

    // An edge's bound on the columns of a row, floor(num / d), stepped from
    // row to row exactly (quotient and remainder).
    struct Bound {
        std::int64_t q, r, d, dq, dr;
        void start(std::int64_t num, std::int64_t inc, std::int64_t den) {
            d = den;
            q = floorDiv(num, d);
            r = num - q * d;
            dq = floorDiv(inc, d);
            dr = inc - dq * d;
        }
        void step() {  // without a branch: the carry comes at no regular rhythm
            q += dq;
            r += dr;
            const std::int64_t carry = -std::int64_t(r >= d);
            r -= d & carry;
            q -= carry;
        }
    };

    // A convex polygon on the screen. A pixel belongs to it when its centre
    // is inside every edge, decided exactly on the snapped corners, with a
    // top-left rule for centres on an edge: two faces that share an edge
    // never both get, nor both miss, a pixel along it. Each row's span is
    // worked out from the edges, so the loop over its pixels only tests depth.
    void fill(const SPoint* s, int m, std::uint32_t argb, const QImage* tex, bool blend, double light) {
        if (!ok()) return;
        std::int64_t X[kMaxPoints], Y[kMaxPoints];
        std::int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
        for (int i = 0; i < m; ++i) {
            X[i] = toFixed(s[i].x);
            Y[i] = toFixed(s[i].y);
            minX = std::min(minX, X[i]);
            maxX = std::max(maxX, X[i]);
            minY = std::min(minY, Y[i]);
            maxY = std::max(maxY, Y[i]);
        }
        // The pixel centres within the bounds, on the picture.
        const std::int64_t x0 = std::max<std::int64_t>(0, ceilDiv(minX - kHalf, kSub));
        const std::int64_t x1 = std::min<std::int64_t>(w_ - 1, floorDiv(maxX - kHalf, kSub));
        const std::int64_t y0 = std::max<std::int64_t>(0, ceilDiv(minY - kHalf, kSub));
        const std::int64_t y1 = std::min<std::int64_t>(h_ - 1, floorDiv(maxY - kHalf, kSub));
        if (x0 > x1 || y0 > y1) return;
        // The turn of the polygon and the corners that carry its depth
        // plane: the largest triangle of the fan from corner 0.
        std::int64_t best = 0;
        int bi = 0;
        for (int i = 1; i + 1 < m; ++i) {
            const std::int64_t c = (X[i] - X[0]) * (Y[i + 1] - Y[0]) - (Y[i] - Y[0]) * (X[i + 1] - X[0]);
            if ((c < 0 ? -c : c) > (best < 0 ? -best : best)) best = c, bi = i;
        }
        if (best == 0) return;
        const std::int64_t sgn = best > 0 ? 1 : -1;

        // Edge A x + B y + C >= 0 inside (minus 1 where the top-left rule
        // leaves the edge out). Per row, an edge with A > 0 bounds the span
        // on the left, A < 0 on the right, A = 0 keeps or drops the row.
        Bound left[kMaxPoints], right[kMaxPoints];
        std::int64_t flat[kMaxPoints], flatInc[kMaxPoints];
        int nl = 0, nr = 0, nf = 0;
        const std::int64_t Y0 = y0 * kSub + kHalf;
        for (int i = 0; i < m; ++i) {
            const int j = i + 1 == m ? 0 : i + 1;
            const std::int64_t A = (Y[i] - Y[j]) * sgn, B = (X[j] - X[i]) * sgn;
            if (A == 0 && B == 0) continue;
            const std::int64_t bias = (A > 0 || (A == 0 && B > 0)) ? 0 : 1;
            const std::int64_t inc = kSub * B;
            if (A == 0) {
                flat[nf] = B * (Y0 - Y[i]) - bias;
                flatInc[nf++] = inc;
            } else if (A > 0) {  // x >= ceil(N / (256 A)), N = A Xi - B (Y - Yi) + bias - 128 A
                left[nl++].start(-(A * X[i] - B * (Y0 - Y[i]) + bias - kHalf * A), inc, kSub * A);
            } else {  // x <= floor(N / (256 |A|)), N = |A| Xi + B (Y - Yi) - bias - 128 |A|
                right[nr++].start(-A * X[i] + B * (Y0 - Y[i]) - bias + kHalf * A, inc, -kSub * A);
            }
        }

        // Depth (and texture) planes over the screen from the chosen triangle.
        const int c1 = bi, c2 = bi + 1;
        const double ax = double(X[0]) / kSub, ay = double(Y[0]) / kSub;
        const double dx1 = double(X[c1] - X[0]) / kSub, dy1 = double(Y[c1] - Y[0]) / kSub;
        const double dx2 = double(X[c2] - X[0]) / kSub, dy2 = double(Y[c2] - Y[0]) / kSub;
        const double det = double(best) / double(kSub * kSub);
        struct Plane {
            double f0, gx, gy;
        };
        auto plane = [&](double f0, double f1, double f2) {
            const double d1 = f1 - f0, d2 = f2 - f0;
            return Plane{f0, (d1 * dy2 - d2 * dy1) / det, (d2 * dx1 - d1 * dx2) / det};
        };
        const Plane pz = plane(s[0].iz, s[c1].iz, s[c2].iz);
        const bool textured = tex && !tex->isNull();
        Plane pu{}, pv{};
        if (textured) {
            pu = plane(s[0].uz, s[c1].uz, s[c2].uz);
            pv = plane(s[0].vz, s[c1].vz, s[c2].vz);
        }
        auto at = [&](const Plane& p, std::int64_t x, double py) {
            return float(std::clamp(p.f0 + p.gx * (double(x) + 0.5 - ax) + p.gy * (py - ay), -1e30, 1e30));
        };
        const float gz = float(std::clamp(pz.gx, -1e30, 1e30));

        for (std::int64_t y = y0; y <= y1; ++y) {
            std::int64_t xs = x0, xe = x1;
            bool keep = true;
            for (int i = 0; i < nf; ++i) {
                keep = keep && flat[i] >= 0;
                flat[i] += flatInc[i];
            }
            for (int i = 0; i < nl; ++i) {
                xs = std::max(xs, -left[i].q);
                left[i].step();
            }
            for (int i = 0; i < nr; ++i) {
                xe = std::min(xe, right[i].q);
                right[i].step();
            }
            if (!keep || xs > xe) continue;
            const double py = double(y) + 0.5;
            std::uint32_t* crow = color_ + std::size_t(y) * std::size_t(w_);
            float* zrow = iz_ + std::size_t(y) * std::size_t(w_);
            const float z0 = at(pz, xs, py);
            const int len = int(xe - xs) + 1;
            std::uint32_t* cspan = crow + xs;
            float* zspan = zrow + xs;
            if (!blend && !textured) {
                // Written without branches, so that the compiler can do
                // several pixels at once.
                for (int k = 0; k < len; ++k) {
                    const float z = z0 + gz * float(k);
                    const std::uint32_t win = -std::uint32_t(z > zspan[k]);
                    zspan[k] = std::max(z, zspan[k]);
                    cspan[k] = (argb & win) | (cspan[k] & ~win);
                }
                continue;
            }
            const float u0 = textured ? at(pu, xs, py) : 0.f, v0 = textured ? at(pv, xs, py) : 0.f;
            const float gu = float(std::clamp(pu.gx, -1e30, 1e30)), gv = float(std::clamp(pv.gx, -1e30, 1e30));
            for (int k = 0; k < len; ++k) {
                const float z = z0 + gz * float(k);
                if (!(z > zspan[k])) continue;
                std::uint32_t col = argb;
                if (textured) col = shade(texel(*tex, (u0 + gu * float(k)) / z, (v0 + gv * float(k)) / z), light);
                if (blend) {
                    cspan[k] = mix(cspan[k], col);
                } else {
                    cspan[k] = col;
                    zspan[k] = z;
                }
            }
        }
    }

    // The texture's pixel at (u, v), repeating beyond 0..1.
    static std::uint32_t texel(const QImage& tex, float u, float v) {
        auto index = [](float t, int n) {
            if (!std::isfinite(t)) return 0;
            const float f = t - std::floor(t);  // 0 <= f <= 1
            return std::min(n - 1, std::max(0, int(f * float(n))));
        };
        const int tx = index(u, tex.width()), ty = index(v, tex.height());
        return reinterpret_cast<const std::uint32_t*>(tex.constScanLine(ty))[tx] | 0xFF000000u;
    }

    int w_, h_;
    QImage img_;
    std::uint32_t* color_ = nullptr;  // img_'s pixels, rows without padding (32-bit pixels)
    float* iz_ = nullptr;
    float* tiles_ = nullptr;  // the tiles' farthest depths, once taken
    int tw_ = 0, th_ = 0;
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
        raster.takeTileDepths();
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
        if (n > Raster::kMaxPoints) return;
        if (!facing(worldPts[0], normal, m, closed)) return;
        Vec3 viewPts[Raster::kMaxPoints];
        for (int i = 0; i < n; ++i) viewPts[i] = view.toView(worldPts[i]);
        faceInView(viewPts, n, normal, m);
    }

    // Whether a face may show: not invisible, and (when it closes a solid
    // and hides what is behind) turned toward the eye.
    bool facing(Vec3 worldCorner, Vec3 normal, const Material* m, bool closed) const {
        const std::uint32_t alpha = (m ? m->color : 0xFF808080u) >> 24;
        if (alpha == 0) return false;
        return !(closed && alpha == 0xFF && dot(normal, view.eye - worldCorner) <= 0);
    }

    // A face that shows, its corners in view space.
    void faceInView(const Vec3* viewPts, int n, Vec3 normal, const Material* m) {
        const std::uint32_t base = m ? m->color : 0xFF808080u;
        const std::uint32_t alpha = base >> 24;
        if (n > Raster::kMaxPoints - 2) return;
        const QImage* tex = m && !m->texture.isNull() ? &m->texture : nullptr;
        Raster::VPoint poly[Raster::kMaxPoints];
        static const double uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < n; ++i) poly[i] = {viewPts[i], n == 4 ? uv[i][0] : 0, n == 4 ? uv[i][1] : 0};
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
        // The eight corners, in the world and in view space, each worked out
        // once; corner i has x, y, z at +1 where bit 0, 1, 2 is set.
        Vec3 world[8], inView[8];
        bool done[8] = {};
        auto at = [&](const int* c) {
            const int i = (c[0] > 0) | (c[1] > 0) << 1 | (c[2] > 0) << 2;
            if (!done[i]) {
                world[i] = t.apply(corner(o, c[0], c[1], c[2]));
                inView[i] = view.toView(world[i]);
                done[i] = true;
            }
            return i;
        };
        Vec3 pts[4];
        for (const F& f : faces) {
            const Material* m = mats[f.mat];
            const Vec3 normal = t.turn({double(f.n[0]), double(f.n[1]), double(f.n[2])});
            if (!facing(world[at(f.c[0])], normal, m, true)) continue;
            for (int i = 0; i < 4; ++i) pts[i] = inView[at(f.c[i])];
            faceInView(pts, 4, normal, m);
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
        bool inside = true;  // in front of the camera and within the guard band: project each corner once
        for (const Vec3& p : c) inside = inside && drawable(p) && view.outside(p) == 0;
        if (!inside) {
            for (const auto& e : edges) raster.line(view, c[e[0]], c[e[1]], o.lineColor);
            return;
        }
        SPoint s[8];
        double x0 = kGuard, x1 = -kGuard, y0 = kGuard, y1 = -kGuard, iz = 0;
        for (int i = 0; i < 8; ++i) {
            s[i] = raster.project(view, {c[i]});
            x0 = std::min(x0, s[i].x), x1 = std::max(x1, s[i].x);
            y0 = std::min(y0, s[i].y), y1 = std::max(y1, s[i].y);
            iz = std::max(iz, s[i].iz);
        }
        // Its edges lie within the corners' box on the screen and no nearer
        // than its nearest corner: wholly behind faces, nothing of it shows.
        if (raster.behindFaces(x0, y0, x1, y1, iz * (1 + kLineBias))) return;
        for (const auto& e : edges) raster.lineOnScreen(s[e[0]], s[e[1]], o.lineColor);
    }

    void grid(const Object& o, const Transform& t) {
        if ((o.lineColor >> 24) == 0 || !(o.marks > 0)) return;
        const double hw = o.width / 2, hh = o.height / 2;
        auto count = [&](double size) {  // lines after the first, at most 4000 (none for a size that is not a number)
            const double n = std::floor(size / o.marks);
            return n >= 0 ? int(std::min(4000.0, n)) : -1;
        };
        const int nx = count(o.width), ny = count(o.height);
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
    if (!raster.ok()) return {};
    if (vp.camera) {
        View view;
        view.eye = worldPosition(*vp.camera);
        const Vec3 target = vp.camera->target ? worldPosition(*vp.camera->target) : view.eye + Vec3{0, 0, 1};
        view.fwd = normalized(target - view.eye);
        // Camera on its target (or either not a number): look ahead.
        if (!(dot(view.fwd, view.fwd) > 0.5)) view.fwd = {0, 0, 1};
        Vec3 upRef{0, -1, 0};
        if (std::abs(dot(view.fwd, upRef)) > 0.9999) upRef = {0, 0, 1};
        view.right = normalized(cross(view.fwd, upRef));
        view.up = cross(view.right, view.fwd);
        const double angle = std::isfinite(vp.camera->angleOfView) ? vp.camera->angleOfView : 45.0;
        const double fov = std::clamp(angle, 1.0, 179.0) * std::numbers::pi / 180;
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
