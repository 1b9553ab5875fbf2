#include "platform/bitmap.h"

#include <algorithm>

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPen>

#include "platform/files.h"

namespace tov::gfx {

namespace {
// 72 dots per inch, so that a font's point size is its size in pixels.
constexpr int kDotsPerMeter72 = 2835;

QImage whiteImage(int w, int h) {
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(kDotsPerMeter72);
    img.setDotsPerMeterY(kDotsPerMeter72);
    img.fill(Qt::white);
    return img;
}

QRectF qrect(const Rect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }
}  // namespace

std::string qtLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

Bitmap::Bitmap(int width, int height) : image_(whiteImage(width, height)) {}

void Bitmap::setSize(int width, int height) { image_ = whiteImage(width, height); }

void Bitmap::clear(QColor color) {
    if (!image_.isNull()) image_.fill(color);
}

void Bitmap::drawText(const std::string& text, const Rect& r, double pixelSize, HAlign h, VAlign v, bool wrap,
                      QColor color, const std::string& family) {
    if (image_.isNull() || text.empty() || !(pixelSize > 0)) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(pixelSize);  // 72 dpi: points are pixels
    p.setFont(font);
    p.setPen(color);
    int flags = Qt::TextDontClip;
    flags |= h == HAlign::Left ? Qt::AlignLeft : h == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
    flags |= v == VAlign::Top ? Qt::AlignTop : v == VAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom;
    if (wrap) flags |= Qt::TextWordWrap;
    p.drawText(qrect(r), flags, QString::fromStdString(qtLineBreaks(text)));
}

void Bitmap::drawLine(double x1, double y1, double x2, double y2, double thickness, QColor color) {
    if (image_.isNull()) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color);
    pen.setWidthF(thickness);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Bitmap::copyFrom(const QImage& source, int x, int y) {
    if (image_.isNull() || source.isNull()) return;
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(x, y), source);
}

void Bitmap::drawStretched(const QImage& source, const Rect& target) {
    if (image_.isNull() || source.isNull()) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(qrect(target), source);
}

bool Bitmap::saveJpeg(const std::string& path, std::string& error) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image_.isNull() || !image_.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG")) {
        error = "Cannot write the picture " + path;
        return false;
    }
    if (!files::writeFileAtomic(path, bytes.toStdString())) {
        error = "Cannot write the file " + path;
        return false;
    }
    return true;
}

}  // namespace tov::gfx
