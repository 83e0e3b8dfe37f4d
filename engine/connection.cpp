/*
 * Works out how many nails or hardware pieces an end connection can take, and tests their capacity
 * against half the wind load over the member's height. EvaluateConnection gives the result, and
 * the text helpers print it.
 */
#include "engine/connection.h"

#include <cmath>

#include "units/numbers.h"

namespace plx {

QString PoundsText(double wholePounds) {
    // Drops the last three characters of the formatted text before adding the unit.
    return FormatGrouped2(wholePounds).chopped(3) + QStringLiteral(" lb");
}

QString CapacityAgainstDemand(const ConnectionResult& r) {
    const double capacity = static_cast<double>(r.capacity);
    return QStringLiteral("Capacity ") + PoundsText(capacity) +
           (capacity >= r.demand ? QStringLiteral(" \u2265 demand ")
                                 : QStringLiteral(" < demand ")) +
           PoundsText(std::ceil(r.demand));
}

int MaxNailsPerPly(MemberKind kind, double w, double d) {
    if (kind == MemberKind::Header) {
        if (d < 3.6) return 4;
        if (d < 5.6) return 6;
        if (d < 8.7) return 8;
        if (d < 9.6) return 10;
        if (d < 14.1) return 12;
        return 0;
    }
    if (!IsColumnOrStud(kind)) return 0;
    // Only a column at least 3.5 wide takes the doubled count: a depth of 5.5 gives such a column
    // 6 nails and a stud 3.
    const bool wide = kind == MemberKind::Column && w >= 3.5;
    if (d < 3.6) return wide ? 4 : 2;
    if (d < 5.6) return wide ? 6 : 3;
    if (d < 7.26) return wide ? 8 : 4;
    if (d < 9.6) return wide ? 10 : 5;
    return 0;
}

double HardwareReach(const DesignState& s) {
    const double x =
        s.member.MemberType == MemberKind::Header ? s.member.TotalWidth : s.member.Depth;
    return x == 5.25 ? 5.5 : x;
}

int MaxHardwarePieces(double reach, double width, double length) {
    if (!(width > 0) || !(length > 0)) return 0;
    const double pieces = std::floor(reach / length);
    // A NaN quotient fails the first test, and more than 1000 pieces also gives 0. With a reach of
    // 5.5 and a length of 2.5, floor gives 2, so the result is 4.
    if (!(pieces >= 0) || pieces > 1000) return 0;
    return 2 * static_cast<int>(pieces);
}

QStringList QuantityItems(int n) {
    QStringList items;
    for (int i = 1; i <= n; ++i) items << QString::number(i);
    return items;
}

qint16 DurationAdjustedHardware(double factor, qint16 value) {
    // The comparison is exact: only a factor of precisely 1.33 changes the four listed values.
    if (factor != 1.33) return value;
    switch (value) {
        case 565:
            return 485;
        case 538:
            return 451;
        case 717:
            return 596;
        case 902:
            return 746;
        default:
            return value;
    }
}

ConnectionResult EvaluateConnection(const DesignState& s) {
    ConnectionResult r;
    // The first factor is widened to 64 bits before the products are formed.
    r.capacity = qint64(s.NailSize) * s.NailQTY * s.member.Plies + qint64(s.SHWValue) * s.SHWQty;
    r.demand = s.WindLoadPLF * s.member.Height / 2;
    if (!std::isfinite(r.demand)) throw MathError("Overflow");
    r.passed = static_cast<double>(r.capacity) >= r.demand;
    return r;
}

}  // namespace plx
