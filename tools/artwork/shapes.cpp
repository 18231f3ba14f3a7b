#include "shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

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

QPainterPath tilted(const QPainterPath& p, double cx, double cy, double degrees) {
    QTransform t;
    t.translate(cx, cy);
    t.rotate(degrees);
    t.translate(-cx, -cy);
    return t.map(p);
}

QPainterPath unite(std::initializer_list<QPainterPath> parts) {
    QPainterPath all;
    for (const QPainterPath& p : parts)
        all = all.united(p);
    return all;
}

// A beam leaving (x, y) towards the angle in degrees (0 = right, 90 = down), skipping `gap`.
QPainterPath beam(double x, double y, double degrees, double gap, double length, double width) {
    const double a = degrees * std::numbers::pi / 180.0;
    const double dx = std::cos(a), dy = std::sin(a);
    return stroke(
        {{x + dx * gap, y + dy * gap}, {x + dx * (gap + length), y + dy * (gap + length)}}, width);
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

// Tall tyre seen from above, with tread grooves so it reads as a wheel.
QPainterPath tyre(double x, double y) {
    QPainterPath t = box(x, y, 4.5, 16, 1.6);
    for (double gy = y + 3.5; gy < y + 13; gy += 4.0)
        t = t.subtracted(box(x + 1.2, gy, 2.1, 1.0, 0.4));
    return t;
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

// Combining paths flattens curves to about half a unit, which shows as facets on the large
// vehicle cards; those drawings are combined at kFine times the size and scaled back.
constexpr double kFine = 64;

QPainterPath up(const QPainterPath& p) {
    return QTransform::fromScale(kFine, kFine).map(p);
}

QPainterPath down(const QPainterPath& p) {
    return QTransform::fromScale(1 / kFine, 1 / kFine).map(p);
}

// Unites parts given at kFine times the size.
QPainterPath fine(std::initializer_list<QPainterPath> parts) {
    QPainterPath all;
    for (const QPainterPath& p : parts)
        all = all.united(p);
    return all;
}

QPainterPath fineStroke(std::initializer_list<QPointF> points, double width) {
    QPainterPath line;
    for (const QPointF& pt : points) {
        if (line.elementCount() == 0)
            line.moveTo(pt * kFine);
        else
            line.lineTo(pt * kFine);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(width * kFine);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

// Tall tyre on a rim, seen from the side.
QPainterPath fineWheel(QPointF centre) {
    return up(circle(centre.x(), centre.y(), 3.6))
        .subtracted(up(circle(centre.x(), centre.y(), 2.0)))
        .united(up(circle(centre.x(), centre.y(), 1.0)));
}

}  // namespace

QPainterPath lightBar() {
    QPainterPath body = box(2, 12, 20, 6.5, 2.2);
    for (int i = 0; i < 4; ++i)
        body = body.subtracted(circle(5.25 + i * 4.5, 15.25, 1.6));
    QPainterPath p = unite({body, box(4.5, 18, 2, 3, 0.5), box(17.5, 18, 2, 3, 0.5)});
    for (int i = 0; i < 4; ++i) {
        const double x = 5.25 + i * 4.5;
        p = p.united(stroke({{x, 9.8}, {x + (x - 12) * 0.35, 4.8}}, 1.6));
    }
    return p;
}

QPainterPath pillarLamps() {
    QPainterPath p = unite({circle(4.2, 8.2, 2.0), circle(19.8, 8.2, 2.0)});
    for (double deg : {-165.0, -125.0, -85.0})
        p = p.united(beam(4.2, 8.2, deg, 2.9, 2.6, 1.3));
    for (double deg : {-15.0, -55.0, -95.0})
        p = p.united(beam(19.8, 8.2, deg, 2.9, 2.6, 1.3));
    return p;
}

QPainterPath underGlow() {
    QPainterPath p = box(2.5, 21.2, 19, 1.6, 0.8);
    for (double x : {5.0, 8.5, 12.0, 15.5, 19.0})
        p = p.united(stroke({{x, 17.4}, {x + (x - 12) * 0.18, 19.6}}, 1.3));
    return p;
}

QPainterPath downBeams() {
    QPainterPath p = box(8.5, 1.5, 7, 3.2, 1.2);
    for (double deg : {35.0, 62.0, 90.0, 118.0, 145.0})
        p = p.united(beam(12, 3.2, deg, 3.2, 3.2, 1.3));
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
    for (double deg : {-28.0, 0.0, 28.0})
        p = p.united(beam(19.6, 12.9, deg, 2.3, 2.4, 1.3));
    return p;
}

QPainterPath airCompressor() {
    QPainterPath tank = box(2, 12.5, 20, 7.5, 3.75);
    // Weld seams near the ends, short of the edges so the tank stays one piece.
    tank =
        tank.subtracted(box(6.2, 13.9, 0.9, 4.7, 0.45)).subtracted(box(16.9, 13.9, 0.9, 4.7, 0.45));
    return unite({
        tank,
        box(5, 19.5, 2.2, 2.5, 0.5),
        box(16.8, 19.5, 2.2, 2.5, 0.5),
        ring(12, 6.2, 4.4, 3.1),
        circle(12, 6.2, 0.9),
        stroke({{12, 6.2}, {14.0, 4.4}}, 0.9),
        box(11.1, 10.4, 1.8, 2.4),
    });
}

QPainterPath frontLocker() {
    return drivetrain(true);
}

QPainterPath rearLocker() {
    return drivetrain(false);
}

QPainterPath swayBar() {
    return unite({
        tyre(1, 4),
        tyre(18.5, 4),
        stroke({{8, 17.5}, {8, 9.2}, {10, 7.2}, {14, 7.2}, {16, 9.2}, {16, 17.5}}, 2.2),
        stroke({{5.5, 17.5}, {8, 17.5}}, 1.6),
        stroke({{16, 17.5}, {18.5, 17.5}}, 1.6),
        circle(8, 17.5, 1.6),
        circle(16, 17.5, 1.6),
    });
}

QPainterPath grilleLights() {
    QPainterPath p = box(2, 8.5, 20, 12, 2.6);
    for (double x : {9.0, 10.5, 12.0, 13.5, 15.0})
        p = p.subtracted(box(x - 0.5, 10.5, 1.0, 8, 0.5));
    p = p.subtracted(circle(5.4, 14.5, 2.2)).united(circle(5.4, 14.5, 1.2));
    p = p.subtracted(circle(18.6, 14.5, 2.2)).united(circle(18.6, 14.5, 1.2));
    for (double x : {5.4, 12.0, 18.6})
        p = p.united(stroke({{x, 6.2}, {x + (x - 12) * 0.2, 3.2}}, 1.3));
    return p;
}

QPainterPath whipLight() {
    // LED whips are a lit rod wound with a spiral; the pennant and the mount make it a whip.
    QPainterPath rod = box(10.7, 4.2, 2.6, 16.6, 1.2);
    for (double y = 7.0; y < 20.0; y += 2.7)
        rod =
            rod.subtracted(polygon({{10.0, y}, {14.0, y - 1.6}, {14.0, y - 0.8}, {10.0, y + 0.8}}));
    return unite({
        rod,
        polygon({{8.6, 22.8}, {15.4, 22.8}, {14.2, 20.2}, {9.8, 20.2}}),
        box(11.4, 1.6, 1.2, 3.2),
        polygon({{12.6, 1.6}, {21.0, 4.4}, {12.6, 7.2}}).subtracted(box(10, 4.1, 3.6, 4)),
        beam(12, 13, 150, 3.2, 2.6, 1.3),
        beam(12, 13, 180, 3.2, 2.6, 1.3),
        beam(12, 13, 210, 3.2, 2.6, 1.3),
        beam(12, 13, 30, 3.2, 2.6, 1.3),
        beam(12, 13, 0, 3.2, 2.6, 1.3),
        beam(12, 13, -30, 3.2, 2.6, 1.3),
    });
}

QPainterPath chaseLight() {
    QPainterPath p;
    const double xs[] = {3.6, 9.2, 14.8};
    for (double x : xs)
        p = p.united(ring(x, 10.5, 2.4, 1.3));
    p = p.united(circle(20.4, 10.5, 2.4));
    for (double deg : {-90.0, -45.0, 0.0, 45.0, 90.0})
        p = p.united(beam(20.4, 10.5, deg, 3.3, 1.2, 1.1));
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
    nose =
        nose.subtracted(ellipse(10.9, 15.6, 0.7, 0.55)).subtracted(ellipse(13.1, 15.6, 0.7, 0.55));
    head = head.united(nose);
    head = head.united(stroke({{8.6, 18.6}, {10.5, 19.4}, {13.5, 19.4}, {15.4, 18.6}}, 1.0));
    return head;
}

QPainterPath gasMask() {
    QPainterPath face = unite({
        ellipse(12, 10.4, 8.4, 7.8),
        polygon({{4.8, 13.0}, {19.2, 13.0}, {15.6, 20.0}, {8.4, 20.0}}),
    });
    // Tilted eyepieces set in rims, a round filter in front, straps to the sides.
    for (double side : {-1.0, 1.0}) {
        const double cx = 12 + side * 3.7, cy = 9.6, tilt = side * 18.0;
        face = face.subtracted(tilted(ellipse(cx, cy, 3.6, 3.1), cx, cy, tilt));
        face = face.united(tilted(ellipse(cx, cy, 2.9, 2.45), cx, cy, tilt)
                               .subtracted(tilted(ellipse(cx, cy, 2.0, 1.6), cx, cy, tilt)));
    }
    face = face.subtracted(circle(12, 18.4, 5.2));
    QPainterPath filter = circle(12, 18.4, 4.3);
    filter = filter.subtracted(ring(12, 18.4, 3.0, 2.2)).subtracted(circle(12, 18.4, 1.0));
    return unite({
        face,
        filter,
        stroke({{3.8, 8.6}, {1.0, 7.0}}, 1.4),
        stroke({{20.2, 8.6}, {23.0, 7.0}}, 1.4),
    });
}

QPainterPath explosion() {
    // Irregular spikes so the blast does not read as a star or a sun. Drawn as an outline so
    // the solid mask in front of it stands apart.
    const double outer[] = {12.0, 9.4, 11.6, 9.0, 11.8, 10.2, 9.2,
                            11.6, 8.8, 11.4, 9.8, 12.0, 9.2,  11.0};
    const double skew[] = {0.0,  4.0, -3.0, 2.0, -4.0, 3.0,  0.0,
                           -2.0, 4.0, -3.0, 2.0, 0.0,  -4.0, 3.0};
    const int points = 14;
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        const bool tip = i % 2 == 0;
        const double deg = i * 180.0 / points - 90.0 + (tip ? skew[i / 2] : 0.0);
        const double a = deg * std::numbers::pi / 180.0;
        const double r = tip ? outer[i / 2] - 1.0 : 6.8;
        poly << QPointF(12 + r * std::cos(a), 11.4 + r * std::sin(a));
    }
    poly << poly.front();
    QPainterPath outline;
    outline.addPolygon(poly);
    QPainterPathStroker stroker;
    stroker.setWidth(1.4);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(6);
    return stroker.createStroke(outline).simplified();
}

QPainterPath sideBySide() {
    // Facing right like the library's car, so the three vehicle presets look the same way.
    const QPointF rear(4.7, 17.5), front(19.3, 17.5);
    QPainterPath body = fine({
        up(box(0.5, 10.4, 8.0, 3.0, 0.5)),   // cargo bed over the rear wheel
        up(box(6.5, 12.6, 10.5, 1.8, 0.5)),  // floor between the wheels
        up(polygon(
            {{15.2, 14.4}, {15.9, 11.2}, {19.4, 10.0}, {23.3, 10.7}, {23.7, 13.0}, {22.6, 14.4}})),
    });
    body = body.subtracted(up(circle(rear.x(), rear.y(), 4.4)))
               .subtracted(up(circle(front.x(), front.y(), 4.4)));
    return down(fine({
        body,
        fineWheel(rear),
        fineWheel(front),
        // Roll cage over the open cab, and the seat inside it.
        fineStroke({{6.0, 11.0}, {8.6, 4.3}, {15.2, 4.3}, {18.4, 10.4}}, 1.2),
        fineStroke({{12.4, 12.8}, {12.4, 4.3}}, 0.9),
        fineStroke({{9.5, 12.4}, {10.3, 7.6}}, 1.8),
    }));
}

QPainterPath speedboat() {
    QPainterPath hull;
    hull.moveTo(1.8, 11.4);
    hull.lineTo(22.8, 10.0);
    hull.quadTo(21.6, 14.6, 17.0, 16.0);
    hull.lineTo(2.4, 16.0);
    hull.closeSubpath();
    // A thin rubbing strake along the side so the hull does not read as a flat wedge.
    hull = up(hull).subtracted(fineStroke({{3.2, 13.1}, {20.5, 12.1}}, 0.55));
    QPainterPath wave;
    wave.moveTo(1.0, 19.6);
    for (double x = 1.0; x < 23.0; x += 4.0)
        wave.cubicTo(x + 1.0, 18.2, x + 3.0, 18.2, x + 4.0, 19.6);
    QPainterPathStroker stroker;
    stroker.setWidth(1.3 * kFine);
    stroker.setCapStyle(Qt::RoundCap);
    return down(fine({
        hull,
        up(polygon({{11.0, 11.0}, {13.4, 7.6}, {14.6, 7.6}, {16.2, 10.7}})),  // windshield
        up(box(0.6, 8.6, 2.6, 3.2, 0.8)),                                     // outboard motor
        up(box(1.2, 11.0, 1.2, 6.4)),
        stroker.createStroke(up(wave)),
    }));
}

}  // namespace artwork::shapes
