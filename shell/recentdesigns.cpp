/*
 * Keeps up to eight design paths, newest first, in an INI settings store. add and remove each read
 * the list afresh, edit it and hand it to store, which trims it and syncs it to disk at once.
 */
#include "shell/recentdesigns.h"

#include <QFileInfo>
#include <QSettings>

namespace plx {

namespace {
const QString kKey = QStringLiteral("RecentDesigns");
}

RecentDesigns::RecentDesigns(const QString& file)
    : settings_(file.isEmpty() ? std::make_unique<QSettings>(
                                     QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Corvane"), QStringLiteral("Pillarix"))
                               : std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

RecentDesigns::~RecentDesigns() = default;

QStringList RecentDesigns::paths() const {
    // Read afresh: another window of the user may have changed the list.
    settings_->sync();
    QStringList p = settings_->value(kKey).toStringList();
    // Empty entries go before the list is cut to kMax.
    p.removeAll(QString());
    return p.mid(0, kMax);
}

void RecentDesigns::add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList p = paths();
    p.removeAll(full);
    p.prepend(full);
    store(p);
}

void RecentDesigns::remove(const QString& path) {
    QStringList p = paths();
    p.removeAll(path);
    // Both the path as given and its absolute form are removed, because add stores only absolute
    // paths.
    p.removeAll(QFileInfo(path).absoluteFilePath());
    store(p);
}

void RecentDesigns::store(QStringList paths) {
    while (paths.size() > kMax) paths.removeLast();
    settings_->setValue(kKey, paths);
    settings_->sync();
}

}  // namespace plx
