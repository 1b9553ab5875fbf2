#pragma once
// The style the window paints with: the platform's own, except that the
// frames a page repaints most (group boxes, edit fields) are drawn once per
// size, state and palette into a picture that is then copied. Those frames
// are drawn with smooth curves or stretched images, which took more time
// than all the rest of a page's painting when the result view appears. The
// kept pictures are found by a plain key (no text is built per paint). A
// group box's parts (title, frame, contents) are measured once per size,
// title and font, not at every paint. Kept frames and a tab widget's pane
// are drawn one clip rectangle at a time (`paintInClipRects`).
#include <QFontMetrics>
#include <QPixmap>
#include <QProxyStyle>
#include <functional>
#include <unordered_map>

namespace tov::gui {

class FrameCacheStyle : public QProxyStyle {
public:
    FrameCacheStyle() = default;
    void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sc,
                         const QWidget* widget) const override;

    // Everything a frame's drawing may depend on.
    struct Key {
        int element = 0, width = 0, height = 0;
        unsigned state = 0;
        qint64 palette = 0;
        int lineWidth = 0, midLineWidth = 0, features = 0, fontHeight = 0;
        bool bareBox = false;
        qreal dpr = 1;
        const void* kind = nullptr;        // the widget's class
        const void* parentKind = nullptr;  // its parent's class
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const noexcept;
    };

private:
    const QPixmap* frameFor(const Key& key, PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const;

    mutable std::unordered_map<Key, QPixmap, KeyHash> frames_;
    mutable qint64 keptPixels_ = 0;

    // Everything a group box part's place depends on.
    struct BoxKey {
        int part;
        QRect rect;
        QString title;
        int alignment, features, subControls, lineWidth, midLineWidth;
        unsigned state;
        int direction;
        QFontMetrics metrics;
        const void* kind;
        bool operator==(const BoxKey& o) const {
            return part == o.part && rect == o.rect && title == o.title && alignment == o.alignment &&
                   features == o.features && subControls == o.subControls && lineWidth == o.lineWidth &&
                   midLineWidth == o.midLineWidth && state == o.state && direction == o.direction &&
                   metrics == o.metrics && kind == o.kind;
        }
    };
    struct BoxKeyHash {
        size_t operator()(const BoxKey& k) const noexcept;
    };
    mutable std::unordered_map<BoxKey, QRect, BoxKeyHash> boxParts_;
};

// Makes the application paint with FrameCacheStyle (once).
void useFrameCacheStyle();

// Runs `paint` (which draws within `area`, in the painter's coordinates)
// so that Qt copies pictures the quick way. Qt's raster painting hands a
// copy to other threads when the clip is more than one rectangle (a widget
// partly covered by an opaque child) or when smooth scaling is on, and
// waking those threads costs more than the copy. Where the painter's clip
// is several rectangles, `paint` runs once inside each of them that meets
// `area`; the pixels are the same as one run under the whole clip. Smooth
// scaling is switched off meanwhile when the painter moves by whole pixels
// only: `paint` draws pictures at their own size only (or none), which are
// then copied 1:1 anyway.
void paintInClipRects(QPainter& painter, const QRect& area, const std::function<void()>& paint);

}  // namespace tov::gui
