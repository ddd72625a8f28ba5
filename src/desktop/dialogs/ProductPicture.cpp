/*
 * Paints the About picture with QPainter into an ARGB image, layer by layer from back to front:
 * sky and sun, two hills, crop rows, the road with its dashed crown line, the red grade line with
 * its station ticks, a stake, and finally the frame border. Every layer but the border is clipped
 * to a rounded frame inset by 4 px. Most coordinates are fractions of the width and height.
 */
#include "desktop/dialogs/ProductPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace desktop {

QImage DrawProductPicture() {
    const int w = kProductPictureWidth, h = kProductPictureHeight;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent leaves the corners outside the rounded frame transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF frame(4, 4, w - 8, h - 8);
    QPainterPath clip;
    clip.addRoundedRect(frame, 18, 18);
    // With the clip in place, the paths can run to the image's own edges (w, h) and are cut at the
    // frame.
    p.setClipPath(clip);

    // Sky and sun.
    QLinearGradient sky(0, 0, 0, h * 0.55);
    sky.setColorAt(0, QColor(94, 160, 214));
    sky.setColorAt(1, QColor(214, 234, 247));
    // The gradient spans the top 55 % of the height; below that its last colour continues.
    p.fillRect(frame, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 92));
    p.drawEllipse(QPointF(w * 0.78, h * 0.2), 26, 26);

    // Far and near hills.
    QPainterPath far;
    far.moveTo(0, h * 0.5);
    far.cubicTo(w * 0.2, h * 0.32, w * 0.42, h * 0.46, w * 0.6, h * 0.38);
    far.cubicTo(w * 0.75, h * 0.31, w * 0.9, h * 0.42, w, h * 0.36);
    far.lineTo(w, h);
    far.lineTo(0, h);
    p.setBrush(QColor(120, 168, 96));
    p.drawPath(far);
    QPainterPath nearHill;
    nearHill.moveTo(0, h * 0.62);
    nearHill.cubicTo(w * 0.3, h * 0.5, w * 0.55, h * 0.62, w, h * 0.52);
    nearHill.lineTo(w, h);
    nearHill.lineTo(0, h);
    QLinearGradient field(0, h * 0.5, 0, h);
    field.setColorAt(0, QColor(92, 150, 70));
    field.setColorAt(1, QColor(58, 112, 44));
    p.setBrush(field);
    p.drawPath(nearHill);

    // Crop rows on the left field.
    p.setPen(QPen(QColor(74, 128, 56), 2));
    // Seven lines fan up from the bottom: i = 0 runs from (10, h) to (70, 0.62h), and i = 6 from
    // (118, h) to (130, 0.62h).
    for (int i = 0; i < 7; ++i) p.drawLine(QPointF(10 + i * 18, h), QPointF(70 + i * 10, h * 0.62));

    // The road: an earth band narrowing to the horizon, with its crown line.
    QPainterPath road;
    road.moveTo(w * 0.30, h);
    road.cubicTo(w * 0.45, h * 0.8, w * 0.62, h * 0.66, w * 0.56, h * 0.53);
    // At the horizon the road is only 0.025w wide (about 10 px at 383), against 0.30w to 0.86w at
    // the bottom.
    road.lineTo(w * 0.585, h * 0.53);
    road.cubicTo(w * 0.69, h * 0.66, w * 0.7, h * 0.82, w * 0.86, h);
    road.closeSubpath();
    p.setPen(QPen(QColor(120, 84, 48), 2));
    p.setBrush(QColor(196, 150, 98));
    p.drawPath(road);
    QPainterPath crown;
    crown.moveTo(w * 0.58, h);
    crown.cubicTo(w * 0.58, h * 0.8, w * 0.66, h * 0.66, w * 0.572, h * 0.53);
    p.setPen(QPen(QColor(240, 226, 200), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(crown);

    // The designer's grade line over the ground, with its stations.
    p.setPen(QPen(QColor(200, 30, 30), 2.5));
    const QPointF g0(20, h * 0.3), g1(w * 0.45, h * 0.22), g2(w - 20, h * 0.27);
    p.drawLine(g0, g1);
    p.drawLine(g1, g2);
    p.setPen(QPen(QColor(200, 30, 30), 1.5));
    for (int i = 0; i <= 8; ++i) {
        const double x = 20 + i * (w - 40) / 8.0;
        // Each station's y is interpolated on whichever segment its x falls in. Stations are 343 /
        // 8 = 42.875 px apart, so station 3 (x = 148.6) lies before g1.x = 172.35 and station 4 (x
        // = 191.5) lies after it.
        const double y = x <= g1.x() ? g0.y() + (g1.y() - g0.y()) * (x - g0.x()) / (g1.x() - g0.x())
                                     : g1.y() + (g2.y() - g1.y()) * (x - g1.x()) / (g2.x() - g1.x());
        p.drawLine(QPointF(x, y - 5), QPointF(x, y + 5));
    }

    // A staking stake at the roadside.
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(230, 200, 120));
    p.drawRect(QRectF(w * 0.2, h * 0.72, 6, 40));
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(QRectF(w * 0.2, h * 0.72, 6, 8));

    // Clipping is turned off so the 3 px border is drawn whole, including the half outside the
    // clip path.
    p.setClipping(false);
    p.setPen(QPen(QColor(40, 70, 110), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 18, 18);
    return img;
}

}  // namespace desktop
