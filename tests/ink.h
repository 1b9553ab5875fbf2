#pragma once
// Reading drawn text back from a picture: where its dark pixels lie, its
// lines, and whether a line ends with "...". Dark means darker than
// mid-grey, so a JPEG's faint noise around the glyphs does not count.
#include <algorithm>
#include <vector>

#include <QImage>
#include <QRect>

namespace tov::test {

inline bool inked(QRgb p) { return qGray(p) < 128; }
inline bool inked(const QImage& img, int x, int y) { return inked(img.pixel(x, y)); }

// The box around the dark pixels of `area`; an empty QRect when there is none.
inline QRect inkBox(const QImage& img, QRect area) {
    area = area.intersected(img.rect());
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (inked(img.pixel(x, y))) box = box.united(QRect(x, y, 1, 1));
    return box;
}
inline QRect inkBox(const QImage& img) { return inkBox(img, img.rect()); }

// The rows of `area` that hold ink, as runs from top to bottom: one run per
// line of text (lines of a text are apart by a few white rows).
inline std::vector<QRect> inkLines(const QImage& img, QRect area) {
    area = area.intersected(img.rect());
    std::vector<QRect> lines;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const bool any = !inkBox(img, QRect(area.left(), y, area.width(), 1)).isNull();
        if (!any) continue;
        if (!lines.empty() && lines.back().bottom() == y - 1)
            lines.back().setBottom(y);
        else
            lines.push_back(QRect(area.left(), y, area.width(), 1));
    }
    return lines;
}

// Whether the text line whose ink lies in `area` ends with "...": its last
// three marks in the lower half of the line (runs of dark columns there,
// read from the right) are each a small dot, no wider and no taller than a
// quarter of the line's ink height, with nothing above it.
inline bool endsWithDots(const QImage& img, QRect area) {
    const QRect line = inkBox(img, area);
    if (line.isNull()) return false;
    const int h = line.height(), small = std::max(2, h / 4);
    const QRect lower(line.left(), line.top() + h / 2, line.width(), h - h / 2);
    auto lowerInk = [&](int x) { return !inkBox(img, QRect(x, lower.top(), 1, lower.height())).isNull(); };
    int x = line.right();
    for (int dot = 0; dot < 3; ++dot) {
        while (x >= line.left() && !lowerInk(x)) --x;
        const int right = x;
        while (x >= line.left() && lowerInk(x)) --x;
        if (right < line.left()) return false;
        const QRect glyph = inkBox(img, QRect(x + 1, line.top(), right - x, h));
        if (glyph.width() > small || glyph.height() > small || glyph.top() < lower.top()) return false;
    }
    return true;
}

}  // namespace tov::test
