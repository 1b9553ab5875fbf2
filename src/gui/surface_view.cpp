#include "gui/surface_view.h"

#include <QGestureEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPanGesture>
#include <QPinchGesture>
#include <QWheelEvent>
#include <vector>

#include "gui/binding.h"
#include "gui/frame_cache_style.h"

namespace tov::gui {

SurfaceView::SurfaceView(Surface& s, QWidget* parent) : QWidget(parent), s_(s) {
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(false);
    // The paint covers the whole widget: what lies behind is not painted.
    setAttribute(Qt::WA_OpaquePaintEvent);
    grabGesture(Qt::PanGesture);
    grabGesture(Qt::PinchGesture);
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, [this] { update(); });
}

qint64 SurfaceView::sinceDrawn() const { return drawn_.isValid() ? drawn_.elapsed() : kFrameMs; }

void SurfaceView::refresh() {
    // A picture being drawn shows at the coming repaint.
    if (drawing_.valid()) {
        update();
        return;
    }
    if (nextFrame_.isActive()) return;  // that frame shows it
    const qint64 since = sinceDrawn();
    if (since >= kFrameMs)
        update();
    else
        nextFrame_.start(static_cast<int>(kFrameMs - since));
}

namespace {
// The views with a drawing under way.
std::vector<SurfaceView*>& drawingViews() {
    static std::vector<SurfaceView*> views;
    return views;
}
}  // namespace

SurfaceView::~SurfaceView() {
    if (drawing_.valid()) drawing_.wait();
    std::erase(drawingViews(), this);
}

bool SurfaceView::launchDrawing() {
    std::function<QImage()> draw = s_.drawing();
    if (!draw) return false;
    drawn_.start();
    drawingSize_ = QSize(s_.pixelWidth(), s_.pixelHeight());
    drawing_ = std::async(std::launch::async, std::move(draw));
    drawingViews().push_back(this);
    return true;
}

void SurfaceView::startDrawingAhead(bool willShow) {
    if (!willShow || drawing_.valid() || !s_.isStale() || sinceDrawn() < kFrameMs ||
        size() != QSize(s_.pixelWidth(), s_.pixelHeight()))
        return;
    if (launchDrawing()) update();  // the coming repaint shows it
}

bool SurfaceView::startDrawing() {
    // One begun ahead at the size before the layout changed it is dropped.
    if (drawing_.valid() && drawingSize_ != QSize(s_.pixelWidth(), s_.pixelHeight())) takeDrawing();
    if (drawing_.valid()) return true;
    if (!isVisible() || !s_.isStale() || sinceDrawn() < kFrameMs) return false;
    return launchDrawing();
}

void SurfaceView::takeDrawing() {
    if (!drawing_.valid()) return;
    QImage picture = drawing_.get();
    std::erase(drawingViews(), this);
    // Drawn for the surface's present size and state (the model has not
    // changed since): the picture it needs.
    if (s_.isStale() && drawingSize_ == QSize(s_.pixelWidth(), s_.pixelHeight()))
        s_.takePicture(std::move(picture));
    else
        drawn_.invalidate();  // not shown: the next paint draws at once
}

void SurfaceView::finishDrawing() {
    if (!drawing_.valid()) return;
    takeDrawing();
    update();
}

void SurfaceView::finishAllDrawings() {
    // A copy: finishing removes each view from the list.
    const std::vector<SurfaceView*> views = drawingViews();
    for (SurfaceView* v : views) v->finishDrawing();
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const long long drawn = s_.drawCount();
    takeDrawing();
    // A paint within a frame of the last drawing (asked for by another
    // widget's repaint or a resize) shows the picture as it was; the next
    // frame draws the new one.
    const qint64 since = sinceDrawn();
    const bool drawNow = s_.isStale() && since >= kFrameMs;
    if (s_.isStale() && !drawNow && !nextFrame_.isActive())
        nextFrame_.start(static_cast<int>(kFrameMs - since));
    if (drawNow) {
        drawn_.start();
        s_.picture();
    }
    // A new picture shown in part (this paint repairs a neighbour's
    // corner): the rest of the widget follows at once.
    if (s_.drawCount() != drawn && !(QRegion(rect()) - event->region()).isEmpty()) update();
    const QImage& img = s_.lastPicture();
    if (img.isNull()) {
        p.fillRect(rect(), palette().window());
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        return;
    }
    // An opaque picture replaces the pixels (a copy, not a blend); one that
    // may be see-through lies over the window's background.
    const bool opaque = s_.drawsOpaque() || !img.hasAlphaChannel();
    if (opaque)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    else
        p.fillRect(rect(), palette().window());
    // The picture is drawn for this widget's size; a picture of another size
    // (drawn before the last resize) is scaled to fit until it is redrawn.
    if (img.size() != size()) {
        p.drawImage(rect(), img);
        return;
    }
    // A painter's picture has every pixel opaque: read as a picture without
    // alpha (the same pixels, not a copy), Qt copies it onto the window
    // line by line instead of converting it.
    const QImage shown =
        opaque && img.format() == QImage::Format_ARGB32_Premultiplied
            ? QImage(img.constBits(), img.width(), img.height(), img.bytesPerLine(), QImage::Format_RGB32)
            : img;
    paintInClipRects(p, rect(), [&] { p.drawImage(0, 0, shown); });
}

namespace {
bool sizesHeld = false;
}  // namespace

void SurfaceView::holdSizes(bool hold) { sizesHeld = hold; }

void SurfaceView::resizeEvent(QResizeEvent*) {
    if (sizesHeld)
        sizePending_ = true;
    else
        tellSize();
}

void SurfaceView::tellSize() {
    sizePending_ = false;
    if (width() == s_.pixelWidth() && height() == s_.pixelHeight()) return;
    runUserAction([&] { s_.setPixelSize(width(), height()); });
}

void SurfaceView::releaseSize() {
    if (sizePending_) tellSize();
}

void SurfaceView::send(PointerEvent::Type t, QMouseEvent* e) {
    PointerEvent pe;
    pe.type = t;
    pe.x = e->position().x();
    pe.y = e->position().y();
    const Qt::MouseButtons held = t == PointerEvent::Type::Move ? e->buttons() : Qt::MouseButtons(e->button());
    pe.leftButton = held & Qt::LeftButton;
    pe.rightButton = held & Qt::RightButton;
    pe.shift = e->modifiers() & Qt::ShiftModifier;
    runUserAction([&] { s_.pointer(pe); });
}

void SurfaceView::mousePressEvent(QMouseEvent* e) { send(PointerEvent::Type::Down, e); }
void SurfaceView::mouseMoveEvent(QMouseEvent* e) { send(PointerEvent::Type::Move, e); }
void SurfaceView::mouseReleaseEvent(QMouseEvent* e) { send(PointerEvent::Type::Up, e); }
void SurfaceView::mouseDoubleClickEvent(QMouseEvent* e) { send(PointerEvent::Type::DoubleClick, e); }

void SurfaceView::wheelEvent(QWheelEvent* e) {
    PointerEvent pe;
    pe.type = PointerEvent::Type::Wheel;
    pe.x = e->position().x();
    pe.y = e->position().y();
    pe.delta = e->angleDelta().y() / 8.0;
    pe.shift = e->modifiers() & Qt::ShiftModifier;
    runUserAction([&] { s_.pointer(pe); });
}

bool SurfaceView::event(QEvent* e) {
    if (e->type() != QEvent::Gesture) return QWidget::event(e);
    auto* g = static_cast<QGestureEvent*>(e);
    if (auto* pan = static_cast<QPanGesture*>(g->gesture(Qt::PanGesture))) {
        PointerEvent pe;
        pe.type = PointerEvent::Type::Pan;
        pe.delta = pan->delta().x();
        pe.delta2 = pan->delta().y();
        runUserAction([&] { s_.pointer(pe); });
    }
    if (auto* pinch = static_cast<QPinchGesture*>(g->gesture(Qt::PinchGesture))) {
        PointerEvent pe;
        pe.type = PointerEvent::Type::Zoom;
        pe.delta = (pinch->scaleFactor() - 1.0) * 100.0;
        runUserAction([&] { s_.pointer(pe); });
    }
    return true;
}

}  // namespace tov::gui
