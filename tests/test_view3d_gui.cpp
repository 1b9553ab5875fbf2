// The load view in the real window: the widget shows the rendered picture at
// its own size and a drag of the mouse over it turns the camera; a view that
// is not on screen draws nothing until it is shown or its picture is asked
// for; CALCULATE in the window draws the view at most once per screen frame,
// ends showing the final load and gives the model's results text for text.
#ifdef TOVRENA_GUI_TESTS

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>

#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

class LoadViewWindow : public AppFixture {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
        writeText(settingsPath(), "[data]\nIsCM=1\n");
    }
    // Lets the window repaint until the load view shows its latest picture
    // (at most a frame away), or `ms` milliseconds have passed.
    static void settle(gui::MainWindow& w, const Surface& view, int ms = 1000) {
        QElapsedTimer t;
        t.start();
        do {
            w.binding().flush();
            QApplication::processEvents();
            if (!view.isStale()) break;
            QThread::msleep(2);
        } while (t.elapsed() < ms);
        QApplication::processEvents();  // the repaint of what is left
    }
    // Whether the screen shows `picture` where the widget of `name` lies (as
    // far as the widget is visible and on the screen, at least 100 x 100
    // pixels).
    static bool shownOnScreen(gui::MainWindow& w, const std::string& name, const QImage& picture) {
        QWidget* view = w.binding().widgetFor(name);
        const QRect part = view->visibleRegion().boundingRect();
        const QPoint at = view->mapTo(&w, part.topLeft());
        const QImage shown = w.screen()
                                 ->grabWindow(w.winId(), at.x(), at.y(), part.width(), part.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        if (shown.width() < 100 || shown.height() < 100) return false;
        return shown == picture.copy(QRect(part.topLeft(), shown.size())).convertToFormat(QImage::Format_ARGB32);
    }
};

// Everything a calculation shows in its tables and fields, as text.
std::string resultTexts(TForm1& f) {
    std::string out;
    for (const StringGrid* g : {&f.StringGrid5, &f.StringBestlist, &f.StringToploadd, &f.StringGrid12, &f.CargoList,
                                &f.StringCargoInputList, &f.StringLoadCargoList, &f.StringGridPKcargoList})
        for (const auto& row : rows(*g)) {
            for (const std::string& cell : row) out += cell + "|";
            out += "\n";
        }
    for (const Control* c : std::initializer_list<const Control*>{&f.Edit5, &f.Edit15, &f.Edit7, &f.TotProductText,
                                                                  &f.Edit9, &f.Edit8, &f.Edit48, &f.Button1,
                                                                  &f.TabItem18, &f.Text30})
        out += c->name() + "=" + c->text() + "\n";
    return out;
}

const std::vector<CargoSpec> kThreeLines = [] {
    std::vector<CargoSpec> lines(3);
    const char* sizes[3][4] = {{"60", "45", "38", "38"}, {"80", "55", "42", "42"}, {"35", "30", "95", "30"}};
    const long long qty[3] = {40, 30, 25};
    for (int i = 0; i < 3; ++i) {
        lines[i].qty = qty[i];
        lines[i].length = sizes[i][0];
        lines[i].width = sizes[i][1];
        lines[i].height = sizes[i][2];
        lines[i].minSize = sizes[i][3];
    }
    return lines;
}();

TEST_F(LoadViewWindow, ShowsThePictureAndTurnsWithAMouseDrag) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    gui::Binding& b = w.binding();
    f.mnl = 120300;
    f.mnw = 23500;
    f.mnh = f.mainconH = 23800;
    f.PanelLoadPlan.setVisible(true);
    f.TabControl3.setActiveTab(f.TabShipment);
    b.flush();
    QWidget* view = b.widgetFor("Viewport3D1");
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    // The surface learns the widget's size and is drawn at that size.
    EXPECT_EQ(f.Viewport3D1.pixelWidth(), view->width());
    EXPECT_EQ(f.Viewport3D1.pixelHeight(), view->height());
    EXPECT_EQ(f.Viewport3D1.picture().size(), view->size());

    f.TrackBarRotate.setValue(3);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), QPointF(100, 100), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent move(QEvent::MouseMove, QPointF(95, 100), QPointF(95, 100), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &move);
    EXPECT_EQ(f.TrackBarRotate.value(), 358);  // five points left
}

// The load panel hidden: new loads draw nothing. Shown, the view draws
// once, the latest load; hidden again, a read of its picture draws it.
TEST_F(LoadViewWindow, AViewOffScreenDrawsNothingUntilShownOrAskedFor) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    f.mnl = 120300;
    f.mnw = 23500;
    f.mnh = f.mainconH = 23800;
    f.TabControl3.setActiveTab(f.TabShipment);
    f.PanelLoadPlan.setVisible(false);
    settle(w, f.Viewport3D1);
    const long long before = f.Viewport3D1.drawCount();

    for (int n = 1; n <= 3; ++n) {
        std::vector<B> blocks;
        for (int k = 0; k < n; ++k) blocks.push_back({k * 30000LL, 0, 0, 3, 2, 2});
        setBlocks(f, blocks);
        f.TrackBarLoadPlan.setMax(n);
        f.TrackBarLoadPlan.setValue(n);
        f.ButtonDraw.click();
        settle(w, f.Viewport3D1, 100);  // several frames
    }
    EXPECT_EQ(f.Viewport3D1.drawCount(), before);
    EXPECT_TRUE(f.Viewport3D1.isStale());

    f.PanelLoadPlan.setVisible(true);
    settle(w, f.Viewport3D1);
    EXPECT_EQ(f.Viewport3D1.drawCount(), before + 1);
    EXPECT_FALSE(f.Viewport3D1.isStale());
    const QImage latest = f.view3d.picture(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight());
    EXPECT_EQ(f.Viewport3D1.lastPicture(), latest);  // three blocks, not one
    // The repaint draws the picture on another thread while the rest of the
    // window paints; the screen shows it, not the one before.
    EXPECT_TRUE(shownOnScreen(w, "Viewport3D1", latest));

    f.PanelLoadPlan.setVisible(false);
    settle(w, f.Viewport3D1, 100);
    setBlocks(f, {{0, 0, 0, 1, 1, 1}});
    f.TrackBarLoadPlan.setValue(1);
    f.ButtonDraw.click();
    settle(w, f.Viewport3D1, 100);
    EXPECT_EQ(f.Viewport3D1.drawCount(), before + 1);
    const QImage asked = f.Viewport3D1.picture();
    EXPECT_EQ(f.Viewport3D1.drawCount(), before + 2);
    EXPECT_EQ(asked, f.view3d.picture(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight()));
    EXPECT_NE(asked, latest);

    // The panel shown but the window hidden: still nothing is drawn.
    f.PanelLoadPlan.setVisible(true);
    settle(w, f.Viewport3D1);
    w.hide();
    const long long hidden = f.Viewport3D1.drawCount();
    setBlocks(f, {{0, 0, 0, 2, 2, 2}});
    f.ButtonDraw.click();
    settle(w, f.Viewport3D1, 100);
    EXPECT_EQ(f.Viewport3D1.drawCount(), hidden);
    EXPECT_TRUE(f.Viewport3D1.isStale());
}

// CALCULATE pressed in the window (events run after every trial, as in the
// program): the view draws at most once per frame of the run, shows the final
// load at the end, and every table and text equals the model's alone.
TEST_F(LoadViewWindow, CalculateInTheWindowPacesTheViewAndGivesTheModelsResults) {
    // The model alone, over a documents folder of its own.
    TempDir otherDocs;
    writeText(otherDocs.path() / "Tovrena" / "Setting" / "tovset.ini", "[data]\nIsCM=1\n");
    std::string alone;
    {
        TForm1 g(otherDocs.str());
        g.show();
        g.activate();
        g.calc.hooks = engineHooks();
        g.calc.hooks.threads = 2;
        g.Ultimate.setChecked(true);
        setShipment(g, kThreeLines, 300, 160, 150);
        g.Button1.click();
        ASSERT_TRUE(g.LoadOK);
        alone = resultTexts(g);
    }

    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    w.resize(1484, 880);
    application.processMessagesHook = gui::pumpEvents;  // as the program installs it
    f.calc.hooks = engineHooks();
    f.calc.hooks.threads = 2;
    f.Ultimate.setChecked(true);
    setShipment(f, kThreeLines, 300, 160, 150);
    f.TabControl3.setActiveTab(f.TabShipment);
    settle(w, f.Viewport3D1);

    const long long before = f.Viewport3D1.drawCount();
    QElapsedTimer clock;
    clock.start();
    qobject_cast<QAbstractButton*>(w.binding().widgetFor("Button1"))->click();
    const qint64 frames = clock.elapsed() / gui::kFrameMs + 1;
    settle(w, f.Viewport3D1);
    application.processMessagesHook = nullptr;

    ASSERT_TRUE(f.LoadOK);
    EXPECT_GT(f.counter, 100);  // a search of many trials and references
    EXPECT_LE(f.Viewport3D1.drawCount() - before, frames + 1);
    EXPECT_GE(f.Viewport3D1.drawCount() - before, 1);
    EXPECT_FALSE(f.Viewport3D1.isStale());
    const QImage final = f.view3d.picture(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight());
    EXPECT_EQ(f.Viewport3D1.lastPicture(), final);
    EXPECT_TRUE(shownOnScreen(w, "Viewport3D1", final));
    EXPECT_EQ(resultTexts(f), alone);
}

// The page of the load view appears (as CALCULATE's end shows it): the
// widgets change one by one, and each shown one lays the page out at once,
// so the view passes through other sizes on the way. The surface is told
// only the size it ends with, and the view is drawn once, at that size, and
// shown.
TEST_F(LoadViewWindow, AViewThatAppearsWithItsPageIsDrawnOnceAtItsFinalSize) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    w.resize(1484, 880);
    f.calc.hooks = engineHooks();
    f.calc.hooks.threads = 2;
    setShipment(f, kThreeLines, 300, 160, 150);
    f.TabControl3.setActiveTab(f.TabShipment);
    settle(w, f.Viewport3D1);
    qobject_cast<QAbstractButton*>(w.binding().widgetFor("Button1"))->click();
    settle(w, f.Viewport3D1);
    ASSERT_TRUE(f.LoadOK);
    qobject_cast<QAbstractButton*>(w.binding().widgetFor("ButtonInput"))->click();
    settle(w, f.Viewport3D1, 100);
    ASSERT_FALSE(w.binding().widgetFor("Viewport3D1")->isVisible());

    std::vector<QSize> told;
    f.Viewport3D1.onResize = [&, was = f.Viewport3D1.onResize] {
        told.emplace_back(f.Viewport3D1.pixelWidth(), f.Viewport3D1.pixelHeight());
        if (was) was();
    };
    const long long before = f.Viewport3D1.drawCount();
    gui::runUserAction([&] {
        f.PanelInput.setVisible(false);
        f.PanelCargolist.setVisible(false);
        f.PanelLoadPlan.setVisible(true);
        f.SideResult.setVisible(true);
        f.Panel1.setVisible(true);
        f.Panel4.setVisible(true);
        f.TrackBarLoadPlan.setValue(1);
        f.ButtonDraw.click();
    });
    settle(w, f.Viewport3D1);

    QWidget* view = w.binding().widgetFor("Viewport3D1");
    ASSERT_TRUE(view->isVisible());
    for (const QSize& size : told) EXPECT_EQ(size, view->size());
    EXPECT_EQ(f.Viewport3D1.drawCount(), before + 1);
    const QImage picture = f.view3d.picture(view->width(), view->height());
    EXPECT_EQ(f.Viewport3D1.lastPicture(), picture);
    EXPECT_TRUE(shownOnScreen(w, "Viewport3D1", picture));
}

}  // namespace

#endif
