// The BASIS OF DESIGN texts: the rules of the text file, and the installed file itself.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "catalogue/database.h"
#include "reports/basisofdesign.h"
#include "support/testsupport.h"

using namespace plx;

namespace {

// The factors are fixed; only the member kind, building code and plies change between cases.
DesignState Design(MemberKind kind, const QString& code, int plies) {
    DesignState s;
    s.member.MemberType = kind;
    s.member.Plies = static_cast<qint16>(plies);
    s.BuildingCode = plx::CodeChoice::FromText(code);
    s.KCE = 0.418;
    s.C = 0.9;
    s.KF = 0.6;
    s.ColumnDeflectionLimit = 180;
    s.ColumnDeflectionStatic = 2;
    s.StudDeflectionLimit = 240.5;  // used rounded, halves to even
    s.StudDeflectionStatic = 1.5;
    s.HeaderDeflectionLimit = 360;
    s.HeaderDeflectionStatic = 1;
    s.BendingDurationFactor = 1.6;
    s.CompressionDurationFactor = 1.15;
    s.wind.Importance = 1.15;
    s.PlateValue = 435;
    return s;
}

// EXPECT rather than ASSERT: a missing file gives empty text, and the later checks fail on it.
QString Installed() {
    QFile f(QStringLiteral(PLX_SOURCE_DIR "/data/docs/BasisOfDesign.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

}  // namespace

TEST(BasisOfDesign, ConditionsAndPlaceholders) {
    const QString text = QStringLiteral(
        "# a comment\r\n"
        "\n"
        "always\n"
        "[column stud] column or stud\n"
        "[COLUMN multi] column of plies\n"
        "[header ubc wisconsin] header under UBC or Wisconsin\n"
        "[colum] misspelt\n"
        "[stud] n %defl%, %deflstatic% in, %nosuch% kept, 2 % stays\n"
        "[ibc] %code% %importance% %member% kf %kf%\n");
    const struct {
        MemberKind kind;
        const char* code;
        int plies;
        QStringList paragraphs;
    } cases[] = {
        {MemberKind::Column,
         "IBC",
         3,
         {"always", "column or stud", "column of plies", "IBC 1.15 Column kf 0.6"}},
        {MemberKind::Column, "BOCA", 1, {"always", "column or stud", "BOCA 1.15 Column kf 0.6"}},
        {MemberKind::Stud,
         "Wisconsin",
         2,
         {"always", "column or stud", "n 240, 1.5 in, %nosuch% kept, 2 % stays"}},
        {MemberKind::Header, "UBC", 2, {"always", "header under UBC or Wisconsin"}},
        {MemberKind::Header, "", 1, {"always"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.plies));
        const BasisOfDesignText b =
            ComposeBasisOfDesign(text, Design(c.kind, c.code, c.plies), "KP-Wall.dat");
        EXPECT_EQ(b.paragraphs, c.paragraphs);
        // What the program does not know is named with its line, whichever design it is.
        EXPECT_TRUE(b.problems.contains("line 7: unknown condition \"colum\""))
            << b.problems.join('|').toStdString();
        // An unknown placeholder is reported only when its paragraph is kept, which here happens
        // only for a stud.
        EXPECT_EQ(b.problems.contains("line 8: unknown placeholder %nosuch%"),
                  c.kind == MemberKind::Stud);
    }
}

TEST(BasisOfDesign, TheInstalledTextsKnowEveryWordAndSayWhatTheChecksAssume) {
    const QString text = Installed();
    // Any %word% left in the composed text is a placeholder that was not replaced.
    static const QRegularExpression leftover(QStringLiteral("%[A-Za-z]+%"));
    const struct {
        MemberKind kind;
        const char* code;
        int plies;
        QStringList said;
    } cases[] = {
        {MemberKind::Column,
         "IBC",
         3,
         {"KcE = 0.418 and c = 0.9", "0.85 x the full height",
          "across the plies (the width) with Kf = 0.6", "this design: Kf = 0.6", "e = d/6",
          "L/180 and 2 in.", "CD = 1.6 for bending", "CD = 1.15 for compression", "up to 1.02",
          "0.7 x the design wind pressure", "Kzt = 1", "at most 60 ft", "wall interior zone",
          "enclosed building", "I = 1.15", "(KP-Wall.dat, version 4)", "not from the design file"}},
        {MemberKind::Stud,
         "Wisconsin",
         1,
         {"Cr = 1.04", "One ply: Cp about the axis of the larger slenderness, Kf = 1",
          "L/240 and 1.5 in.", "fixed 20 psf"}},
        {MemberKind::Column,
         "UBC",
         2,
         {"P = Ce Cq qs Iw", "Iw = 1.15", "the full design wind pressure"}},
        {MemberKind::Header,
         "SBCCI",
         3,
         {"0.61 E", "2.061 lu", "L/240 and 5/16 in.", "L/360 and 1 in.",
          "CD = 1.15 for the vertical", "always uses CD = 1.6", "Kzt = 1",
          "plate compression value 435 psi"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const BasisOfDesignText b = ComposeBasisOfDesign(text, Design(c.kind, c.code, c.plies),
                                                         QStringLiteral("KP-Wall.dat, version 4"));
        EXPECT_TRUE(b.problems.isEmpty()) << b.problems.join('|').toStdString();
        const QString all = b.paragraphs.join('\n');
        EXPECT_FALSE(all.contains(leftover)) << all.toStdString();
        for (const QString& s : c.said) EXPECT_TRUE(all.contains(s)) << s.toStdString();
        // A header is not told the column rules, nor a column the header's.
        EXPECT_EQ(all.contains("column stability factor Cp"), c.kind != MemberKind::Header);
        EXPECT_EQ(all.contains("0.61 E"), c.kind == MemberKind::Header);
    }
}

TEST(BasisOfDesign, CatalogueNameAndVersion) {
    plxtest::CatalogueCopy cat;
    auto db = cat.open();
    db->exec("PRAGMA user_version = 0");
    // A user_version of 0 counts as no version; any other value is printed as is.
    EXPECT_EQ(CatalogueText(*db), QFileInfo(cat.path).fileName() + ", no version recorded");
    db->exec("PRAGMA user_version = 7");
    EXPECT_EQ(CatalogueText(*db), QFileInfo(cat.path).fileName() + ", version 7");
}
