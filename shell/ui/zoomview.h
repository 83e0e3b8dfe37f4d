#pragma once
/// A zoomable picture viewer: loads a picture file, shows it whole, zooms about a point.

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace plx {

class ZoomView : public QWidget {
    Q_OBJECT
  public:
    explicit ZoomView(QWidget* parent = nullptr);

    /// Loads a picture file and shows it whole; false (and an empty view) when it cannot be
    /// read.
    bool load(const QString& path);
    void clear();
    /// The whole picture again.
    void reset();
    /// Zoom in percent of the whole-picture view (100 shows it whole).
    double zoom() const { return zoom_; }
    /// Zooms to `zoom` keeping the picture point under `widgetPoint` where it is.
    void zoomTo(double zoom, QPointF widgetPoint);
    bool hasPicture() const { return !image_.isNull(); }
    /// The picture point shown at a widget point.
    QPointF toPicture(QPointF widgetPoint) const;
    /// Text shown when there is no picture.
    void setEmptyText(const QString& text);

  Q_SIGNALS:
    void clicked(Qt::MouseButton button, QPointF pos);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    double scale() const;  // widget pixels per picture pixel
    QImage image_;
    double zoom_ = 100;
    QPointF origin_;  // widget position of the picture's top left corner
    QString emptyText_;
};

}  // namespace plx
