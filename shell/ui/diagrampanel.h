#pragma once
/// The diagram area of the main window: the reference and conceptual pictures of the member,
/// the cross section between them, and the labels that echo the inputs and the chosen size.

#include <QWidget>

#include "design/designstate.h"
#include "shell/config.h"
#include "shell/memberpresenter.h"

class QLabel;

namespace plx {

class DiagramPanel : public QWidget {
    Q_OBJECT
  public:
    DiagramPanel(const Installation& inst, QWidget* parent = nullptr);

    static constexpr int kWidth = 639;
    static constexpr int kHeight = 336;
    /// Where the pictures sit; the form's label positions are relative to this panel.
    static QRect GeneralRect() { return {4, 30, 204, 296}; }
    static QRect ConceptRect() { return {431, 30, 204, 296}; }
    static QRect XSectionRect() { return {272, 109, 120, 120}; }

    void mirror(const DiagramForm& f, const DesignState& s);

  private:
    void setPicture(QLabel* img, const QString& path, QString& shown, bool mirrored = false);
    void place(QLabel* label, QPoint pos, Qt::Alignment align, int width);

    const Installation& inst_;
    QLabel *imgGeneral_, *imgConcept_, *imgXSection_;
    QLabel *lblRTW_, *lblRCH_, *lblRAL_;
    QLabel *lblTribWidth_, *lblAxialLoad_, *lblColHeight_, *lblColDepth_, *lblColWidth_;
    QString generalShown_, conceptShown_, xsectionShown_;
};

}  // namespace plx
