#pragma once
/// The design constants of the table "Constants".

#include <functional>

#include "catalogue/database.h"
#include "design/designstate.h"

namespace plx {

/// The rows of "Constants" in table order: each name trimmed and in upper case, its value.
using ConstantRows = QList<std::pair<QString, double>>;

/// Reads the rows of "Constants". Throws DbError when the table or one of its two columns is
/// missing.
ConstantRows ReadConstants(Database& db);

/// Every row of "Constants" in table order, as ReadConstants gives them.
void ForEachConstant(Database& db, const std::function<void(const QString& key, double v)>& f);

/// Puts rows of "Constants" into the design state: keys compared in upper case, the later of
/// two equal keys wins, whole-number constants rounded half to even. A missing key leaves its
/// constant unchanged. Throws MathError (a value beyond 16 bits).
void ApplyConstants(const ConstantRows& rows, DesignState& s);

/// ReadConstants, then ApplyConstants. Throws DbError or MathError.
void LoadConstants(Database& db, DesignState& s);

/// The duration factors' defaults after their lists are filled: bending 1.60; compression
/// 1.60 for columns and studs, 1.00 for headers. A factor already set stays.
void ApplyDurationDefaults(DesignState& s);

}  // namespace plx
