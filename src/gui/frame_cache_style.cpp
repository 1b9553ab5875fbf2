#include "gui/frame_cache_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>
#include <cmath>
#include <functional>

namespace tov::gui {

namespace {

// Frames larger than this are drawn directly (a picture of them would cost
// more memory than it saves time).
constexpr qint64 kMaxCachedPixels = 1 << 20;
// All kept frames together; past it they are dropped and drawn again as
// they are needed (sizes a resize passed through are not needed again).
constexpr qint64 kMaxKeptPixels = 4 << 20;

}  // namespace

size_t FrameCacheStyle::KeyHash::operator()(const Key& k) const noexcept {
    size_t h = 0;
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int>()(k.element));
    mix(std::hash<int>()(k.width));
    mix(std::hash<int>()(k.height));
    mix(std::hash<unsigned>()(k.state));
    mix(std::hash<qint64>()(k.palette));
    mix(std::hash<int>()(k.lineWidth * 31 + k.midLineWidth));
    mix(std::hash<int>()(k.features * 7 + k.fontHeight * 2 + (k.bareBox ? 1 : 0)));
    mix(std::hash<qreal>()(k.dpr));
    mix(std::hash<const void*>()(k.kind));
    mix(std::hash<const void*>()(k.parentKind));
    return h;
}

const QPixmap* FrameCacheStyle::frameFor(const Key& key, PrimitiveElement pe, const QStyleOption* option,
                                         QPainter* painter, const QWidget* widget) const {
    if (auto it = frames_.find(key); it != frames_.end()) return &it->second;
    const QSize size = option->rect.size();
    QImage img(size * key.dpr, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull()) return nullptr;
    img.setDevicePixelRatio(key.dpr);
    img.fill(Qt::transparent);
    QStyleOptionFrame at(*qstyleoption_cast<const QStyleOptionFrame*>(option));
    at.rect = QRect(QPoint(0, 0), size);
    QPainter p(&img);
    p.setRenderHints(painter->renderHints());
    p.setFont(painter->font());
    QProxyStyle::drawPrimitive(pe, &at, &p, widget);
    p.end();
    const qint64 pixels = qint64(img.width()) * img.height();
    if (keptPixels_ + pixels > kMaxKeptPixels) {
        frames_.clear();
        keptPixels_ = 0;
    }
    keptPixels_ += pixels;
    return &frames_.emplace(key, QPixmap::fromImage(std::move(img))).first->second;
}

void FrameCacheStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool cacheable = (pe == PE_FrameGroupBox || pe == PE_PanelLineEdit) && frame && painter &&
                           !option->rect.isEmpty() &&
                           qint64(option->rect.width()) * option->rect.height() <= kMaxCachedPixels &&
                           painter->worldTransform().type() <= QTransform::TxTranslate;
    if (!cacheable) {
        // A tab widget's pane lies around its pages' opaque parts (the 3D
        // view); under that clip Qt drew its see-through edges on other
        // threads, which took milliseconds.
        if (pe == PE_FrameTabWidget && painter)
            paintInClipRects(*painter, option->rect, [&] { QProxyStyle::drawPrimitive(pe, option, painter, widget); });
        else
            QProxyStyle::drawPrimitive(pe, option, painter, widget);
        return;
    }
    // The frame's drawing depends on the element, the size, the state, the
    // colours, the line widths and features, the font (a group box's frame
    // starts below its title) and the kind of widget and of its parent (an
    // edit field inside another control draws otherwise).
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    Key key;
    key.element = int(pe);
    key.width = option->rect.width();
    key.height = option->rect.height();
    key.state = uint(option->state);
    key.palette = option->palette.cacheKey();
    key.lineWidth = frame->lineWidth;
    key.midLineWidth = frame->midLineWidth;
    key.features = int(frame->features);
    key.fontHeight = option->fontMetrics.height();
    key.bareBox = box && !box->isCheckable() && box->title().isEmpty();
    key.dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    key.kind = widget ? widget->metaObject() : nullptr;
    key.parentKind = parent ? parent->metaObject() : nullptr;
    const QPixmap* kept = frameFor(key, pe, option, painter, widget);
    if (!kept) {
        QProxyStyle::drawPrimitive(pe, option, painter, widget);
        return;
    }
    paintInClipRects(*painter, option->rect, [&] { painter->drawPixmap(option->rect.topLeft(), *kept); });
}

size_t FrameCacheStyle::BoxKeyHash::operator()(const BoxKey& k) const noexcept {
    size_t h = qHash(k.title);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<int>()(k.part));
    mix(std::hash<int>()(k.rect.x() * 31 + k.rect.y()));
    mix(std::hash<int>()(k.rect.width() * 31 + k.rect.height()));
    mix(std::hash<unsigned>()(k.state));
    mix(std::hash<int>()(k.features * 131 + k.subControls * 7 + k.alignment));
    mix(std::hash<const void*>()(k.kind));
    return h;
}

QRect FrameCacheStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex* option, SubControl sc,
                                      const QWidget* widget) const {
    const auto* box = cc == CC_GroupBox ? qstyleoption_cast<const QStyleOptionGroupBox*>(option) : nullptr;
    if (!box) return QProxyStyle::subControlRect(cc, option, sc, widget);
    BoxKey key{.part = int(sc),
               .rect = box->rect,
               .title = box->text,
               .alignment = int(box->textAlignment),
               .features = int(box->features),
               .subControls = int(box->subControls),
               .lineWidth = box->lineWidth,
               .midLineWidth = box->midLineWidth,
               .state = uint(box->state),
               .direction = int(box->direction),
               .metrics = box->fontMetrics,
               .kind = widget ? widget->metaObject() : nullptr};
    if (auto it = boxParts_.find(key); it != boxParts_.end()) return it->second;
    const QRect r = QProxyStyle::subControlRect(cc, option, sc, widget);
    // Sizes a resize passed through are not needed again.
    if (boxParts_.size() >= 2048) boxParts_.clear();
    boxParts_.emplace(std::move(key), r);
    return r;
}

void paintInClipRects(QPainter& painter, const QRect& area, const std::function<void()>& paint) {
    // Only a painter that moves by whole device pixels: its clip rectangles
    // then map exactly onto the painter's coordinates.
    const QTransform at = painter.deviceTransform();
    const bool whole =
        at.type() <= QTransform::TxTranslate && at.dx() == std::floor(at.dx()) && at.dy() == std::floor(at.dy());
    if (!whole) {
        paint();
        return;
    }
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QPaintEngine* engine = painter.paintEngine();
    const QRegion clip = engine ? engine->systemClip() : QRegion();
    if (clip.rectCount() <= 1) {
        paint();
    } else {
        const QRegion parts = clip.translated(-int(at.dx()), -int(at.dy())) & area;
        for (const QRect& r : parts) {
            painter.save();
            painter.setClipRect(r, Qt::IntersectClip);
            paint();
            painter.restore();
        }
    }
    if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void useFrameCacheStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<FrameCacheStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FrameCacheStyle);
}

}  // namespace tov::gui
