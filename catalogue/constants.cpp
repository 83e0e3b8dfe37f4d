/*
 * Reads the "Constants" table as upper-cased name and value pairs and copies the recognised names
 * onto a DesignState. Reading (ReadConstants) is kept apart from applying (ApplyConstants), so
 * rows read once can be applied to several designs; LoadConstants does both at once.
 * ApplyDurationDefaults separately fills duration factors left at zero.
 */
#include "catalogue/constants.h"

#include "units/numbers.h"

namespace plx {

ConstantRows ReadConstants(Database& db) {
    ConstantRows rows;
    Statement& st = db.cached(QStringLiteral("SELECT * FROM Constants"));
    // The guard resets the cached statement on every way out, the throw below included, so the
    // kept statement can be stepped again on the next call.
    const Database::ResetWhenDone done{st};
    // The columns after the first step: a kept statement is made again then when the table
    // changed since.
    bool more = st.next();
    const int nameCol = st.columnIndex(QStringLiteral("Const_Name"));
    const int valueCol = st.columnIndex(QStringLiteral("Const_Value"));
    // When both columns are missing, only "Const_Name" is named.
    if (nameCol < 0 || valueCol < 0)
        throw DbError(
            QStringLiteral("The table \"Constants\" lacks the column \"%1\".")
                .arg(nameCol < 0 ? QStringLiteral("Const_Name") : QStringLiteral("Const_Value")));
    for (; more; more = st.next())
        rows.append({st.value(nameCol).toString().trimmed().toUpper(), st.num(valueCol)});
    return rows;
}

void ForEachConstant(Database& db, const std::function<void(const QString& key, double v)>& f) {
    // Read through before calling back, so the callback may use the catalogue itself.
    for (const auto& [key, v] : ReadConstants(db)) f(key, v);
}

void LoadConstants(Database& db, DesignState& s) {
    ApplyConstants(ReadConstants(db), s);
}

void ApplyConstants(const ConstantRows& rows, DesignState& s) {
    // Unknown names are ignored. Rows are applied in table order, so a name that appears twice
    // ends with its last value. Fields set through ToInt16 take the value as a 16-bit integer.
    for (const auto& [key, v] : rows) {
        if (key == QLatin1String("BLC"))
            s.BuckleLengthCoef = v;
        else if (key == QLatin1String("BSF"))
            s.BeamStabilityFactor = ToInt16(v);
        else if (key == QLatin1String("C"))
            s.C = v;
        else if (key == QLatin1String("CURV"))
            s.CurvatureFactor = ToInt16(v);
        else if (key == QLatin1String("DEFL"))
            s.ColumnDeflectionLimit = ToInt16(v);
        else if (key == QLatin1String("FLAT"))
            s.FlatUseFactor = ToInt16(v);
        else if (key == QLatin1String("FORM"))
            s.FormFactor = ToInt16(v);
        else if (key == QLatin1String("KCE"))
            s.KCE = v;
        else if (key == QLatin1String("KF"))
            s.KF = v;
        else if (key == QLatin1String("TEMP"))
            s.TemperatureFactor = ToInt16(v);
        else if (key == QLatin1String("VOL"))
            s.VolumeFactor = ToInt16(v);
        else if (key == QLatin1String("WSF"))
            s.WetServiceFactor = ToInt16(v);
        else if (key == QLatin1String("PL"))
            s.PlateValue = v;
        else if (key == QLatin1String("COLDEFLSTATIC"))
            s.ColumnDeflectionStatic = v;
        else if (key == QLatin1String("STUDDEFLSTATIC"))
            s.StudDeflectionStatic = v;
        else if (key == QLatin1String("HDRDEFLSTATIC"))
            s.HeaderDeflectionStatic = v;
        else if (key == QLatin1String("STUDDEFL"))
            s.StudDeflectionLimit = v;
        else if (key == QLatin1String("HDRDEFL"))
            s.HeaderDeflectionLimit = v;
    }
}

// Zero counts as unset: only zero factors are replaced. For example, a header with both factors at
// zero gets bending 1.6 and compression 1.0; any other kind gets 1.6 for both. The member type
// must already be set when this runs.
void ApplyDurationDefaults(DesignState& s) {
    if (s.BendingDurationFactor == 0) s.BendingDurationFactor = 1.6;
    if (s.CompressionDurationFactor == 0)
        s.CompressionDurationFactor = s.member.MemberType == MemberKind::Header ? 1.0 : 1.6;
}

}  // namespace plx
