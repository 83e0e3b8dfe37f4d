#include "units/itemtext.h"

#include <QHash>
#include <array>

namespace plx {

QStringList ItemCells(const QString& item) {
    // The lists hand the same rows over again and again (every design opened fills them):
    // the last ones split are kept.
    struct Kept {
        QString item;
        QStringList cells;
        bool used = false;
    };
    thread_local std::array<Kept, 64> kept;
    Kept& k = kept[qHash(item) % kept.size()];
    if (k.used && k.item == item) return k.cells;
    QString s = item;
    if (s.startsWith(QLatin1Char('|'))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char('|'))) s.chop(1);
    k = {item, s.split(QStringLiteral("|~|")), true};
    return k.cells;
}

QString ItemText(const QStringList& cells) {
    return QStringLiteral("|") + cells.join(QStringLiteral("|~|")) + QStringLiteral("|");
}

}  // namespace plx
