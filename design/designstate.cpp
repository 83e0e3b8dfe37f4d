#include "design/designstate.h"

#include <algorithm>

namespace plx {

void ApplySquareSectionRule(DesignState& s) {
    const MemberData& m = s.member;
    if (m.Depth != m.Width * m.Plies) return;
    ProductSpec& p = s.product;
    double fb = std::min(p.FlexStress, p.PlankFlexStress);
    p.FlexStress = p.PlankFlexStress = fb;
    double fv = std::min(p.HorizShr, p.PlankHorizShr);
    p.HorizShr = p.PlankHorizShr = fv;
    double cp = std::min(p.CompPerpPar, p.PlankCompPerp);
    p.CompPerpPar = p.PlankCompPerp = cp;
}

QString MemberTypeWord(const QString& memberType) {
    const QString t = memberType.toUpper();
    if (t == QLatin1String("C")) return QStringLiteral("Column");
    if (t == QLatin1String("S")) return QStringLiteral("Stud");
    if (t == QLatin1String("H")) return QStringLiteral("Header");
    return {};
}

}  // namespace plx
