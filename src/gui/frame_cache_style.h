#pragma once
// The style the window paints with: the platform's own, except that the
// frames a page repaints most (group boxes, edit fields) are drawn once per
// size, state and palette into a picture that is then copied. Those frames
// are drawn with smooth curves or stretched images, which took more time
// than all the rest of a page's painting when the result view appears.
#include <QProxyStyle>

namespace tov::gui {

class FrameCacheStyle : public QProxyStyle {
public:
    FrameCacheStyle() = default;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Makes the application paint with FrameCacheStyle (once).
void useFrameCacheStyle();

}  // namespace tov::gui
