#pragma once
/// The end connection: nails per ply or supplemental hardware against the member's end
/// reaction under the wind load.

#include <QString>
#include <QStringList>

#include "design/designstate.h"

namespace plx {

/// The largest number of nails per ply for the member's kind, ply width and depth (inches);
/// 0 when the depth takes none.
int MaxNailsPerPly(MemberKind kind, double width, double depth);
/// How far hardware may reach: the depth of a column or stud, the total width of a header;
/// 5.25 counts as 5.5.
double HardwareReach(const DesignState& s);
/// Pieces on two faces: 2 x whole part of (reach / length); 0 unless width and length are
/// both above 0.
int MaxHardwarePieces(double reach, double width, double length);
/// "1" .. "n"; empty for n < 1.
QStringList QuantityItems(int n);

/// A hardware piece's capacity for a bending duration factor of exactly 1.33; any other
/// factor or value stays.
qint16 DurationAdjustedHardware(double bendingDurationFactor, qint16 value);

struct ConnectionResult {
    qint64 capacity = 0;  // lb
    double demand = 0;    // lb
    bool passed = false;
};

/// Capacity (nails x nails per ply x plies + hardware x pieces, computed wide enough that no
/// catalogue value overflows) against the end reaction WindLoadPLF x Height / 2.
ConnectionResult EvaluateConnection(const DesignState& s);

/// "1,434 lb": a whole number of pounds with grouped thousands.
QString PoundsText(double wholePounds);
/// "Capacity 1,434 lb ≥ demand 1,097 lb", as the tab and the report show a test. The demand is
/// shown rounded up: the capacity is whole, so the sign never contradicts the comparison.
QString CapacityAgainstDemand(const ConnectionResult& r);

}  // namespace plx
