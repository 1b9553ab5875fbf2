/*
 * Turns the designer's inputs into layers, carton count, scene cubes, shown size, weights and
 * volumes, and joins the fields' shown texts into a summary. computeDesign works outwards:
 * products plus gaps form the block, clearance makes the inside and board makes the outside, each
 * divided by ten into scene units. The shown size is then read back from the single-precision
 * outside cube. summaryText only joins strings, apart from working out the unbalance figure.
 */
#include "carton/design.h"

#include <algorithm>
#include <cmath>

#include "platform/format.h"

namespace tov::carton {

namespace {
// A number held to two decimals, rounded half away from zero, as the size,
// weight and volume fields keep it.
double twoDecimals(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

// Each count is rounded first; 4 along, 3 across and 2 layers give 24.
long long positionsOf(const DesignInput& in, int layers) {
    return roundHalfEven(in.alongLength) * roundHalfEven(in.acrossWidth) * layers;
}

DesignResult computeDesign(const DesignInput& in) {
    DesignResult r;

    const long long n = roundHalfEven(in.perCarton);
    const long long perLayer = roundHalfEven(in.alongLength) * roundHalfEven(in.acrossWidth);
    // Layers round up: 24 products at 12 per layer give 2, and 25 give 3. One layer is forced when
    // a layer already holds every product (this includes 0 products) or when the layout has no
    // positions.
    long long layers = perLayer > 0 ? n / perLayer : 1;
    if (perLayer > 0 && n % perLayer > 0) ++layers;
    if (perLayer >= n) layers = 1;
    r.layers = static_cast<int>(std::max<long long>(layers, 1));
    r.layerCaption = r.layers == 1 ? "layer" : "layers";

    // Cartons round up too: 1440 at 24 per carton give 60, and 1450 give 61. With no order
    // quantity or nothing per carton the count stays 0.
    if (in.orderQuantity > 0 && n > 0) {
        const long long q = roundHalfEven(in.orderQuantity);
        r.cartons = q / n + (q % n > 0 ? 1 : 0);
    }

    // The product block in length units, then into the scene.
    double bl = in.length * in.alongLength;
    // Gaps lie only between neighbours: 4 products of 50 with a gap of 2 make 4·50 + 3·2 = 206.
    if (in.alongLength > 1) bl += in.gapL * (in.alongLength - 1);
    double bw = (in.cylinder ? in.length : in.width) * in.acrossWidth;
    if (in.acrossWidth > 1) bw += in.gapW * (in.acrossWidth - 1);
    // Full layers are counted, so a part-filled top layer still adds its whole height.
    double bh = in.height * r.layers;
    if (r.layers > 1) bh += in.gapH * (r.layers - 1);
    // The default 200 × 90 × 120 block becomes 20 × 9 × 12 scene units.
    r.block = {static_cast<float>(bl / 10), static_cast<float>(bw / 10), static_cast<float>(bh / 10)};

    // Each clearance once per axis; three boards on the length, two on the
    // width, four on the height.
    r.inside = {static_cast<float>(r.block.depth + in.clearL / 10),
                static_cast<float>(r.block.width + in.clearW / 10),
                static_cast<float>(r.block.height + in.clearH / 10)};
    const double t = in.board;
    r.outside = {static_cast<float>(r.inside.depth + 3 * t / 10),
                 static_cast<float>(r.inside.width + 2 * t / 10),
                 static_cast<float>(r.inside.height + 4 * t / 10)};

    // Multiplying the float cube back by ten carries single precision, which the two-decimal
    // rounding then trims.
    const double ol = static_cast<double>(r.outside.depth) * 10;
    const double ow = static_cast<double>(r.outside.width) * 10;
    const double oh = static_cast<double>(r.outside.height) * 10;
    r.cartonL = twoDecimals(ol > ow ? ol : ow);
    r.cartonW = twoDecimals(ol > ow ? ow : ol);
    r.cartonH = twoDecimals(oh);

    // The products really packed, not the positions of full layers.
    r.netWeight = twoDecimals(in.perCarton * in.weight);
    r.grossWeight = twoDecimals(r.netWeight + in.packageWeight);

    const double divisor = in.metric ? 1000000.0 : 1728.0;
    // The volume comes from the rounded shown size, so it agrees with the fields: 200 × 90 × 120 /
    // 1,000,000 = 2.16 when metric.
    r.cartonVolume = twoDecimals(r.cartonL * r.cartonW * r.cartonH / divisor);

    // The largest outside side in scene units, which placeCamera uses through MaxSizeCTN.
    r.maxSize = std::max(r.outside.width, r.outside.depth);
    if (r.outside.height > r.maxSize) r.maxSize = r.outside.height;

    // A cylinder's volume is π·(d/2)²·h with π taken as 3.14; both shapes share the divisor.
    if (in.cylinder)
        r.productVolume = in.length * 3.14 * 0.5 * in.length * 0.5 * in.height;
    else
        r.productVolume = in.length * in.width * in.height;
    r.productVolume /= divisor;
    r.productVolumeText = formatFloat("0.00", r.productVolume);
    return r;
}

std::string summaryText(const SummaryTexts& s) {
    std::string t = "*** Product detail ***\r\rID : " + s.id + "\r" + "Description : " + s.description + "\r";
    if (s.cylinder)
        t += "Diameter " + s.length + " x Height " + s.height + " " + s.lengthUnit + "\r";
    else
        t += "Size " + s.length + " x " + s.width + " x " + s.height + " " + s.lengthUnit + "\r";
    t += "Volume " + s.productVolume + " " + s.volumeUnit + "  Weight " + s.weight + " " + s.weightUnit;
    // The quantity is compared as text, so this line appears only when the field does not read
    // exactly "0".
    if (s.orderQuantity != "0") t += "\rQuantity " + s.orderQuantity + " " + s.countingUnit;
    t += std::string("\r") + "Shape : " + (s.cylinder ? "cylinder" : "box") + "\r\r";

    t += "*** Product arrange ***\r\rQuantity per carton " + s.perCarton + " " + s.countCaption + "\r";
    t += "Layout " + s.alongLength + " x " + s.acrossWidth + " x " + s.layers + " ";
    // With 4 × 3 × 3 = 36 positions for 25 products, the layout line gains " = 36 " and a further
    // line reads "Unbalance 11".
    const bool unbalanced = s.positions != s.perCartonValue;
    if (unbalanced) t += " = " + floatToStr(s.positions) + " ";
    t += s.countCaption;
    if (unbalanced) t += "\rUnbalance " + floatToStr(s.positions - s.perCartonValue) + " " + s.countCaption;
    t += "\r\r";

    // The Partition section appears only when some gap or clearance is above zero. Each of its two
    // lines has its own flag.
    if (s.insideGaps || s.outsideGaps) {
        t += "\r*** Partition ***\r\r";
        if (s.insideGaps)
            t += "Inside | " + s.gapL + " | " + s.gapW + " | " + s.gapH + " | " + s.lengthUnit + "\r";
        if (s.outsideGaps)
            t += "Outside | " + s.clearL + " | " + s.clearW + " | " + s.clearH + " | " + s.lengthUnit + "\r";
        t += "\r\r";
    }

    t += "*** Package detail ***\r\rPaper thickness " + s.board + " " + s.boardUnit + "\r" + "Package weight " +
         s.packageWeight + " " + s.packageWeightUnit + "\r" + "Join flap " + s.jointFlap + " " + s.jointFlapUnit +
         "\r\r";

    t += "*** Carton summary ***\r\r";
    if (s.orderQuantity != "0") t += "Quantity " + s.cartons + " " + s.cartonsCaption + "\r";
    t += "Size " + s.cartonL + " x " + s.cartonW + " x " + s.cartonH + " " + s.cartonSizeUnit + "\r" + "Volume " +
         s.cartonVolume + " " + s.cartonVolumeUnit + "\r" + "N.W. " + s.netWeight + " " + s.cartonWeightUnit +
         "  G.W. " + s.grossWeight + " " + s.cartonWeightUnit;
    return t;
}

}  // namespace tov::carton
