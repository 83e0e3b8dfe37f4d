/*
 * Draws each toolbar icon with QPainter onto transparent pixmaps and wraps them in a QIcon.
 * DrawToolIcon makes a 32-pixel and a 64-pixel pixmap. It scales the painter so that Paint always
 * draws in the same 32 by 32 coordinate space, and tags each pixmap with its device pixel ratio so
 * Qt can pick the sharper one on high-density screens. Wood draws the filled rectangle shared by
 * the column, stud and header shapes.
 */
#include "shell/ui/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace plx {

namespace {

const QColor kWood(224, 172, 94), kWoodEdge(122, 82, 24), kInk(47, 74, 102);

// Leaves the pen and brush set to the wood edge and fill, so shapes drawn after it inherit them
// unless the caller changes them.
void Wood(QPainter& g, const QRectF& r) {
    g.setPen(QPen(kWoodEdge, 1.2));
    g.setBrush(kWood);
    g.drawRect(r);
}

// Coordinates are in a 32 by 32 box; DrawToolIcon has already applied the scale and antialiasing.
void Paint(QPainter& g, ToolIcon which) {
    switch (which) {
        case ToolIcon::Print:
            g.setPen(QPen(kInk, 1.4));
            g.setBrush(Qt::white);
            g.drawRect(QRectF(8, 3, 16, 9));  // paper in
            g.setBrush(QColor(150, 160, 172));
            g.drawRoundedRect(QRectF(3, 11, 26, 11), 2, 2);
            g.setBrush(Qt::white);
            g.drawRect(QRectF(8, 18, 16, 11));  // paper out
            g.drawLine(QPointF(11, 22), QPointF(21, 22));
            g.drawLine(QPointF(11, 25), QPointF(19, 25));
            break;
        case ToolIcon::Defaults:
            g.setPen(QPen(kInk, 2));
            // Three rails at y = 7, 16 and 25, with a slider drawn on each below.
            for (int i = 0; i < 3; ++i) {
                const double y = 7 + i * 9;
                g.drawLine(QPointF(4, y), QPointF(28, y));
            }
            g.setBrush(QColor(214, 120, 40));
            g.setPen(QPen(kInk, 1.2));
            g.drawRect(QRectF(8, 4, 5, 6));
            g.drawRect(QRectF(18, 13, 5, 6));
            g.drawRect(QRectF(12, 22, 5, 6));
            break;
        case ToolIcon::Column:
            Wood(g, QRectF(11, 3, 10, 26));
            g.setPen(QPen(kWoodEdge, 0.8));
            g.drawLine(QPointF(14.5, 3), QPointF(14.5, 29));
            g.drawLine(QPointF(17.5, 3), QPointF(17.5, 29));
            break;
        case ToolIcon::Stud:
            // Three studs at x 6, 14.5 and 23, each 3.5 wide; the plates are drawn after them so
            // they lie on top of the stud ends.
            for (double x : {6.0, 14.5, 23.0}) Wood(g, QRectF(x, 6, 3.5, 21));
            g.setPen(QPen(kWoodEdge, 1.2));
            g.setBrush(QColor(239, 211, 160));
            g.drawRect(QRectF(3, 3, 26, 3));
            g.drawRect(QRectF(3, 27, 26, 3));
            break;
        case ToolIcon::Header:
            Wood(g, QRectF(3, 8, 26, 7));
            g.setBrush(QColor(243, 223, 184));
            g.drawRect(QRectF(4, 15, 4, 14));
            g.drawRect(QRectF(24, 15, 4, 14));
            g.setPen(QPen(QColor(155, 28, 28), 1.6));
            // One arrow per x: a shaft from y 1 to 6 and two strokes meeting just below its tip.
            for (double x : {10.0, 16.0, 22.0}) {
                g.drawLine(QPointF(x, 1), QPointF(x, 6));
                g.drawLine(QPointF(x - 2, 4), QPointF(x, 6.5));
                g.drawLine(QPointF(x + 2, 4), QPointF(x, 6.5));
            }
            break;
        case ToolIcon::Calculate: {
            g.setPen(QPen(kInk, 1.3));
            g.setBrush(QColor(225, 230, 236));
            g.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
            g.setBrush(QColor(190, 222, 190));
            g.drawRect(QRectF(8, 5, 16, 6));
            g.setBrush(Qt::white);
            // A 3 by 3 keypad: keys 4 wide placed 6 apart, rows 5 apart from y 14, so the last row
            // ends at 27.5 inside the 30-high body.
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) g.drawRect(QRectF(8 + c * 6, 14 + r * 5, 4, 3.5));
            break;
        }
    }
}

}  // namespace

QIcon DrawToolIcon(ToolIcon which) {
    QIcon icon;
    // Scale 1 gives a 32x32 pixmap and scale 2 a 64x64 one of the same drawing.
    for (int scale : {1, 2}) {
        QPixmap pm(32 * scale, 32 * scale);
        // A new QPixmap's content is undefined, so it is cleared to transparent before drawing.
        pm.fill(Qt::transparent);
        QPainter g(&pm);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(scale, scale);
        Paint(g, which);
        // The painter is ended so the drawing is complete before the pixmap is tagged and added to
        // the icon.
        g.end();
        // With ratio 2 the 64-pixel pixmap reports a logical size of 32, so both entries are the
        // same icon size.
        pm.setDevicePixelRatio(scale);
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace plx
