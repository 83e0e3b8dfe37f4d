/*
 * Two identity proxy models change how table cells look without touching their data.
 * CheckTableLook bolds and left-aligns column 0 and marks column 4 by the source's cell style.
 * SolutionGridLook highlights one current cell, chosen by setCurrentSolution(), and colours each
 * cell's text by its code.
 */
#include "shell/ui/tablestyles.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "engine/checktable.h"
#include "engine/solutiongrid.h"

namespace plx {

QVariant CheckTableLook::data(const QModelIndex& index, int role) const {
    const int c = index.column();
    // The style is read only when needed, so only column 4 looks it up.
    const auto style = [&] {
        return static_cast<CellStyle>(
            QIdentityProxyModel::data(index, CheckTable::kCellStyleRole).toInt());
    };
    switch (role) {
        case Qt::FontRole:
            if (c == 0 || (c == 4 && style() == CellStyle::Failed)) {
                QFont f;
                f.setBold(true);
                return f;
            }
            // An empty value leaves the view's default in place; the source's own font is not
            // passed on.
            return {};
        case Qt::ForegroundRole:
            if (c == 4 && style() == CellStyle::Failed) return QBrush(QColor(Qt::white));
            return {};
        case Qt::BackgroundRole:
            // Failed gives a dark red fill with bold white text and Highlight gives a pale yellow
            // fill; other styles give none.
            if (c == 4 && style() == CellStyle::Failed) return QBrush(QColor(192, 0, 0));
            if (c == 4 && style() == CellStyle::Highlight) return QBrush(QColor(255, 255, 160));
            return {};
        case Qt::TextAlignmentRole:
            return c == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

void SolutionGridLook::setCurrentSolution(int row, int column) {
    // An unchanged position emits nothing. Otherwise the old cell and then the new one each get
    // dataChanged, so both are repainted, and a position outside the model gives an invalid index
    // and is skipped.
    if (row == row_ && column == column_) return;
    const QModelIndex before = index(row_, column_);
    row_ = row;
    column_ = column;
    if (before.isValid()) Q_EMIT dataChanged(before, before);
    const QModelIndex now = index(row_, column_);
    if (now.isValid()) Q_EMIT dataChanged(now, now);
}

bool SolutionGridLook::isCurrent(const QModelIndex& index) const {
    return index.isValid() && index.row() == row_ && index.column() == column_;
}

QVariant SolutionGridLook::data(const QModelIndex& index, int role) const {
    switch (role) {
        case kCurrentSolutionRole:
            return isCurrent(index);
        case Qt::BackgroundRole:
            if (isCurrent(index)) return QBrush(QColor(255, 236, 140));
            return QIdentityProxyModel::data(index, role);
        case Qt::FontRole:
            if (isCurrent(index)) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return QIdentityProxyModel::data(index, role);
        case Qt::TextAlignmentRole:
            return index.column() == 1 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                       : QVariant(Qt::AlignCenter);
        case Qt::ForegroundRole: {
            const QString code =
                QIdentityProxyModel::data(index, SolutionGrid::kCodeRole).toString();
            // X shows red and NA shows grey; any other code uses the view's default colour.
            if (code == QLatin1String("X")) return QBrush(QColor(192, 0, 0));
            if (code == QLatin1String("NA")) return QBrush(QColor(128, 128, 128));
            return {};
        }
        default:
            return QIdentityProxyModel::data(index, role);
    }
}

}  // namespace plx
