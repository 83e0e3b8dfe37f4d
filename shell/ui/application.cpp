#include "shell/ui/application.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <tuple>

#include "shell/headless.h"
#include "shell/mainpresenter.h"
#include "shell/recentdesigns.h"
#include "shell/session.h"
#include "shell/ui/instance.h"
#include "shell/ui/loadtabledialog.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/messagebox.h"
#include "shell/ui/printinfodialog.h"
#include "shell/ui/qtdialogs.h"
#include "shell/ui/settingsdialog.h"
#include "shell/ui/winddialog.h"

namespace plx {

namespace {

struct CommandLine {
    bool check = false, search = false, table = false, json = false, noSplash = false, help = false;
    bool wind = false, details = false;
    QString iniPath;
    QStringList files;
    QStringList names;  // the files as the output names them
    QString products, widths, plies, depths;
    QString report, memberInfo, projectInfo;
    QString columns, csv, pdf;
    QString error;
};

/// A design file named by bytes that are not valid UTF-8 cannot be reached through a QString
/// path; it is opened here and read through the descriptor's name instead.
QString ReachablePath(const char* raw, const QString& decoded) {
    if (decoded.toLocal8Bit() == QByteArray(raw)) return decoded;
    // Non-blocking, so a pipe of that name does not stop the program here.
    const int fd = ::open(raw, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return fd < 0 ? decoded : QStringLiteral("/proc/self/fd/%1").arg(fd);
}

CommandLine Parse(const QStringList& args, char** argv) {
    CommandLine c;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                c.error = QStringLiteral("%1 needs a value.").arg(a);
                return;
            }
            into = args[++i];
        };
        // A file option given "" would otherwise read as not given at all.
        auto file = [&](QString& into) {
            value(into);
            if (c.error.isEmpty() && into.isEmpty())
                c.error = QStringLiteral("%1 needs a file name, not an empty one.").arg(a);
        };
        if (a == QLatin1String("--check"))
            c.check = true;
        else if (a == QLatin1String("--search"))
            c.search = true;
        else if (a == QLatin1String("--table"))
            c.table = true;
        else if (a == QLatin1String("--columns"))
            value(c.columns);
        else if (a == QLatin1String("--csv"))
            file(c.csv);
        else if (a == QLatin1String("--pdf"))
            file(c.pdf);
        else if (a == QLatin1String("--json"))
            c.json = true;
        else if (a == QLatin1String("--wind"))
            c.wind = true;
        else if (a == QLatin1String("--details"))
            c.details = true;
        else if (a == QLatin1String("--no-splash"))
            c.noSplash = true;
        else if (a == QLatin1String("--ini"))
            file(c.iniPath);
        else if (a == QLatin1String("--products"))
            value(c.products);
        else if (a == QLatin1String("--widths"))
            value(c.widths);
        else if (a == QLatin1String("--plies"))
            value(c.plies);
        else if (a == QLatin1String("--depths"))
            value(c.depths);
        else if (a == QLatin1String("--report"))
            file(c.report);
        else if (a == QLatin1String("--member-info"))
            value(c.memberInfo);
        else if (a == QLatin1String("--project-info"))
            value(c.projectInfo);
        else if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            c.help = true;
        else if (a.startsWith(QLatin1String("--")))
            c.error = QStringLiteral("Unknown option %1.").arg(a);
        else {
            c.files << ReachablePath(argv[i], a);
            c.names << a;
        }
    }
    const struct {
        const char* option;
        const QString& value;
        bool whole;
    } filters[] = {{"--products", c.products, true},
                   {"--widths", c.widths, false},
                   {"--plies", c.plies, true},
                   {"--depths", c.depths, false}};
    for (const auto& f : filters)
        if (c.error.isEmpty())
            c.error = FilterValueError(QString::fromLatin1(f.option), f.value, f.whole);
    if (c.error.isEmpty() && (c.check || c.search || c.table) && c.files.isEmpty())
        c.error = QStringLiteral("%1 needs a design file.")
                      .arg(c.check    ? QStringLiteral("--check")
                           : c.search ? QStringLiteral("--search")
                                      : QStringLiteral("--table"));
    if (c.error.isEmpty() && c.table && (c.check || c.search))
        c.error = QStringLiteral("--table cannot be combined with --check or --search.");
    if (c.error.isEmpty() && c.table && c.columns.isEmpty())
        c.error = QStringLiteral("--table needs --columns wind=V,... or load=V,....");
    if (c.error.isEmpty() && !c.table &&
        (!c.columns.isEmpty() || !c.csv.isEmpty() || !c.pdf.isEmpty()))
        c.error = QStringLiteral("--columns, --csv and --pdf go with --table.");
    if (c.error.isEmpty() && c.wind && !c.check)
        c.error = QStringLiteral("--wind goes with --check.");
    if (c.error.isEmpty() && c.details && !c.check)
        c.error = QStringLiteral("--details goes with --check.");
    if (c.error.isEmpty() && c.check && c.search)
        c.error = QStringLiteral("--check and --search cannot be combined.");
    if (c.error.isEmpty() && !c.check &&
        (!c.report.isEmpty() || !c.memberInfo.isEmpty() || !c.projectInfo.isEmpty()))
        c.error = QStringLiteral("--report, --member-info and --project-info go with --check.");
    return c;
}

const char* kUsage =
    "usage: CrvPlx [--ini PATH] [--no-splash] [DESIGN.kpw]\n"
    "       CrvPlx --check FILE.kpw [FILE.kpw ...] [--wind] [--json] [--ini PATH]\n"
    "              [--report OUT.pdf|FOLDER] [--member-info TEXT] [--project-info TEXT]\n"
    "              [--details]\n"
    "       CrvPlx --search FILE.kpw [--products all|ID,...] [--widths all|W,...]\n"
    "              [--plies all|N,...] [--depths all|D,...] [--json] [--ini PATH]\n"
    "       CrvPlx --table FILE.kpw --columns wind=V,...|load=V,... [--products all|ID,...]\n"
    "              [--csv OUT.csv] [--pdf OUT.pdf] [--json] [--ini PATH]\n"
    "The window needs a display; --check and --search need none.\n"
    "Exit status of --check and --search (the worst of all files):\n"
    "  0  every design passed every check\n"
    "  1  a design failed a check or its connection test, or is not a valid product\n"
    "     combination (--search: has no passing one)\n"
    "  2  bad input: a design file, a wind load that cannot be derived, an option or\n"
    "     an option's value\n"
    "  3  the surroundings: configuration, product database (busy, damaged, not\n"
    "     writable), another --search or window holding the installation, or a\n"
    "     report that cannot be written\n"
    "--table: 0 when written, 2 bad input, 3 an output that cannot be written.\n";

const char* kNoDisplay =
    "CrvPlx: there is no display to show the window on.\n"
    "Check designs without one with --check FILE.kpw, or search with --search FILE.kpw;\n"
    "run the window in a desktop session or under xvfb-run.\n";

/// Qt's messages while it connects to the display. It ends the program with a fatal message
/// (an abort) when the display named cannot be reached; that becomes a clear word and status 2.
QtMessageHandler gQtHandler = nullptr;
QList<std::tuple<QtMsgType, QString, QString>> gHeldMessages;

void WhileConnecting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        // Held back: on success they are passed on, on failure they would only repeat ours.
        gHeldMessages.append({type, QString::fromUtf8(context.category), text});
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qgetenv("DISPLAY");
    std::fprintf(stderr,
                 "CrvPlx: the display \"%s\"%s%s%s cannot be reached, so the window cannot be "
                 "shown.\n"
                 "Check designs without one with --check FILE.kpw, or search with --search "
                 "FILE.kpw;\nrun the window in a desktop session or under xvfb-run.\n",
                 display.constData(), platform.isEmpty() ? "" : " (platform \"",
                 platform.constData(), platform.isEmpty() ? "" : "\")");
    std::fflush(stderr);
    std::_Exit(kExitBadInput);
}

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

QPixmap SplashPicture(const Installation& inst) {
    // 10170 x 6585 twips
    QPixmap pm(inst.dirFile(QStringLiteral("PICDIR"), QStringLiteral("Splash.jpg")));
    if (!pm.isNull()) return pm.scaled(678, 439, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmap plain(678, 439);
    plain.fill(QColor(245, 240, 228));
    QPainter g(&plain);
    g.setPen(QColor(60, 45, 25));
    QFont f = g.font();
    f.setPointSize(28);
    f.setBold(true);
    g.setFont(f);
    g.drawText(plain.rect().adjusted(0, -40, 0, -40), Qt::AlignCenter, kAppTitle);
    f.setPointSize(12);
    f.setBold(false);
    g.setFont(f);
    g.drawText(plain.rect().adjusted(0, 60, 0, 60), Qt::AlignCenter,
               QStringLiteral("Version ") + inst.VersionString);
    return plain;
}

/// Design files handed over by later starts: each is opened as a start's own file is, once no
/// dialog of the window is open, one at a time.
class ForwardedOpens {
  public:
    ForwardedOpens(QWidget& window, std::function<void(const QString&)> open)
        : window_(window), open_(std::move(open)) {
        timer_.setInterval(250);
        QObject::connect(&timer_, &QTimer::timeout, [this] { next(); });
    }
    void take(const QString& path) {
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
        window_.raise();
        window_.activateWindow();
        if (path.isEmpty()) return;
        pending_ << path;
        timer_.start();
        next();
    }

  private:
    void next() {
        if (busy_ || QApplication::activeModalWidget()) return;
        if (pending_.isEmpty()) {
            timer_.stop();
            return;
        }
        busy_ = true;
        open_(pending_.takeFirst());
        busy_ = false;
    }
    QWidget& window_;
    std::function<void(const QString&)> open_;
    QStringList pending_;
    QTimer timer_;
    bool busy_ = false;
};

int RunWindow(QApplication& app, const CommandLine& cl) {
    // Without a real screen nobody could answer a message box: report on standard error.
    const bool onScreen = app.platformName() != QLatin1String("offscreen") &&
                          app.platformName() != QLatin1String("minimal");
    std::unique_ptr<Messages> messages;
    if (onScreen)
        messages = std::make_unique<MessageBoxMessages>();
    else
        messages = std::make_unique<StderrMessages>();

    Session session;
    auto fail = [&](const StartupFailure& f) {
        messages->show(
            f.title.startsWith(QLatin1String("Invalid")) ? MsgIcon::None : MsgIcon::Critical,
            f.title, f.text);
        return f.exitCode;
    };
    if (auto f = session.readInstallation(cl.iniPath)) return fail(*f);
    // The design file as the running window would find it from its own folder.
    const QString designFile = cl.files.isEmpty()
                                   ? QString()
                                   : QFileInfo(cl.files.join(QLatin1Char(' '))).absoluteFilePath();
    const QString socket = InstanceSocketPath(session.inst.lockPath());
    if (auto f = session.acquireLock()) {
        // The same user's window on this catalogue takes the design instead; another user's,
        // or a search, cannot be reached and the start is refused.
        if (f->alreadyRunning && HandToRunningWindow(socket, designFile)) return kExitPassed;
        return fail(*f);
    }
    // Without it a later start is refused as before; nothing else depends on it.
    InstanceServer instance;
    instance.listen(socket);

    std::unique_ptr<QSplashScreen> splash;
    QElapsedTimer shown;
    if (!cl.noSplash) {
        splash = std::make_unique<QSplashScreen>(SplashPicture(session.inst));
        splash->setObjectName(QStringLiteral("frmSplash"));
        splash->show();
        // Painted now: the catalogue opens before the event loop runs.
        splash->repaint();
        shown.start();
    }
    if (auto f = session.openCatalogue()) {
        splash.reset();
        session.releaseLock();
        return fail(*f);
    }
    QtDialogs dialogs;
    RegisterWindDialogs(dialogs, session.inst);
    dialogs.add(QStringLiteral("frmPrintInfo"), [](DialogPresenter& p, QWidget* parent) {
        return new PrintInfoDialog(static_cast<PrintInfoPresenter&>(p), parent);
    });
    dialogs.add(QStringLiteral("frmSettings"), [](DialogPresenter& p, QWidget* parent) {
        return new SettingsDialog(static_cast<SettingsPresenter&>(p), parent);
    });
    dialogs.add(QStringLiteral("frmLoadTables"), [](DialogPresenter& p, QWidget* parent) {
        return new LoadTableDialog(static_cast<LoadTablePresenter&>(p), parent);
    });
    DesignSession design(session, *messages, dialogs);
    MainPresenter presenter(design);
    RecentDesigns recent;
    presenter.recent = &recent;
    MainWindow window(presenter, *messages);
    dialogs.setParent(&window);
    if (auto* boxes = dynamic_cast<MessageBoxMessages*>(messages.get())) boxes->setParent(&window);
    presenter.Load();
    if (splash) {
        // At least four seconds from when the splash was painted; a slow start closes it at once.
        const qint64 left = 4000 - shown.elapsed();
        if (left > 0) {
            QEventLoop wait;
            QTimer::singleShot(static_cast<int>(left), &wait, &QEventLoop::quit);
            wait.exec(QEventLoop::ExcludeUserInputEvents);
        }
        splash->close();
        splash.reset();
    }
    window.show();
    if (!cl.files.isEmpty()) presenter.OpenDesign(cl.files.join(QLatin1Char(' ')), false);
    if (!session.notice.isEmpty()) messages->show(MsgIcon::Information, kAppTitle, session.notice);
    // A file handed over by a later start replaces the design in the window: unsaved work is
    // offered for saving first, as Open does.
    ForwardedOpens forwarded(window, [&](const QString& path) {
        if (presenter.SaveChangesFirst()) presenter.OpenDesign(path, false);
    });
    QObject::connect(&instance, &InstanceServer::openRequested, &window,
                     [&](const QString& path) { forwarded.take(path); });
    instance.ready();
    const int rc = app.exec();
    session.db.reset();
    session.releaseLock();
    return rc;
}

}  // namespace

int RunApplication(int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    const CommandLine cl = Parse(args, argv);
    if (cl.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!cl.error.isEmpty()) {
        std::fprintf(stderr, "%s\n%s", cl.error.toLocal8Bit().constData(), kUsage);
        return 2;
    }
    if (cl.check || cl.search || cl.table) {
        // Into a pipe or a file, a long run's text goes out in large blocks: a reader woken for
        // every few lines costs more than the checks. A terminal still sees each line.
        if (!isatty(fileno(stdout))) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
        // A report measures and paints text, which needs the GUI part of Qt, never a screen.
        std::unique_ptr<QCoreApplication> app;
        if (!cl.report.isEmpty() || !cl.pdf.isEmpty()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            app = std::make_unique<QGuiApplication>(argc, argv);
        } else {
            app = std::make_unique<QCoreApplication>(argc, argv);
        }
        HeadlessOptions o;
        o.iniPath = cl.iniPath;
        o.json = cl.json;
        o.wind = cl.wind;
        o.details = cl.details;
        o.files = cl.files;
        o.names = cl.names;
        o.products = cl.products;
        o.widths = cl.widths;
        o.plies = cl.plies;
        o.depths = cl.depths;
        o.report = cl.report;
        o.memberInfo = cl.memberInfo;
        o.projectInfo = cl.projectInfo;
        o.columns = cl.columns;
        o.csv = cl.csv;
        o.pdf = cl.pdf;
        if (cl.table) return RunTable(o);
        return cl.check ? RunCheck(o) : RunSearch(o);
    }
    // An invisible window would never end and would hold the installation's lock.
    if (!HasDisplay()) {
        std::fputs(kNoDisplay, stderr);
        return kExitBadInput;
    }
    gQtHandler = qInstallMessageHandler(WhileConnecting);
    QApplication app(argc, argv);
    qInstallMessageHandler(gQtHandler);
    for (const auto& [type, category, text] : gHeldMessages) {
        const QByteArray c = category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, c.constData());
        if (gQtHandler)
            gQtHandler(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
    gHeldMessages.clear();
    QApplication::setApplicationName(QStringLiteral("CrvPlx"));
    // The desktop matches the window to its entry (name, icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.corvane.Pillarix"));
    return RunWindow(app, cl);
}

}  // namespace plx
