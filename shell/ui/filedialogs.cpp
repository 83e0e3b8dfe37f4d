/*
 * Wraps QFileDialog for opening and saving design files. Both methods set up a dialog and pass it
 * to Run, which sets the default suffix from the filter and returns the first chosen path, or an
 * empty string when cancelled.
 */
#include "shell/ui/filedialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace plx {

namespace {

/// A name typed without extension gets the filter's first one ("kpw" when it names none).
QString Run(QFileDialog& d, const QString& filter) {
    // E.g. the filter "Designs (*.kpw *.txt)" captures "kpw"; only the first pattern counts.
    const auto m = QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
    d.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QStringLiteral("kpw"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

}  // namespace

QString QtFileDialogs::openFile(QWidget* parent, QString startDir, QString filter) {
    QFileDialog d(parent, QString(), startDir, filter);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile lets the open dialog accept a name that does not exist.
    d.setFileMode(QFileDialog::AnyFile);
    return Run(d, filter);
}

QString QtFileDialogs::saveFile(QWidget* parent, QString startDir, QString filter,
                                QString suggested) {
    QFileDialog d(parent, QString(), startDir, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!suggested.isEmpty()) {
        const QFileInfo fi(suggested);
        // The suggested folder is used only when it exists; its file name is preselected either
        // way.
        if (fi.dir().exists()) d.setDirectory(fi.absolutePath());
        d.selectFile(fi.fileName());
    }
    return Run(d, filter);
}

}  // namespace plx
