#include "gui/frame_cache_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOption>

namespace tov::gui {

namespace {

// Frames larger than this are drawn directly (a picture of them would cost
// more memory than it saves time).
constexpr qint64 kMaxCachedPixels = 1 << 20;

}  // namespace

void FrameCacheStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const bool cacheable = (pe == PE_FrameGroupBox || pe == PE_PanelLineEdit) && frame && painter &&
                           !option->rect.isEmpty() &&
                           qint64(option->rect.width()) * option->rect.height() <= kMaxCachedPixels &&
                           painter->worldTransform().type() <= QTransform::TxTranslate;
    if (!cacheable) {
        QProxyStyle::drawPrimitive(pe, option, painter, widget);
        return;
    }
    // Everything the frame's drawing may depend on: the element, the size,
    // the state, the colours, the line widths and features, the font (a
    // group box's frame starts below its title) and the kind of widget and
    // of its parent (an edit field inside another control draws otherwise).
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const bool bareBox = box && !box->isCheckable() && box->title().isEmpty();
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    const QString key = QStringLiteral("tov-frame-%1-%2x%3-%4-%5-%6-%7-%8-%9-%10-%11-%12")
                            .arg(int(pe))
                            .arg(option->rect.width())
                            .arg(option->rect.height())
                            .arg(uint(option->state))
                            .arg(option->palette.cacheKey())
                            .arg(frame->lineWidth)
                            .arg(frame->midLineWidth)
                            .arg(int(frame->features))
                            .arg(option->fontMetrics.height())
                            .arg(bareBox ? 1 : 0)
                            .arg(dpr)
                            .arg(QLatin1String(widget ? widget->metaObject()->className() : "-") + u'/' +
                                 QLatin1String(parent ? parent->metaObject()->className() : "-"));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QSize size = option->rect.size();
        picture = QPixmap(size * dpr);
        if (picture.isNull()) {
            QProxyStyle::drawPrimitive(pe, option, painter, widget);
            return;
        }
        picture.setDevicePixelRatio(dpr);
        picture.fill(Qt::transparent);
        QStyleOptionFrame at(*frame);
        at.rect = QRect(QPoint(0, 0), size);
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.setFont(painter->font());
        QProxyStyle::drawPrimitive(pe, &at, &p, widget);
        p.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(option->rect.topLeft(), picture);
}

void useFrameCacheStyle() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (dynamic_cast<FrameCacheStyle*>(QApplication::style())) return;
    QApplication::setStyle(new FrameCacheStyle);
}

}  // namespace tov::gui
