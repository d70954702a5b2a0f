/*
 * Draws the fixed overlay of a dose map as a transparent child widget of a PictureSurface, placed
 * over its inner image so that both share the same pixel coordinates. Each paint asks the
 * picture's toPixel for the user origin and the ±100 marks, so the axes follow the picture's
 * current user scale.
 */
#include "map_decoration.h"

#include "fonts.h"
#include "picture_surface.h"

#include <QPainter>

MapDecoration::MapDecoration(PictureSurface* picture, const QString& title,
                             const QString& verticalLetter, const QString& horizontalLetter,
                             bool withAxes)
    : QWidget(picture), picture_(picture), title_(title), verticalLetter_(verticalLetter),
      horizontalLetter_(horizontalLetter), withAxes_(withAxes)
{
    // Mouse events fall through to the PictureSurface below, which turns them into user
    // coordinates, and the translucent background leaves the map visible between the lines.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // The widget is offset by the border, so its pixel (0, 0) is image pixel (0, 0); the size is
    // taken once, here.
    const int border = picture->borderPixels();
    setGeometry(border, border, picture->image().width(), picture->image().height());
    setFont(timesFont(10));
}

void MapDecoration::setTitle(const QString& title)
{
    title_ = title;
    update();
}

void MapDecoration::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    painter.drawText(4, 2 + metrics.ascent(), title_);
    if (!withAxes_) {
        return;
    }
    // Pixel centres of the user origin and of the +-100 mm marks.
    const QPointF origin = picture_->toPixel(0, 0);
    const int cx = static_cast<int>(origin.x()), cy = static_cast<int>(origin.y());
    painter.drawLine(0, cy, width() - 1, cy);
    painter.drawLine(cx, 0, cx, height() - 1);
    const int tick = 3;
    // Each mark draws one tick across the horizontal axis at x = mark and one across the vertical
    // axis at y = mark, each reaching 3 px to either side.
    for (int mark : {-100, 100}) {
        const int x = static_cast<int>(picture_->toPixel(mark, 0).x());
        const int y = static_cast<int>(picture_->toPixel(0, mark).y());
        painter.drawLine(x, cy - tick, x, cy + tick);
        painter.drawLine(cx - tick, y, cx + tick, y);
    }
    painter.drawText(cx + 4, 2 + metrics.ascent(), verticalLetter_);
    painter.drawText(width() - metrics.horizontalAdvance(horizontalLetter_) - 4, cy - 4,
                     horizontalLetter_);
}
