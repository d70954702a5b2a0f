/*
 * Shows a region of interest as a transparent overlay on a PictureSurface. It stays hidden until
 * showRegion converts the user-unit corners to image pixels once and raises it above its siblings.
 */
#include "region_shape.h"

#include "picture_surface.h"

#include <QPainter>

RegionShape::RegionShape(PictureSurface* picture) : QWidget(picture), picture_(picture)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    const int border = picture->borderPixels();
    setGeometry(border, border, picture->image().width(), picture->image().height());
    hide();
}

void RegionShape::showRegion(double x1, double y1, double x2, double y2)
{
    region_ = QRectF(picture_->toPixel(x1, y1), picture_->toPixel(x2, y2)).normalized();
    show();
    raise();
    update();
}

void RegionShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Black dashes over white: visible on white cells and on red ones alike.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(region_);
    painter.setPen(QPen(QColor(0, 0, 128), 1, Qt::DashLine));
    painter.drawRect(region_);
}
