/*
 * Shows one image scaled to fit the widget, times a zoom percentage, drawn from an offset origin_.
 * scale gives widget pixels per picture pixel, toPicture inverts that mapping, and zoomTo
 * recomputes origin_ so a chosen point stays fixed. A load, a clear or any resize goes back to the
 * centred whole picture at 100.
 */
#include "shell/ui/zoomview.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace plx {

ZoomView::ZoomView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

bool ZoomView::load(const QString& path) {
    QImageReader reader(path);
    image_ = reader.read();
    reset();
    return !image_.isNull();
}

void ZoomView::clear() {
    image_ = QImage();
    reset();
}

void ZoomView::setEmptyText(const QString& text) {
    emptyText_ = text;
    update();
}

double ZoomView::scale() const {
    if (image_.isNull()) return 1;
    // The smaller ratio makes the whole picture fit. E.g. a 400x200 picture in a 200x150 widget
    // gives min(0.5, 0.75) = 0.5, and zoom 200 then gives 1.0.
    const double fit =
        std::min(double(width()) / image_.width(), double(height()) / image_.height());
    return fit * zoom_ / 100;
}

void ZoomView::reset() {
    zoom_ = 100;
    if (!image_.isNull()) {
        const double s = scale();
        // Centres the picture: in the example above it is shown 200x100, so origin_ is (0, 25).
        origin_ = QPointF((width() - image_.width() * s) / 2, (height() - image_.height() * s) / 2);
    }
    update();
}

QPointF ZoomView::toPicture(QPointF p) const {
    // Undoes the drawing transform; when there is no image, scale is 1.
    return (p - origin_) / scale();
}

void ZoomView::zoomTo(double zoom, QPointF widgetPoint) {
    if (image_.isNull() || zoom <= 0) return;
    const QPointF at = toPicture(widgetPoint);
    zoom_ = zoom;
    // The picture point under widgetPoint stays put: new origin = widgetPoint − point × new scale.
    // A non-positive zoom is ignored.
    origin_ = widgetPoint - at * scale();
    update();
}

void ZoomView::paintEvent(QPaintEvent*) {
    QPainter g(this);
    if (image_.isNull()) {
        g.setPen(palette().color(QPalette::Mid));
        g.drawText(rect().adjusted(10, 10, -10, -10), Qt::AlignCenter | Qt::TextWordWrap,
                   emptyText_);
        return;
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    const double s = scale();
    g.drawImage(QRectF(origin_, QSizeF(image_.width() * s, image_.height() * s)), image_);
}

void ZoomView::mousePressEvent(QMouseEvent* e) {
    Q_EMIT clicked(e->button(), e->position());
}

void ZoomView::resizeEvent(QResizeEvent*) {
    reset();
}

}  // namespace plx
