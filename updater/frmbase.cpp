/*
 * Builds the update window: a fixed-size dialog laid out in twips through Px, with a painted
 * banner, two buttons and a status label. Both buttons route through cmdClick by index. Index 0
 * runs RunUpdate on the UpdateDriver member, and showOutcome rewrites the status from the driver's
 * folder, changes, skipped entries and last error. On success the first button is disabled and the
 * second turns into "Close". Messages go through the Reporter given at construction, which the
 * driver shares.
 */
#include "frmbase.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace plxupd {

namespace {

// Layout in twips, 15 to a pixel.
constexpr int Px(int twips) {
    // The +7 rounds to the nearest pixel: Px(4680) = 4687 / 15 = 312, and Px(3300) = 220.
    return (twips + 7) / 15;
}

}  // namespace

// Everything is painted over the whole pixmap, so its uninitialised content never shows. The text
// starts at x = 44, right of the plies, whose last one ends at 8 + 2·9 + 8 = 34.
QPixmap BannerPicture(QSize size) {
    QPixmap pix(size);
    QPainter p(&pix);
    QLinearGradient fill(0, 0, size.width(), 0);
    fill.setColorAt(0, QColor(0x5a, 0x3a, 0x1e));
    fill.setColorAt(1, QColor(0xc8, 0x96, 0x5a));
    p.fillRect(pix.rect(), fill);
    // Three plies of a column, as on the product's picture.
    const int h = size.height() - 12;
    for (int i = 0; i < 3; ++i) {
        const QRect ply(8 + i * 9, 6, 8, h);
        p.fillRect(ply, QColor(0xe8, 0xc8, 0x90));
        p.setPen(QColor(0x5a, 0x3a, 0x1e));
        p.drawRect(ply.adjusted(0, 0, -1, -1));
    }
    p.setPen(Qt::white);
    QFont big = p.font();
    big.setBold(true);
    // Text scales with the banner's height: the window's 50-pixel banner (Px(750)) gets a 20-pixel
    // title and a 12-pixel subtitle.
    big.setPixelSize(size.height() * 2 / 5);
    p.setFont(big);
    const QRect text(44, 2, size.width() - 48, size.height() / 2 + 4);
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvane Pillarix"));
    QFont small = big;
    small.setBold(false);
    small.setPixelSize(size.height() / 4);
    p.setFont(small);
    p.drawText(QRect(44, size.height() / 2 + 2, size.width() - 48, size.height() / 2 - 4),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Product database update"));
    return pix;
}

frmBase::frmBase(Reporter& report, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      report_(report),
      driver_(report) {
    setObjectName(QStringLiteral("frmBase"));
    setWindowTitle(kUpdateTitle);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    // Taller than the original window by the line that says what the update does.
    setFixedSize(Px(4680), Px(3300));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(Px(375), Px(240), Px(3780), Px(750));
    // Must follow setGeometry: the banner is painted at the label's size.
    picture_->setPixmap(BannerPicture(picture_->size()));

    const QString captions[2] = {QStringLiteral("Begin Update"), QStringLiteral("Cancel")};
    const QRect places[2] = {QRect(Px(480), Px(1440), Px(1620), Px(450)),
                             QRect(Px(2445), Px(1455), Px(1620), Px(450))};
    for (int i = 0; i < 2; ++i) {
        cmd_[i] = new QPushButton(captions[i], this);
        cmd_[i]->setObjectName(QStringLiteral("cmd%1").arg(i));
        cmd_[i]->setGeometry(places[i]);
        // With auto-default off, moving focus to a button does not make it the default.
        cmd_[i]->setAutoDefault(false);
        // Capturing the index lets both buttons share cmdClick.
        connect(cmd_[i], &QPushButton::clicked, this, [this, i] { cmdClick(i); });
    }
    // Enter presses "Begin Update"; Escape closes, as "Cancel" does.
    cmd_[0]->setDefault(true);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setGeometry(Px(375), Px(2040), Px(3930), Px(1080));
    status_->setWordWrap(true);
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so characters such as "<" in folder or file names are shown as they are and not
    // read as markup.
    status_->setTextFormat(Qt::PlainText);
    QFont plain = font;
    plain.setBold(false);
    status_->setFont(plain);
    // The driver has not yet located anything, so the folder is computed directly.
    status_->setText(QStringLiteral("Installation: ") + InstallationFolder());
}

void frmBase::showOutcome(bool ok) {
    QStringList lines{QStringLiteral("Installation: ") + driver_.installationFolder()};
    // Changes come before skipped entries, and the error comes last, so the status reads in the
    // order the run went.
    lines << driver_.changes() << driver_.skipped();
    if (!ok) lines << QStringLiteral("Stopped: ") + driver_.lastError();
    status_->setText(lines.join(QLatin1Char('\n')));
}

bool frmBase::RunUpdate() {
    const bool ok = driver_.RunUpdate();
    showOutcome(ok);
    if (!ok) return false;
    // Done: a second run would only apply the same correction again. After a failure the
    // button stays, so the update can be tried again once the cause is mended.
    cmd_[0]->setEnabled(false);
    cmd_[1]->setText(QStringLiteral("Close"));
    // After success Enter closes the window.
    cmd_[1]->setDefault(true);
    cmd_[1]->setFocus();
    return true;
}

void frmBase::cmdClick(int index) {
    if (index == 0) {
        const bool ok = RunUpdate();
        // Shown after the status is rewritten. On failure the box carries the driver's "number
        // description" text.
        report_.show(Icon::Information, kUpdateTitle,
                     ok ? QStringLiteral("Update Completed!") : driver_.lastError());
    } else {
        reject();
    }
}

void frmBase::showEvent(QShowEvent* event) {
    // The window is centred on its first show only; it is not moved back on later shows.
    if (!centred_) {
        centred_ = true;
        // Subtracting the window's own centre offset puts its middle, not its corner, on the
        // screen's centre.
        if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
    QDialog::showEvent(event);
}

}  // namespace plxupd
