/*
 * Paints a drawing's geometry through a view transform and keeps the last full render in an image
 * cache that paintEvent reuses. While the user drags, or while the settle timer runs after a zoom,
 * a cache that was slow to render is shifted and stretched into the current view instead of being
 * redrawn. Mouse, wheel and key handlers change view_ through ZoomAt, PanBy and ZoomExtents, and
 * each of these ends in update(). Appended entities are painted straight onto the cache while it
 * still matches the view; geometry resets invalidate it. Highlight boxes are drawn over the cache
 * on every paint, so marking never forces a re-render.
 */
#include "desktop/drawing/DrawingView.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace desktop {

namespace {

// Every field is compared exactly: any difference, even in widget size, means the cache no longer
// lines up pixel for pixel with the view.
bool SameView(const ViewTransform& a, const ViewTransform& b) {
    return a.cx == b.cx && a.cy == b.cy && a.scale == b.scale && a.width == b.width && a.height == b.height;
}

// A frame that took longer than this is not redrawn while the view moves: the cached
// image is moved instead, and the drawing is redrawn once the view settles.
constexpr qint64 kLiveRenderMs = 30;
// ZoomAt restarts the timer on each step, so a run of wheel notches ends in a single full redraw
// this long after the last one.
constexpr int kSettleMs = 150;
// While a calculation adds entities without returning to the event loop, the view is
// repainted at most this often.
constexpr qint64 kLiveRepaintMs = 100;

}  // namespace

QColor DrawingView::Background() { return QColor::fromRgb(SceneRenderer::kBackground); }

// Strong focus lets keyPressEvent get keys, and mouse tracking makes CursorMoved fire with no
// button held. The widget is opaque because paintEvent covers its whole area itself.
DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingView"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 150);
    settleTimer_.setSingleShot(true);
    settleTimer_.setInterval(kSettleMs);
    // The timeout only schedules a paint; paintEvent then finds the timer inactive and re-renders
    // the cache if the view has moved.
    connect(&settleTimer_, &QTimer::timeout, this, [this] { update(); });
    sinceRepaint_.start();
}

void DrawingView::SetGeometry(const SceneGeometry* geometry) {
    geometry_ = geometry;
    // Cleared so that the new geometry is fitted once it has content, either now in GeometryReset
    // or later in Appended.
    fitted_ = false;
    GeometryReset();
}

void DrawingView::GeometryReset() {
    cacheValid_ = false;
    // The marks stood for entities of the geometry as it was.
    highlighted_.clear();
    highlightBoxes_.clear();
    // Only the first reset with content fits the view; later resets keep the user's pan and zoom.
    if (!fitted_ && geometry_ && !geometry_->Extents().empty)
        ZoomExtents();
    else
        update();
}

// mark is where the geometry ended before the append; it is passed to the renderer together with
// the cached view.
void DrawingView::Appended(SceneMark mark) {
    if (!geometry_) return;
    if (!fitted_ && !geometry_->Extents().empty) {
        ZoomExtents();
    } else if (cacheValid_ && SameView(cacheView_, view_) && !cache_.isNull()) {
        QPainter p(&cache_);
        SceneRenderer::Render(p, *geometry_, cacheView_, mark);
    } else {
        cacheValid_ = false;
    }
    // repaint() paints at once, so the view shows progress even when the caller never returns to
    // the event loop. paintEvent restarts sinceRepaint_, which keeps this to one paint per 100 ms.
    if (isVisible() && sinceRepaint_.elapsed() >= kLiveRepaintMs)
        repaint();
    else
        update();
}

void DrawingView::SetView(const ViewTransform& v) {
    // Cleared so that a later resize does not refit over the view that was set; the size of v is
    // replaced by the widget's.
    showsExtents_ = false;
    view_ = v;
    view_.width = std::max(1, width());
    view_.height = std::max(1, height());
    update();
}

// Each visible primitive of a listed entity adds one box, so an entity made of several primitives
// is stored once in highlighted_ but gets several boxes. Hidden primitives are skipped, so a list
// holding only those returns false and leaves the view alone.
bool DrawingView::Highlight(const std::vector<std::uint64_t>& entities) {
    highlighted_.clear();
    highlightBoxes_.clear();
    SceneBounds all;
    if (geometry_)
        for (const ScenePrimitive& p : geometry_->Primitives())
            if (!p.hidden && std::find(entities.begin(), entities.end(), p.entity) != entities.end()) {
                if (std::find(highlighted_.begin(), highlighted_.end(), p.entity) == highlighted_.end())
                    highlighted_.push_back(p.entity);
                highlightBoxes_.push_back(p.bounds);
                all.Add(p.bounds);
            }
    if (!all.empty) {
        // Room round the marks: the neighbourhood shows where they are.
        const double margin = std::max({all.maxX - all.minX, all.maxY - all.minY, 10.0}) * 0.5;
        all.Add(all.minX - margin, all.minY - margin);
        all.Add(all.maxX + margin, all.maxY + margin);
        SetView(ViewTransform::Fit(all, std::max(1, width()), std::max(1, height())));
    }
    // Also runs when nothing matched, so marks that were cleared disappear.
    update();
    return !highlighted_.empty();
}

void DrawingView::ZoomExtents() {
    const SceneBounds box = geometry_ ? geometry_->Extents() : SceneBounds{};
    view_ = ViewTransform::Fit(box, std::max(1, width()), std::max(1, height()));
    // Stays false for an empty drawing, so the first content appended later is fitted.
    fitted_ = !box.empty;
    showsExtents_ = fitted_;
    settleTimer_.stop();
    update();
}

void DrawingView::ZoomAt(const QPointF& anchor, double factor) {
    // The negated test rejects zero, negative factors and NaN.
    if (!(factor > 0)) return;
    double x, y;
    view_.ToDrawing(anchor.x(), anchor.y(), x, y);
    const double scale = view_.scale * factor;
    // Beyond these the numbers of the transform stop meaning anything.
    if (scale > 1e9 || scale < 1e-9) return;
    showsExtents_ = false;
    view_.scale = scale;
    // Put (x, y) back under the anchor.
    view_.cx = x - (anchor.x() - view_.width / 2) / scale;
    view_.cy = y + (anchor.y() - view_.height / 2) / scale;
    // While the timer is active, paintEvent may stretch the old cache instead of rendering, until
    // 150 ms after the last zoom.
    settleTimer_.start();
    update();
}

// Pixels are turned into drawing units, and y is inverted. Dragging 50 px right at scale 2 moves
// cx 25 units left, so the drawing follows the cursor.
void DrawingView::PanBy(const QPointF& pixels) {
    showsExtents_ = false;
    view_.cx -= pixels.x() / view_.scale;
    view_.cy += pixels.y() / view_.scale;
    update();
}

std::optional<std::uint64_t> DrawingView::EntityAt(const QPointF& pos) const {
    if (!geometry_) return std::nullopt;
    double x, y;
    view_.ToDrawing(pos.x(), pos.y(), x, y);
    // The pick radius is kept in pixels: 5 px at scale 2 is 2.5 drawing units.
    return geometry_->Nearest(x, y, kPickPixels / view_.scale);
}

void DrawingView::RenderCache() {
    const qreal dpr = devicePixelRatioF();
    // The cache is sized in device pixels so that high-DPI screens get full resolution; it is
    // reallocated only when that size changes.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (cache_.size() != pixels) cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(Background());
    cacheView_ = view_;
    QElapsedTimer t;
    t.start();
    if (geometry_) {
        QPainter p(&cache_);
        lastStats_ = SceneRenderer::Render(p, *geometry_, cacheView_);
    } else {
        lastStats_ = {};
    }
    // The timing feeds paintEvent's choice between re-rendering and stretching the cache.
    lastRenderMs_ = t.elapsed();
    cacheValid_ = true;
}

void DrawingView::paintEvent(QPaintEvent*) {
    const bool moving = dragging_ || settleTimer_.isActive();
    // For example, a drawing that rendered in 12 ms is redrawn on every drag step, while one that
    // took 80 ms is stretched until the drag ends or the settle timer fires.
    if (!cacheValid_ || (!SameView(cacheView_, view_) && (!moving || lastRenderMs_ < kLiveRenderMs)))
        RenderCache();
    QPainter p(this);
    if (SameView(cacheView_, view_)) {
        p.drawImage(QPointF(0, 0), cache_);
    } else {
        // Show the cached frame where the current view puts it until the view settles.
        p.fillRect(rect(), Background());
        const double k = view_.scale / cacheView_.scale;
        // This puts the cache centre where the current view places drawing point cacheView_.cx,
        // then steps back half the scaled width. For example, a 2× zoom about the same centre on
        // an 800 px width gives k = 2, left = 400 − 800 = −400 and a width of 1600.
        const double left = view_.width / 2 + (cacheView_.cx - view_.cx) * view_.scale - cacheView_.width / 2 * k;
        const double top = view_.height / 2 - (cacheView_.cy - view_.cy) * view_.scale - cacheView_.height / 2 * k;
        // Nearest-neighbour scaling keeps the stretched frame cheap while the view moves.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QRectF(left, top, cacheView_.width * k, cacheView_.height * k), cache_);
    }
    // The marked entities: over the cache, so that marking never repaints the drawing.
    if (!highlightBoxes_.empty()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(QColor(0xff, 0xe0, 0x00), 2));
        p.setBrush(Qt::NoBrush);
        constexpr double kMinBoxPixels = 14;
        for (const SceneBounds& b : highlightBoxes_) {
            // The top-left corner comes from maxY because screen y runs down.
            QRectF box = QRectF(view_.ToScreen(b.minX, b.maxY), view_.ToScreen(b.maxX, b.minY)).normalized();
            // Each box is widened about its centre to at least 14 px, so points and tiny entities
            // stay visible.
            if (box.width() < kMinBoxPixels) box.adjust(-(kMinBoxPixels - box.width()) / 2, 0, (kMinBoxPixels - box.width()) / 2, 0);
            if (box.height() < kMinBoxPixels) box.adjust(0, -(kMinBoxPixels - box.height()) / 2, 0, (kMinBoxPixels - box.height()) / 2);
            p.drawRect(box);
        }
    }
    // Restarted on every paint, whether scheduled or forced, so that Appended measures from the
    // last real paint.
    sinceRepaint_.restart();
}

void DrawingView::resizeEvent(QResizeEvent*) {
    view_.width = std::max(1, width());
    view_.height = std::max(1, height());
    cacheValid_ = false;
    // The view is refitted while it still shows the extents or has never been fitted; otherwise it
    // keeps its centre and scale at the new size.
    if ((!fitted_ || showsExtents_) && geometry_ && !geometry_->Extents().empty) ZoomExtents();
}

void DrawingView::mousePressEvent(QMouseEvent* e) {
    // A press only arms a drag; other buttons are ignored.
    if (e->button() != Qt::LeftButton && e->button() != Qt::MiddleButton) return;
    dragButton_ = e->button();
    pressPos_ = lastPos_ = e->position();
    dragging_ = false;
}

void DrawingView::mouseMoveEvent(QMouseEvent* e) {
    double x, y;
    view_.ToDrawing(e->position().x(), e->position().y(), x, y);
    emit CursorMoved(x, y);
    if (dragButton_ == Qt::NoButton) return;
    // Movement under 4 px of Manhattan distance still counts as a click, so hand jitter does not
    // turn clicks into pans.
    if (!dragging_ && (e->position() - pressPos_).manhattanLength() < 4) return;
    if (!dragging_) setCursor(Qt::ClosedHandCursor);
    dragging_ = true;
    PanBy(e->position() - lastPos_);
    lastPos_ = e->position();
}

void DrawingView::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing a different button does not end the drag.
    if (e->button() != dragButton_) return;
    const bool wasDrag = dragging_;
    dragButton_ = Qt::NoButton;
    dragging_ = false;
    if (wasDrag) {
        setCursor(Qt::CrossCursor);
        update();  // the view has settled: redraw it in full
    } else if (e->button() == Qt::LeftButton) {
        // A middle click without a drag does nothing.
        emit Clicked(e->position());
    }
}

void DrawingView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton)
        ZoomExtents();
    else
        mousePressEvent(e);
}

void DrawingView::wheelEvent(QWheelEvent* e) {
    // One notch is 120 units and zooms by 1.25. Two notches give 1.5625 and one notch back gives
    // 0.8; fractional deltas give fractional powers.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    ZoomAt(e->position(), std::pow(1.25, steps));
    e->accept();
}

void DrawingView::keyPressEvent(QKeyEvent* e) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (e->key()) {
        case Qt::Key_Escape: emit EscapePressed(); break;
        case Qt::Key_Home: ZoomExtents(); break;
        case Qt::Key_Plus:
        case Qt::Key_Equal: ZoomAt(centre, 1.25); break;
        case Qt::Key_Minus: ZoomAt(centre, 1 / 1.25); break;
        // A positive x in PanBy lowers cx, so Left brings the drawing's left side into view.
        case Qt::Key_Left: PanBy(QPointF(width() / 8.0, 0)); break;
        case Qt::Key_Right: PanBy(QPointF(-width() / 8.0, 0)); break;
        case Qt::Key_Up: PanBy(QPointF(0, height() / 8.0)); break;
        case Qt::Key_Down: PanBy(QPointF(0, -height() / 8.0)); break;
        // Unhandled keys go to the base class so they can propagate; returning here skips the
        // accept.
        default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

}  // namespace desktop
