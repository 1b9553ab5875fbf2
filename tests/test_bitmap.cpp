// The graphics layer: where text and lines land on a bitmap, copies, and
// JPEG files that read back with their size.
#include <filesystem>

#include <QImage>

#include "ink.h"
#include "platform/bitmap.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using gfx::Bitmap;
using gfx::HAlign;
using gfx::VAlign;

namespace {

class BitmapTest : public ::testing::Test {
protected:
    BitmapTest() { ensureQtApp(); }
};

TEST_F(BitmapTest, StartsOpaqueWhiteAndClears) {
    Bitmap b(7, 5);
    EXPECT_EQ(b.width(), 7);
    EXPECT_EQ(b.height(), 5);
    EXPECT_EQ(b.image().pixel(6, 4), qRgb(255, 255, 255));
    b.clear(Qt::black);
    b.setSize(3, 2);
    EXPECT_EQ(b.image().pixel(2, 1), qRgb(255, 255, 255));
}

// A size is pixels on 72-dpi metrics: the capital H of DejaVu Sans is
// 0.729 em high, so size 100 gives about 73 pixels of ink (96 dpi would
// give 97).
TEST_F(BitmapTest, TextSizeIsInPixels) {
    Bitmap b(300, 200);
    b.drawText("H", {0, 0, 300, 200}, 100, HAlign::Left, VAlign::Top, false);
    const QRect box = inkBox(b.image());
    ASSERT_FALSE(box.isNull());
    EXPECT_NEAR(box.height(), 73, 3);
}

TEST_F(BitmapTest, TextAlignsInItsRectangle) {
    struct Case {
        HAlign h;
        VAlign v;
        bool nearLeft, nearTop;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top, true, true},
                          {HAlign::Right, VAlign::Bottom, false, false},
                          {HAlign::Left, VAlign::Bottom, true, false},
                          {HAlign::Right, VAlign::Top, false, true}};
    for (const Case& c : cases) {
        Bitmap b(400, 300);
        b.drawText("HH", {50, 40, 350, 260}, 20, c.h, c.v, false);
        const QRect box = inkBox(b.image());
        ASSERT_FALSE(box.isNull());
        if (c.nearLeft) {
            EXPECT_GE(box.left(), 50);
            EXPECT_LT(box.left(), 60);
        } else {
            EXPECT_LE(box.right(), 350);
            EXPECT_GT(box.right(), 340);
        }
        if (c.nearTop) {
            EXPECT_GE(box.top(), 40);
            EXPECT_LT(box.top(), 50);
        } else {
            EXPECT_LE(box.bottom(), 260);
            EXPECT_GT(box.bottom(), 245);
        }
    }
    Bitmap centred(400, 300);
    centred.drawText("HH", {0, 0, 400, 300}, 20, HAlign::Center, VAlign::Center, false);
    const QRect box = inkBox(centred.image());
    EXPECT_NEAR(box.center().x(), 200, 2);
    EXPECT_NEAR(box.center().y(), 150, 2);
}

// "\r" breaks the line; without wrapping a long text runs on in one line,
// with wrapping it breaks at the rectangle's width.
TEST_F(BitmapTest, LineBreaksAndWrapping) {
    Bitmap one(400, 200), two(400, 200);
    one.drawText("H H", {0, 0, 400, 200}, 20, HAlign::Left, VAlign::Top, false);
    two.drawText("H\rH", {0, 0, 400, 200}, 20, HAlign::Left, VAlign::Top, false);
    EXPECT_GT(inkBox(two.image()).height(), 2 * inkBox(one.image()).height());
    EXPECT_LT(inkBox(two.image()).width(), inkBox(one.image()).width());

    Bitmap runOn(400, 200), wrapped(400, 200);
    const std::string words = "HHHH HHHH HHHH HHHH HHHH";
    runOn.drawText(words, {0, 0, 100, 200}, 20, HAlign::Left, VAlign::Top, false);
    wrapped.drawText(words, {0, 0, 100, 200}, 20, HAlign::Left, VAlign::Top, true);
    EXPECT_GT(inkBox(runOn.image()).right(), 200);  // not clipped to the rectangle
    EXPECT_LE(inkBox(wrapped.image()).right(), 100);
    EXPECT_GT(inkBox(wrapped.image()).height(), 3 * 14);
}

// A line too long for its width keeps its longest start that fits with
// "..." after it, cut between whole characters, blanks before the cut
// dropped; one that fits stays whole; a width narrower than "..." leaves
// nothing.
TEST_F(BitmapTest, ElisionCutsALineAtItsRightEnd) {
    Bitmap b(600, 60);
    const std::string longLine = "Description : Spring order booking 77120 for the north warehouse";
    struct Case {
        std::string line;
        double width;
        bool whole;
    };
    const Case cases[] = {{"Container : 20' Dry", 400, true},
                          {longLine, 200, false},
                          {longLine, 60, false},
                          {"\xC3\x84rger \xC3\xBC" "ber \xC3\x96l und Wasser", 50, false},
                          {"ab cd ef gh ij kl", 45, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " in " + std::to_string(c.width));
        const std::string out = b.elide(c.line, c.width, 12);
        if (c.whole) {
            EXPECT_EQ(out, c.line);
            continue;
        }
        ASSERT_GT(out.size(), 3u);
        ASSERT_EQ(out.substr(out.size() - 3), "...");
        const std::string start = out.substr(0, out.size() - 3);
        EXPECT_EQ(c.line.rfind(start, 0), 0u);  // a start of the line
        EXPECT_NE(start.back(), ' ');
        EXPECT_EQ(QString::fromStdString(out).toStdString(), out);  // no half character
        // Drawn, it fits the width and uses most of it.
        Bitmap d(600, 60);
        d.drawText(out, {0, 0, 600, 60}, 12, HAlign::Left, VAlign::Top, false);
        const QRect box = inkBox(d.image());
        EXPECT_LE(box.right(), c.width);
        EXPECT_GE(box.right(), c.width - 20);
        EXPECT_TRUE(endsWithDots(d.image(), d.image().rect()));
    }
    EXPECT_EQ(b.elide(longLine, 5, 12), "");
    EXPECT_EQ(b.elide("", 5, 12), "");
}

// Texts that share a row: the left one ends, with "...", at least one em
// before the right one begins, and the right one is drawn as it would be
// alone. Texts that fit are drawn exactly as drawText() draws them.
TEST_F(BitmapTest, TextsSharingARowNeverOverprint) {
    const gfx::Rect r{10, 10, 590, 90};
    const std::string right = "Container : 40' HC\r1203.00 x 235.00 cm.";
    auto page = [&](const std::string& left) {
        Bitmap b(600, 100);
        b.drawTexts({{left, r, HAlign::Left, VAlign::Top}, {right, r, HAlign::Right, VAlign::Top}}, 12);
        return b.image();
    };
    Bitmap alone(600, 100);
    alone.drawText(right, r, 12, HAlign::Right, VAlign::Top, false);
    const QRect rightInk = inkBox(alone.image());
    ASSERT_GT(rightInk.left(), 300);

    // Short texts: as drawText() draws them.
    const std::string shortLeft = "Shipment : A1\rDescription : Spring order";
    Bitmap plain(600, 100);
    plain.drawText(shortLeft, r, 12, HAlign::Left, VAlign::Top, false);
    plain.drawText(right, r, 12, HAlign::Right, VAlign::Top, false);
    EXPECT_EQ(page(shortLeft), plain.image());

    // A long second row: the right text's pixels stay; the left row ends
    // with "..." an em clear of it; the first row is untouched.
    const QImage longPage =
        page("Shipment : A1\rDescription : Spring order for the north warehouse, booking 77120, second delivery");
    EXPECT_EQ(longPage.copy(rightInk), alone.image().copy(rightInk));
    const std::vector<QRect> rows = inkLines(alone.image(), rightInk);
    ASSERT_EQ(rows.size(), 2u);
    const QRect leftOfRow2(0, rows[1].top(), rightInk.left(), rows[1].height());
    const QRect row2 = inkBox(longPage, leftOfRow2);
    EXPECT_LE(row2.right(), rightInk.left() - 9);
    EXPECT_GE(row2.right(), rightInk.left() - 30);
    EXPECT_TRUE(endsWithDots(longPage, leftOfRow2));
    EXPECT_EQ(longPage.copy(0, 0, 600, rows[0].bottom() + 1), plain.image().copy(0, 0, 600, rows[0].bottom() + 1));

    // Both too long for half the row: each gets half, apart.
    Bitmap both(600, 100);
    const std::string words = "Spring order for the north warehouse, booking 77120";
    both.drawTexts({{words, r, HAlign::Left, VAlign::Top}, {words, r, HAlign::Right, VAlign::Top}}, 12);
    const QRect leftHalf = inkBox(both.image().copy(0, 0, 300, 100));
    const QRect rightHalf = inkBox(both.image().copy(300, 0, 300, 100)).translated(300, 0);
    EXPECT_GT(leftHalf.width(), 200);
    EXPECT_GT(rightHalf.width(), 200);
    EXPECT_GE(rightHalf.left() - leftHalf.right(), 9);
    EXPECT_TRUE(endsWithDots(both.image(), QRect(0, 0, 300, 100)));
    EXPECT_TRUE(endsWithDots(both.image(), QRect(300, 0, 300, 100)));

    // Alone and too long for its rectangle: a right-aligned text keeps its
    // right edge and ends there with "..." instead of running out at the left.
    Bitmap edge(600, 100);
    edge.drawTexts({{words + words, {100, 10, 500, 90}, HAlign::Right, VAlign::Bottom}}, 12);
    const QRect e = inkBox(edge.image());
    EXPECT_GE(e.left(), 100);
    EXPECT_LE(e.right(), 500);
    EXPECT_GT(e.right(), 490);
    EXPECT_TRUE(endsWithDots(edge.image(), e));
}

TEST_F(BitmapTest, LineOfAThickness) {
    Bitmap b(100, 100);
    b.drawLine(10, 40, 90, 40, 5);
    for (int y : {38, 39, 40, 41}) EXPECT_TRUE(inked(b.image(), 50, y)) << y;
    for (int y : {35, 45}) EXPECT_FALSE(inked(b.image(), 50, y)) << y;
    EXPECT_FALSE(inked(b.image(), 95, 40));  // flat ends
    EXPECT_FALSE(inked(b.image(), 5, 40));
    b.drawLine(70, 0, 70, 100, 5);
    EXPECT_TRUE(inked(b.image(), 70, 10));
}

TEST_F(BitmapTest, UnscaledAndStretchedCopies) {
    QImage red(2, 3, QImage::Format_ARGB32);
    red.fill(Qt::red);
    Bitmap b(20, 20);
    b.copyFrom(red, 3, 4);
    EXPECT_EQ(b.image().pixel(3, 4), qRgb(255, 0, 0));
    EXPECT_EQ(b.image().pixel(4, 6), qRgb(255, 0, 0));
    EXPECT_EQ(b.image().pixel(5, 4), qRgb(255, 255, 255));
    EXPECT_EQ(b.image().pixel(3, 7), qRgb(255, 255, 255));

    Bitmap s(20, 20);
    s.drawStretched(red, {0, 0, 10, 20});
    EXPECT_EQ(s.image().pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(8, 18), qRgb(255, 0, 0));
    EXPECT_EQ(s.image().pixel(15, 10), qRgb(255, 255, 255));
}

TEST_F(BitmapTest, JpegReadsBackWithItsSize) {
    TempDir dir;
    Bitmap b(890, 1152);
    b.drawLine(0, 100, 890, 100, 5);
    std::string error;
    const std::string path = dir.str() + "/A1 - Load plan 1-1.jpg";
    ASSERT_TRUE(b.saveJpeg(path, error)) << error;
    QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(890, 1152));
    EXPECT_TRUE(inked(back, 400, 100));
    EXPECT_FALSE(inked(back, 400, 50));

    // A folder that is not there: failure, named.
    const std::string missing = dir.str() + "/no such folder/page.jpg";
    EXPECT_FALSE(b.saveJpeg(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
