#pragma once
// The widget that shows a model surface (a 3D viewport or an image): it
// paints the surface's picture, reports its own size in pixels to the
// surface, and hands mouse, wheel and gesture input on as pointer events.
// The drawing itself happens in the model (the scene renderer and the
// graphics layer); this widget only shows the result.
//
// A surface that draws on demand is drawn when this widget paints it: only
// while it is on screen, and at most once per screen frame. A change within
// a frame of the last drawing is drawn when that frame is over, so the
// widget always ends showing the latest picture.
//
// The window's repaint starts the drawing of an out-of-date view on another
// thread before it paints anything (`startDrawing`), so the picture is drawn
// while the other widgets paint; the view's own paint takes it, and the
// repaint's end collects one it did not reach (`finishDrawing`). Nothing
// changes the model during a repaint, so the picture is the one the view
// would have drawn itself.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <future>

#include "platform/controls.h"

namespace tov::gui {

class SurfaceView : public QWidget {
public:
    SurfaceView(Surface& s, QWidget* parent = nullptr);
    // The surface's picture has changed: shows it, at the latest when the
    // current frame is over.
    void refresh();
    // Before a repaint of the window: starts drawing the picture on another
    // thread when this repaint would draw it; whether it did.
    bool startDrawing();
    // After that repaint: keeps the picture drawn if the paint did not take
    // it (and asks for a paint that shows it).
    void finishDrawing();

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
    // Milliseconds since the last drawing of the surface for the screen.
    qint64 sinceDrawn() const;
    Surface& s_;
    QElapsedTimer drawn_;
    QTimer nextFrame_;
    std::future<QImage> drawing_;
};

}  // namespace tov::gui
