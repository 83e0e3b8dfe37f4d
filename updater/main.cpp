// PLXUpdate2009: patches the product database of an installed Corvane Pillarix.
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "worker.h"

namespace {

/// Whether the command line or the environment names a platform for the window.
bool PlatformNamed(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

const char* const kNeedsDisplay =
    "PLXUpdate2009 needs a display for its window, and none can be reached (DISPLAY or "
    "WAYLAND_DISPLAY names no running server). Without one, run \"PLXUpdate2009 -silent\".\n";

}  // namespace

int main(int argc, char** argv) {
    QString raw;
    for (int i = 1; i < argc; ++i) raw += (i > 1 ? " " : "") + QString::fromLocal8Bit(argv[i]);
    const bool silent = plxupd::IsSilent(raw);
    const bool hasDisplay =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool named = PlatformNamed(argc, argv);
    if (!named) {
        if (!hasDisplay && !silent) {
            std::fputs(kNeedsDisplay, stderr);
            return 2;
        }
        // Qt tries the platforms in turn: a display that names no running server falls back to
        // none, where a silent run needs no screen (its messages go to the error output), and
        // the window is refused below instead of the program aborting.
        const QByteArray screens = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                       ? QByteArray("xcb")
                                       : QByteArray("wayland;xcb");
        qputenv("QT_QPA_PLATFORM", hasDisplay ? screens + ";offscreen" : QByteArray("offscreen"));
        // The platform that cannot connect says so in Qt's words; the program says it in its own.
        qputenv("QT_LOGGING_RULES",
                "qt.qpa.xcb.warning=false;qt.qpa.plugin.warning=false;"
                "qt.qpa.plugin.info=false");
    }
    QApplication app(argc, argv);
    if (!silent && !named && QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fputs(kNeedsDisplay, stderr);
        return 2;
    }
    // The whole command line after the program's name, as one text (Qt's own options removed).
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    plxupd::QtReporter report;
    int exitCode = 0;
    auto window = plxupd::Main(commandLine, report, exitCode);
    if (!window) return exitCode;
    QObject::connect(window.get(), &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
