/*
 * Draws the program's pictures with QPainter into pixmaps at run time. Each function makes its own
 * pixmap, paints on it with antialiasing and returns it by value, with no state kept between
 * calls. The icons start from a transparent pixmap, either from the shared helper or by filling it
 * themselves. The scanner picture fills an opaque light background instead. Within a function,
 * later shapes paint over earlier ones, so the order of the steps decides what hides what.
 */
#include "artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRadialGradient>

namespace {

// A new QPixmap's contents are undefined, so icons start fully transparent; otherwise any pixel
// left unpainted would show leftover data.
QPixmap transparentPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap ctScannerPicture()
{
    // Every coordinate below is in this canvas's 265 by 210 pixels, with y growing downwards. For
    // example, the floor band from y 176 fills the bottom 34 rows.
    QPixmap pixmap(265, 210);
    pixmap.fill(QColor(236, 242, 250));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // Floor.
    p.fillRect(QRectF(0, 176, 265, 34), QColor(206, 214, 226));
    p.setPen(QPen(QColor(170, 180, 196), 1));
    p.drawLine(QPointF(0, 176), QPointF(265, 176));

    // Couch base and the table top running through the bore.
    p.setPen(QPen(QColor(90, 96, 110), 1.2));
    p.setBrush(QColor(168, 176, 190));
    p.drawRoundedRect(QRectF(150, 128, 52, 50), 4, 4);
    p.setBrush(QColor(140, 148, 164));
    p.drawRect(QRectF(144, 172, 64, 8));
    // This vertical gradient runs from y 112 to 126, exactly the table top's height. It is reused
    // at the bore so both table pieces shade alike.
    QLinearGradient tableShade(0, 112, 0, 126);
    tableShade.setColorAt(0, QColor(250, 250, 252));
    tableShade.setColorAt(1, QColor(190, 198, 210));
    p.setBrush(tableShade);
    // The table top spans x 60 to 256. The gantry drawn next covers it from x 60 to 142, and the
    // bore step repaints the part inside the bore, so the table seems to pass through it.
    p.drawRoundedRect(QRectF(60, 112, 196, 14), 6, 6);

    // Gantry: a tall rounded housing with a round bore.
    QLinearGradient housing(20, 0, 140, 0);
    housing.setColorAt(0, QColor(246, 247, 250));
    housing.setColorAt(1, QColor(200, 208, 222));
    p.setPen(QPen(QColor(80, 88, 104), 1.5));
    p.setBrush(housing);
    p.drawRoundedRect(QRectF(18, 22, 124, 156), 26, 26);
    p.setBrush(QColor(160, 168, 184));
    p.drawRect(QRectF(30, 172, 100, 8));

    // Bore, with the table top showing inside it.
    const QPointF centre(80, 100);
    // The bore is a disc of radius 40 at (80, 100), dark at the centre. The table piece is painted
    // over it, then the outline is stroked again with no brush so the rim lies over the table
    // piece. A wider ring of radius 46 follows.
    QRadialGradient bore(centre, 40);
    bore.setColorAt(0, QColor(70, 78, 96));
    bore.setColorAt(1, QColor(130, 140, 160));
    p.setBrush(bore);
    p.drawEllipse(centre, 40, 40);
    p.setBrush(tableShade);
    p.setPen(QPen(QColor(90, 96, 110), 1.2));
    p.drawRect(QRectF(44, 112, 72, 14));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(80, 88, 104), 1.5));
    p.drawEllipse(centre, 40, 40);
    p.setPen(QPen(QColor(150, 160, 178), 3));
    p.drawEllipse(centre, 46, 46);

    // Phantom lying on the table, partly inside the bore.
    p.setPen(QPen(QColor(150, 90, 60), 1));
    p.setBrush(QColor(240, 190, 160));
    // The phantom spans x 96 to 208, from inside the bore (right edge x 120) out over the couch.
    // Its bottom edge at 98 + 15 = 113 rests on the table top's upper edge at y 112.
    p.drawRoundedRect(QRectF(96, 98, 112, 15), 7, 7);

    // Fan beam from the tube at the top of the gantry ring.
    p.setPen(Qt::NoPen);
    // The fan is half-transparent (alpha 110 of 255), so the bore and phantom show through it. The
    // focal spot at its apex (80, 52) is drawn afterwards so it stays opaque.
    p.setBrush(QColor(255, 210, 60, 110));
    QPainterPath fan;
    fan.moveTo(80, 52);
    fan.lineTo(52, 130);
    fan.lineTo(108, 130);
    fan.closeSubpath();
    p.drawPath(fan);
    p.setBrush(QColor(220, 60, 40));
    p.drawEllipse(QPointF(80, 52), 4, 4);

    // Status light and a logo strip on the gantry.
    p.setBrush(QColor(60, 180, 90));
    p.drawEllipse(QPointF(124, 38), 3, 3);
    p.setBrush(QColor(60, 110, 200));
    p.drawRoundedRect(QRectF(36, 156, 88, 6), 3, 3);
    return pixmap;
}

QPixmap xRayTubeIcon()
{
    QPixmap pixmap = transparentPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A tube with a beam fanning downwards.
    p.setPen(Qt::NoPen);
    // The beam is painted before the tube body, so the body, rows 3 to 13, covers the fan's apex
    // at (16, 12).
    p.setBrush(QColor(255, 200, 40, 170));
    QPainterPath fan;
    fan.moveTo(16, 12);
    fan.lineTo(4, 30);
    fan.lineTo(28, 30);
    fan.closeSubpath();
    p.drawPath(fan);
    p.setPen(QPen(QColor(40, 50, 80), 1.2));
    p.setBrush(QColor(120, 150, 210));
    p.drawRoundedRect(QRectF(4, 3, 24, 10), 5, 5);
    p.setBrush(QColor(220, 50, 40));
    p.drawEllipse(QPointF(16, 8), 2.5, 2.5);
    return pixmap;
}

QPixmap byeByeIcon()
{
    QPixmap pixmap = transparentPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // An open door with an arrow leaving through it.
    p.setPen(QPen(QColor(70, 50, 30), 1.5));
    p.setBrush(QColor(250, 250, 240));
    p.drawRect(QRectF(6, 3, 14, 26));
    // The door leaf is hinged on the frame's left edge at x 6 and swings out to x 14. It reaches y
    // 31, below the frame's bottom at 29.
    p.setBrush(QColor(170, 110, 60));
    QPainterPath door;
    door.moveTo(6, 3);
    door.lineTo(14, 6);
    door.lineTo(14, 31);
    door.lineTo(6, 29);
    door.closeSubpath();
    p.drawPath(door);
    // The arrow is drawn last with round caps and joins. Its shaft from x 17 to 29 crosses the
    // frame's right edge at x 20, and both heads meet at the tip (29, 16).
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.drawLine(QPointF(24, 11), QPointF(29, 16));
    p.drawLine(QPointF(24, 21), QPointF(29, 16));
    return pixmap;
}

QPixmap spectrumIcon()
{
    QPixmap pixmap = transparentPixmap(32, 32);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // Half-pixel coordinates put the 1-pixel frame on pixel centres, so antialiasing keeps it on
    // one row instead of spreading it over two.
    p.drawRect(QRectF(2.5, 2.5, 27, 27));
    p.setPen(QPen(QColor(255, 0, 0), 1.6));
    // Two cubic segments form a single peak: from (4, 28), up near (14, 8), down to (28, 27). The
    // two short strokes at x 12 and 16 sit just above the curve near its top.
    QPainterPath curve;
    curve.moveTo(4, 28);
    curve.cubicTo(8, 26, 10, 6, 14, 8);
    curve.cubicTo(18, 10, 22, 24, 28, 27);
    p.drawPath(curve);
    p.setPen(QPen(QColor(255, 0, 0), 1.2));
    p.drawLine(QPointF(12, 10), QPointF(12, 5));
    p.drawLine(QPointF(16, 13), QPointF(16, 9));
    return pixmap;
}

// The back button's picture: a left arrow.
QPixmap backIcon()
{
    // This icon fills its own 24 by 24 pixmap rather than using the shared transparent helper.
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.setBrush(QColor(64, 160, 64));
    // The seven points trace the arrow: the tip at (2, 12), the head from y 3 to 21 along x 12,
    // and the shaft from y 8 to 16 reaching x 22.
    painter.drawPolygon(QPolygon({QPoint(2, 12), QPoint(12, 3), QPoint(12, 8), QPoint(22, 8),
                                  QPoint(22, 16), QPoint(12, 16), QPoint(12, 21)}));
    return pixmap;
}

QPixmap triangleDecoration()
{
    QPixmap pixmap(20, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(QColor(255, 192, 64));
    // The apex at y 1 and the base at y 17 leave a pixel of margin inside the 20 by 18 pixmap.
    painter.drawPolygon(QPolygon({QPoint(10, 1), QPoint(19, 17), QPoint(1, 17)}));
    return pixmap;
}
