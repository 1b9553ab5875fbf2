// How the real window paints: the frame style draws what the platform's own
// style draws, for every size and state it is asked for; a surface widget
// shows a see-through picture over the window's background (it paints its
// whole area itself, so nothing else does).
#ifdef TOVRENA_GUI_TESTS

#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

#include "gui/frame_cache_style.h"
#include "gui/surface_view.h"
#include "platform/controls.h"
#include "qt_app.h"

using namespace tov;
using namespace tov::test;

namespace {

// The largest difference of any colour channel between two pictures of the
// same size (256 when the sizes differ).
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int r = 0; r < x.height(); ++r)
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}

// `w` as it paints with `style` over an opaque background.
QImage paintedWith(QWidget& w, QStyle* style) {
    w.setStyle(style);
    w.ensurePolished();
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(200, 180, 160));
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// `w` (inside the shown window `top`) as the screen shows it once painted
// with `style`: the window's own repaint, whose clip leaves out opaque
// children, not a rendering of the widget alone.
QImage shownWith(QWidget& top, QWidget& w, QStyle* style) {
    w.setStyle(style);
    top.repaint();
    QCoreApplication::processEvents();
    const QPoint at = w.mapTo(&top, QPoint(0, 0));
    return top.screen()->grabWindow(top.winId(), at.x(), at.y(), w.width(), w.height()).toImage();
}

// The frame style over the style named `base`, owned by `owner` (so that it
// outlives the widgets below `owner` that paint with it).
gui::FrameCacheStyle* frameStyleOwnedBy(QWidget& owner, const char* base = "Fusion") {
    auto* cached = new gui::FrameCacheStyle;
    cached->setBaseStyle(QStyleFactory::create(QString::fromLatin1(base)));
    cached->setParent(&owner);
    return cached;
}

// A base style, and a window owning the frame style over it.
struct Styles {
    explicit Styles(const char* name = "Fusion")
        : base(QStyleFactory::create(QString::fromLatin1(name))), cached(frameStyleOwnedBy(owner, name)) {}
    std::unique_ptr<QStyle> base;
    QWidget owner;
    gui::FrameCacheStyle* cached;
};

class GuiPaint : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
    }
};

// Frames kept as pictures look as the base style draws them, at 1 in 256
// per channel (compositing rounds), and a new size or state is drawn anew,
// not taken from a picture of another.
TEST_F(GuiPaint, CachedFramesMatchTheBaseStyleInEverySizeAndState) {
    Styles s;
    ASSERT_NE(s.base, nullptr);

    QLineEdit edit(QStringLiteral("1,320.00"), &s.owner);
    QGroupBox box(QStringLiteral("Calculation"), &s.owner);
    QGroupBox bare(&s.owner);
    struct Case {
        const char* what;
        QWidget* w;
        QSize size;
        bool enabled;
    };
    const Case cases[] = {
        {"edit", &edit, {120, 22}, true},  {"edit, disabled", &edit, {120, 22}, false},
        {"edit, wider", &edit, {260, 22}, true}, {"edit, taller", &edit, {120, 30}, true},
        {"group box", &box, {300, 140}, true}, {"group box, disabled", &box, {300, 140}, false},
        {"group box, smaller", &box, {180, 90}, true}, {"group box, large", &box, {640, 400}, true},
        {"group box without a title", &bare, {180, 90}, true},
    };
    // Twice over: the second round draws from the kept pictures.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (round ? ", kept" : ", first"));
            c.w->resize(c.size);
            c.w->setEnabled(c.enabled);
            const QImage expected = paintedWith(*c.w, s.base.get());
            const QImage got = paintedWith(*c.w, s.cached);
            EXPECT_LE(largestDifference(expected, got), 1);
        }
}

// A widget partly covered by an opaque child paints around it in several
// rectangles; the frames drawn there (a group box's, a tab widget's pane)
// look as the base style draws them under that clip, first and from a kept
// picture. The second base style clips a group box's title out of its
// frame itself: that clip holds as well.
TEST_F(GuiPaint, FramesAroundAnOpaqueChildLookAsTheBaseStyleDrawsThem) {
    QWidget owner;
    owner.resize(760, 320);
    auto coverWith = [](QWidget* parent, QRect where) {
        auto* cover = new QWidget(parent);
        cover->setAutoFillBackground(true);
        QPalette pal = cover->palette();
        pal.setColor(QPalette::Window, QColor(20, 90, 160));
        cover->setPalette(pal);
        cover->setGeometry(where);
    };
    QGroupBox box(QStringLiteral("Calculation"), &owner);
    box.setGeometry(6, 14, 300, 140);
    coverWith(&box, {40, 40, 120, 60});
    QTabWidget tabs(&owner);
    auto* page = new QWidget;
    tabs.addTab(page, QStringLiteral("Shipment"));
    tabs.addTab(new QWidget, QStringLiteral("Cargo"));
    tabs.setGeometry(320, 10, 420, 300);
    coverWith(page, {30, 30, 250, 180});
    owner.show();
    QCoreApplication::processEvents();
    for (const char* style : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> base(QStyleFactory::create(QString::fromLatin1(style)));
        ASSERT_NE(base, nullptr) << style;
        gui::FrameCacheStyle* cached = frameStyleOwnedBy(owner, style);
        for (int round = 0; round < 2; ++round)
            for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&tabs)}) {
                SCOPED_TRACE(std::string(style) + ", " + w->metaObject()->className() + (round ? ", kept" : ", first"));
                const QImage expected = shownWith(owner, *w, base.get());
                const QImage got = shownWith(owner, *w, cached);
                ASSERT_EQ(got.size(), w->size());
                EXPECT_LE(largestDifference(expected, got), 1);
            }
    }
}

// A group box's parts are where the base style puts them, also when asked
// again (kept) and after the title, the font or the size changed.
TEST_F(GuiPaint, GroupBoxPartsAreWhereTheBaseStylePutsThem) {
    Styles s;
    ASSERT_NE(s.base, nullptr);
    QGroupBox box(QStringLiteral("Calculation"), &s.owner);
    box.setStyle(s.cached);
    QFont big = box.font();
    big.setPointSize(big.pointSize() + 6);
    struct Case {
        const char* what;
        QString title;
        QSize size;
        bool checkable, flat, bigFont;
    };
    const Case cases[] = {
        {"titled", QStringLiteral("Calculation"), {300, 140}, false, false, false},
        {"longer title", QStringLiteral("Loaded cargo of the shipment"), {300, 140}, false, false, false},
        {"smaller", QStringLiteral("Calculation"), {180, 90}, false, false, false},
        {"checkable", QStringLiteral("Calculation"), {300, 140}, true, false, false},
        {"flat", QStringLiteral("Calculation"), {300, 140}, false, true, false},
        {"larger font", QStringLiteral("Calculation"), {300, 140}, false, false, true},
        {"no title", QString(), {300, 140}, false, false, false},
    };
    const QStyle::SubControl parts[] = {QStyle::SC_GroupBoxLabel, QStyle::SC_GroupBoxCheckBox,
                                        QStyle::SC_GroupBoxFrame, QStyle::SC_GroupBoxContents};
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (round ? ", kept" : ", first"));
            box.setTitle(c.title);
            box.setCheckable(c.checkable);
            box.setFlat(c.flat);
            box.setFont(c.bigFont ? big : QFont());
            box.resize(c.size);
            QStyleOptionGroupBox opt;
            opt.initFrom(&box);
            opt.text = box.title();
            opt.lineWidth = 1;
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (c.checkable) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            opt.features = c.flat ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
            for (const QStyle::SubControl part : parts)
                EXPECT_EQ(s.cached->subControlRect(QStyle::CC_GroupBox, &opt, part, &box),
                          s.base->subControlRect(QStyle::CC_GroupBox, &opt, part, &box))
                    << "part " << int(part);
        }
}

// A picture with see-through parts shows the window's background through
// them; an opaque one covers the widget.
TEST_F(GuiPaint, ASurfaceShowsASeeThroughPictureOverTheBackground) {
    Registry reg;
    Surface image(reg, "Image1", nullptr);
    gui::SurfaceView view(image);
    view.resize(200, 150);
    const QColor background = view.palette().color(QPalette::Window);

    QImage picture(view.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 150; ++y) picture.setPixel(x, y, qRgba(255, 0, 0, 255));
    image.setPicture(picture);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shown.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(150, 5), background.rgb());

    QImage opaque(view.size(), QImage::Format_RGB32);
    opaque.fill(qRgb(0, 0, 255));
    image.setPicture(opaque);
    const QImage covered = view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(covered.pixel(150, 5), qRgb(0, 0, 255));
}

// A view whose painter draws every pixel opaque shows its picture pixel for
// pixel, also around an opaque child lying over it (the window then paints
// the view in several rectangles): a new picture replaces the old one
// everywhere.
TEST_F(GuiPaint, AnOpaqueViewShowsItsPictureExactlyAroundACoveringChild) {
    Registry reg;
    Surface viewport(reg, "Viewport1", nullptr);
    auto colourAt = [](int x, int y) { return qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256); };
    bool plain = true;  // the first picture is all one colour
    viewport.setPainter([&](int w, int h) {
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, plain ? qRgb(90, 0, 0) : colourAt(x, y));
        return img;
    });
    QWidget top;
    top.resize(240, 180);
    auto* view = new gui::SurfaceView(viewport, &top);
    view->setGeometry(20, 10, 200, 150);
    auto* cover = new QWidget(view);
    cover->setAutoFillBackground(true);
    QPalette pal = cover->palette();
    pal.setColor(QPalette::Window, QColor(250, 250, 250));
    cover->setPalette(pal);
    cover->setGeometry(60, 40, 50, 30);
    // Repaints until the view shows its latest picture (a view draws at
    // most once per frame); at most a second.
    auto settle = [&] {
        QElapsedTimer t;
        t.start();
        do {
            top.repaint();
            QCoreApplication::processEvents();
            QThread::msleep(2);
        } while (viewport.isStale() && t.elapsed() < 1000);
    };
    viewport.invalidate();
    top.show();
    settle();
    plain = false;
    viewport.invalidate();
    settle();
    ASSERT_FALSE(viewport.isStale());

    const QImage shown =
        top.screen()->grabWindow(top.winId(), 20, 10, 200, 150).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(200, 150));
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (shown.pixel(x, y) != (cover->geometry().contains(x, y) ? qRgb(250, 250, 250) : colourAt(x, y))) ++wrong;
    EXPECT_EQ(wrong, 0);
}

}  // namespace

#endif
