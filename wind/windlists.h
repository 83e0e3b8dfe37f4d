#pragma once
/// The rows the wind dialogs offer: tributary widths from the catalogue, and the fixed wind
/// speed and occupancy rows of each code.

#include <QList>
#include <QString>

#include "catalogue/database.h"
#include "design/designstate.h"

namespace plx {

/// One row of a wind dialog's list: its description and value; `hurricane` is the IBC
/// occupancy's importance in hurricane-prone areas above 100 mph (-1: none).
struct WindRow {
    QString desc;
    double value = 0;
    double hurricane = -1;
};

/// "Trib_Widths" in its stored order; studs get only the rows marked for them. Throws DbError.
QList<WindRow> ReadTribWidths(Database& db, MemberKind kind);

/// IBC: 85 ... 150 Mph, the value in mph.
const QList<WindRow>& IbcWindSpeeds();
/// IBC: the four categories with importance and hurricane importance.
const QList<WindRow>& IbcOccupancies();
/// UBC: 70 ... 130 Mph, the value the wind stagnation pressure qs in psf.
const QList<WindRow>& UbcWindSpeeds();
/// UBC: the five categories with importance Iw.
const QList<WindRow>& UbcOccupancies();

/// Index of the first row whose description equals `desc`; -1 when none.
int FindRow(const QList<WindRow>& rows, const QString& desc);

}  // namespace plx
