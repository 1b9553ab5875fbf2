/*
 * Draws onto an in-memory picture with Qt and fits text into the room it has. Each Bitmap holds
 * one image created white at 72 dots per inch, so point sizes serve as pixel sizes and
 * measurements taken against the image match what drawText paints. A zero or negative size gives a
 * null image, which the drawing methods skip. Text arrives with the program's '\r' breaks, is
 * converted to Qt's '\n' before it is measured or drawn, and is returned joined by '\r'. fitTexts
 * shortens the lines that share a row so they do not overprint, and drawTexts draws the result.
 */
#include "platform/bitmap.h"

#include <algorithm>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTextBoundaryFinder>

#include "platform/files.h"

namespace tov::gfx {

namespace {
// 72 dots per inch, so that a font's point size is its size in pixels.
constexpr int kDotsPerMeter72 = 2835;

QImage whiteImage(int w, int h) {
    // Negative sizes are clamped to 0, which yields a null image.
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    img.setDotsPerMeterX(kDotsPerMeter72);
    img.setDotsPerMeterY(kDotsPerMeter72);
    img.fill(Qt::white);
    return img;
}

QRectF qrect(const Rect& r) { return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom)); }

int alignFlags(HAlign h, VAlign v) {
    int flags = h == HAlign::Left ? Qt::AlignLeft : h == HAlign::Center ? Qt::AlignHCenter : Qt::AlignRight;
    flags |= v == VAlign::Top ? Qt::AlignTop : v == VAlign::Center ? Qt::AlignVCenter : Qt::AlignBottom;
    return flags;
}

QString withoutTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// The width of a line's ink run: its advance without the blanks at its end.
double inkWidth(const QFontMetricsF& fm, const QString& s) { return fm.horizontalAdvance(withoutTrailingBlanks(s)); }

QString elided(const QString& line, double maxWidth, const QFontMetricsF& fm) {
    constexpr double kSlack = 1e-6;
    // kSlack absorbs floating-point noise in widths. A line whose ink fits is returned unchanged,
    // trailing blanks included.
    if (inkWidth(fm, line) <= maxWidth + kSlack) return line;
    const QString dots = QString::fromLatin1(kElision);
    // When not even the elision mark fits, the line vanishes entirely.
    if (fm.horizontalAdvance(dots) > maxWidth + kSlack) return {};
    // Cut only between whole characters (grapheme clusters).
    std::vector<qsizetype> cuts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    // Only boundaries strictly inside the line are kept, so every candidate drops at least one
    // character; a one-character line leaves no cuts and becomes the bare mark.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < line.size(); at = finder.toNextBoundary())
        cuts.push_back(at);
    // Blanks before the mark are dropped, so a cut just after a word leaves no space before it.
    auto candidate = [&](size_t k) { return withoutTrailingBlanks(line.left(cuts[k])) + dots; };
    // The longest start that fits; widths grow with the start's length.
    size_t lo = 0, hi = cuts.size();  // starts [0, lo) fit, [hi, ...) do not
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (fm.horizontalAdvance(candidate(mid)) <= maxWidth + kSlack)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo == 0 means no start fits, which leaves the mark alone; the check above showed that it
    // fits.
    return lo == 0 ? dots : candidate(lo - 1);
}

QString lineBreaksOf(const std::string& text) { return QString::fromStdString(qtLineBreaks(text)); }
}  // namespace

std::string elide(const std::string& line, double maxWidth, const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF fm(font, device);
    return elided(QString::fromStdString(line), maxWidth, fm).toStdString();
}

std::string elideLines(const std::string& text, double maxWidth, const QFont& font, const QPaintDevice* device) {
    const QFontMetricsF fm(font, device);
    const QStringList lines = lineBreaksOf(text).split(QLatin1Char('\n'));
    std::string out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Every line keeps its place, an empty one included, joined by '\r' whichever break the
        // input used.
        if (i > 0) out += '\r';
        out += elided(lines[i], maxWidth, fm).toStdString();
    }
    return out;
}

std::string qtLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Turns "\r\n" and a lone '\r' into '\n' and keeps a lone '\n', so "a\r\nb\rc" becomes
    // "a\nb\nc".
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

QFont Bitmap::font(double pixelSize, const std::string& family) {
    QFont font(QString::fromStdString(family));
    font.setPointSizeF(pixelSize);  // 72 dpi: points are pixels
    return font;
}

void Bitmap::drawText(const std::string& text, const Rect& r, double pixelSize, HAlign h, VAlign v, bool wrap,
                      QColor color, const std::string& family) {
    if (image_.isNull() || text.empty() || !(pixelSize > 0)) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font(pixelSize, family));
    p.setPen(color);
    // TextDontClip lets text run past r instead of being cut off at its edges.
    int flags = Qt::TextDontClip | alignFlags(h, v);
    if (wrap) flags |= Qt::TextWordWrap;
    p.drawText(qrect(r), flags, lineBreaksOf(text));
}

std::string Bitmap::elide(const std::string& line, double maxWidth, double pixelSize,
                          const std::string& family) const {
    // Measures against the image, so the metrics use the same 72 dpi that drawText draws with.
    return gfx::elide(line, maxWidth, font(pixelSize, family), &image_);
}

std::vector<PageText> Bitmap::fitTexts(std::vector<PageText> texts, double pixelSize,
                                       const std::string& family) const {
    if (image_.isNull() || !(pixelSize > 0)) return texts;
    const QFontMetricsF fm(font(pixelSize, family), &image_);
    // Lines of a row that keep a pixel apart are left as they are; a line
    // cut for another ends an em before it.
    constexpr double kApart = 1;
    const double gap = pixelSize;

    // One line of one text: where it lies, as the drawing lays it out.
    struct Line {
        size_t text;
        QString s;
        double top, bottom;  // the line's box in height
        double anchor;       // left edge, centre or right edge, by the alignment
        HAlign h;
        double width = 0;
        double left() const {
            return h == HAlign::Left ? anchor : h == HAlign::Right ? anchor - width : anchor - width / 2;
        }
        double right() const { return left() + width; }
    };
    std::vector<Line> lines;
    std::vector<std::vector<size_t>> linesOf(texts.size());
    for (size_t t = 0; t < texts.size(); ++t) {
        const PageText& pt = texts[t];
        const QString all = lineBreaksOf(pt.text);
        if (all.isEmpty()) continue;
        const QStringList parts = all.split(QLatin1Char('\n'));
        const QRectF r = qrect(pt.rect);
        const QRectF box = fm.boundingRect(r, Qt::TextDontClip | alignFlags(pt.h, pt.v), all);
        // Qt gives one box for the whole text, and each line gets an equal share of its height: a
        // 36-pixel box of three lines gives rows 12 pixels tall.
        const double pitch = box.height() / static_cast<double>(parts.size());
        // The anchor is the edge or centre that stays fixed when the line is shortened; left() and
        // right() follow from it and the current width.
        const double anchor = pt.h == HAlign::Left ? r.left() : pt.h == HAlign::Right ? r.right() : r.center().x();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            Line l{t, parts[i], box.top() + pitch * i, box.top() + pitch * (i + 1), anchor, pt.h, 0};
            // First each line within its own rectangle.
            if (r.width() > 0) l.s = elided(l.s, r.width(), fm);
            l.width = inkWidth(fm, l.s);
            linesOf[t].push_back(lines.size());
            lines.push_back(l);
        }
    }
    // Two lines of a row overlap: whether cutting one of them can part them.
    auto rowOf = [&](const Line& a, const Line& b) {
        const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
        const double pitch = std::min(a.bottom - a.top, b.bottom - b.top);
        // Lines share a row when their vertical overlap exceeds a quarter of the shorter pitch:
        // for 12-pixel lines, more than 3 pixels.
        return shared > pitch / 4;
    };
    auto ordered = [](Line*& L, Line*& R) {
        // Compares the two centres (doubled), so L ends up as the left line of the pair.
        if ((L->left() + L->right()) > (R->left() + R->right())) std::swap(L, R);
    };
    auto partable = [&](const Line& L, const Line& R) {
        // Only a left-aligned line shrinks toward its fixed left edge and only a right-aligned one
        // toward its right, while a centred line cannot give. When both give, they part if their
        // anchors are more than a pixel apart; when one gives, it must be able to shrink clear of
        // the other's fixed edge.
        if (L.h == HAlign::Left && R.h == HAlign::Right) return R.anchor - L.anchor > kApart;
        if (L.h == HAlign::Left) return R.left() - L.anchor > kApart;
        if (R.h == HAlign::Right) return R.anchor - L.right() > kApart;
        return false;
    };
    // A line that overprints another whatever is cut (their rectangles
    // overlap: the page's layout, not a text too long) stays whole.
    std::vector<bool> stuck(lines.size(), false);
    // Runs once, on the widths left by the first elision; pairs found overlapping and unpartable
    // are kept out of all cutting below.
    for (size_t a = 0; a < lines.size(); ++a)
        for (size_t b = a + 1; b < lines.size(); ++b) {
            Line* L = &lines[a];
            Line* R = &lines[b];
            if (L->text == R->text || L->width <= 0 || R->width <= 0 || !rowOf(*L, *R)) continue;
            ordered(L, R);
            if (L->right() + kApart > R->left() && !partable(*L, *R)) stuck[a] = stuck[b] = true;
        }

    bool changed = true;
    auto cut = [&](Line& l, double width) {
        const double before = l.width;
        l.s = elided(l.s, std::max(width, 0.0), fm);
        l.width = inkWidth(fm, l.s);
        // elided never widens a line, so a cut that cannot shorten it leaves changed as it was.
        if (l.width < before) changed = true;
    };

    // Then the lines of a row apart, until no two come too close. Lines
    // only get shorter, so this ends.
    while (changed) {
        changed = false;
        for (size_t a = 0; a < lines.size(); ++a) {
            for (size_t b = a + 1; b < lines.size(); ++b) {
                Line* L = &lines[a];
                Line* R = &lines[b];
                // Lines of one text are never compared with each other, and a line cut to nothing
                // no longer competes.
                if (L->text == R->text || L->width <= 0 || R->width <= 0 || stuck[a] || stuck[b]) continue;
                if (!rowOf(*L, *R)) continue;
                ordered(L, R);
                if (L->right() + kApart <= R->left()) continue;
                const bool leftGives = L->h == HAlign::Left, rightGives = R->h == HAlign::Right;
                // The room between two fixed edges, less an em, or less a
                // pixel where an em does not fit.
                auto roomBetween = [&](double from, double to) {
                    // With anchors 0 and 100 at 12 pixels the room is 88; with anchors 0 and 10 it
                    // is 9.
                    return to - from >= gap ? to - from - gap : to - from - kApart;
                };
                if (leftGives && rightGives) {
                    const double room = roomBetween(L->anchor, R->anchor);
                    if (room <= 0) continue;
                    // A line needing at most half the room keeps its width and the other gets the
                    // rest: with room 88 and R 30 wide, L is cut to 58. When both want more than
                    // half, L gets half and R gets what L's cut left over.
                    if (R->width <= room / 2)
                        cut(*L, room - R->width);
                    else if (L->width <= room / 2)
                        cut(*R, room - L->width);
                    else {
                        cut(*L, room / 2);
                        cut(*R, room - L->width);
                    }
                } else if (leftGives) {
                    const double room = roomBetween(L->anchor, R->left());
                    if (room < 0) continue;  // the right line starts left of this one
                    // A room of 0 cuts the line to nothing, since even the mark does not fit.
                    cut(*L, room);
                } else if (rightGives) {
                    const double room = roomBetween(L->right(), R->anchor);
                    if (room < 0) continue;
                    cut(*R, room);
                }
            }
        }
    }

    for (size_t t = 0; t < texts.size(); ++t) {
        // A text that was empty is returned as given; every other text is rebuilt from its lines
        // with '\r' breaks.
        if (linesOf[t].empty()) continue;
        std::string text;
        for (size_t i = 0; i < linesOf[t].size(); ++i) {
            if (i > 0) text += '\r';
            text += lines[linesOf[t][i]].s.toStdString();
        }
        texts[t].text = text;
    }
    return texts;
}

Rect Bitmap::textBounds(const std::string& text, const Rect& r, double pixelSize, HAlign h, VAlign v,
                        const std::string& family) const {
    // Empty or unmeasurable text gives a zero-size rectangle at r's top-left corner.
    if (image_.isNull() || text.empty() || !(pixelSize > 0)) return {r.left, r.top, r.left, r.top};
    const QFontMetricsF fm(font(pixelSize, family), &image_);
    const QRectF box = fm.boundingRect(qrect(r), Qt::TextDontClip | alignFlags(h, v), lineBreaksOf(text));
    return {box.left(), box.top(), box.right(), box.bottom()};
}

void Bitmap::drawTexts(const std::vector<PageText>& texts, double pixelSize, QColor color,
                       const std::string& family) {
    for (const PageText& t : fitTexts(texts, pixelSize, family))
        drawText(t.text, t.rect, pixelSize, t.h, t.v, false, color, family);
}

void Bitmap::drawLine(double x1, double y1, double x2, double y2, double thickness, QColor color) {
    if (image_.isNull()) return;
    QPainter p(&image_);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color);
    pen.setWidthF(thickness);
    // Flat caps end the stroke exactly at the two points instead of extending it by half the
    // thickness.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void Bitmap::copyFrom(const QImage& source, int x, int y) {
    if (image_.isNull() || source.isNull()) return;
    QPainter p(&image_);
    // Source mode replaces the pixels, alpha included, instead of blending the source over them.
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
    // Encoded into memory first, so a failed encoding never touches the file; RGB32 drops the
    // alpha channel, which JPEG cannot store.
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
