#pragma once
/// The report's optional CALCULATION DETAILS: for each row of the check table, in its order,
/// the formula, its inputs with units, the interim values and the unrounded ratio against
/// the tolerance, from the values the check computed; then the wind derivation and the end
/// connection.

#include <QList>
#include <QString>
#include <QStringList>

#include "design/designstate.h"

namespace plx {

class CheckTable;

struct DetailBlock {
    QString heading;
    QStringList lines;
};

/// `connectionResult` is the connection test's caption ("PASSED", "FAILED", "NOT TESTED").
QList<DetailBlock> CalculationDetails(const DesignState& s, const CheckTable& checks,
                                      const QString& connectionResult);

/// A value as the details print it: five significant digits, no exponent, trailing zeros
/// dropped ("6.0333", "66239", "0.012346").
QString DetailNumber(double v);

}  // namespace plx
