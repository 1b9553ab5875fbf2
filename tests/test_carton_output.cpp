// Carton designer output: the die-cut pattern, the design images and the
// hand-over of a carton to the cargo editor.
#include <QImage>
#include <filesystem>

#include "carton/design_image.h"
#include "carton/pattern.h"
#include "ink.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using namespace tov::carton;
namespace fs = std::filesystem;

namespace {

PatternInput sample(double l = 40, double w = 30, double t = 0.5) {
    PatternInput in;
    in.length = l;
    in.width = w;
    in.height = 20;
    in.jointFlap = 3;
    in.board = t;
    in.id = "C-1";
    in.description = "Mugs";
    in.lengthUnit = "cm.";
    return in;
}

std::vector<std::string> labelTexts(const PatternGeometry& g) {
    std::vector<std::string> v;
    for (const PatternLabel& l : g.labels) v.push_back(l.text);
    return v;
}

bool isBlue(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) > 200; }
bool isBlack(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }
bool isWhite(QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; }

// Whether a pixel of the given colour lies within one pixel of (x, y).
bool near(const QImage& img, double x, double y, bool (*is)(QRgb)) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int px = static_cast<int>(x) + dx, py = static_cast<int>(y) + dy;
            if (img.valid(px, py) && is(img.pixel(px, py))) return true;
        }
    return false;
}

class CartonPictureTest : public ::testing::Test {
protected:
    CartonPictureTest() { ensureQtApp(); }
};

class CartonOutputTest : public AppFixture {
protected:
    CartonOutputTest() { ensureQtApp(); }
    TForm1& startIn(bool metric) {
        writeText(settingsPath(), std::string("[data]\nIsCM=") + (metric ? "1" : "0") + "\n");
        TForm1& f = start();
        dialogs.clear();
        return f;
    }
    fs::path imageDir() const { return root() / "Report" / "Carton Design"; }
};

}  // namespace

// ------------------------------------------------------------ pattern

TEST_F(CartonPictureTest, ScaleForATableOfPictureSizes) {
    struct Case {
        double pw, ph;
        int bw, bh;
        double scale;
    };
    const Case cases[] = {
        {143, 50, 800, 600, 0.2501},   // five steps
        {143, 50, 1000, 200, 0.6501},  // the height decides: 50 / 80 = 0.625
        {143, 50, 121, 121, 143.0001}, // one pixel of room: thousands of steps at once
        {0.01, 0.01, 800, 600, 0.0001},
        {143, 50, 120, 600, 0},        // no room for any scale
        {143, 50, 600, 120, 0},
        {143, 50, 40, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pw << " x " << c.ph << " on " << c.bw << " x " << c.bh);
        const double s = patternScale(c.pw, c.ph, c.bw, c.bh);
        EXPECT_NEAR(s, c.scale, 1e-9);
        if (s > 0) {
            EXPECT_LT(c.pw / s, c.bw - 120);
            EXPECT_LT(c.ph / s, c.bh - 120);
        }
    }
}

TEST_F(CartonPictureTest, GeometryLabelsAndCaption) {
    const PatternGeometry g = patternGeometry(sample(), 800, 600);
    ASSERT_FALSE(g.blank);
    EXPECT_NEAR(g.scale, 0.2501, 1e-9);
    EXPECT_EQ(g.x0, 84);
    EXPECT_EQ(g.y0, 150);
    ASSERT_EQ(g.outlines.size(), 13u);
    // The joint flap: 3 pixels shorter than the panels at each end.
    const double s = 0.2501;
    EXPECT_NEAR(g.outlines[0].left, 84, 1e-9);
    EXPECT_NEAR(g.outlines[0].right, 84 + 3 / s, 1e-9);
    EXPECT_NEAR(g.outlines[0].top, 150 + 15 / s + 3, 1e-9);
    EXPECT_NEAR(g.outlines[0].bottom, 150 + 35 / s - 3, 1e-9);
    // The second top flap, over a width panel, is 5 pixels narrower each side.
    EXPECT_NEAR(g.outlines[2].left, 84 + 43 / s + 5, 1e-9);
    EXPECT_NEAR(g.outlines[2].right, 84 + 73 / s - 5, 1e-9);
    // The last bottom flap ends at the blank's right and bottom edges.
    EXPECT_NEAR(g.outlines[12].right, 84 + 143 / s - 5, 1e-9);
    EXPECT_NEAR(g.outlines[12].bottom, 150 + 50 / s, 1e-9);
    EXPECT_EQ(labelTexts(g), (std::vector<std::string>{"3", "41", "31", "41", "30.5", "15.5", "21", "15.5"}));
    EXPECT_EQ(g.caption.text, "C-1 Mugs size : 146.5 x 52 cm.");
    EXPECT_EQ(g.caption.rect.top, 570);

    // Wider than long draws exactly as long as wide.
    const PatternGeometry turned = patternGeometry(sample(30, 40), 800, 600);
    for (size_t i = 0; i < g.outlines.size(); ++i) EXPECT_EQ(turned.outlines[i].left, g.outlines[i].left);
    EXPECT_EQ(labelTexts(turned), labelTexts(g));

    // No board: the labels are the drawn sizes, the flaps W / 2.
    EXPECT_EQ(labelTexts(patternGeometry(sample(40, 30, 0), 800, 600)),
              (std::vector<std::string>{"3", "40", "30", "40", "30", "15", "20", "15"}));
}

TEST_F(CartonPictureTest, LinesAndLabelsLandOnTheirPixels) {
    const PatternGeometry g = patternGeometry(sample(), 800, 600);
    const QImage img = drawPattern(g, 800, 600);
    ASSERT_EQ(img.width(), 800);
    const double s = g.scale, yb = 150 + 50 / s, xr = 84 + 143 / s;
    // The horizontal dimension line 40 pixels below the blank, between ticks.
    EXPECT_TRUE(near(img, 84 + 23 / s, yb + 40, isBlue));
    EXPECT_TRUE(isWhite(img.pixel(static_cast<int>(84 + 23 / s), static_cast<int>(yb + 30))));
    // The vertical one 40 pixels right of it, broken by the panel label's
    // white backing in the middle of the panel section.
    EXPECT_TRUE(near(img, xr + 40, 150 + 15 / s + 5, isBlue));
    EXPECT_FALSE(near(img, xr + 40, 150 + 25 / s, isBlue));
    // A panel edge is black; inside the panel it is white.
    EXPECT_TRUE(near(img, 84 + 23 / s, 150 + 15 / s, isBlack));
    EXPECT_TRUE(isWhite(img.pixel(static_cast<int>(84 + 23 / s), static_cast<int>(150 + 25 / s))));
    // The caption's text sits in the bottom 30 pixels.
    bool captionInk = false;
    for (int y = 570; y < 600 && !captionInk; ++y)
        for (int x = 0; x < 800 && !captionInk; ++x) captionInk = isBlack(img.pixel(x, y));
    EXPECT_TRUE(captionInk);
}

TEST_F(CartonPictureTest, TooSmallAPictureStaysWhite) {
    const PatternGeometry g = patternGeometry(sample(), 120, 400);
    EXPECT_TRUE(g.blank);
    const QImage img = drawPattern(g, 120, 400);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ASSERT_TRUE(isWhite(img.pixel(x, y)));
}

TEST_F(CartonOutputTest, PatternButtonShowsThePatternInsteadOfTheLayout) {
    TForm1& f = startIn(true);
    f.ImageCTN.setPixelSize(800, 600);
    f.SpeedButton19.click();
    EXPECT_FALSE(f.Viewport3D2.isVisible());
    EXPECT_TRUE(f.ImageCTN.isVisible());
    EXPECT_FALSE(f.TrackBar15.isEnabled());
    EXPECT_EQ(f.ImageCTN.picture().width(), 800);
    // Default design: inside 200 x 90 x 120, joint flap 10.
    EXPECT_EQ(f.CartonPattern.caption.text, "  size : 590 x 210 cm.");
    EXPECT_TRUE(f.CartonLayout.products.empty());

    // A tiny view draws white and comes back.
    f.ImageCTN.setPixelSize(100, 100);
    EXPECT_TRUE(f.CartonPattern.blank);
    EXPECT_EQ(f.ImageCTN.picture().width(), 100);

    f.SpeedButton17.click();
    EXPECT_TRUE(f.Viewport3D2.isVisible());
    EXPECT_FALSE(f.ImageCTN.isVisible());
    EXPECT_TRUE(f.TrackBar15.isEnabled());
    EXPECT_EQ(f.CartonLayout.products.size(), 48u);
}

// ------------------------------------------------------------ design images

TEST_F(CartonPictureTest, PictureAndTextColumn) {
    QImage red(10, 20, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    const QImage pattern = composeDesignImage(red, "*** Carton summary ***\rSize 1 x 2 x 3", true);
    EXPECT_EQ(pattern.width(), 305);
    EXPECT_EQ(pattern.height(), 20);
    EXPECT_EQ(pattern.pixel(5, 5), QColor(255, 0, 0).rgb());
    const QImage layout = composeDesignImage(red, "", false);
    EXPECT_EQ(layout.width(), 570);
    EXPECT_TRUE(isWhite(layout.pixel(300, 10)));
}

TEST_F(CartonOutputTest, ReportWritesTheDesignImageOfTheShownView) {
    TForm1& f = startIn(true);
    const std::string reportsBefore = f.ReportDbPath;
    f.Edit68.setText("C-1");
    f.Button42.click();
    const fs::path layout = imageDir() / "C-1 - Layout Design.jpg";
    ASSERT_TRUE(fs::exists(layout));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Save to " + imageDir().string()});
    QImage img(QString::fromStdString(layout.string()));
    EXPECT_EQ(img.width(), f.Viewport3D2.pixelWidth() + 560);
    // The shipment reports keep their own folder.
    EXPECT_EQ(f.ReportDbPath, reportsBefore);

    f.ImageCTN.setPixelSize(700, 500);
    f.SpeedButton19.click();
    f.Button42.click();
    QImage pattern(QString::fromStdString((imageDir() / "C-1 - Pattern Design.jpg").string()));
    EXPECT_EQ(pattern.width(), 700 + 295);
    EXPECT_EQ(pattern.height(), 500);

    // Without an ID the name starts with " - ".
    f.Edit68.setText("");
    f.Button42.click();
    EXPECT_TRUE(fs::exists(imageDir() / " - Pattern Design.jpg"));
}

// A description too long for the page ends with "..." inside it: in the
// text column of the design image, at the column's margin, and in the
// pattern's caption, which is centred under the blank.
TEST_F(CartonOutputTest, ALongDescriptionEndsWithDotsInsideThePage) {
    TForm1& f = startIn(true);
    f.Edit68.setText("C-1");
    f.Edit67.setText("Stoneware mugs with handles, glazed inside and out, packed in pairs with a paper divider");
    f.Button42.click();
    const QImage layout(QString::fromStdString((imageDir() / "C-1 - Layout Design.jpg").string()));
    ASSERT_FALSE(layout.isNull());
    const int column = f.Viewport3D2.pixelWidth(), w = layout.width();
    ASSERT_EQ(w, column + 560);
    // The column's lines: "*** Product detail ***", a blank line, the ID,
    // the description.
    const QRect text(column, 0, 560, layout.height());
    const std::vector<QRect> lines = inkLines(layout, text);
    ASSERT_GE(lines.size(), 3u);
    const QRect description = inkBox(layout, lines[2]);
    EXPECT_LE(description.right(), w - 20);  // the margin of 20
    EXPECT_GT(description.right(), w - 20 - 3 * 28);
    EXPECT_TRUE(endsWithDots(layout, lines[2]));

    f.ImageCTN.setPixelSize(700, 500);
    f.SpeedButton19.click();
    const QImage pattern = f.ImageCTN.picture();
    const QRect caption = inkBox(pattern, QRect(0, 470, 700, 30));
    ASSERT_FALSE(caption.isNull());
    EXPECT_GT(caption.left(), 0);
    EXPECT_LT(caption.right(), 699);
    EXPECT_TRUE(endsWithDots(pattern, QRect(0, 470, 700, 30)));
}

TEST_F(CartonOutputTest, ReportRefusesUnsafeIdsAndReportsAFailedWrite) {
    TForm1& f = startIn(true);
    f.Edit68.setText("../../escape");
    f.Button42.click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].rfind("Invalid ID : \r../../escape", 0), 0u);
    EXPECT_FALSE(fs::exists(root() / "escape - Layout Design.jpg"));
    EXPECT_FALSE(fs::exists(root() / "Report" / "escape - Layout Design.jpg"));

    // A file where the folder should be.
    writeText(imageDir(), "in the way");
    f.Edit68.setText("C-2");
    dialogs.clear();
    f.Button42.click();
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Can not save file\r" + (imageDir() / "C-2 - Layout Design.jpg").string()});
}

// ------------------------------------------------------------ hand-over

TEST_F(CartonOutputTest, HandOverFillsTheCargoEditorAndWritesNothing) {
    TForm1& f = startIn(true);
    f.Edit68.setText("CTN-9");
    f.Edit67.setText("Mug carton");
    f.Edit52.setText("pcs");
    f.CTNPTH.setValue(0.5);
    f.CTNPWG.setValue(1.5);
    f.ColorButton2.setColor(0xFF445566u);
    f.RadioButton2.click();  // a cylinder product still gives a box cargo
    f.Mof.setChecked(true);
    dialogs.answers.push_back(true);
    f.Button35.click();
    EXPECT_EQ(dialogs.questions(), std::vector<std::string>{"Please confirm to\rsend this carton to save as new cargo ?"});
    // The empty cargo database got its ten samples first.
    EXPECT_EQ(f.Edit24.text(), "10");
    EXPECT_TRUE(f.isBox.isChecked());
    EXPECT_EQ(f.Edit4.text(), "CTN-9");
    EXPECT_EQ(f.Edit21.text(), "Mug carton");
    EXPECT_EQ(f.Edit45.text(), "pcs");
    // Cylinders of 50 across 3: block 200 x 150 x 120; boards 1.5, 1, 2.
    EXPECT_EQ(f.CargoL.value(), 201.5);
    EXPECT_EQ(f.CargoW.value(), 151);
    EXPECT_EQ(f.CargoH.value(), 122);
    EXPECT_EQ(f.CargoNW.value(), 12000);
    EXPECT_EQ(f.CargoGW.value(), 12001.5);
    EXPECT_TRUE(f.CheckBox10.isChecked() && f.CheckBox11.isChecked() && f.CheckBox12.isChecked());
    EXPECT_FALSE(f.Mof.isChecked());
    EXPECT_FALSE(f.NoTop.isChecked());
    EXPECT_EQ(f.MaxStack.value(), 99);
    EXPECT_EQ(f.Pack.value(), 24);
    EXPECT_EQ(f.ColorButton1.color(), 0xFF445566u);
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabCargoDatabase);
    EXPECT_FALSE(fs::exists(root() / "Cargo" / "CTN-9.cg"));
    // The designer keeps its design.
    EXPECT_TRUE(f.RadioButton2.isChecked());
}

TEST_F(CartonOutputTest, HandOverAnsweredNoLeavesTheEditor) {
    TForm1& f = startIn(true);
    f.Edit68.setText("CTN-9");
    f.Button35.click();
    EXPECT_NE(f.Edit4.text(), "CTN-9");
    EXPECT_EQ(f.Edit24.text(), "10");
    EXPECT_NE(f.TabControl3.activeTab(), &f.TabCargoDatabase);
}
