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
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "platform/controls.h"

namespace tov::gui {

class SurfaceView : public QWidget {
public:
    SurfaceView(Surface& s, QWidget* parent = nullptr);
    // The surface's picture has changed: shows it, at the latest when the
    // current frame is over.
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
    // Milliseconds since the last drawing of the surface for the screen.
    qint64 sinceDrawn() const;
    Surface& s_;
    QElapsedTimer drawn_;
    QTimer nextFrame_;
};

}  // namespace tov::gui
