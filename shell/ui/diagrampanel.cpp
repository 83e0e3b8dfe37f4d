#include "shell/ui/diagrampanel.h"

#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace plx {

namespace {

// Width of the height value's box: it ends on the height dimension of the conceptual picture.
constexpr int kColHeightBox = 36;

const QString kMissingFrame = QStringLiteral("QLabel { border: 1px solid #c8c8c8; }");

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

// Where the reference captions and the value labels stand for each member kind. The
// pictures are drawn to these places (data/pictures/*.svg): each caption and value sits on
// its dimension line. The box widths put a centred value on the middle of its dimension and
// end the load caption just left of the load arrow.
struct Places {
    QPoint rtw, rch, tribWidth, colHeight;
    Qt::Alignment tribAlign, heightAlign;
    int tribBox, loadBox;
};

const Places& PlacesFor(MemberKind kind) {
    static const Places column{{72, 312},        {8, 176},       {503, 312}, {432, 176},
                               Qt::AlignHCenter, Qt::AlignRight, 96,         108};
    // The stud under design stands right of the picture's middle, under the caption's place.
    static const Places stud{{144, 312},       {8, 176},       {576, 312}, {432, 176},
                             Qt::AlignHCenter, Qt::AlignRight, 17,         142};
    static const Places header{{168, 168},     {93, 240},     {610, 176}, {512, 240},
                               Qt::AlignRight, Qt::AlignLeft, 96,         108};
    return kind == MemberKind::Stud ? stud : kind == MemberKind::Header ? header : column;
}

// The size labels beside the cross section: depth, then width. The plank-wise sections are
// drawn to the same outline as the edgewise ones (depth upright, width below), so the labels
// stand alike for both.
std::pair<QPoint, QPoint> SizePlaces(bool header) {
    if (header) return {QPoint(265, 160), QPoint(304, 216)};
    return {QPoint(285, 160), QPoint(335, 210)};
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
    // A missing picture leaves a thin frame empty. A picture shown has none: the captions
    // beside its edge run on past it, and a frame would cut through them.
    for (QLabel* l : {imgGeneral_, imgConcept_}) l->setStyleSheet(kMissingFrame);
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
    const bool framed = img != imgXSection_;
    if (pic.isNull()) {
        img->clear();
        if (framed) img->setStyleSheet(kMissingFrame);
        return;
    }
    if (framed) img->setStyleSheet(QString());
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

void DiagramPanel::mirror(const DiagramForm& f, const DesignState& s) {
    const bool header = s.member.MemberType == MemberKind::Header;
    const QString word = MemberTypeWord(s.member.MemberType);
    const Places& at = PlacesFor(f.layout);
    const auto [depthPos, widthPos] = SizePlaces(f.headerSection);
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
    place(lblRTW_, at.rtw, Qt::AlignLeft, 0);
    place(lblRCH_, at.rch, Qt::AlignLeft, 0);
    // The load arrow stands at the top of the member pictures; its labels sit left of it.
    lblAxialLoad_->setText(f.lblAxialLoad);
    place(lblRAL_, GeneralRect().topLeft() + QPoint(0, 8), Qt::AlignRight, at.loadBox);
    place(lblAxialLoad_, ConceptRect().topLeft() + QPoint(0, 8), Qt::AlignRight, at.loadBox);

    lblTribWidth_->setText(f.lblTribWidth);
    lblColHeight_->setText(f.lblColHeight);
    place(lblTribWidth_, at.tribWidth, at.tribAlign, at.tribBox);
    place(lblColHeight_, at.colHeight, at.heightAlign, kColHeightBox);

    lblColDepth_->setText(f.lblColDepth);
    lblColWidth_->setText(f.lblColWidth);
    place(lblColDepth_, depthPos, Qt::AlignLeft, 0);
    place(lblColWidth_, widthPos, Qt::AlignLeft, 0);
    lblColDepth_->setVisible(f.sizeLabelsVisible);
    lblColWidth_->setVisible(f.sizeLabelsVisible);
}

}  // namespace plx
