/*
 * Tests how the catalogue's constants and code names are read. LoadConstants is checked for keys
 * matched without regard to case, a later duplicate row winning, whole-number values rounded half
 * to even, fields left alone when their key is absent, the sample catalogue's values, and a
 * MathError for a value beyond 16 bits. MemberTypeWord, CodeKindOf and CodeChoice are checked for
 * letter case, exact spelling and round trips.
 */
#include "catalogue/constants.h"

#include <gtest/gtest.h>

#include "support/testsupport.h"
#include "units/numbers.h"

using namespace plx;

TEST(LoadConstants, KeysWithoutCaseLaterWinsWholeNumbersHalfEven) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    struct Case {
        double bsf;
        qint16 want;
    } cases[] = {{1.5, 2}, {2.5, 2}, {0.4, 0}, {0.85, 1}, {-0.5, 0}};
    for (const auto& c : cases) {
        // Constants is emptied on each pass, so only this case's rows are read.
        db->execScript("DELETE FROM Constants");
        db->exec("INSERT INTO Constants VALUES ('Bsf', ?)", {c.bsf});
        // 'Unknown' matches no field and must be ignored; 'kce' and 'KCE' name the same field.
        db->exec(
            "INSERT INTO Constants VALUES ('temp', 3), ('Defl', 240), ('kce', 0.5), "
            "('KCE', 0.418), ('Unknown', 5), ('hdrDefl', 360.4)");
        DesignState s;
        s.PlateValue = 123;  // missing key leaves the value
        LoadConstants(*db, s);
        EXPECT_EQ(s.BeamStabilityFactor, c.want) << c.bsf;
        EXPECT_EQ(s.TemperatureFactor, 3);
        EXPECT_EQ(s.ColumnDeflectionLimit, 240);
        EXPECT_EQ(s.KCE, 0.418);  // the later row wins
        EXPECT_EQ(s.HeaderDeflectionLimit, 360.4);
        EXPECT_EQ(s.PlateValue, 123);
    }
}

// Pins values from the shipped sample catalogue; the two deflection limits are only checked to be
// positive.
TEST(LoadConstants, SampleCatalogueValues) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    DesignState s;
    LoadConstants(*db, s);
    EXPECT_EQ(s.C, 0.9);
    EXPECT_EQ(s.KCE, 0.418);
    EXPECT_EQ(s.KF, 1);
    EXPECT_EQ(s.PlateValue, 435);
    EXPECT_EQ(s.BuckleLengthCoef, 0.85);
    EXPECT_EQ(s.WetServiceFactor, 1);
    EXPECT_GT(s.StudDeflectionLimit, 0);
    EXPECT_GT(s.HeaderDeflectionLimit, 0);
}

TEST(LoadConstants, WholeNumberBeyondSixteenBitsIsAnError) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    // 99999 is beyond qint16's maximum of 32767; the capitalised 'DEFL' still matches the key read
    // in the first test.
    db->execScript("INSERT INTO Constants VALUES ('DEFL', 99999)");
    DesignState s;
    EXPECT_THROW(LoadConstants(*db, s), MathError);
}

TEST(MemberTypeWord, ByLetterInAnyCase) {
    // The letter is matched without regard to case; an unknown letter or an empty text gives an
    // empty word.
    EXPECT_EQ(MemberTypeWord("C"), "Column");
    EXPECT_EQ(MemberTypeWord("s"), "Stud");
    EXPECT_EQ(MemberTypeWord("H"), "Header");
    EXPECT_EQ(MemberTypeWord("X"), "");
    EXPECT_EQ(MemberTypeWord(""), "");
}

TEST(CodeKind, ReadOnceInAnyLetterCase) {
    const struct {
        const char* text;
        CodeKind kind;
    } cases[] = {
        {"IBC", CodeKind::Ibc},   {"ubc", CodeKind::Ubc},     {"Wisconsin", CodeKind::Wisconsin},
        {"BOCA", CodeKind::Boca}, {"sbcci", CodeKind::Sbcci}, {"UBC ", CodeKind::Other},
        {"", CodeKind::Other},    {"NBC", CodeKind::Other}};
    // 'UBC ' with a trailing space is Other, so names must match exactly apart from letter case;
    // FromText keeps the text as given even when the kind is Other.
    for (const auto& c : cases) {
        EXPECT_EQ(CodeKindOf(c.text), c.kind) << c.text;
        // A stored name keeps its spelling for the file and the texts shown.
        const CodeChoice stored = CodeChoice::FromText(c.text);
        EXPECT_EQ(stored.kind(), c.kind) << c.text;
        EXPECT_EQ(stored.text(), QString::fromLatin1(c.text));
    }
    // SBCCI counts as an ASCE code; UBC does not.
    EXPECT_TRUE(IsAsce(CodeKind::Sbcci));
    EXPECT_FALSE(IsAsce(CodeKind::Ubc));
    // The building-code tab's choices carry their own names, and read back as themselves.
    for (CodeKind k :
         {CodeKind::Ibc, CodeKind::Boca, CodeKind::Sbcci, CodeKind::Ubc, CodeKind::Wisconsin}) {
        EXPECT_EQ(CodeChoice::Of(k).kind(), k);
        EXPECT_EQ(CodeChoice::FromText(CodeChoice::Of(k).text()), CodeChoice::Of(k));
    }
    EXPECT_EQ(CodeChoice::Of(CodeKind::Wisconsin).text(), "Wisconsin");
    // Of(Other) equals a default CodeChoice.
    EXPECT_EQ(CodeChoice::Of(CodeKind::Other), CodeChoice());
}
