/*
 * Selects and fills the report's basis-of-design paragraphs from a plain-text template.
 * ComposeBasisOfDesign reads the template line by line. An optional leading bracket of condition
 * words is checked against the words DesignWords derives from the design, and %name% placeholders
 * in the lines that survive are replaced from the table Values builds. Unknown words and
 * placeholders do not stop the pass; they are collected in problems beside the paragraphs.
 * CatalogueText produces the text the caller passes in as the catalogue value.
 */
#include "reports/basisofdesign.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <map>

#include "catalogue/database.h"
#include "catalogue/lookups.h"
#include "units/numbers.h"

namespace plx {

namespace {

/// Condition words by kind; a line names alternatives of a kind, and every kind it names
/// must hold.
enum class Kind { Member, Wind, Plies };

// Built on the first call and shared by every later call. Keys are lowercase, so a word must be
// lowercased before the lookup.
const std::map<QString, Kind>& ConditionWords() {
    static const std::map<QString, Kind> words = {
        {QStringLiteral("column"), Kind::Member}, {QStringLiteral("stud"), Kind::Member},
        {QStringLiteral("header"), Kind::Member}, {QStringLiteral("ibc"), Kind::Wind},
        {QStringLiteral("ubc"), Kind::Wind},      {QStringLiteral("wisconsin"), Kind::Wind},
        {QStringLiteral("single"), Kind::Plies},  {QStringLiteral("multi"), Kind::Plies}};
    return words;
}

/// The words of this design that a condition may name.
QStringList DesignWords(const DesignState& s) {
    QStringList words;
    switch (s.member.MemberType) {
        case MemberKind::Column:
            words << QStringLiteral("column");
            break;
        case MemberKind::Stud:
            words << QStringLiteral("stud");
            break;
        case MemberKind::Header:
            words << QStringLiteral("header");
            break;
        // Any other member kind contributes no member word, so a line whose conditions name a
        // member kind never prints for it.
        default:
            break;
    }
    const CodeKind code = s.BuildingCode.kind();
    if (IsAsce(code))
        words << QStringLiteral("ibc");
    else if (code == CodeKind::Ubc)
        words << QStringLiteral("ubc");
    else if (code == CodeKind::Wisconsin)
        words << QStringLiteral("wisconsin");
    // Zero plies counts as single; only two or more plies give multi.
    words << (s.member.Plies > 1 ? QStringLiteral("multi") : QStringLiteral("single"));
    return words;
}

// Keys are matched case-sensitively against placeholder names, so %BuckLengthCoef% fills but
// %bucklengthcoef% is reported as unknown.
std::map<QString, QString> Values(const DesignState& s, const QString& catalogue) {
    const MemberKind kind = s.member.MemberType;
    // The column limits are the default for every member kind other than stud and header, and only
    // the stud and header limits are rounded half to even.
    double n = s.ColumnDeflectionLimit, fixed = s.ColumnDeflectionStatic;
    if (kind == MemberKind::Stud) {
        n = RoundHalfEven(s.StudDeflectionLimit);
        fixed = s.StudDeflectionStatic;
    } else if (kind == MemberKind::Header) {
        n = RoundHalfEven(s.HeaderDeflectionLimit);
        fixed = s.HeaderDeflectionStatic;
    }
    return {{QStringLiteral("member"), MemberTypeWord(kind)},
            {QStringLiteral("kce"), NumText(s.KCE)},
            {QStringLiteral("kf"), NumText(s.KF)},
            {QStringLiteral("c"), NumText(s.C)},
            {QStringLiteral("BuckLengthCoef"), NumText(s.BuckleLengthCoef)},
            {QStringLiteral("wsf"), NumText(s.WetServiceFactor)},
            {QStringLiteral("temp"), NumText(s.TemperatureFactor)},
            {QStringLiteral("bsf"), NumText(s.BeamStabilityFactor)},
            {QStringLiteral("vol"), NumText(s.VolumeFactor)},
            {QStringLiteral("flat"), NumText(s.FlatUseFactor)},
            {QStringLiteral("curv"), NumText(s.CurvatureFactor)},
            {QStringLiteral("form"), NumText(s.FormFactor)},
            {QStringLiteral("defl"), NumText(n)},
            {QStringLiteral("deflstatic"), NumText(fixed)},
            {QStringLiteral("pl"), NumText(s.PlateValue)},
            {QStringLiteral("cdbending"), NumText(s.BendingDurationFactor)},
            {QStringLiteral("cdcompression"), NumText(s.CompressionDurationFactor)},
            {QStringLiteral("importance"), NumText(s.wind.Importance)},
            {QStringLiteral("code"), s.BuildingCode.text().trimmed().toUpper()},
            {QStringLiteral("catalogue"), catalogue}};
}

}  // namespace

BasisOfDesignText ComposeBasisOfDesign(const QString& text, const DesignState& s,
                                       const QString& catalogue) {
    static const QRegularExpression conditions(QStringLiteral("^\\[([^\\]]*)\\]\\s*"));
    // Names are letters only, so text such as "%5%" or "%a_b%" stays as it is and is not reported.
    static const QRegularExpression placeholder(QStringLiteral("%([A-Za-z]+)%"));
    const QStringList design = DesignWords(s);
    const std::map<QString, QString> values = Values(s, catalogue);
    BasisOfDesignText out;
    const QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // i + 1 also counts blank and # lines, so the number matches the line in the file.
        const QString where = QStringLiteral("line %1: ").arg(i + 1);

        // Kinds named by the line, and whether one of each kind's words is this design's.
        std::map<Kind, bool> named;
        bool known = true;
        if (const auto m = conditions.match(line); m.hasMatch()) {
            for (const QString& w : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString word = w.toLower();
                const auto k = ConditionWords().find(word);
                if (k == ConditionWords().end()) {
                    out.problems << where + QStringLiteral("unknown condition \"%1\"").arg(w);
                    known = false;
                    continue;
                }
                // Words of one kind are alternatives: the kind is met when any of its words
                // belongs to this design. Example: "[stud header ubc]" for a UBC stud meets both
                // Member and Wind, so the line prints. For an IBC stud, Wind stays unmet and the
                // line is skipped.
                named[k->second] = named[k->second] || design.contains(word);
            }
            line = line.mid(m.capturedLength());
        }
        if (!known) continue;  // a misspelt condition prints nothing rather than too much
        bool holds = true;
        // A line without a bracket leaves named empty, so holds stays true and the line always
        // prints.
        for (const auto& [kind, met] : named) holds = holds && met;
        if (!holds) continue;

        QString filled;
        qsizetype at = 0;
        for (auto it = placeholder.globalMatch(line); it.hasNext();) {
            const auto m = it.next();
            filled += line.mid(at, m.capturedStart() - at);
            const auto v = values.find(m.captured(1));
            if (v != values.end()) {
                filled += v->second;
            } else {
                out.problems << where + QStringLiteral("unknown placeholder %1").arg(m.captured());
                // The unknown placeholder is kept verbatim, so the gap shows in the paragraph as
                // well as in problems.
                filled += m.captured();
            }
            at = m.capturedEnd();
        }
        // Appends the text after the last placeholder, or the whole line when there was none.
        out.paragraphs << filled + line.mid(at);
    }
    return out;
}

QString CatalogueText(Database& db) {
    const QString name = QFileInfo(db.path()).fileName();
    const auto row = db.first(QStringLiteral("PRAGMA user_version"));
    // A missing row, or one with no columns, reads as version 0. Otherwise the first column is
    // used whatever its name.
    const qint64 version =
        row && !row->names().isEmpty() ? row->value(row->names().first()).toLongLong() : 0;
    return version > 0 ? name + QStringLiteral(", version %1").arg(version)
                       : name + QStringLiteral(", no version recorded");
}

}  // namespace plx
