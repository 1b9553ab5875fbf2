#pragma once
// The widget that shows a model surface (a 3D viewport or an image): it
// paints the surface's picture, reports its own size in pixels to the
// surface, and hands mouse, wheel and gesture input on as pointer events.
// The drawing itself happens in the model (the scene renderer and the
// graphics layer); this widget only shows the result.
#include <QWidget>

#include "platform/controls.h"

namespace tov::gui {

class SurfaceView : public QWidget {
public:
    SurfaceView(Surface& s, QWidget* parent = nullptr);
    // Shows the surface's current picture.
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool event(QEvent*) override;

private:
    void send(PointerEvent::Type t, QMouseEvent* e);
    Surface& s_;
};

}  // namespace tov::gui
