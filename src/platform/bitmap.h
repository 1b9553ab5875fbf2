#pragma once
// Bitmaps for report pages and drawings: a picture of a given size that
// starts opaque white, with the few drawing steps the pages need.
//
// Coordinates are pixels of the bitmap, origin at the top left, y downwards.
// Text sizes are pixel sizes on 72-dpi metrics: a size of 14.55 draws glyphs
// 14.55 pixels high (the em), whatever the screen. Texts use "\r" as their
// line break; with wrapping off they break only there. drawText() clips
// nothing to its rectangle: a text longer than its rectangle runs past it
// (the bitmap's own edges still clip). Pages draw their texts with
// drawTexts() instead, which keeps every line inside its rectangle and apart
// from the lines of other texts in the same row: a line that has no room is
// cut at its right end and ends with "..." (elide()).
//
//     gfx::Bitmap page(890, 1260);
//     page.drawText("Shipment : A1\rDate : 1/2/2026", {90, 20, 870, 1250}, 12,
//                   gfx::HAlign::Left, gfx::VAlign::Top, false);
//     page.drawLine(40, 190, 850, 190, 5);
//     std::string error;
//     if (!page.saveJpeg(folder + "/page.jpg", error)) ... show error ...
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QImage>

namespace tov::gfx {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// A rectangle given by its edges (left, top, right, bottom).
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The family texts are drawn in unless a caller names another.
inline constexpr const char* kDefaultFontFamily = "DejaVu Sans";

// What ends a line cut for want of room.
inline constexpr const char* kElision = "...";

// One text of a page: its rectangle and how it aligns there.
struct PageText {
    std::string text;
    Rect rect;
    HAlign h = HAlign::Left;
    VAlign v = VAlign::Top;
};

// One line (no line breaks) as it fits `maxWidth` pixels in `font` drawn on
// `device`: whole when its ink fits, otherwise the longest start of it that
// fits with "..." after it (blanks before the cut dropped; never half a
// character), and "" when not even "..." fits. The width is measured with
// the metrics the drawing uses on that device.
std::string elide(const std::string& line, double maxWidth, const QFont& font, const QPaintDevice* device);
// Every line of a text ("\r" breaks lines) elided so.
std::string elideLines(const std::string& text, double maxWidth, const QFont& font, const QPaintDevice* device);

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of w x h pixels, opaque white (sizes below 0 count as 0).
    Bitmap(int width, int height);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    // A new picture of w x h pixels, opaque white.
    void setSize(int width, int height);
    void clear(QColor color = Qt::white);

    const QImage& image() const { return image_; }

    // Text in a rectangle, aligned both ways, optionally word-wrapped.
    void drawText(const std::string& text, const Rect& r, double pixelSize, HAlign h, VAlign v, bool wrap,
                  QColor color = Qt::black, const std::string& family = kDefaultFontFamily);

    // The font drawText() draws in at that size.
    static QFont font(double pixelSize, const std::string& family = kDefaultFontFamily);
    // `line` elided to `maxWidth` pixels in the font drawText() uses.
    std::string elide(const std::string& line, double maxWidth, double pixelSize,
                      const std::string& family = kDefaultFontFamily) const;

    // The texts of a page (not wrapped) made to fit, each line on its own:
    // first cut to its rectangle's width; then, where lines of two texts share
    // a row (their line boxes overlap in height) and come closer than a pixel,
    // the left line ends an em before the right one begins. A left-aligned line
    // gives way at its end, a right-aligned line at its start (it is cut at
    // its right end, so its start moves right); when both can give way and
    // both would need more than half the room, each gets half, otherwise
    // the shorter keeps its whole width. Centred lines and lines that cannot
    // give way keep theirs, and so does a line that would overprint another
    // whatever is cut (their rectangles overlap: that is the page's layout).
    // Lines that fit stay exactly as they were, so a page whose texts all fit
    // is drawn as drawText() would draw it.
    std::vector<PageText> fitTexts(std::vector<PageText> texts, double pixelSize,
                                   const std::string& family = kDefaultFontFamily) const;
    // The box a text (not wrapped) takes when drawn in `r`.
    Rect textBounds(const std::string& text, const Rect& r, double pixelSize, HAlign h, VAlign v,
                    const std::string& family = kDefaultFontFamily) const;
    // fitTexts(), then each text drawn with drawText() without wrapping.
    void drawTexts(const std::vector<PageText>& texts, double pixelSize, QColor color = Qt::black,
                   const std::string& family = kDefaultFontFamily);

    // A solid, fully opaque line of the given thickness in pixels, centred
    // on the segment, with flat ends.
    void drawLine(double x1, double y1, double x2, double y2, double thickness, QColor color = Qt::black);

    // `source` copied pixel for pixel with its top-left corner at (x, y).
    void copyFrom(const QImage& source, int x, int y);
    // `source` stretched over the rectangle.
    void drawStretched(const QImage& source, const Rect& target);

    // Writes the bitmap as a JPEG file (the file is replaced whole, or left
    // as it was on failure). False with a message naming the file when the
    // picture cannot be encoded or the file cannot be written.
    bool saveJpeg(const std::string& path, std::string& error) const;

private:
    QImage image_;
};

// "\r" (and "\r\n") as the line break Qt draws.
std::string qtLineBreaks(const std::string& text);

}  // namespace tov::gfx
