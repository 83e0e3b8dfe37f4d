/*
 * Chooses between a windowed and a silent run, and routes messages. Main builds the frmBase in
 * both cases. A windowed run returns it shown, for the caller to keep alive. A silent run runs the
 * update at once, writes skipped entries and any error to stderr, shows a general failure message
 * and sets the exit code. QtReporter falls back to stderr where no screen exists.
 */
#include "worker.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <cstdio>

namespace plxupd {

bool IsSilent(const QString& commandLine) {
    // The whole line must be the option: "-SILENT" counts, "-silent x" does not.
    return commandLine.toLower() == QLatin1String("-silent");
}

std::unique_ptr<frmBase> Main(const QString& commandLine, Reporter& report, int& exitCode) {
    exitCode = 0;
    auto window = std::make_unique<frmBase>(report);
    if (!IsSilent(commandLine)) {
        window->show();
        return window;
    }
    // The window is built even here, since the run goes through its driver.
    const bool ok = window->RunUpdate();
    // What was left alone is worth knowing also when nobody watches.
    for (const QString& line : window->driver().skipped())
        std::fprintf(stderr, "PLXUpdate2009: %s\n", qPrintable(line));
    if (!ok) {
        std::fprintf(stderr, "PLXUpdate2009: %s\n", qPrintable(window->driver().lastError()));
        report.show(Icon::Information, kUpdateTitle,
                    QStringLiteral("An unexpected error occured, please contact Corvane support "
                                   "at ") +
                        kSupportPhone);
        exitCode = 1;
    }
    return nullptr;
}

void QtReporter::show(Icon icon, const QString& title, const QString& text) {
    const QString platform = QGuiApplication::platformName();
    // These platforms have no screen to show a box on.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) {
        QString t = text;
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(t));
        return;
    }
    QMessageBox box(icon == Icon::Error ? QMessageBox::Critical : QMessageBox::Information, title,
                    text, QMessageBox::Ok);
    box.exec();
}

}  // namespace plxupd
