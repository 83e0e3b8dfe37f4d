#pragma once
/// Small look-ups of the product catalogue. Each reads its rows and releases them before it
/// returns; a query without a row is no error.

#include <QString>
#include <QStringList>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "units/numbers.h"

namespace plx {

QString GetOrientationDesc(Database& db, qint16 orientationId);  // "" when none
qint16 GetWidthID(Database& db, double width);                   // 0 when none
qint16 GetDepthID(Database& db, double depth);                   // 0 when none
double GetDepthDesc(Database& db, qint16 depthId);               // 0 when none

/// Every table the programs use.
const QStringList& CatalogueTables();
/// The tables of CatalogueTables() the database lacks.
QStringList MissingTables(Database& db);

}  // namespace plx
