#pragma once
/// The IBC wind dialog's two reference windows: the wind-speed maps and the occupancy
/// categories. Neither changes the design.

#include <QDialog>

#include "shell/config.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class QTextBrowser;

namespace plx {

class ZoomView;

/// frmWindSpeed: a region's map in the zoomable viewer; a left click zooms in by 50 about
/// the point, a right click shows the whole map again.
class WindSpeedWindow : public QDialog {
    Q_OBJECT
  public:
    WindSpeedWindow(const Installation& inst, QWidget* parent = nullptr);

    /// The region options with their picture files, in their order on the window.
    static const QList<QPair<const char*, const char*>>& Regions();
    ZoomView* KDImage1;
    QList<QRadioButton*> options;

  private:
    void choose(int region);
    const Installation& inst_;
};

/// frmOccupancy: the description of each occupancy category, Category I first.
class OccupancyWindow : public QDialog {
    Q_OBJECT
  public:
    OccupancyWindow(const Installation& inst, QWidget* parent = nullptr);

    QList<QRadioButton*> options;
    QGroupBox* fraText;
    QTextBrowser* rxtInfo;

  private:
    void choose(int category);
    const Installation& inst_;
};

}  // namespace plx
