#include "shell/ui/helpwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QSplitter>
#include <QVBoxLayout>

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

HelpBrowser::HelpBrowser(QHelpEngine* engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
    setObjectName(QStringLiteral("helpBrowser"));
    setOpenExternalLinks(true);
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
    connect(contents, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& u) { browser_->setSource(u); });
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

HelpWindow::~HelpWindow() {
    // The views go before the engine, and the engine before its scratch collection.
    delete split_;
    delete engine_;
}

}  // namespace plx
