/*
 * Tests the catalogue lookups and the catalogue snapshot against a sample copy plus one known
 * product. The fixture inserts an orientation, a product, a width, a depth and a product-size row,
 * all keyed 901, and the validity test depends on that size row's values. Each test reads those
 * rows back: ids by exact width or depth, price rounding, size validity per member type and ply
 * count, the table check, a wrong password, and damaged or missing files.
 */
#include "catalogue/lookups.h"

#include <gtest/gtest.h>

#include "catalogue/snapshot.h"
#include "support/testsupport.h"

using namespace plx;

class Lookups : public ::testing::Test {
  protected:
    void SetUp() override {
        db = copy.open();
        // A small, known set of rows beside the sample data.
        db->execScript(R"(
            INSERT INTO Valid_Orientations VALUES (901, 'TESTEDGE');
            INSERT INTO Products VALUES (901, 'Test LVL', 0.55555, 99, -1, 901);
            INSERT INTO Valid_Widths VALUES (901, 1.7502);
            INSERT INTO Valid_Depths VALUES (901, 13.3333, 0, NULL);
            INSERT INTO Product_Sizes VALUES (9001, 901, 901, 901, -1, 0, -1, 3, 0, 2);
        )");
    }
    plxtest::CatalogueCopy copy;
    std::unique_ptr<Database> db;
};

TEST_F(Lookups, WidthAndDepthByExactValue) {
    // Matching is exact: 1.7501 finds no row, though 1.75 and 1.7502 both exist, and a miss gives
    // id 0.
    EXPECT_GT(GetWidthID(*db, 1.75), 0);
    EXPECT_EQ(GetWidthID(*db, 1.7501), 0);
    EXPECT_EQ(GetWidthID(*db, 1.7502), 901);
    EXPECT_EQ(GetDepthID(*db, 13.3333), 901);
    EXPECT_EQ(GetDepthID(*db, 13.33), 0);
    // An id with no row, as 32000, gives 0 for a depth and an empty text for an orientation.
    EXPECT_EQ(GetDepthDesc(*db, 901), 13.3333);
    EXPECT_EQ(GetDepthDesc(*db, 32000), 0);
    EXPECT_EQ(GetOrientationDesc(*db, 901), "TESTEDGE");
    EXPECT_EQ(GetOrientationDesc(*db, 32000), "");
}

TEST_F(Lookups, ProductPriceRoundsToFourPlacesAndZeroWithoutRow) {
    // units counts ten-thousandths, so 69444 is 6.9444.
    const CatalogueSnapshot c = CatalogueSnapshot::Load(*db);
    // 12.5 x 0.55555 = 6.944375 -> 6.9444 (the 5 is not an exact half in binary)
    EXPECT_EQ(c.price(901, 12.5).units, 69444);
    // A zero length costs zero, and an unknown product gives a zero amount, not an error.
    EXPECT_EQ(c.price(901, 0).units, 0);
    EXPECT_TRUE(c.price(32000, 12.5).isZero());
}

TEST_F(Lookups, IsValidSizePerMemberTypeAndPlyLimit) {
    struct Case {
        const char* type;
        qint16 plies;
        bool valid;
    } cases[] = {
        {"C", 1, true},  {"C", 3, true},  {"C", 4, false},  // column up to 3 plies
        {"S", 1, false},                                    // not offered for studs
        {"H", 2, true},  {"H", 3, false},                   // header up to 2 plies
    };
    const CatalogueSnapshot snapshot = CatalogueSnapshot::Load(*db);
    // Product, width and depth stay 901 throughout; only the member letter and the ply count
    // change.
    for (const auto& c : cases)
        EXPECT_EQ(snapshot.isValidSize(MemberKindFromLetter(QString::fromLatin1(c.type)), 901, 901,
                                       901, c.plies),
                  c.valid)
            << c.type << " plies " << c.plies;
    EXPECT_FALSE(snapshot.isValidSize(MemberKind::Column, 901, 901, 1, 1));  // depth not offered
    // An unknown product id makes the size invalid.
    EXPECT_FALSE(snapshot.isValidSize(MemberKind::Column, 32000, 901, 901, 1));
}

TEST(Catalogue, SampleHasEveryTableAndRefusesAWrongKey) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    // The connection is dropped before the file is reopened with a wrong password.
    EXPECT_TRUE(MissingTables(*db).isEmpty());
    db.reset();
    try {
        Database::open(copy.path, QStringLiteral("wrong"));
        FAIL() << "a wrong key opened the database";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("password is wrong")) << e.text().toStdString();
    }
}

TEST(Catalogue, DamagedAndMissingFilesAreRefusedWithAClearText) {
    plxtest::CatalogueCopy copy;
    QFile f(copy.path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    const QString truncated = copy.dir.filePath("truncated.dat");
    // Three bad inputs: the first half of the real file, 8192 bytes of one repeated character, and
    // a path with no file.
    plxtest::WriteFile(truncated, bytes.left(bytes.size() / 2));
    const QString garbage = copy.dir.filePath("garbage.dat");
    plxtest::WriteFile(garbage, QByteArray(8192, 'x'));
    // A case passes when a DbError with some text comes from the open or either read; getting past
    // the try block counts as a failure.
    for (const QString& p : {truncated, garbage, copy.dir.filePath("none.dat")}) {
        try {
            auto db = Database::open(p, plxtest::kPassword);
            // A truncated file may open; reading a table must then fail cleanly.
            db->query("SELECT * FROM Product_Sizes");
            db->query("SELECT * FROM Constants");
        } catch (const DbError& e) {
            EXPECT_FALSE(e.text().isEmpty());
            continue;
        }
        ADD_FAILURE() << "no error for " << p.toStdString();
    }
}
