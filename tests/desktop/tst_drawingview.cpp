// The painted drawing view: fitting, zooming around the cursor, panning, picking the
// nearest entity, colours on screen, and the level of detail on a big drawing: thinned
// polylines, culling by box, crosses drawn once per pixel.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "desktop/drawing/DrawingView.h"
#include "desktop/drawing/PolylineDecimator.h"
#include "desktop/drawing/SceneGeometry.h"
#include "desktop/drawing/SceneRenderer.h"

using namespace desktop;

namespace {

constexpr QRgb kRed = 0xffff0000, kYellow = 0xffffff00, kCyan = 0xff00ffff;

// A road-like drawing at UTM coordinates, where float precision would already fail.
SceneGeometry SmallDrawing() {
    SceneGeometry g;
    const double x0 = 500000, y0 = 7400000;
    g.AddPolyline(1, kRed, {x0, y0, x0 + 100, y0, x0 + 100, y0 + 50}, false);   // L shape
    g.AddPolyline(2, kYellow, {x0 + 20, y0 + 20, x0 + 40, y0 + 20, x0 + 40, y0 + 40, x0 + 20, y0 + 40}, true);
    g.AddPoint(3, kCyan, x0 + 70, y0 + 30);
    g.AddMarker(4, kCyan, x0 + 90, y0 + 40);
    return g;
}

QImage Grab(DrawingView& v) { return v.grab().toImage().convertToFormat(QImage::Format_RGB32); }

int Distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels within `radius` of the position that show the colour: moved from the
// background towards it (antialiasing blends thin lines with the background).
int CountNear(const QImage& img, QPointF at, QRgb color, int radius = 2);

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
    return std::hypot(ax + t * dx - px, ay + t * dy - py);
}

// The vertices the decimator keeps, as indices into `xy`.
std::vector<std::size_t> Thin(const std::vector<double>& xy, double tolerance) {
    PolylineDecimator d(tolerance);
    d.Start(xy[0], xy[1]);
    std::vector<std::size_t> kept{0};
    std::size_t candidate = 0;
    for (std::size_t i = 1; i < xy.size() / 2; ++i) {
        double kx, ky;
        if (d.Add(xy[2 * i], xy[2 * i + 1], kx, ky)) {
            if (kx != xy[2 * candidate] || ky != xy[2 * candidate + 1]) return {};  // not the vertex before
            kept.push_back(candidate);
        }
        candidate = i;
    }
    kept.push_back(xy.size() / 2 - 1);
    return kept;
}

// Pixels drawn in `a` (not the background) with no pixel drawn in `b` within `radius`.
int DrawnAwayFrom(const QImage& a, const QImage& b, int radius) {
    const QRgb bg = SceneRenderer::kBackground & 0xffffff;
    const auto drawn = [&](const QImage& img, int x, int y) {
        return img.rect().contains(x, y) && (img.pixel(x, y) & 0xffffff) != bg;
    };
    int away = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!drawn(a, x, y)) continue;
            bool near = false;
            for (int dy = -radius; dy <= radius && !near; ++dy)
                for (int dx = -radius; dx <= radius && !near; ++dx) near = drawn(b, x + dx, y + dy);
            if (!near) ++away;
        }
    return away;
}

// A contour-like ring: a circle of radius 1000 with waves of 5 and a ripple of 0.05.
std::vector<double> WavyRing(int n) {
    std::vector<double> xy;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, r = 1000 + 5 * std::sin(40 * a) + 0.05 * std::sin(997.0 * i);
        xy.push_back(300000 + r * std::cos(a));
        xy.push_back(7000000 + r * std::sin(a));
    }
    return xy;
}

int CountNear(const QImage& img, QPointF at, QRgb color, int radius) {
    const QRgb bg = DrawingView::Background().rgb();
    int n = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = int(std::lround(at.x())) + dx, y = int(std::lround(at.y())) + dy;
            if (img.rect().contains(x, y) && Distance(img.pixel(x, y), color) < Distance(bg, color) - 60) ++n;
        }
    return n;
}

}  // namespace

class DrawingViewTest : public QObject {
    Q_OBJECT
private slots:
    void geometryBoundsAndNearest() {
        SceneGeometry g = SmallDrawing();
        SceneBounds b = g.Extents();
        QCOMPARE(b.minX, 500000.0);
        QCOMPARE(b.maxY, 7400050.0);
        struct Case {
            double x, y, tol;
            std::optional<std::uint64_t> want;
        };
        const Case cases[] = {
            {500050, 7400000.4, 1, 1},    // on the first leg of the L
            {500100.3, 7400025, 1, 1},    // beside its second leg
            {500030, 7400020.2, 1, 2},    // on the square's bottom edge
            {500020.1, 7400030, 1, 2},    // on its closing edge (last vertex back to the first)
            {500030, 7400030, 1, std::nullopt},  // inside the square, far from its edges
            {500070.5, 7400030.5, 1, 3},  // the point
            {500090, 7400039, 2, 4},      // the marker
            {500050, 7400010, 5, std::nullopt},
        };
        for (const auto& c : cases) QCOMPARE(g.Nearest(c.x, c.y, c.tol), c.want);
        QVERIFY(g.Hide(2));
        QCOMPARE(g.Nearest(500030, 7400020.2, 1), std::nullopt);
        QVERIFY(!g.Hide(99));
    }

    void fitsZoomsAndPans() {
        SceneGeometry g = SmallDrawing();
        DrawingView v;
        v.resize(400, 300);
        v.SetGeometry(&g);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // Extents fill the view with a margin, centred.
        const ViewTransform& t = v.View();
        QPointF a = t.ToScreen(500000, 7400000), b = t.ToScreen(500100, 7400050);
        QVERIFY(a.x() > 0 && a.x() < 30 && b.x() > 370 && b.x() < 400);
        QVERIFY(qAbs((a.y() + b.y()) / 2 - 150) < 1);

        // The wheel zooms around the cursor: the drawing point under it stays.
        const QPointF cursor(100, 80);
        double x0, y0, x1, y1;
        v.View().ToDrawing(cursor.x(), cursor.y(), x0, y0);
        const double scale = v.View().scale;
        QWheelEvent wheel(cursor, v.mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&v, &wheel);
        QVERIFY(qAbs(v.View().scale / scale - 1.5625) < 1e-9);
        v.View().ToDrawing(cursor.x(), cursor.y(), x1, y1);
        QVERIFY(qAbs(x1 - x0) < 1e-6 && qAbs(y1 - y0) < 1e-6);

        // Dragging moves the drawing with the mouse and is not a click.
        QSignalSpy clicks(&v, &DrawingView::Clicked);
        const QPointF before = v.View().ToScreen(500050, 7400025);
        QTest::mousePress(&v, Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseMove(&v, QPoint(230, 150));
        QTest::mouseMove(&v, QPoint(260, 170));
        QTest::mouseRelease(&v, Qt::LeftButton, {}, QPoint(260, 170));
        const QPointF after = v.View().ToScreen(500050, 7400025);
        QVERIFY(qAbs(after.x() - before.x() - 60) < 1e-6 && qAbs(after.y() - before.y() - 20) < 1e-6);
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(&v, Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(clicks.count(), 1);

        // Home fits again, and the fit follows the window's size until the user moves
        // the view; after that a resize keeps the scale.
        QTest::keyClick(&v, Qt::Key_Home);
        QCOMPARE(v.View().ToScreen(500000, 7400000), a);
        v.resize(800, 600);
        QVERIFY(qAbs(v.View().ToScreen(500100, 7400050).x() - 800 * 0.96) < 1e-6);
        v.PanBy(QPointF(10, 0));
        const double fitted = v.View().scale;
        v.resize(400, 300);
        QCOMPARE(v.View().scale, fitted);
    }

    // What is on screen: layer colours where the entities are, the background elsewhere,
    // and a pick lands on the entity drawn nearest to the click.
    void paintsColoursAndPicks() {
        SceneGeometry g = SmallDrawing();
        DrawingView v;
        v.resize(400, 300);
        v.SetGeometry(&g);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        const ViewTransform& t = v.View();
        QImage img = Grab(v);
        QVERIFY(CountNear(img, t.ToScreen(500050, 7400000), kRed) > 0);
        QVERIFY(CountNear(img, t.ToScreen(500030, 7400040), kYellow) > 0);
        QVERIFY(CountNear(img, t.ToScreen(500020, 7400030), kYellow) > 0);  // closing edge
        QVERIFY(CountNear(img, t.ToScreen(500070, 7400030), kCyan, 0) > 0);  // centre of the cross
        QCOMPARE(img.pixel(5, 295) | 0xff000000, DrawingView::Background().rgb());

        QCOMPARE(v.EntityAt(t.ToScreen(500050, 7400000) + QPointF(0, 3)), std::optional<std::uint64_t>(1));
        QCOMPARE(v.EntityAt(t.ToScreen(500070, 7400030) + QPointF(2, -2)), std::optional<std::uint64_t>(3));
        QCOMPARE(v.EntityAt(t.ToScreen(500050, 7400000) + QPointF(0, -12)), std::nullopt);

        // An addition shows at once; a hidden entity disappears on reset.
        const SceneMark mark = g.Mark();
        g.AddPolyline(5, kCyan, {500000, 7400050, 500060, 7400050}, false);
        v.Appended(mark);
        img = Grab(v);
        QVERIFY(CountNear(img, t.ToScreen(500030, 7400050), kCyan) > 0);
        g.Hide(1);
        v.GeometryReset();
        img = Grab(v);
        QCOMPARE(CountNear(img, t.ToScreen(500050, 7400000), kRed), 0);
    }

    // A million vertices at extents: what reaches the painter follows the pixels, not
    // the vertices, and a far zoom into a long polyline still draws it.
    void levelOfDetail() {
        SceneGeometry g;
        std::vector<double> xy;
        for (int k = 0; k < 1000; ++k) {
            xy.clear();
            for (int i = 0; i < 1000; ++i) {
                xy.push_back(300000 + i * 0.5);
                xy.push_back(7000000 + k * 2 + std::sin(i * 0.1));
            }
            g.AddPolyline(std::uint64_t(k + 1), kRed, xy, false);
        }
        QCOMPARE(g.VertexCount(), std::size_t(1000000));
        QImage img(800, 600, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::black);
        ViewTransform t = ViewTransform::Fit(g.Extents(), 800, 600);
        RenderStats s;
        {
            QPainter p(&img);
            s = SceneRenderer::Render(p, g, t);
        }
        QCOMPARE(s.primitivesDrawn, std::size_t(1000));
        QVERIFY2(s.segmentsDrawn < 200000, qPrintable(QString::number(s.segmentsDrawn)));
        QVERIFY(img.pixel(400, 300) != QColor(Qt::black).rgb());

        // Zoomed so far that one segment is a million pixels long, half of it on screen.
        t.scale = 2e6;
        t.cx = 300000.25;
        t.cy = 7000000 + std::sin(0.05);
        img.fill(Qt::black);
        {
            QPainter p(&img);
            s = SceneRenderer::Render(p, g, t);
        }
        QVERIFY(s.segmentsDrawn >= 1);
        int red = 0;
        for (int x = 0; x < 800; ++x)
            for (int y = 0; y < 600; ++y)
                if ((img.pixel(x, y) & 0xffffff) == 0xff0000 || qRed(img.pixel(x, y)) > 128) ++red;
        QVERIFY(red > 100);
    }

    // Thinning keeps the ends and leaves no vertex farther than a pixel from what is
    // drawn, whatever the shape: dense straight runs collapse, turns and hairpins stay.
    void decimationStaysWithinAPixel() {
        struct Case {
            const char* name;
            std::vector<double> xy;
            std::size_t maxKept;  // at most this many vertices survive
        };
        std::vector<Case> cases;
        const auto make = [&](const char* name, std::size_t maxKept, auto f, int n) {
            std::vector<double> xy;
            for (int i = 0; i < n; ++i) {
                const auto [x, y] = f(i);
                xy.push_back(x);
                xy.push_back(y);
            }
            cases.push_back({name, xy, maxKept});
        };
        make("dense straight line", 2, [](int i) { return std::pair(0.1 * i, 0.05 * i); }, 1000);
        make("sawtooth under the tolerance", 2, [](int i) { return std::pair(0.2 * i, 0.3 * (i % 2)); }, 500);
        make("sawtooth of 3 pixels", 500, [](int i) { return std::pair(0.5 * i, 3.0 * (i % 2)); }, 500);
        make("hairpin: out 50 pixels and back", 4, [](int i) { return std::pair(i < 100 ? 0.5 * i : 0.5 * (200 - i), i < 100 ? 0.0 : 2.0); }, 201);
        make("back and forth on one line", 400, [](int i) { return std::pair(i % 2 ? 10.0 : 0.0, 0.0); }, 400);
        make("turning back halfway along itself", 3, [](int i) { return std::pair(i == 0 ? 0.0 : i == 1 ? 10.0 : 5.0, 0.0); }, 3);
        make("circle of 40 pixels", 200, [](int i) { return std::pair(40 * std::cos(i * 0.01), 40 * std::sin(i * 0.01)); }, 629);
        make("spiral at far coordinates", 400, [](int i) { return std::pair(1e7 + i * 0.05 * std::cos(i * 0.05), -1e7 + i * 0.05 * std::sin(i * 0.05)); }, 800);
        make("one repeated vertex", 2, [](int) { return std::pair(3.0, 4.0); }, 10);
        const double tolerance = 0.5;
        for (const Case& c : cases) {
            const std::vector<std::size_t> kept = Thin(c.xy, tolerance);
            QVERIFY2(kept.size() >= 2, c.name);
            QVERIFY2(kept.front() == 0 && kept.back() == c.xy.size() / 2 - 1, c.name);
            QVERIFY2(kept.size() <= c.maxKept, qPrintable(QStringLiteral("%1: %2").arg(c.name).arg(kept.size())));
            // Each dropped vertex lies within a pixel of the segment drawn in its place.
            for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
                const double* a = &c.xy[2 * kept[k]];
                const double* b = &c.xy[2 * kept[k + 1]];
                for (std::size_t i = kept[k] + 1; i < kept[k + 1]; ++i) {
                    const double d = SegmentDistance(c.xy[2 * i], c.xy[2 * i + 1], a[0], a[1], b[0], b[1]);
                    QVERIFY2(d < 1.0, qPrintable(QStringLiteral("%1: vertex %2 off by %3").arg(c.name).arg(i).arg(d)));
                }
            }
        }
    }

    // The coarser copies of a long polyline stay near it, close a closed one, shrink
    // level by level; a short polyline has none.
    void levelsStayNearThePolyline() {
        SceneGeometry g;
        const std::vector<double> ring = WavyRing(4000);
        std::vector<double> zigzag;
        for (int i = 0; i < 100; ++i) {
            zigzag.push_back(500000 + i * 1.75);
            zigzag.push_back(7000000 + (i % 7) * 2.125);
        }
        g.AddPolyline(1, kRed, ring, true);
        g.AddPolyline(2, kRed, zigzag, false);
        g.AddPolyline(3, kRed, {0, 0, 10, 10, 20, 0}, false);
        QVERIFY(g.Primitives()[0].levels >= 3);
        QVERIFY(g.Primitives()[1].levels >= 1);
        QCOMPARE(g.Primitives()[2].levels, std::uint8_t(0));
        const std::vector<double>* sources[] = {&ring, &zigzag};
        for (int k = 0; k < 2; ++k) {
            const ScenePrimitive& p = g.Primitives()[std::size_t(k)];
            const std::vector<double>& xy = *sources[k];
            std::uint32_t finer = p.count;
            for (int l = p.levels - 1; l >= 0; --l) {  // finest first
                const SceneLevel& level = g.Levels()[p.firstLevel + std::uint32_t(l)];
                const double* v = g.LevelVertices().data() + std::size_t(level.first) * 2;
                QVERIFY(level.count * 2 <= finer);
                finer = level.count;
                QCOMPARE(v[0], xy[0]);
                const std::size_t last = std::size_t(level.count - 1) * 2;
                QCOMPARE(v[last], p.closed ? xy[0] : xy[xy.size() - 2]);  // a ring comes back to its start
                QCOMPARE(v[last + 1], p.closed ? xy[1] : xy[xy.size() - 1]);
                for (std::size_t i = 0; i < xy.size(); i += 2) {
                    double d = HUGE_VAL;
                    for (std::uint32_t j = 0; j + 1 < level.count; ++j)
                        d = std::min(d, SegmentDistance(xy[i], xy[i + 1], v[2 * j], v[2 * j + 1], v[2 * j + 2], v[2 * j + 3]));
                    QVERIFY2(d <= 2 * level.tolerance, qPrintable(QStringLiteral("level %1, vertex %2: %3 > 2 x %4").arg(l).arg(i / 2).arg(d).arg(level.tolerance)));
                }
            }
        }
    }

    // At any zoom, what the renderer draws of a long wavy ring (coarser copies,
    // thinning) lies within a pixel of the exact ring drawn vertex by vertex, and the
    // other way round.
    void thinnedRingLooksLikeTheExactOne() {
        SceneGeometry g;
        const std::vector<double> ring = WavyRing(20000);
        g.AddPolyline(1, kRed, ring, true);
        QPolygonF exact;
        for (double size : {12.0, 60.0, 380.0, 3000.0}) {  // pixels across the ring
            ViewTransform t;
            t.cx = 300000 + 600, t.cy = 7000000 + 600, t.width = 400, t.height = 400, t.scale = size / 2010;
            QImage drawn(400, 400, QImage::Format_RGB32), reference(400, 400, QImage::Format_RGB32);
            drawn.fill(SceneRenderer::kBackground);
            reference.fill(SceneRenderer::kBackground);
            {
                QPainter p(&drawn);
                SceneRenderer::Render(p, g, t);
            }
            exact.clear();
            for (std::size_t i = 0; i < ring.size(); i += 2) exact << t.ToScreen(ring[i], ring[i + 1]);
            {
                QPainter p(&reference);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setPen(QPen(QColor(kRed), 1));
                p.drawPolygon(exact);
            }
            const QString at = QStringLiteral("%1 pixels").arg(size);
            QVERIFY2(DrawnAwayFrom(drawn, reference, 1) == 0, qPrintable(at));
            QVERIFY2(DrawnAwayFrom(reference, drawn, 1) == 0, qPrintable(at));
        }
    }

    // Entities are culled by their boxes, not by their vertices: one crossing the view
    // with both ends outside is drawn. Crosses of one colour in one pixel are drawn
    // once, but never across another colour painted between them.
    void cullsAndDrawsCrossesInOrder() {
        SceneGeometry g;
        ViewTransform t;
        t.cx = 500000, t.cy = 7400000, t.scale = 1, t.width = 200, t.height = 100;
        g.AddPolyline(1, kRed, {499950, 7400010, 499980, 7400010}, false);        // inside
        g.AddPolyline(2, kRed, {499000, 7400000, 499500, 7400000}, false);        // far left
        g.AddPolyline(3, kYellow, {499000, 7399980, 501000, 7399980}, false);     // across
        g.AddPoint(4, kRed, 500050.2, 7400030.2);
        g.AddPoint(5, kRed, 500050.7, 7400030.7);       // same pixel, same colour
        g.AddPoint(6, kCyan, 500050.4, 7400030.4);      // same pixel, over them
        g.AddPoint(7, kRed, 500050.5, 7400030.5);       // and red again, on top
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(SceneRenderer::kBackground);
        RenderStats s;
        {
            QPainter p(&img);
            s = SceneRenderer::Render(p, g, t);
        }
        QCOMPARE(s.primitivesDrawn, std::size_t(6));
        QVERIFY(CountNear(img, t.ToScreen(499965, 7400010), kRed, 1) > 0);
        QVERIFY(CountNear(img, t.ToScreen(500000, 7399980), kYellow, 1) > 0);
        QCOMPARE(img.pixel(150, 19) & 0xffffff, kRed & 0xffffff);  // the pixel holding all four
    }
};

QTEST_MAIN(DrawingViewTest)
#include "tst_drawingview.moc"
