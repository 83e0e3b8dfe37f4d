// PLXUpdate2009: patches the product database of an installed Corvane Pillarix.
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "worker.h"

namespace {

bool HasScreenSettings(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QString raw;
    for (int i = 1; i < argc; ++i) raw += (i > 1 ? " " : "") + QString::fromLocal8Bit(argv[i]);
    if (!HasScreenSettings(argc, argv)) {
        if (!plxupd::IsSilent(raw)) {
            std::fprintf(stderr,
                         "PLXUpdate2009 needs a display for its window. Without one, run "
                         "\"PLXUpdate2009 -silent\".\n");
            return 2;
        }
        // A silent run needs no screen; its messages go to the error output.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // The whole command line after the program's name, as one text (Qt's own options removed).
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    plxupd::QtReporter report;
    int exitCode = 0;
    auto window = plxupd::Main(commandLine, report, exitCode);
    if (!window) return exitCode;
    QObject::connect(window.get(), &QDialog::finished, &app, &QCoreApplication::quit);
    return app.exec();
}
