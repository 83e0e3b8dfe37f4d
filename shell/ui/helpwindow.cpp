#include "shell/ui/helpwindow.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/session.h"

namespace plx {

QString FindHelpFile(const Installation& inst, const QString& programDir) {
    const QString name = QStringLiteral("Help/PxHelp.qch");
    for (const QString& base : {programDir, inst.BasePath}) {
        if (base.isEmpty()) continue;
        const QString path = ResolveCaseInsensitive(JoinPath(base, name));
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen) {
    const int gap = 8;
    const int roomRight = screen.right() - owner.right() - gap;
    const int roomLeft = owner.left() - screen.left() - gap;
    int x;
    if (size.width() <= roomRight)
        x = owner.right() + 1 + gap;
    else if (size.width() <= roomLeft)
        x = owner.left() - gap - size.width();
    else if (roomRight >= roomLeft)
        x = screen.right() + 1 - size.width();
    else
        x = screen.left();
    const int y = std::min(owner.top(), screen.bottom() + 1 - size.height());
    return {std::max(x, screen.left()), std::max(y, screen.top())};
}

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setObjectName(QStringLiteral("helpBrowser"));
    // QTextBrowser hands a relative link of a qthelp:// page to the desktop, which knows no
    // such scheme: links are followed here instead.
    setOpenExternalLinks(false);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::follow);
}

void HelpBrowser::follow(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (target.scheme() == QLatin1String("qthelp"))
        setSource(target);
    else
        QDesktopServices::openUrl(target);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString& qch, QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(kAppTitle + QStringLiteral(" User Guide"));
    resize(860, 620);

    // The installation's collection is only read; without one a private collection is made.
    QString collection = QFileInfo(qch).absolutePath() + QLatin1Char('/') +
                         QFileInfo(qch).completeBaseName() + QStringLiteral(".qhc");
    const bool own = !QFileInfo(collection).isFile();
    if (own) {
        scratch_ = std::make_unique<QTemporaryDir>();
        collection = scratch_->filePath(QStringLiteral("PxHelp.qhc"));
    }
    engine_ = new QHelpEngine(collection, this);
    engine_->setReadOnly(!own);
    if (!engine_->setupData()) {
        error_ = engine_->error();
        return;
    }
    const QString ns = QHelpEngineCore::namespaceName(qch);
    if (ns.isEmpty()) {
        error_ = QStringLiteral("%1 is not a compiled help file.").arg(qch);
        return;
    }
    if (!engine_->registeredDocumentations().contains(ns)) {
        if (own && !engine_->registerDocumentation(qch)) {
            error_ = engine_->error();
            return;
        }
        if (!own) {
            error_ = QStringLiteral("The help collection does not list %1.").arg(ns);
            return;
        }
    }
    const QList<QUrl> pages = engine_->files(ns, QString(), QStringLiteral("html"));
    for (const QUrl& u : pages)
        if (u.path().endsWith(QLatin1String("/index.html"))) home_ = u;
    if (!home_.isValid() && !pages.isEmpty()) home_ = pages.first();

    browser_ = new HelpBrowser(engine_);
    auto* contents = engine_->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    // The table of contents is read in the background; open its first level once there.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });
    // One click on an entry opens its page, as Enter or a double click does.
    const auto open = [this](const QUrl& u) {
        if (u.isValid() && u != browser_->source()) browser_->setSource(u);
    };
    connect(contents, &QHelpContentWidget::linkActivated, browser_, open);
    connect(contents, &QAbstractItemView::clicked, browser_, [this, open](const QModelIndex& i) {
        if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(i)) open(item->url());
    });
    split_ = new QSplitter;
    auto* split = split_;
    split->addWidget(contents);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 640});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(split);
    if (home_.isValid()) browser_->setSource(home_);
    ok_ = home_.isValid();
    if (!ok_) error_ = QStringLiteral("The help file holds no pages.");
}

void HelpWindow::showBeside(QWidget* owner) {
    if (!placed_ && owner) {
        QScreen* screen = owner->screen();
        const QRect area = screen ? screen->availableGeometry() : owner->frameGeometry();
        // The frame of a window not yet shown is its inner size; its decorations are unknown
        // until then, so the owner's stand in for them.
        const QSize extra = owner->frameGeometry().size() - owner->geometry().size();
        move(PlaceBeside(owner->frameGeometry(), size() + extra, area));
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
}

HelpWindow::~HelpWindow() {
    // The views go before the engine, and the engine before its scratch collection.
    delete split_;
    delete engine_;
}

}  // namespace plx
