/*
 * Builds the display texts of the solution grid and of a named combination from numbers the search
 * supplies. Widths, depths and ply counts go through NumText, so a whole number shows without
 * decimals; each dimension is followed by an inch mark.
 */
#include "units/solutioncell.h"

namespace plx {

namespace {
const QString kInch = QStringLiteral("\"");
}

QString SolutionDescriptionText(double width, const QString& product, qint16 plies) {
    return NumText(width) + kInch + QLatin1Char(' ') + product + QStringLiteral(" (Plies: ") +
           NumText(plies) + QLatin1Char(')');
}

QString SolutionCostText(bool passed, Money cost, const QString& code) {
    // A combination that did not pass shows its code instead of a cost, so the cell never shows an
    // amount for it.
    return passed ? cost.grouped2() : code;
}

QString SolutionDepthCaption(const QString& depthText) {
    return depthText + kInch;
}

QString CombinationText(double width, double depth, const QString& product, qint16 plies) {
    return NumText(width) + kInch + QStringLiteral(" x ") + NumText(depth) + kInch +
           QLatin1Char(' ') + product + QStringLiteral(" (Plies: ") + NumText(plies) +
           QLatin1Char(')');
}

}  // namespace plx
