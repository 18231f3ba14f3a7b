#include "shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace artwork::shapes {
namespace {

QPainterPath circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

QPainterPath ring(double cx, double cy, double outer, double inner) {
    return circle(cx, cy, outer).subtracted(circle(cx, cy, inner));
}

QPainterPath box(double x, double y, double w, double h, double r = 0) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// A stroked centre line with round ends, as a fillable outline.
QPainterPath stroke(std::initializer_list<QPointF> points, double width) {
    QPainterPath line;
    bool first = true;
    for (const QPointF& pt : points) {
        if (first) {
            line.moveTo(pt);
            first = false;
        } else {
            line.lineTo(pt);
        }
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line).simplified();
}

QPainterPath unite(std::initializer_list<QPainterPath> parts) {
    QPainterPath all;
    for (const QPainterPath& p : parts) all = all.united(p);
    return all;
}

// A beam leaving (x, y) towards the angle in degrees (0 = right, 90 = down), skipping `gap`.
QPainterPath beam(double x, double y, double degrees, double gap, double length, double width) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    return stroke({{x + dx * gap, y + dy * gap}, {x + dx * (gap + length), y + dy * (gap + length)}},
                  width);
}

// Small padlock centred on (cx, cy), used as a hole in a filled disc.
QPainterPath padlock(double cx, double cy, double scale) {
    const double w = 3.4 * scale, h = 2.7 * scale;
    QPainterPath body = box(cx - w / 2, cy - h / 2 + 0.7 * scale, w, h, 0.45 * scale);
    QPainterPath shackle;
    shackle.moveTo(cx - 1.05 * scale, cy + 0.3 * scale);
    shackle.lineTo(cx - 1.05 * scale, cy - 1.1 * scale);
    shackle.arcTo(QRectF(cx - 1.05 * scale, cy - 2.15 * scale, 2.1 * scale, 2.1 * scale), 180,
                  -180);
    shackle.lineTo(cx + 1.05 * scale, cy + 0.3 * scale);
    QPainterPathStroker stroker;
    stroker.setWidth(0.75 * scale);
    stroker.setCapStyle(Qt::FlatCap);
    return body.united(stroker.createStroke(shackle).simplified());
}

QPainterPath drivetrain(bool frontLocked) {
    const double frontY = 5.5, rearY = 18.5;
    QPainterPath p = unite({
        box(2, frontY - 3.5, 4, 7, 1.2),
        box(18, frontY - 3.5, 4, 7, 1.2),
        box(2, rearY - 3.5, 4, 7, 1.2),
        box(18, rearY - 3.5, 4, 7, 1.2),
        box(5, frontY - 0.75, 14, 1.5),
        box(5, rearY - 0.75, 14, 1.5),
        box(11.25, frontY, 1.5, rearY - frontY),
    });
    const double lockedY = frontLocked ? frontY : rearY;
    const double openY = frontLocked ? rearY : frontY;
    // The open differential stays a ring; the locked one is a solid hub carrying a padlock.
    p = p.subtracted(circle(12, openY, 1.3)).united(ring(12, openY, 2.5, 1.3));
    p = p.united(circle(12, lockedY, 4.3)).subtracted(padlock(12, lockedY, 1.0));
    return p;
}

}  // namespace

QPainterPath lightBar() {
    QPainterPath body = box(2, 12, 20, 6.5, 2.2);
    for (int i = 0; i < 4; ++i) body = body.subtracted(circle(5.25 + i * 4.5, 15.25, 1.6));
    QPainterPath p = unite({body, box(4.5, 18, 2, 3, 0.5), box(17.5, 18, 2, 3, 0.5)});
    for (int i = 0; i < 4; ++i) {
        const double x = 5.25 + i * 4.5;
        p = p.united(stroke({{x, 9.8}, {x + (x - 12) * 0.35, 4.8}}, 1.6));
    }
    return p;
}

QPainterPath pillarLamps() {
    QPainterPath p = unite({circle(4.2, 8.2, 2.0), circle(19.8, 8.2, 2.0)});
    for (double deg : {-165.0, -125.0, -85.0}) p = p.united(beam(4.2, 8.2, deg, 2.9, 2.6, 1.3));
    for (double deg : {-15.0, -55.0, -95.0}) p = p.united(beam(19.8, 8.2, deg, 2.9, 2.6, 1.3));
    return p;
}

QPainterPath underGlow() {
    QPainterPath p = box(2.5, 21.2, 19, 1.6, 0.8);
    for (double x : {5.0, 8.5, 12.0, 15.5, 19.0})
        p = p.united(stroke({{x, 17.4}, {x + (x - 12) * 0.18, 19.6}}, 1.3));
    return p;
}

QPainterPath downBeams() {
    QPainterPath lamp = box(8.5, 1.5, 7, 3.2, 1.2);
    QPainterPath p = lamp;
    for (double deg : {35.0, 62.0, 90.0, 118.0, 145.0}) p = p.united(beam(12, 3.2, deg, 3.2, 3.2, 1.3));
    return p;
}

QPainterPath roofLamps() {
    QPainterPath p = box(2.5, 8.0, 13, 1.2, 0.4);
    for (double x : {4.7, 9.0, 13.3}) {
        p = p.united(box(x - 1.6, 5.6, 3.2, 2.4, 0.8));
        p = p.united(stroke({{x, 4.2}, {x + (x - 9) * 0.25, 1.4}}, 1.3));
    }
    return p;
}

QPainterPath bumperLamps() {
    QPainterPath p = box(18.6, 11.6, 2.0, 2.6, 0.7);
    for (double deg : {-28.0, 0.0, 28.0}) p = p.united(beam(19.6, 12.9, deg, 2.3, 2.4, 1.3));
    return p;
}

QPainterPath airCompressor() {
    QPainterPath tank = box(2, 12, 20, 8, 4);
    tank = tank.subtracted(box(7, 12, 1, 8)).subtracted(box(16, 12, 1, 8));
    QPainterPath gauge = ring(12, 6.2, 4.4, 3.1);
    return unite({
        tank,
        box(5, 19.5, 2.2, 2.5, 0.5),
        box(16.8, 19.5, 2.2, 2.5, 0.5),
        gauge,
        circle(12, 6.2, 0.9),
        stroke({{12, 6.2}, {14.0, 4.4}}, 0.9),
        box(11.1, 10.4, 1.8, 2.0),
    });
}

QPainterPath frontLocker() { return drivetrain(true); }

QPainterPath rearLocker() { return drivetrain(false); }

QPainterPath swayBar() {
    return unite({
        box(1, 5, 4, 14, 1.3),
        box(19, 5, 4, 14, 1.3),
        stroke({{7.2, 16.2}, {7.2, 9.8}, {8.6, 8.4}, {15.4, 8.4}, {16.8, 9.8}, {16.8, 16.2}},
               1.8),
        ring(7.2, 17.4, 1.6, 0.7),
        ring(16.8, 17.4, 1.6, 0.7),
        stroke({{5, 17.4}, {5.8, 17.4}}, 1.2),
        stroke({{18.2, 17.4}, {19, 17.4}}, 1.2),
        box(9.6, 6.6, 1.8, 3.6, 0.4),
        box(12.6, 6.6, 1.8, 3.6, 0.4),
    });
}

QPainterPath grilleLights() {
    QPainterPath p = box(2, 8.5, 20, 12, 2.6);
    for (double x : {9.0, 10.5, 12.0, 13.5, 15.0}) p = p.subtracted(box(x - 0.5, 10.5, 1.0, 8, 0.5));
    p = p.subtracted(circle(5.4, 14.5, 2.2)).united(circle(5.4, 14.5, 1.2));
    p = p.subtracted(circle(18.6, 14.5, 2.2)).united(circle(18.6, 14.5, 1.2));
    for (double x : {5.4, 12.0, 18.6}) p = p.united(stroke({{x, 6.2}, {x + (x - 12) * 0.2, 3.2}}, 1.3));
    return p;
}

QPainterPath whipLight() {
    QPainterPath p = box(9, 20.5, 6, 2.4, 0.9);
    for (double y = 5.0; y < 20.0; y += 3.0) p = p.united(box(11, y, 2, 2.3, 0.5));
    p = p.united(polygon({{13.8, 2.0}, {21, 4.6}, {13.8, 7.2}}));
    for (double y : {9.0, 13.5})
        p = p.united(beam(12, y, 180, 2.2, 2.4, 1.2)).united(beam(12, y + 1.8, 0, 2.2, 2.4, 1.2));
    return p;
}

QPainterPath chaseLight() {
    QPainterPath p;
    const double xs[] = {3.6, 9.2, 14.8};
    for (double x : xs) p = p.united(ring(x, 10.5, 2.4, 1.3));
    p = p.united(circle(20.4, 10.5, 2.4));
    for (double deg : {-90.0, -45.0, 0.0, 45.0, 90.0}) p = p.united(beam(20.4, 10.5, deg, 3.3, 1.2, 1.1));
    // The arrow says the light runs along the row.
    p = p.united(stroke({{3, 18.5}, {18, 18.5}}, 1.5));
    p = p.united(polygon({{17, 15.8}, {21.5, 18.5}, {17, 21.2}}));
    return p;
}

QPainterPath apeHead() {
    QPainterPath head = unite({
        ellipse(12, 13, 8.2, 9.0),
        ellipse(12, 5.5, 5.2, 3.6),
        circle(3.7, 12.2, 2.4),
        circle(20.3, 12.2, 2.4),
    });
    const QPainterPath face = unite({
        circle(9.2, 11.2, 3.1),
        circle(14.8, 11.2, 3.1),
        ellipse(12, 17.0, 5.8, 4.4),
    });
    head = head.subtracted(face);
    // Heavy brow, eyes, broad nose with nostrils, and a wide mouth.
    head = head.united(stroke({{6.6, 9.4}, {9.2, 8.4}, {12, 9.2}, {14.8, 8.4}, {17.4, 9.4}}, 1.9));
    head = head.united(circle(9.5, 11.9, 1.15)).united(circle(14.5, 11.9, 1.15));
    QPainterPath nose = ellipse(12, 15.2, 2.7, 1.6);
    nose = nose.subtracted(ellipse(10.9, 15.6, 0.7, 0.55)).subtracted(ellipse(13.1, 15.6, 0.7, 0.55));
    head = head.united(nose);
    head = head.united(stroke({{8.6, 18.6}, {10.5, 19.4}, {13.5, 19.4}, {15.4, 18.6}}, 1.0));
    return head;
}

QPainterPath gasMask() {
    QPainterPath body = unite({
        ellipse(12, 11.2, 7.4, 7.0),
        polygon({{5.6, 13.5}, {18.4, 13.5}, {15.4, 19.5}, {8.6, 19.5}}),
    });
    body = body.subtracted(circle(8.8, 10.4, 2.5)).subtracted(circle(15.2, 10.4, 2.5));
    body = body.subtracted(circle(12, 19.2, 4.3));
    QPainterPath filter = circle(12, 19.2, 3.4);
    filter = filter.subtracted(box(10.0, 17.8, 4.0, 0.75, 0.35));
    filter = filter.subtracted(box(10.0, 19.2, 4.0, 0.75, 0.35));
    filter = filter.subtracted(box(10.6, 20.6, 2.8, 0.75, 0.35));
    return unite({
        body,
        filter,
        stroke({{4.9, 9.4}, {1.8, 7.6}}, 1.3),
        stroke({{19.1, 9.4}, {22.2, 7.6}}, 1.3),
    });
}

QPainterPath explosion() {
    // Irregular radii so the blast does not look like a regular star.
    const double outer[] = {11.8, 9.6, 11.2, 10.4, 11.9, 9.8, 11.4, 10.2, 11.7, 9.9, 11.0, 10.6};
    const int points = 12;
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const double a = (i * 180.0 / points - 90.0) * std::numbers::pi / 180.0;
        const double r = i % 2 == 0 ? outer[i / 2] : 6.4;
        poly << QPointF(12 + r * std::cos(a), 12 + r * std::sin(a));
    }
    QPainterPath p;
    p.addPolygon(poly);
    p.closeSubpath();
    return p;
}

}  // namespace artwork::shapes
