#include "shell/ui/referencewindows.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "shell/ui/zoomview.h"

namespace plx {

namespace {

// CustomizeWindowHint with only the title and close hints leaves the window without minimize or
// maximize buttons.
void FixedWindow(QDialog* d, const QString& name, const QString& title) {
    d->setObjectName(name);
    d->setWindowTitle(title);
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
}

QRadioButton* Option(const char* name, const char* text) {
    auto* o = new QRadioButton(QString::fromUtf8(text));
    o->setObjectName(QString::fromLatin1(name));
    return o;
}

}  // namespace

// The list is built once, on the first call. Each pair is an option's object name and its map
// file, and a pair's position in the list is the index its option passes to choose().
const QList<QPair<const char*, const char*>>& WindSpeedWindow::Regions() {
    static const QList<QPair<const char*, const char*>> r{
        {"optWestUS", "WesternUS.jpg"},    {"optEastUS", "EasternUS.jpg"},
        {"optAlaska", "Alaska.jpg"},       {"optWestGulf", "WestGulfUS.jpg"},
        {"optEastGulf", "EastGulfUS.jpg"}, {"optNorthAtl", "NorthAtlUS.jpg"}};
    return r;
}

WindSpeedWindow::WindSpeedWindow(const Installation& inst, QWidget* parent)
    : QDialog(parent), inst_(inst) {
    FixedWindow(this, QStringLiteral("frmWindSpeed"), QStringLiteral("Wind Speed"));
    // This holds one caption for each entry of Regions(), in the same order, since both are read
    // with the same index.
    const char* texts[] = {"Western U.S.",
                           "Eastern U.S.",
                           "Alaska",
                           "Western Gulf of Mexico Hurricane Coastline",
                           "Eastern Gulf of Mexico and Southeastern U.S. Hurricane Coastline",
                           "Mid and Northern Atlantic Hurricane Coastline"};
    auto* locator = new QGroupBox(QStringLiteral("U.S. Locations"));
    locator->setObjectName(QStringLiteral("fraLocator"));
    auto* l = new QVBoxLayout(locator);
    auto* label1 = new QLabel(QStringLiteral("General Locations"));
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(QStringLiteral("Hurricane Coastlines"));
    label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel* h : {label1, label2}) {
        QFont f = h->font();
        f.setBold(true);
        h->setFont(f);
    }
    l->addWidget(label1);
    for (int i = 0; i < Regions().size(); ++i) {
        // The second heading goes before index 3, so the first three regions fall under the
        // general locations and the last three under the coastlines.
        if (i == 3) l->addWidget(label2);
        QRadioButton* o = Option(Regions()[i].first, texts[i]);
        options << o;
        l->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { choose(i); });
    }
    l->addStretch();
    auto* label3 = new QLabel(
        QStringLiteral("To zoom, click on the point with your left mouse button.  To reset the "
                       "zoom, click on the picture with your right mouse button."));
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    KDImage1 = new ZoomView;
    KDImage1->setObjectName(QStringLiteral("KDImage1"));
    KDImage1->setFixedSize(640, 440);
    KDImage1->setEmptyText(QStringLiteral("Choose a location."));
    // A left click adds 50 to whatever zoom() reports and zooms about the clicked point, a right
    // click resets, and other buttons are ignored.
    connect(KDImage1, &ZoomView::clicked, this, [this](Qt::MouseButton b, QPointF at) {
        if (b == Qt::RightButton)
            KDImage1->reset();
        else if (b == Qt::LeftButton)
            KDImage1->zoomTo(KDImage1->zoom() + 50, at);
    });
    auto* right = new QVBoxLayout;
    right->addWidget(label3);
    right->addWidget(KDImage1);
    auto* top = new QHBoxLayout(this);
    top->addWidget(locator);
    top->addLayout(right);
    // The size is fixed after the layout is complete, so it includes the 640 by 440 viewer and the
    // option column.
    setFixedSize(sizeHint());
    KDImage1->reset();
}

void WindSpeedWindow::choose(int region) {
    const QString path =
        inst_.dirFile(QStringLiteral("PICDIR"), QString::fromLatin1(Regions()[region].second));
    // On a failed load the viewer's empty text names only the file, not the full PICDIR path.
    if (!KDImage1->load(path))
        KDImage1->setEmptyText(QStringLiteral("The map \"%1\" is missing from the picture folder.")
                                   .arg(QFileInfo(path).fileName()));
}

OccupancyWindow::OccupancyWindow(const Installation& inst, QWidget* parent)
    : QDialog(parent), inst_(inst) {
    FixedWindow(this, QStringLiteral("frmOccupancy"), QStringLiteral("Occupancy Categories"));
    auto* cats = new QGroupBox(QStringLiteral("Occupancy Type"));
    cats->setObjectName(QStringLiteral("fraOccupancyCat"));
    auto* l = new QVBoxLayout(cats);
    const char* names[] = {"optCategoryI", "optCategoryII", "optCategoryIII", "optCategoryIV"};
    const char* texts[] = {"Category I Structures", "Category II Structures",
                           "Category III Structures", "Category IV Structures"};
    for (int i = 0; i < 4; ++i) {
        QRadioButton* o = Option(names[i], texts[i]);
        options << o;
        l->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, i] { choose(i); });
    }
    l->addStretch();
    fraText = new QGroupBox;
    fraText->setObjectName(QStringLiteral("fraText"));
    // The bold 12 point font is meant for the frame's title. Child widgets inherit it, so the text
    // browser sets its own font back to plain 10 point.
    QFont f = fraText->font();
    f.setBold(true);
    f.setPointSize(12);
    fraText->setFont(f);
    rxtInfo = new QTextBrowser;
    rxtInfo->setObjectName(QStringLiteral("rxtInfo"));
    QFont body = rxtInfo->font();
    body.setBold(false);
    body.setPointSize(10);
    rxtInfo->setFont(body);
    // A click on a link in a description does not navigate the browser away from it.
    rxtInfo->setOpenLinks(false);
    auto* tl = new QVBoxLayout(fraText);
    tl->addWidget(rxtInfo);
    fraText->setFixedSize(520, 380);
    auto* top = new QHBoxLayout(this);
    top->addWidget(cats);
    top->addWidget(fraText);
    setFixedSize(sizeHint());
    // Checking the option in code does not emit clicked, so the first description is loaded by
    // calling choose directly.
    options[0]->setChecked(true);
    choose(0);
}

void OccupancyWindow::choose(int category) {
    // Qt reads HTML, not rich-text files: the descriptions are HTML under the same base names.
    static const char* files[] = {"OccupancyI.html", "OccupancyII.html", "OccupancyIII.html",
                                  "OccupancyIV.html"};
    const QString path =
        inst_.dirFile(QStringLiteral("DOCDIR"), QString::fromLatin1(files[category]));
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        rxtInfo->setHtml(QString::fromUtf8(f.readAll()));
    else
        rxtInfo->setPlainText(QStringLiteral("The description \"%1\" is missing from the "
                                             "document folder.")
                                  .arg(QFileInfo(path).fileName()));
    // Each new description starts scrolled to its top rather than where the last one was left.
    rxtInfo->moveCursor(QTextCursor::Start);
    // The frame's title repeats the chosen option's caption, for example "Category II Structures".
    fraText->setTitle(options[category]->text());
}

}  // namespace plx
