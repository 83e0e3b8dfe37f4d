// Compaction on close, on a real encrypted copy of the catalogue.
#include "catalogue/compaction.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/testsupport.h"

using namespace plx;

namespace {

class Compaction : public ::testing::Test {
  protected:
    void SetUp() override {
        db = copy.open();
        // A search's worth of scratch rows makes the file grow.
        db->execScript("BEGIN");
        // The inserts sit between one BEGIN and COMMIT, so all 3000 rows are written as one
        // transaction; each row's Product_ID is its loop index.
        for (int i = 0; i < 3000; ++i)
            db->exec(
                "INSERT INTO Solution_List (Product_ID, Width, Plies, Depth, Total_Width, "
                "Section_Size, Cost, Pass, SolutionPossible) VALUES (?, 1.75, 2, 9.25, 3.5, "
                "32.375, 12.5, -1, 'a fairly long code text to take up room')",
                {i});
        db->execScript("COMMIT");
        // Measured after COMMIT, so the size includes the scratch rows.
        grown = QFileInfo(copy.path).size();
    }
    QString temp() const { return copy.dir.filePath("Temp.mdb"); }
    qint64 solutionRows(Database& d) {
        return d.first("SELECT count(*) AS n FROM Solution_List")->num("n");
    }

    plxtest::CatalogueCopy copy;
    std::unique_ptr<Database> db;
    qint64 grown = 0;
};

}  // namespace

TEST_F(Compaction, EmptiesTheScratchTableAndShrinksTheFile) {
    // db is passed by reference: compaction must close and null it, remove the temp file, shrink
    // the file, empty Solution_List, keep Nail_Sizes and keep the same password.
    CompactDatabase(db, copy.path, temp(), plxtest::kPassword);
    EXPECT_FALSE(db);  // closed
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_LT(QFileInfo(copy.path).size(), grown);
    auto back = Database::open(copy.path, plxtest::kPassword);  // same password
    EXPECT_EQ(solutionRows(*back), 0);
    EXPECT_GT(back->query("SELECT * FROM Nail_Sizes").size(), 0);
    EXPECT_THROW(Database::open(copy.path, "wrong"), DbError);  // still encrypted
}

TEST_F(Compaction, ALeftoverTempFileIsReplaced) {
    // A stale file at the temp path must not block compaction.
    plxtest::WriteFile(temp(), "left by a crash");
    CompactDatabase(db, copy.path, temp(), plxtest::kPassword);
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_EQ(solutionRows(*Database::open(copy.path, plxtest::kPassword)), 0);
}

TEST_F(Compaction, AFailureLeavesTheOldDatabaseUsable) {
    // The fixture's connection is closed and dropped first, so CompactDatabase gets a null db
    // here.
    db->close();
    db.reset();
    // Half-way: the copy is made and checked, then the replacement fails.
    EXPECT_THROW(CompactDatabase(db, copy.path, temp(), plxtest::kPassword,
                                 [] { throw DbError("disk gone"); }),
                 DbError);
    EXPECT_FALSE(QFile::exists(temp()));
    EXPECT_EQ(QFileInfo(copy.path).size(), grown);
    EXPECT_EQ(solutionRows(*Database::open(copy.path, plxtest::kPassword)), 3000);

    // Something in the way that cannot be removed.
    ASSERT_TRUE(QDir().mkpath(temp() + "/inside"));
    // A directory with contents at the temp path: the error must name Temp.mdb, and the catalogue
    // must still hold its rows.
    try {
        CompactDatabase(db, copy.path, temp(), plxtest::kPassword);
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains("Temp.mdb")) << e.text().toStdString();
    }
    EXPECT_EQ(solutionRows(*Database::open(copy.path, plxtest::kPassword)), 3000);
}
