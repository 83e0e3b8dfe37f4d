/*
 * Builds a dialog showing a picture from the installation's picture folder, the program title and
 * version, a one-line purpose, and two read-only text notices. The picture spans the first three
 * grid rows at the left, with title, version and purpose beside it. The notices span both columns
 * below, with OK at the bottom right. OK accepts the dialog. The finished size is fixed from the
 * layout's size hint.
 */
#include "shell/ui/aboutdialog.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include "shell/session.h"

namespace plx {

namespace {

// Makes a read-only box that wraps at its own width and never scrolls sideways. Its height fits
// exactly `lines` lines plus 12 pixels, and longer text scrolls vertically; for example, a line
// spacing of 16 with lines = 4 gives 4 * 16 + 12 = 76 pixels.
QPlainTextEdit* Notice(const QString& name, const QString& text, int lines) {
    auto* t = new QPlainTextEdit(text);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setFixedHeight(t->fontMetrics().lineSpacing() * lines + 12);
    return t;
}

}  // namespace

AboutDialog::AboutDialog(const Installation& inst, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + kAppTitle);
    // Non-modal, so the window behind stays usable when the dialog is shown with show().
    setModal(false);

    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setFixedSize(120, 120);
    picture->setAlignment(Qt::AlignCenter);
    const QString path = inst.dirFile(QStringLiteral("PICDIR"), QStringLiteral("About.jpg"));
    QPixmap pm;
    // A missing file leaves the pixmap null, as does one that fails to load; in both cases the
    // label stays empty and no error is raised.
    if (QFileInfo::exists(path)) pm.load(path);
    if (!pm.isNull())
        picture->setPixmap(
            pm.scaled(picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    auto* title = new QLabel(kAppTitle);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    // The title is 1.6 times the default size; for example, 9 pt becomes 14.4 pt.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    title->setFont(f);
    auto* version = new QLabel(QStringLiteral("Version ") + inst.VersionString);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* purpose = new QLabel(QStringLiteral(
        "Design checks of engineered-wood columns, studs and headers in high walls."));
    purpose->setWordWrap(true);

    auto* copyright = Notice(
        QStringLiteral("txtCopyright"),
        QStringLiteral("Copyright \u00A9 Corvane. All rights reserved.\n"
                       "This program, its product catalogue, pictures and user guide are the "
                       "property of Corvane and are protected by copyright law."),
        4);
    auto* licence = Notice(
        QStringLiteral("txtLicence"),
        QStringLiteral("This program is licensed, not sold. You may install and use it to check "
                       "designs of your own; you may not copy, alter, resell or pass it on "
                       "except as your licence agreement allows. The results are an aid to a "
                       "qualified designer and do not replace the review of a licensed "
                       "professional. The program is provided as is, without warranty of any "
                       "kind, to the extent the law permits."),
        6);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* l = new QGridLayout(this);
    l->setContentsMargins(14, 14, 14, 12);
    l->setHorizontalSpacing(14);
    l->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    l->addWidget(title, 0, 1);
    l->addWidget(version, 1, 1);
    l->addWidget(purpose, 2, 1, Qt::AlignTop);
    l->addWidget(copyright, 3, 0, 1, 2);
    l->addWidget(licence, 4, 0, 1, 2);
    l->addWidget(ok, 5, 1, Qt::AlignRight);
    // The width is at least 460 and the height comes from the layout. A hint of 420 x 530 becomes
    // 460 x 530, and setFixedSize stops the user resizing it.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

}  // namespace plx
