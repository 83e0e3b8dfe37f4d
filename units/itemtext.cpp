#include "units/itemtext.h"

#include <QHash>

#include "units/kept.h"

namespace plx {

QStringList ItemCells(const QString& item) {
    // The lists hand the same rows over again and again (every design opened fills them):
    // the last ones split are kept.
    thread_local KeptByKey<QString, QStringList, 64> kept;
    return kept.get(item, qHash(item), [&item] {
        QString s = item;
        if (s.startsWith(QLatin1Char('|'))) s.remove(0, 1);
        if (s.endsWith(QLatin1Char('|'))) s.chop(1);
        return s.split(QStringLiteral("|~|"));
    });
}

QString ItemText(const QStringList& cells) {
    return QStringLiteral("|") + cells.join(QStringLiteral("|~|")) + QStringLiteral("|");
}

}  // namespace plx
