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
// An out-of-date view is drawn on another thread while the window does the
// rest of its work: from before the repaint of what a user's action changed
// (`startDrawingAhead`, at the size the view was last laid out at) or from
// the start of a repaint (`startDrawing`); the view's own paint takes the
// picture, and a picture the paint did not reach is collected at the
// repaint's end (`finishDrawing`). Every model action first waits for
// drawings under way (`finishAllDrawings`), so nothing changes the model
// while a picture is drawn: it is the one the view would have drawn itself.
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
    // Before the window's repaint of a user's action's changes, while the
    // view may still be hidden: starts drawing the picture on another thread
    // when the view will show (`willShow`, the model's say), is out of date
    // and was last laid out at the surface's size.
    void startDrawingAhead(bool willShow);
    // Before a repaint of the window: starts drawing the picture on another
    // thread when this repaint would draw it (a drawing begun ahead at a size
    // the layout has since changed is dropped). Whether a drawing is under
    // way.
    bool startDrawing();
    // After that repaint: keeps the picture drawn if the paint did not take
    // it (and asks for a paint that shows it).
    void finishDrawing();
    bool isDrawing() const { return drawing_.valid(); }
    // While the window changes many widgets at once (a flush), sizes a view
    // passes through on the way are held back: after it, `releaseSize`
    // tells the surface the size the view has then.
    static void holdSizes(bool hold);
    void releaseSize();
    // Finishes the drawings of every view (before the model changes).
    static void finishAllDrawings();
    ~SurfaceView() override;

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
    // Waits for the drawing under way; keeps its picture when it is still
    // the one the view needs.
    void takeDrawing();
    void tellSize();
    // Starts drawing the surface's picture on another thread; false when
    // nothing draws it.
    bool launchDrawing();
    std::future<QImage> drawing_;
    QSize drawingSize_;
    bool sizePending_ = false;
};

}  // namespace tov::gui
