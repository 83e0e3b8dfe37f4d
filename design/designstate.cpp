/*
 * Converts between the member letters and code names that files and the catalogue store and the
 * enums the rules read. It also supplies fixed tables: height limits for each member kind, the
 * duration-factor choices and the verdict text.
 */
#include "design/designstate.h"

#include <algorithm>

namespace plx {

MemberKind MemberKindFromLetter(const QString& letter) {
    // Upper-cased first, so "c" gives Column. An empty or longer text gives None.
    const QString t = letter.toUpper();
    if (t == QLatin1String("C")) return MemberKind::Column;
    if (t == QLatin1String("S")) return MemberKind::Stud;
    if (t == QLatin1String("H")) return MemberKind::Header;
    return MemberKind::None;
}

QString MemberLetter(MemberKind kind) {
    switch (kind) {
        case MemberKind::Column:
            return QStringLiteral("C");
        case MemberKind::Stud:
            return QStringLiteral("S");
        case MemberKind::Header:
            return QStringLiteral("H");
        case MemberKind::None:
            break;
    }
    // None, or any value outside the listed cases, yields the empty string.
    return {};
}

CodeKind CodeKindOf(const QString& text) {
    static const struct {
        const char* name;
        CodeKind kind;
    } kCodes[] = {{"IBC", CodeKind::Ibc},
                  {"BOCA", CodeKind::Boca},
                  {"SBCCI", CodeKind::Sbcci},
                  {"UBC", CodeKind::Ubc},
                  {"WISCONSIN", CodeKind::Wisconsin}};
    // Names are compared in any letter case, in table order: "ibc" gives Ibc, and an unknown text
    // such as "NBC" gives Other.
    for (const auto& c : kCodes)
        if (text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.kind;
    return CodeKind::Other;
}

CodeChoice CodeChoice::Of(CodeKind kind) {
    switch (kind) {
        case CodeKind::Ibc:
            return {kind, QStringLiteral("IBC")};
        case CodeKind::Boca:
            return {kind, QStringLiteral("BOCA")};
        case CodeKind::Sbcci:
            return {kind, QStringLiteral("SBCCI")};
        case CodeKind::Ubc:
            return {kind, QStringLiteral("UBC")};
        case CodeKind::Wisconsin:
            // Wisconsin alone is named in mixed case, so Of(CodeKindOf("WISCONSIN")).text() is
            // "Wisconsin".
            return {kind, QStringLiteral("Wisconsin")};
        case CodeKind::Other:
            break;
    }
    // Other gives the default choice: kind Other with an empty name.
    return {};
}

HeightLimits HeightLimitsOf(MemberKind kind) {
    // Headers take 1 to 30 feet. Every other kind, None included, takes 4 to 60.
    return kind == MemberKind::Header ? HeightLimits{1, 30} : HeightLimits{4, 60};
}

const QStringList& DurationFactorTexts() {
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const QStringList f{QStringLiteral("0.90"), QStringLiteral("1.00"),
                               QStringLiteral("1.15"), QStringLiteral("1.25"),
                               QStringLiteral("1.33"), QStringLiteral("1.60")};
    return f;
}

QString MemberTypeWord(MemberKind kind) {
    switch (kind) {
        case MemberKind::Column:
            return QStringLiteral("Column");
        case MemberKind::Stud:
            return QStringLiteral("Stud");
        case MemberKind::Header:
            return QStringLiteral("Header");
        case MemberKind::None:
            break;
    }
    return {};
}

QString MemberTypeWord(const QString& letter) {
    return MemberTypeWord(MemberKindFromLetter(letter));
}

QString OutcomeText(Outcome o) {
    // Any value other than Pass reads "FAIL".
    return o == Outcome::Pass ? QStringLiteral("PASS") : QStringLiteral("FAIL");
}

}  // namespace plx
