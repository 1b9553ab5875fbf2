/*
 * Sets up a texture material, whose colour becomes the image's mean and is always opaque, and
 * provides the object tree's helpers for adding an owned child and counting a subtree.
 */
#include "platform/scene.h"

namespace tov::scene {

void Material::setTexture(QImage img) {
    texture = img.convertToFormat(QImage::Format_ARGB32);
    // A null image leaves `color` unchanged, and a non-null image has at least one pixel, so `n`
    // below is never zero.
    if (texture.isNull()) return;
    // Mean colour of the image.
    double r = 0, g = 0, b = 0;
    const int n = texture.width() * texture.height();
    for (int y = 0; y < texture.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(texture.constScanLine(y));
        for (int x = 0; x < texture.width(); ++x) {
            r += (line[x] >> 16) & 0xFF;
            g += (line[x] >> 8) & 0xFF;
            b += line[x] & 0xFF;
        }
    }
    // The alpha is forced to 255, and the means truncate, so two pixels 0xFF0000 and 0x0000FF give
    // 0xFF7F007F.
    color = 0xFF000000u | (static_cast<std::uint32_t>(r / n) << 16) | (static_cast<std::uint32_t>(g / n) << 8) |
            static_cast<std::uint32_t>(b / n);
}

Object& Object::add(Kind k, std::string name) {
    // The new child records `this` as its parent and is owned by `children_`.
    children_.push_back(std::make_unique<Object>(k, std::move(name), this));
    return *children_.back();
}

std::size_t Object::countAll() const {
    std::size_t n = 1;
    for (const auto& c : children_) n += c->countAll();
    return n;
}

}  // namespace tov::scene
