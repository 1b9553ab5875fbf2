// The graphics layer: where text and lines land on a bitmap, copies, and
// JPEG files that read back with their size.
#include <filesystem>

#include <QImage>

#include "platform/bitmap.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using gfx::Bitmap;
using gfx::HAlign;
using gfx::VAlign;

namespace {

bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// The box around every dark pixel; an empty QRect when there is none.
QRect ink(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (dark(img, x, y)) box = box.united(QRect(x, y, 1, 1));
    return box;
}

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
    const QRect box = ink(b.image());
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
        const QRect box = ink(b.image());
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
    const QRect box = ink(centred.image());
    EXPECT_NEAR(box.center().x(), 200, 2);
    EXPECT_NEAR(box.center().y(), 150, 2);
}

// "\r" breaks the line; without wrapping a long text runs on in one line,
// with wrapping it breaks at the rectangle's width.
TEST_F(BitmapTest, LineBreaksAndWrapping) {
    Bitmap one(400, 200), two(400, 200);
    one.drawText("H H", {0, 0, 400, 200}, 20, HAlign::Left, VAlign::Top, false);
    two.drawText("H\rH", {0, 0, 400, 200}, 20, HAlign::Left, VAlign::Top, false);
    EXPECT_GT(ink(two.image()).height(), 2 * ink(one.image()).height());
    EXPECT_LT(ink(two.image()).width(), ink(one.image()).width());

    Bitmap runOn(400, 200), wrapped(400, 200);
    const std::string words = "HHHH HHHH HHHH HHHH HHHH";
    runOn.drawText(words, {0, 0, 100, 200}, 20, HAlign::Left, VAlign::Top, false);
    wrapped.drawText(words, {0, 0, 100, 200}, 20, HAlign::Left, VAlign::Top, true);
    EXPECT_GT(ink(runOn.image()).right(), 200);  // not clipped to the rectangle
    EXPECT_LE(ink(wrapped.image()).right(), 100);
    EXPECT_GT(ink(wrapped.image()).height(), 3 * 14);
}

TEST_F(BitmapTest, LineOfAThickness) {
    Bitmap b(100, 100);
    b.drawLine(10, 40, 90, 40, 5);
    for (int y : {38, 39, 40, 41}) EXPECT_TRUE(dark(b.image(), 50, y)) << y;
    for (int y : {35, 45}) EXPECT_FALSE(dark(b.image(), 50, y)) << y;
    EXPECT_FALSE(dark(b.image(), 95, 40));  // flat ends
    EXPECT_FALSE(dark(b.image(), 5, 40));
    b.drawLine(70, 0, 70, 100, 5);
    EXPECT_TRUE(dark(b.image(), 70, 10));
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
    EXPECT_TRUE(dark(back, 400, 100));
    EXPECT_FALSE(dark(back, 400, 50));

    // A folder that is not there: failure, named.
    const std::string missing = dir.str() + "/no such folder/page.jpg";
    EXPECT_FALSE(b.saveJpeg(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
