/*
 * Shows the building-code choices as radio buttons with a logo at the bottom right. Only the first
 * two options are offered; the other three are created hidden. The buttons are not auto-exclusive,
 * so their ticks come only from mirror, which copies the form's two flags and clears the hidden
 * three. mirror also loads the logo, but only when its path differs from the one last shown.
 */
#include "shell/ui/buildingcodetab.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

namespace plx {

namespace {

// Creates one option. Options that are not offered still exist as named widgets, but take no space
// in the layout while hidden.
QRadioButton* Option(const QString& name, const QString& caption, bool offered) {
    auto* o = new QRadioButton(caption);
    o->setObjectName(name);
    // The options can all be clear at once; the rules decide which one shows as chosen.
    o->setAutoExclusive(false);
    if (!offered) o->setHidden(true);
    return o;
}

}  // namespace

BuildingCodeTab::BuildingCodeTab(const Installation& inst, QWidget* parent)
    : QWidget(parent), inst_(inst) {
    setObjectName(QStringLiteral("tabBuildingCode"));
    auto* heading = new QLabel(QStringLiteral("Select Building Code"));
    heading->setObjectName(QStringLiteral("lblSelectCode"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    heading->setFont(f);
    optIBC = Option(QStringLiteral("optIBC"), QStringLiteral("International Building Code"), true);
    optWBC = Option(QStringLiteral("optWBC"), QStringLiteral("Uniform Dwelling Code of Wisconsin"),
                    true);
    optUBC = Option(QStringLiteral("optUBC"), QStringLiteral("Uniform Building Code"), false);
    optBOCA = Option(QStringLiteral("optBOCA"), QStringLiteral("BOCA"), false);
    optSBCCI = Option(QStringLiteral("optSBCCI"), QStringLiteral("SBCCI"), false);
    imgLogo = new QLabel;
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(200, 80);
    imgLogo->setAlignment(Qt::AlignCenter);

    auto* options = new QVBoxLayout;
    options->setSpacing(10);
    options->addWidget(heading);
    options->addSpacing(6);
    // Every option, hidden or not, goes into the column and is drawn 1.1 times its default font
    // size.
    for (QRadioButton* o : {optIBC, optWBC, optUBC, optBOCA, optSBCCI}) {
        options->addWidget(o);
        QFont of = o->font();
        of.setPointSizeF(of.pointSizeF() * 1.1);
        o->setFont(of);
    }
    options->addStretch();

    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(40, 30, 30, 20);
    l->addLayout(options, 1);
    // Stretch 1 on the options and 0 on the logo gives all spare width to the options column. The
    // logo stays pinned to the bottom right corner.
    l->addWidget(imgLogo, 0, Qt::AlignBottom | Qt::AlignRight);
}

void BuildingCodeTab::mirror(const BuildingCodeForm& f) {
    // Since the buttons are not exclusive, both may show ticked or neither, exactly as the form
    // says.
    optIBC->setChecked(f.optIBC);
    optWBC->setChecked(f.optWBC);
    for (QRadioButton* o : {optUBC, optBOCA, optSBCCI}) o->setChecked(false);
    const QString logo = inst_.dirFile(QStringLiteral("PICDIR"), QStringLiteral("Logo.jpg"));
    // The path is compared before reloading, so repeated mirrors do not reload and rescale the
    // image. A file replaced at the same path is not picked up.
    if (logo != logoShown_) {
        logoShown_ = logo;
        QPixmap pm;
        if (QFileInfo::exists(logo)) pm.load(logo);
        // A missing or unreadable logo clears the label rather than keeping an older picture.
        if (pm.isNull())
            imgLogo->clear();
        else
            imgLogo->setPixmap(
                pm.scaled(imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

}  // namespace plx
