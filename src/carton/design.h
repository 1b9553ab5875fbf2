#pragma once
// The carton for a number of identical products, worked out from the
// designer's inputs with no controls involved.
//
// Sizes come in the user's length unit. The designer's 3D scene keeps the
// product block, the carton inside and the carton outside as wire-frame
// cubes whose sizes are single-precision numbers in scene units (one scene
// unit is ten length units); the carton size is read back from the outside
// cube, so it carries that single precision. The layout, the pattern and the
// camera all read the cube sizes kept here.
#include <string>

namespace tov::carton {

struct DesignInput {
    bool cylinder = false;    // an upright cylinder of diameter `length`
    double length = 50;       // product length, or the cylinder's diameter
    double width = 30;        // product width (boxes only)
    double height = 60;
    double weight = 500;      // one product
    double orderQuantity = 1440;
    double perCarton = 24;
    double alongLength = 4;   // products along the carton length in a layer
    double acrossWidth = 3;   // products across the carton width
    double gapL = 0, gapW = 0, gapH = 0;        // between products
    double clearL = 0, clearW = 0, clearH = 0;  // block to carton wall, per axis in total
    double board = 0;         // board thickness
    double packageWeight = 0;
    bool metric = true;
};

// A wire-frame cube of the scene: depth along the carton length, width
// across it, height upwards; scene units, single precision.
struct Cube {
    float depth = 0, width = 0, height = 0;
};

struct DesignResult {
    int layers = 1;
    std::string layerCaption;  // "layer" or "layers"
    long long cartons = 0;     // cartons for the order quantity
    Cube block, inside, outside;
    // The carton's outside size as shown: length is the longer horizontal
    // side; each held to two decimals like its field.
    double cartonL = 0, cartonW = 0, cartonH = 0;
    double netWeight = 0, grossWeight = 0;
    double cartonVolume = 0;   // from the shown size
    double productVolume = 0;
    std::string productVolumeText;  // "0.00"
    double maxSize = 0;        // largest outside dimension, scene units
};

DesignResult computeDesign(const DesignInput& in);

// The products in one layer times the layers: the positions of a carton.
long long positionsOf(const DesignInput& in, int layers);

// The texts the carton summary is made of, each as its field shows it.
struct SummaryTexts {
    std::string id, description;
    bool cylinder = false;
    std::string length, width, height, lengthUnit;
    std::string productVolume, volumeUnit, weight, weightUnit;
    std::string orderQuantity, countingUnit;
    std::string perCarton, countCaption;  // countCaption: the caption beside the counts
    std::string alongLength, acrossWidth, layers;
    double positions = 0, perCartonValue = 0;
    bool insideGaps = false, outsideGaps = false;
    std::string gapL, gapW, gapH, clearL, clearW, clearH;
    std::string board, boardUnit, packageWeight, packageWeightUnit, jointFlap, jointFlapUnit;
    std::string cartons, cartonsCaption;
    std::string cartonL, cartonW, cartonH, cartonSizeUnit, cartonVolume, cartonVolumeUnit;
    std::string netWeight, grossWeight, cartonWeightUnit;
};

// The carton summary printed beside a design image; "\r" breaks lines.
std::string summaryText(const SummaryTexts& s);

}  // namespace tov::carton
