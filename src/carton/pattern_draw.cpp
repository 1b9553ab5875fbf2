// Paints a die-cut pattern onto a picture.
#include <QFont>
#include <QPainter>

#include "carton/pattern.h"
#include "platform/bitmap.h"

namespace tov::carton {

namespace {
QRectF qrect(const RectD& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

void text(QPainter& p, const RectD& r, const std::string& s) {
    p.drawText(qrect(r), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, QString::fromStdString(s));
}
}  // namespace

QImage drawPattern(const PatternGeometry& g, int bw, int bh) {
    QImage img(std::max(bw, 1), std::max(bh, 1), QImage::Format_ARGB32);
    img.fill(QColor(0xFF, 0xFF, 0xFF));
    if (bw <= 0 || bh <= 0) return img;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!g.blank) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0, 0, 0), 1));
        for (const RectD& r : g.outlines) p.drawRect(qrect(r));

        p.setPen(QPen(QColor::fromRgba(kPatternBlue), 1));
        for (const LineD& l : g.dimensionLines) p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));

        QFont font = p.font();
        font.setPixelSize(14);
        p.setFont(font);
        for (const PatternLabel& l : g.labels) {
            if (l.backing) p.fillRect(qrect(l.backingRect), QColor(0xFF, 0xFF, 0xFF));
            p.setPen(QPen(QColor(0, 0, 0), 1));
            text(p, l.rect, l.text);
        }
    }
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    // Too small a picture stays white: no room for the blank, nor its caption.
    // A caption wider than the picture ends with "..." at its edge.
    if (!g.blank)
        text(p, g.caption.rect,
             gfx::elide(g.caption.text, g.caption.rect.right - g.caption.rect.left, font, &img));
    return img;
}

}  // namespace tov::carton
