/*
 * Shows a MainPresenter as a window with a toolbar, menus, a diagram above four tabs, and status,
 * preview, help and about windows. Every command goes through `run()`: it copies the member boxes
 * into the presenter's forms, runs the rule, shows any exception as a message and then calls
 * `mirror()`, which copies all presenter forms back into the widgets. The constructor installs
 * presenter hooks and a calculation observer so the presenter can ask for file paths, request a
 * refresh and run its search on a worker thread under the status window; the destructor removes
 * them. `inRule_`, `mirroring_` and `searching_` guard against re-entry and block file commands
 * during a search.
 */
#include "shell/ui/mainwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include "shell/recentdesigns.h"
#include "shell/ui/aboutdialog.h"
#include "shell/ui/buildingcodetab.h"
#include "shell/ui/calculationstab.h"
#include "shell/ui/connectionstab.h"
#include "shell/ui/diagrampanel.h"
#include "shell/ui/helpwindow.h"
#include "shell/ui/membertab.h"
#include "shell/ui/previewwindow.h"
#include "shell/ui/statuswindow.h"
#include "shell/ui/toolbaricons.h"

namespace plx {

namespace {

const QString kFilter = QStringLiteral("KP-Wall (*.kpw)");
constexpr int kTabAreaHeight = 360;

}  // namespace

MainWindow::MainWindow(MainPresenter& presenter, Messages& msg, FileDialogs* dialogs,
                       QWidget* parent)
    : QMainWindow(parent),
      p_(presenter),
      msg_(msg),
      ownDialogs_(dialogs ? nullptr : std::make_unique<QtFileDialogs>()),
      dialogs_(dialogs ? *dialogs : *ownDialogs_) {
    setObjectName(QStringLiteral("frmMain"));
    // The window has no maximize button; together with `setFixedSize` it cannot be resized.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    buildToolbar();
    buildMenus();

    diagram_ = new DiagramPanel(p_.session.run.inst);
    codeTab_ = new BuildingCodeTab(p_.session.run.inst);
    memberTab_ = new MemberTab(p_.member, p_.code, *this);
    calcTab_ = new CalculationsTab(p_.calc, p_.session, *this);
    connTab_ = new ConnectionsTab;
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    for (QWidget* page : std::initializer_list<QWidget*>{codeTab_, memberTab_, calcTab_, connTab_})
        tabs_->addTab(page, QString());
    // The tab area is fixed to the diagram's width so the two stack flush in the layout.
    tabs_->setFixedSize(DiagramPanel::kWidth, kTabAreaHeight);
    // Clicking a tab first takes the focus, so the box being left runs its rule before the
    // tab changes.
    tabs_->tabBar()->setFocusPolicy(Qt::StrongFocus);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // `mirrorTabs()` changes the current tab during a mirror; `mirroring_` keeps that from
        // being sent back to the presenter as a choice.
        if (mirroring_ || index < 0) return;
        run([this, index] { p_.SelectTab(index); });
    });

    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("frmMainClient"));
    auto* l = new QVBoxLayout(central);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(diagram_);
    l->addWidget(tabs_);
    setCentralWidget(central);

    // Building code.
    connect(codeTab_->optWBC, &QRadioButton::clicked, this,
            [this] { run([this] { p_.code.ChooseWisconsin(); }); });
    connect(codeTab_->optIBC, &QRadioButton::clicked, this,
            [this] { run([this] { p_.code.ChooseIBC(); }); });
    connect(memberTab_->wind->cmdBCInfo, &QPushButton::clicked, this,
            [this] { run([this] { p_.code.ReturnToBuildingCodeInfo(); }); });
    // Connections.
    connect(connTab_->chkSHW, &QCheckBox::clicked, this,
            [this](bool on) { run([this, on] { p_.conn.SetSupplementalHardware(on); }); });
    // Each of the two nail-location buttons passes its own index to the presenter.
    for (int i = 0; i < 2; ++i)
        connect(connTab_->optNailLoc[i], &QRadioButton::clicked, this,
                [this, i] { run([this, i] { p_.conn.SetNailLocation(i); }); });
    // `activated` fires only on the designer's choice, not when `mirror()` sets the current row,
    // so mirroring causes no rule runs.
    connect(connTab_->cboNailSize, &QComboBox::activated, this,
            [this](int row) { run([this, row] { p_.conn.ChooseNailSize(row); }); });
    connect(connTab_->cboNailQty, &QComboBox::activated, this,
            [this](int row) { run([this, row] { p_.conn.ChooseNailQty(row); }); });
    connect(connTab_->cboSuppHW, &QComboBox::activated, this,
            [this](int row) { run([this, row] { p_.conn.ChooseSuppHW(row); }); });
    connect(connTab_->cboSHWQty, &QComboBox::activated, this,
            [this](int row) { run([this, row] { p_.conn.ChooseSHWQty(row); }); });
    connect(connTab_->cmdTest, &QPushButton::clicked, this,
            [this] { run([this] { p_.conn.Test(); }); });

    // The status window must exist before `installHooks`, whose observer lambdas copy the
    // `status_` pointer.
    status_ = new StatusWindow(this);
    installHooks();
    mirror();
    // The size computed from the contents is fixed, then the window is centred on its screen's
    // available area.
    setFixedSize(sizeHint());
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
    // Resetting the hooks and observer keeps the presenter from calling into a destroyed window.
    p_.hooks = PresenterHooks{};
    p_.session.observer = CalculationObserver{};
}

HelpWindow* MainWindow::helpWindow() const {
    return help_;
}
AboutDialog* MainWindow::aboutDialog() const {
    return about_;
}

void MainWindow::buildToolbar() {
    auto* bar = addToolBar(QStringLiteral("Toolbar1"));
    bar->setObjectName(QStringLiteral("Toolbar1"));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    auto add = [this, bar](const QString& name, const QString& text, const QIcon& icon) {
        QAction* a = bar->addAction(icon, text);
        a->setObjectName(name);
        return a;
    };
    bar->addSeparator();
    actOpen_ = add(QStringLiteral("actOpen"), QStringLiteral("Open"),
                   style()->standardIcon(QStyle::SP_DialogOpenButton));
    actSaveAs_ = add(QStringLiteral("actSaveAs"), QStringLiteral("Save As"),
                     style()->standardIcon(QStyle::SP_DialogSaveButton));
    actPrint_ =
        add(QStringLiteral("actPrint"), QStringLiteral("Print"), DrawToolIcon(ToolIcon::Print));
    actDefaults_ = add(QStringLiteral("actDefaults"), QStringLiteral("Defaults"),
                       DrawToolIcon(ToolIcon::Defaults));
    bar->addSeparator();
    actColumn_ =
        add(QStringLiteral("actColumn"), QStringLiteral("Column"), DrawToolIcon(ToolIcon::Column));
    actStud_ = add(QStringLiteral("actStud"), QStringLiteral("Stud"), DrawToolIcon(ToolIcon::Stud));
    actHeader_ =
        add(QStringLiteral("actHeader"), QStringLiteral("Header"), DrawToolIcon(ToolIcon::Header));
    bar->addSeparator();
    actCalculate_ = add(QStringLiteral("actCalculate"), QStringLiteral("Calculate"),
                        DrawToolIcon(ToolIcon::Calculate));

    // The group lets only one member type be checked; `mirror()` also sets the checks from the
    // presenter.
    auto* types = new QActionGroup(this);
    types->setExclusive(true);
    const std::pair<QAction*, MemberKind> typeActions[] = {{actColumn_, MemberKind::Column},
                                                           {actStud_, MemberKind::Stud},
                                                           {actHeader_, MemberKind::Header}};
    for (const auto& [a, kind] : typeActions) {
        a->setCheckable(true);
        types->addAction(a);
        // The structured binding is copied into a capture of its own, since lambdas cannot capture
        // it directly before C++20.
        connect(a, &QAction::triggered, this, [this, kind = kind] { chooseMemberType(kind); });
    }
    connect(actOpen_, &QAction::triggered, this, &MainWindow::openDesign);
    connect(actSaveAs_, &QAction::triggered, this, &MainWindow::saveDesignAs);
    connect(actPrint_, &QAction::triggered, this, &MainWindow::print);
    connect(actDefaults_, &QAction::triggered, this, &MainWindow::defaults);
    connect(actCalculate_, &QAction::triggered, this, &MainWindow::calculate);
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    auto add = [this, file](const char* name, const QString& text, QKeySequence::StandardKey key,
                            void (MainWindow::*command)()) {
        QAction* a = file->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, command);
        return a;
    };
    add("mnuNew", QStringLiteral("&New"), QKeySequence::New, &MainWindow::newDesign);
    add("mnuOpen", QStringLiteral("&Open\u2026"), QKeySequence::Open, &MainWindow::openDesign);
    add("mnuSave", QStringLiteral("&Save"), QKeySequence::Save, &MainWindow::saveDesign);
    add("mnuSaveAs", QStringLiteral("Save &As\u2026"), QKeySequence::SaveAs,
        &MainWindow::saveDesignAs);
    file->addSeparator();
    recentMenu_ = file->addMenu(QStringLiteral("&Recent Designs"));
    recentMenu_->setObjectName(QStringLiteral("mnuRecent"));
    file->addSeparator();
    add("mnuPrint", QStringLiteral("&Print\u2026"), QKeySequence::Print, &MainWindow::print);
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    exit->setShortcut(QKeySequence::Quit);
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    QAction* settings = tools->addAction(QStringLiteral("&System Default Settings"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    connect(settings, &QAction::triggered, this, &MainWindow::defaults);
    QAction* tables = tools->addAction(QStringLiteral("&Load Tables\u2026"));
    tables->setObjectName(QStringLiteral("mnuLoadTables"));
    connect(tables, &QAction::triggered, this, [this] {
        // Load tables are refused while a search runs, like the file commands.
        if (searching_) return;
        run([this] { p_.LoadTables(); });
    });

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction* guide = help->addAction(kAppTitle + QStringLiteral(" User Guide"));
    guide->setObjectName(QStringLiteral("mnuUserGuide"));
    connect(guide, &QAction::triggered, this, &MainWindow::showUserGuide);
    QAction* about = help->addAction(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("mnuAbout"));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::installHooks() {
    PresenterHooks& h = p_.hooks;
    h.changed = [this] { mirror(); };
    // Open and save dialogs start in the installation's job folder.
    h.chooseOpenPath = [this] { return dialogs_.openFile(this, jobDir(), kFilter); };
    h.chooseSavePath = [this](const QString& suggested) {
        return dialogs_.saveFile(this, jobDir(), kFilter, suggested);
    };
    CalculationObserver& o = p_.session.observer;
    // This is paired with `searchFinished`: the override cursor pushed here is popped there, and
    // Calculate is re-enabled by the mirror there.
    o.searchStarted = [this] {
        searching_ = true;
        actCalculate_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status_->start();
    };
    // From the searching thread: the bar is moved on the window's.
    o.searchProgress = [status = status_](int done, int total) {
        QMetaObject::invokeMethod(
            status, [status, done, total] { status->progress(done, total); }, Qt::QueuedConnection);
    };
    o.cancelled = [status = status_] { return status->cancelRequested(); };
    // The nested loop keeps events flowing until the worker ends. Because `quit` is queued, a
    // worker that finishes before `exec()` starts still leaves the quit waiting for the loop.
    // `wait()` makes sure the thread has fully stopped before the unique_ptr destroys it.
    o.runInBackground = [](const std::function<void()>& job) {
        // The window keeps painting and the status window's Cancel keeps working while the
        // search runs; the status window is modal to the main window, so nothing there can
        // change the design, while the program's other windows stay in use.
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create(job));
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        worker->start();
        loop.exec();
        worker->wait();
    };
    // The final mirror shows the search's results and re-evaluates whether Calculate is enabled.
    o.searchFinished = [this] {
        status_->finish();
        QApplication::restoreOverrideCursor();
        searching_ = false;
        mirror();
    };
}

void MainWindow::run(const std::function<void()>& rule) {
    // A nested call only runs its rule; syncing, mirroring and focus handling are left to the
    // outermost call.
    if (inRule_) {
        rule();  // the outer run mirrors
        return;
    }
    inRule_ = true;
    // Text typed into a box but not yet committed reaches the forms before the rule reads them.
    memberTab_->syncToForm(p_.member.form);
    memberTab_->wind->syncToForm(p_.code.form);
    try {
        rule();
    } catch (const std::exception& e) {
        msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - frmMain"),
                  QString::fromUtf8(e.what()));
    }
    mirror();
    // The box a rule sent the focus to has been entered.
    if (refocused_ != Box::None) {
        const Box b = refocused_;
        refocused_ = Box::None;
        p_.member.EnterBox(b);
    }
    inRule_ = false;
}

void MainWindow::mirror() {
    if (mirroring_) return;
    mirroring_ = true;
    const MemberKind kind = p_.s.member.MemberType;
    diagram_->mirror(p_.member.diagram, p_.s);
    codeTab_->mirror(p_.code.form);
    memberTab_->mirror(p_.member.form);
    memberTab_->wind->mirror(p_.code.form);
    calcTab_->mirror(p_.calc.form);
    connTab_->mirror(p_.conn.form, kind, p_.form.tabCaption[kTabConnections]);
    mirrorTabs();
    actColumn_->setChecked(kind == MemberKind::Column);
    actStud_->setChecked(kind == MemberKind::Stud);
    actHeader_->setChecked(kind == MemberKind::Header);
    actCalculate_->setEnabled(p_.form.calculateEnabled && !searching_);
    const QString caption = p_.Caption();
    if (windowTitle() != caption) setWindowTitle(caption);
    mirrorRecent();
    MemberForm& f = p_.member.form;
    // `focusBox` is cleared before acting, so a request moves the focus once even if the box turns
    // out disabled.
    if (f.focusBox != Box::None) {
        const Box target = f.focusBox;
        f.focusBox = Box::None;
        if (InputBox* b = memberTab_->box(target); b && b->isEnabled()) {
            const bool wasBusy = inRule_;
            inRule_ = true;  // the box left by this move has no rule to run
            b->setFocus(Qt::OtherFocusReason);
            b->selectAll();
            inRule_ = wasBusy;
            // When the mirror was started by a presenter hook rather than by `run()`, `refocused_`
            // waits until the next `run()` handles it.
            refocused_ = target;
        }
    }
    mirroring_ = false;
}

void MainWindow::mirrorTabs() {
    const MainForm& f = p_.form;
    // The order matters: tabs are enabled first so the wanted tab can become current, and disabled
    // only after the current index is set, because disabling the current tab makes the tab bar
    // move the selection elsewhere.
    for (int i = 0; i < 4; ++i) {
        if (tabs_->tabText(i) != f.tabCaption[i]) tabs_->setTabText(i, f.tabCaption[i]);
        if (f.tabEnabled[i]) tabs_->setTabEnabled(i, true);
    }
    if (tabs_->currentIndex() != f.currentTab) tabs_->setCurrentIndex(f.currentTab);
    for (int i = 0; i < 4; ++i)
        if (!f.tabEnabled[i]) tabs_->setTabEnabled(i, false);
}

void MainWindow::mirrorRecent() {
    const QStringList paths = p_.recent ? p_.recent->paths() : QStringList();
    // The menu is rebuilt only when the list changed. The first call always builds it, because the
    // menu starts with no actions.
    if (paths == recentShown_ && !recentMenu_->actions().isEmpty()) return;
    recentShown_ = paths;
    // Later, not at once: the entry being triggered may be the one that asked for this.
    for (QAction* old : recentMenu_->actions()) {
        recentMenu_->removeAction(old);
        // The name is cleared so that a lookup by object name does not find an action still
        // awaiting deletion.
        old->setObjectName(QString());
        old->deleteLater();
    }
    for (int i = 0; i < paths.size(); ++i) {
        // Entries read "&1 name" and so on. An '&' in a file name is doubled so it shows rather
        // than becoming a mnemonic; for example "A&B.kpw" is shown as "A&&B.kpw".
        QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(paths[i]).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        a->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        a->setToolTip(paths[i]);
        a->setStatusTip(paths[i]);
        connect(a, &QAction::triggered, this, [this, path = paths[i]] { openRecent(path); });
    }
    if (paths.isEmpty()) recentMenu_->addAction(QStringLiteral("(none)"))->setEnabled(false);
}

QString MainWindow::jobDir() const {
    return p_.session.run.inst.dir(QStringLiteral("JOBDIR"));
}

void MainWindow::newDesign() {
    // The file commands, including open, recent, save and save as, do nothing while a search runs.
    if (searching_) return;
    run([this] { p_.NewDesign(); });
}

void MainWindow::openDesign() {
    if (searching_) return;
    run([this] { p_.OpenCommand(); });
}

void MainWindow::openRecent(const QString& path) {
    if (searching_) return;
    run([this, path] { p_.OpenRecent(path); });
}

void MainWindow::saveDesign() {
    if (searching_) return;
    run([this] { p_.SaveCommand(); });
}

void MainWindow::saveDesignAs() {
    if (searching_) return;
    run([this] { p_.SaveAsCommand(); });
}

void MainWindow::print() {
    // `Print` runs as a rule and returns no order when the designer declines. The report is
    // composed after `run()` returns, outside the rule.
    std::optional<MainPresenter::PrintOrder> order;
    run([this, &order] { order = p_.Print(); });
    if (!order) return;
    if (order->preview) {
        const Report r = p_.session.ComposeReport(p_.CollectReportTexts(), order->request);
        // The preview window is created on first use and reused afterwards.
        if (!preview_) preview_ = new PreviewWindow(msg_, dialogs_, this);
        // An unsaved design falls back to `lastPath` for the suggested PDF name.
        const QString design = p_.designPath.isEmpty() ? p_.lastPath : p_.designPath;
        const QString name = ReportFileBaseName(order->request.memberInfo, design);
        preview_->setDocument(r.document, QDir(jobDir()).filePath(name + QStringLiteral(".pdf")),
                              p_.session.run.keptFiles());
        preview_->show();
        preview_->raise();
        preview_->activateWindow();
    } else {
        // For direct printing the report is laid out on the default printer's paper.
        const Report r = p_.session.ComposeReport(p_.CollectReportTexts(), order->request,
                                                  DefaultPrinterPaper());
        PrintOnDefaultPrinter(r.document, msg_);
    }
}

PreviewWindow* MainWindow::previewWindow() const {
    return preview_;
}

void MainWindow::defaults() {
    run([this] { p_.Defaults(); });
}

void MainWindow::chooseMemberType(MemberKind kind) {
    run([this, kind] { p_.ChooseMemberType(kind); });
}

void MainWindow::calculate() {
    // The command is checked again here because it can be called while the action's enabled state
    // is stale.
    if (searching_ || !p_.form.calculateEnabled) return;
    run([this] { p_.calc.Calculate(); });
}

void MainWindow::showUserGuide() {
    const QString qch = FindHelpFile(p_.session.run.inst, QCoreApplication::applicationDirPath());
    if (qch.isEmpty()) {
        msg_.show(MsgIcon::Information, QStringLiteral("Help file missing"),
                  QStringLiteral("Help file is missing."));
        return;
    }
    // The help window is created once and reused; each call shows the home page again.
    if (!help_) help_ = new HelpWindow(qch, this);
    if (!help_->ok()) {
        msg_.show(MsgIcon::Critical, QStringLiteral("Unexpected Error - mnuUserGuide"),
                  help_->error());
        delete help_;
        return;
    }
    help_->browser()->setSource(help_->homePage());
    help_->showBeside(this);
}

void MainWindow::showAbout() {
    // The about dialog is created on first use and only raised afterwards.
    if (!about_) about_ = new AboutDialog(p_.session.run.inst, this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainWindow::closeEvent(QCloseEvent* e) {
    bool mayClose = false;
    // During a search `mayClose` stays false, so the close is refused.
    if (!searching_) run([this, &mayClose] { mayClose = p_.MayClose(); });
    if (!mayClose) {
        e->ignore();
        return;
    }
    if (help_) help_->close();
    if (about_) about_->close();
    // The program ends whatever the compaction reports; the lock stays held until then.
    p_.session.CompactDB();
    e->accept();
}

void MainWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Coming back to the window on the building-code tab offers the codes afresh.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !inRule_ &&
        p_.form.currentTab == kTabBuildingCode && p_.code.Reoffer())
        mirror();
}

}  // namespace plx
