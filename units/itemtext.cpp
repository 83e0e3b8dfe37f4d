#include "units/itemtext.h"

namespace plx {

QStringList ItemCells(const QString& item) {
    QString s = item;
    if (s.startsWith(QLatin1Char('|'))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char('|'))) s.chop(1);
    return s.split(QStringLiteral("|~|"));
}

QString ItemText(const QStringList& cells) {
    return QStringLiteral("|") + cells.join(QStringLiteral("|~|")) + QStringLiteral("|");
}

}  // namespace plx
