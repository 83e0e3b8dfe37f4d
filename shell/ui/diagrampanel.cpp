#include "shell/ui/diagrampanel.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>

namespace plx {

namespace {

// Widths of the value labels' boxes: the height's box ends on the height dimension of the
// conceptual picture, the tributary width's box is centred on its dimension.
constexpr int kColHeightBox = 36;
constexpr int kTribWidthBox = 96;

QLabel* Picture(const QString& name, const QRect& r, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel* Heading(const QString& text, const QRect& picture, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(picture.x(), 6, picture.width(), 20);
    return l;
}

QLabel* TextLabel(const QString& name, bool value, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, value ? QColor(20, 40, 110) : QColor(30, 30, 30));
    l->setPalette(pal);
    if (value) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

}  // namespace

DiagramPanel::DiagramPanel(const Installation& inst, QWidget* parent)
    : QWidget(parent), inst_(inst) {
    setObjectName(QStringLiteral("picDiagram"));
    setFixedSize(kWidth, kHeight);
    Heading(QStringLiteral("Reference Diagram"), GeneralRect(), this);
    Heading(QStringLiteral("Conceptual Diagram"), ConceptRect(), this);
    imgGeneral_ = Picture(QStringLiteral("imgGeneral"), GeneralRect(), this);
    imgConcept_ = Picture(QStringLiteral("imgConcept"), ConceptRect(), this);
    imgXSection_ = Picture(QStringLiteral("imgXSection"), XSectionRect(), this);
    // A missing picture leaves this thin frame empty.
    for (QLabel* l : {imgGeneral_, imgConcept_})
        l->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #c8c8c8; }"));
    lblRTW_ = TextLabel(QStringLiteral("lblRTW"), false, this);
    lblRCH_ = TextLabel(QStringLiteral("lblRCH"), false, this);
    lblRAL_ = TextLabel(QStringLiteral("lblRAL"), false, this);
    lblTribWidth_ = TextLabel(QStringLiteral("lblTribWidth"), true, this);
    lblAxialLoad_ = TextLabel(QStringLiteral("lblAxialLoad"), true, this);
    lblColHeight_ = TextLabel(QStringLiteral("lblColHeight"), true, this);
    lblColDepth_ = TextLabel(QStringLiteral("lblColDepth"), true, this);
    lblColWidth_ = TextLabel(QStringLiteral("lblColWidth"), true, this);
}

void DiagramPanel::setPicture(QLabel* img, const QString& path, QString& shown, bool mirrored) {
    if (path == shown) return;
    shown = path;
    QImage pic;
    if (!path.isEmpty() && QFileInfo::exists(path)) pic.load(path);
    if (pic.isNull()) {
        img->clear();
        return;
    }
    if (mirrored) pic = pic.mirrored(true, false);
    img->setPixmap(QPixmap::fromImage(
        pic.scaled(img->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void DiagramPanel::place(QLabel* label, QPoint pos, Qt::Alignment align, int width) {
    // `pos` and `width` are the label's box; the text is as wide as it needs and keeps the
    // box's alignment (a right-aligned text grows to the left).
    const int text = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    int x = pos.x();
    if (align & Qt::AlignRight)
        x = std::min(pos.x() + width, kWidth - 2) - text;
    else if (align & Qt::AlignHCenter)
        x = pos.x() + width / 2 - text / 2;
    x = std::clamp(x, 0, std::max(0, kWidth - text));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(x, pos.y(), text, label->fontMetrics().height() + 2);
}

void DiagramPanel::mirror(const FormState& f, const DesignState& s) {
    const QString type = s.member.MemberType.toUpper();
    const bool header = type == QLatin1String("H");
    const QString word = MemberTypeWord(type);
    const QString member =
        word.isEmpty() ? QString() : inst_.dirFile(QStringLiteral("PICDIR"), word + ".jpg");
    setPicture(imgGeneral_, member, generalShown_);
    setPicture(imgConcept_, member, conceptShown_);
    QString section;
    if (f.sizeLabelsVisible && !s.product.Orientation.isEmpty())
        section = inst_.dirFile(QStringLiteral("PICDIR"),
                                (header ? QStringLiteral("HDR") : QString()) +
                                    s.product.Orientation + QStringLiteral("Orientation.jpg"));
    // Mirrored, so the depth is measured on the left of the section and the width below it,
    // where the size labels stand.
    setPicture(imgXSection_, section, xsectionShown_, true);

    lblRTW_->setText(f.lblRTW);
    lblRCH_->setText(f.lblRCH);
    lblRAL_->setText(f.lblRAL);
    place(lblRTW_, f.lblRTWPos, Qt::AlignLeft, 0);
    place(lblRCH_, f.lblRCHPos, Qt::AlignLeft, 0);
    // The load arrow stands at the top middle of the member pictures; its labels sit left of
    // it.
    lblAxialLoad_->setText(f.lblAxialLoad);
    place(lblRAL_, GeneralRect().topLeft() + QPoint(0, 8), Qt::AlignRight,
          GeneralRect().width() / 2 + 6);
    place(lblAxialLoad_, ConceptRect().topLeft() + QPoint(0, 8), Qt::AlignRight,
          ConceptRect().width() / 2 + 6);

    lblTribWidth_->setText(f.lblTribWidth);
    lblColHeight_->setText(f.lblColHeight);
    place(lblTribWidth_, f.lblTribWidthPos, f.lblTribWidthAlign, kTribWidthBox);
    place(lblColHeight_, f.lblColHeightPos, f.lblColHeightAlign, kColHeightBox);

    lblColDepth_->setText(f.lblColDepth);
    lblColWidth_->setText(f.lblColWidth);
    place(lblColDepth_, f.lblColDepthPos, Qt::AlignLeft, 0);
    place(lblColWidth_, f.lblColWidthPos, Qt::AlignLeft, 0);
    lblColDepth_->setVisible(f.sizeLabelsVisible);
    lblColWidth_->setVisible(f.sizeLabelsVisible);
}

}  // namespace plx
