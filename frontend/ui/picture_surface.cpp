/*
 * Keeps a drawing in an off-screen RGB image that the widget paints inside an optional sunken
 * frame, so the drawing persists between paints. Every drawing call first sizes the image to the
 * widget's inner area, maps user coordinates to image pixels through the optional user scale,
 * paints into the image and schedules a repaint. Mouse events take the opposite path: the border
 * is subtracted, and toUser turns the pixel into user units before the signal is emitted.
 */
#include "picture_surface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>
#include <numbers>

namespace {

QColor toQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

} // namespace

PictureSurface::PictureSurface(QWidget* parent, int borderPixels)
    : QWidget(parent), border_(borderPixels)
{
    setMouseTracking(true);
    // The paint event draws the frame area and the image itself, so Qt skips erasing the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A 1 × 1 placeholder until the widget has a size; ensureImageSize grows it on first use.
    image_ = QImage(1, 1, QImage::Format_RGB32);
    image_.fill(toQColor(backColour_));
}

void PictureSurface::setUserScale(double left, double top, double right, double bottom)
{
    left_ = left, top_ = top, right_ = right, bottom_ = bottom;
    userScale_ = true;
}

void PictureSurface::setBackColour(Rgb colour)
{
    backColour_ = colour;
    // Changing the background erases the whole drawing, so it must be set before drawing.
    clear();
}

// Pixels per user unit along x. It is 1 when no scale is set or when left equals right, which
// avoids a division by zero. Example: left -200 and right 200 on a 400-pixel image give 1; top 200
// and bottom -200 give -1 along y, so y grows upwards.
double PictureSurface::pixelsPerUnitX() const
{
    return userScale_ && right_ != left_ ? image_.width() / (right_ - left_) : 1.0;
}

double PictureSurface::pixelsPerUnitY() const
{
    return userScale_ && bottom_ != top_ ? image_.height() / (bottom_ - top_) : 1.0;
}

QPointF PictureSurface::toPixel(double x, double y) const
{
    ensureImageSize();
    if (!userScale_)
        return {x, y};
    // With that scale, user (0, 100) lands at pixel ((0 + 200) × 1, (100 − 200) × −1) = (200,
    // 100).
    return {(x - left_) * pixelsPerUnitX(), (y - top_) * pixelsPerUnitY()};
}

QPointF PictureSurface::toUser(QPointF pixel) const
{
    ensureImageSize();
    if (!userScale_)
        return pixel;
    return {left_ + pixel.x() / pixelsPerUnitX(), top_ + pixel.y() / pixelsPerUnitY()};
}

QPen PictureSurface::pen(Rgb colour) const
{
    QPen result(toQColor(colour));
    result.setWidth(lineWidth_);
    result.setCapStyle(Qt::RoundCap);
    result.setJoinStyle(Qt::RoundJoin);
    return result;
}

void PictureSurface::clear()
{
    ensureImageSize();
    image_.fill(toQColor(backColour_));
    update();
}

// Widths below 1 are raised to 1, and a width of exactly 1 is what selects the direct-pixel path
// in point.
void PictureSurface::setLineWidth(int pixels) { lineWidth_ = std::max(1, pixels); }

void PictureSurface::point(double x, double y, Rgb colour)
{
    ensureImageSize();
    const QPointF centre = toPixel(x, y);
    if (lineWidth_ <= 1) {
        // The dose maps plot 240,000 single pixels: set them directly rather than opening a
        // painter for each. The pixel is the one a painter's aliased point would fill.
        // Checked before the conversion: a point far outside (or not finite) is not drawn.
        const double cx = std::floor(centre.x() + 0.5), cy = std::floor(centre.y() + 0.5);
        // floor(x + 0.5) rounds to the nearest pixel, for example 3.5 becomes 4 and 3.49 becomes
        // 3.
        if (cx >= 0 && cy >= 0 && cx < image_.width() && cy < image_.height())
            image_.setPixel(static_cast<int>(cx), static_cast<int>(cy),
                            qRgb(colour.red, colour.green, colour.blue));
    } else {
        QPainter painter(&image_);
        // A wide pen plots a dot as wide as the line width.
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(colour));
        const double half = lineWidth_ / 2.0;
        painter.drawEllipse(centre, half, half);
    }
    update();
}

void PictureSurface::line(double x1, double y1, double x2, double y2, Rgb colour)
{
    ensureImageSize();
    QPainter painter(&image_);
    painter.setPen(pen(colour));
    painter.drawLine(toPixel(x1, y1), toPixel(x2, y2));
    update();
}

void PictureSurface::rectangle(double x1, double y1, double x2, double y2, Rgb colour)
{
    ensureImageSize();
    QPainter painter(&image_);
    QPen outline = pen(colour);
    // Mitred joins keep the corners square, where the round joins from pen would blunt them.
    outline.setJoinStyle(Qt::MiterJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    // The rectangle is normalized because, with y growing upwards, the first corner may map below
    // or to the right of the second.
    painter.drawRect(QRectF(toPixel(x1, y1), toPixel(x2, y2)).normalized());
    update();
}

void PictureSurface::circle(double cx, double cy, double radius, Rgb colour)
{
    ensureImageSize();
    // The radius is measured in x units, so a circle stays round on unequal scales.
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(colour));
    painter.setBrush(Qt::NoBrush);
    // fabs keeps the radius positive when the x scale is negative (right < left).
    const double r = std::fabs(radius * pixelsPerUnitX());
    painter.drawEllipse(toPixel(cx, cy), r, r);
    update();
}

void PictureSurface::arc(double cx, double cy, double radius, double startAngle, double endAngle,
                         Rgb colour)
{
    ensureImageSize();
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen(colour));
    const double r = std::fabs(radius * pixelsPerUnitX());
    const QPointF centre = toPixel(cx, cy);
    double span = endAngle - startAngle;
    // A negative span is wrapped into one turn: start 3π/2 and end π/2 give −π, which becomes π
    // and is drawn as 2880 sixteenths.
    while (span < 0)
        span += 2 * std::numbers::pi;
    // QPainter angles are sixteenths of a degree, counter-clockwise on screen.
    const auto sixteenths = [](double radians) {
        return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16));
    };
    painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), sixteenths(startAngle),
                    sixteenths(span));
    update();
}

void PictureSurface::text(double x, double y, const std::string& utf8)
{
    ensureImageSize();
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font_);
    painter.setPen(toQColor(foreColour_));
    // (x, y) is the text's top left; adding the ascent moves the baseline down, so the glyphs hang
    // below that point.
    const QPointF topLeft = toPixel(x, y);
    const QFontMetricsF metrics(font_, &image_);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()),
                     QString::fromStdString(utf8));
    update();
}

void PictureSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A border of 1 draws only the outer pair of lines; 2 or more adds the inner pair one pixel
    // in. The image always starts border_ pixels in.
    if (border_ > 0) {
        // A sunken frame: dark grey and black above and left, light grey and white below and right.
        const QRect outer = rect();
        painter.fillRect(outer, palette().window());
        painter.setPen(QColor(128, 128, 128));
        painter.drawLine(outer.topLeft(), outer.topRight());
        painter.drawLine(outer.topLeft(), outer.bottomLeft());
        painter.setPen(Qt::white);
        painter.drawLine(outer.bottomLeft(), outer.bottomRight());
        painter.drawLine(outer.topRight(), outer.bottomRight());
        if (border_ > 1) {
            const QRect inner = outer.adjusted(1, 1, -1, -1);
            painter.setPen(QColor(64, 64, 64));
            painter.drawLine(inner.topLeft(), inner.topRight());
            painter.drawLine(inner.topLeft(), inner.bottomLeft());
            painter.setPen(QColor(212, 208, 200));
            painter.drawLine(inner.bottomLeft(), inner.bottomRight());
            painter.drawLine(inner.topRight(), inner.bottomRight());
        }
    }
    painter.drawImage(border_, border_, image_);
}

void PictureSurface::resizeEvent(QResizeEvent*) { ensureImageSize(); }

void PictureSurface::ensureImageSize() const
{
    // A hidden widget gets its resize event only when shown, but may be drawn on before.
    const QSize inner(std::max(1, width() - 2 * border_), std::max(1, height() - 2 * border_));
    // Nothing changes while the size matches, so calling this before every operation costs little.
    if (inner == image_.size())
        return;
    QImage resized(inner, QImage::Format_RGB32);
    resized.fill(toQColor(backColour_));
    // The old drawing is kept at the top left: a larger image is padded with the background
    // colour, and a smaller one is cropped.
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
}

void PictureSurface::mouseMoveEvent(QMouseEvent* event)
{
    // Subtracting the border turns the event position into an image pixel before it is converted
    // to user units.
    const QPointF user = toUser(event->position() - QPointF(border_, border_));
    emit mouseMovedUser(user.x(), user.y());
}

void PictureSurface::mousePressEvent(QMouseEvent* event)
{
    const QPointF user = toUser(event->position() - QPointF(border_, border_));
    emit mousePressedUser(event->button(), user.x(), user.y());
}

void PictureSurface::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF user = toUser(event->position() - QPointF(border_, border_));
    emit mouseReleasedUser(event->button(), user.x(), user.y());
}
