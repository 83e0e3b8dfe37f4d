#pragma once
/// The texts of the solution grid and of a combination's name. The search hands over numbers;
/// these make every text the grid and the check table's caption show.

#include <QString>

#include "units/numbers.h"

namespace plx {

/// A row's description cell: 1.75" 2.0E LVL (Plies: 2).
QString SolutionDescriptionText(double width, const QString& product, qint16 plies);
/// A depth cell: the cost as "#,##0.00" when the combination passed, else its code ("X", "NA").
QString SolutionCostText(bool passed, Money cost, const QString& code);
/// A depth column's caption: the depth list's value and an inch mark.
QString SolutionDepthCaption(const QString& depthText);
/// A combination by name: 1.75" x 9.25" 2.0E LVL (Plies: 2).
QString CombinationText(double width, double depth, const QString& product, qint16 plies);

}  // namespace plx
