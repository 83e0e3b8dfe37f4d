#pragma once
/// The design constants of the table "Constants".

#include <functional>

#include "catalogue/database.h"
#include "design/designstate.h"

namespace plx {

/// Every row of "Constants" in table order: its name trimmed and in upper case, its value.
/// Throws DbError when the table or one of its two columns is missing.
void ForEachConstant(Database& db, const std::function<void(const QString& key, double v)>& f);

/// Reads every row of "Constants" into the design state: keys compared in upper case, the
/// later of two equal keys wins, whole-number constants rounded half to even. A missing key
/// leaves its constant unchanged. Throws DbError or MathError (a value beyond 16 bits).
void LoadConstants(Database& db, DesignState& s);

/// The duration factors' defaults after their lists are filled: bending 1.60; compression
/// 1.60 for columns and studs, 1.00 for headers. A factor already set stays.
void ApplyDurationDefaults(DesignState& s);

}  // namespace plx
