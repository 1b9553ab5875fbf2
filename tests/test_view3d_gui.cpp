// The load view in the real window: the widget shows the rendered picture at
// its own size and a drag of the mouse over it turns the camera.
#ifdef TOVRENA_GUI_TESTS

#include <QApplication>
#include <QMouseEvent>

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
};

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

}  // namespace

#endif
