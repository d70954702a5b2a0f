#pragma once
// The outline of a region of interest lying over a map: a dashed rectangle in the picture's
// user coordinates, drawn as its own transparent widget so the map's drawing stays untouched
// and the pointer passes through to the map.

#include <QWidget>

class PictureSurface;

class RegionShape : public QWidget {
    Q_OBJECT

public:
    explicit RegionShape(PictureSurface* picture);

    // Shows the rectangle with corners (x1, y1) and (x2, y2) in user units.
    void showRegion(double x1, double y1, double x2, double y2);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureSurface* picture_;
    QRectF region_; // image pixels
};
