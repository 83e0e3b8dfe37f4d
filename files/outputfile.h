#pragma once
/// The one rule every writer of an output file (design, report, load table) follows before it
/// replaces anything: what a person made or the program runs on is never written over.

#include <QList>
#include <QString>

namespace plx {

/// A file the run reads and so must never be replaced by an output, with what it is in words
/// ("the product database").
struct KeptFile {
    QString path;
    QString what;
};

/// Why `path` may not be written; "" when it may. The target's folder must exist; an existing
/// target must be a regular file that can be written (a folder, a device, a pipe or a socket is
/// never renamed over) and none of `kept`, compared by canonical path and by device and inode,
/// so a link or a second name of a kept file is refused too.
QString OutputFileRefusal(const QString& path, const QList<KeptFile>& kept = {});

}  // namespace plx
