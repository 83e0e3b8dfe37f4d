/*
 * Fetches the gust coefficient from the Gust_Values row that matches the code key, exposure and
 * mean roof height. A missing row is reported through Messages and comes back empty. ASCE rows are
 * lowered linearly toward the height actually used, and UbcDeflectionPressure builds on the UBC
 * lookup.
 */
#include "wind/gust.h"

namespace plx {

std::optional<double> LookupGust(Database& db, const DesignState& s, Messages& msg,
                                 GustMethod method) {
    const QString code =
        method == GustMethod::Asce ? QStringLiteral("ASCE") : QStringLiteral("UBC");
    // Keys are compared without regard to case, as the catalogue's engine did.
    auto row = db.first(QStringLiteral("SELECT * FROM Gust_Values WHERE TRIM(BuildingCode) = ? "
                                       "COLLATE NOCASE AND ExposureType = ? COLLATE NOCASE AND ? "
                                       "BETWEEN ARH_Min AND ARH_Max"),
                        {code, s.wind.ExposureType, s.RoofHeight});
    if (!row) {
        // Only the message and the empty result mark the failure here; a query that throws passes
        // its exception up to the caller.
        msg.show(MsgIcon::Information, QStringLiteral("Error"),
                 QStringLiteral("Gust COULD NOT be determined."));
        return std::nullopt;
    }
    const double gust = row->num(QStringLiteral("Gust"));
    // The ASCE value falls by Inc_Val for each foot below the row's upper height: Gust 1.0,
    // Inc_Val 0.01, ARH_Max 30, height 25 gives 0.95.
    if (method == GustMethod::Asce)
        return gust - row->num(QStringLiteral("Inc_Val")) *
                          (row->num(QStringLiteral("ARH_Max")) - s.RoofHeight);
    return gust;
}

std::optional<double> UbcDeflectionPressure(Database& db, const DesignState& s, Messages& msg) {
    const auto ce = LookupGust(db, s, msg, GustMethod::Ubc);
    if (!ce) return std::nullopt;
    // Ce 1.06, qs 20.8 and importance 1 give 1.06 x 0.8 x 20.8 = 17.64.
    return *ce * 0.8 * s.BasicWindSpeed * s.ImportanceFactor;
}

}  // namespace plx
