// The catalogue file when another program holds it or when it is damaged.
#include "catalogue/database.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <chrono>
#include <thread>

#include "support/testsupport.h"

using namespace plx;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Flips one byte in the middle of a page that holds data.
void Spoil(const QString& path) {
    QByteArray b = Bytes(path);
    ASSERT_GT(b.size(), 8 * 4096);
    b[b.size() / 2 + 100] = static_cast<char>(b[b.size() / 2 + 100] ^ 0x5A);
    plxtest::WriteFile(path, b);
}

}  // namespace

TEST(CatalogueFile, ALockHeldElsewhereIsBusyNotDamage) {
    plxtest::CatalogueCopy copy;
    auto holder = copy.open();
    holder->execScript(QStringLiteral("BEGIN EXCLUSIVE"));
    try {
        Database::open(copy.path, plxtest::kPassword, 200);
        FAIL() << "opened a database another connection holds exclusively";
    } catch (const DbError& e) {
        EXPECT_EQ(e.fault(), DbFault::Busy);
        EXPECT_TRUE(e.text().contains(QStringLiteral("is busy"))) << e.text().toStdString();
        EXPECT_FALSE(e.text().contains(QStringLiteral("damaged")));
        EXPECT_TRUE(e.text().contains(copy.path));
    }
    // A lock given up within the wait: the open waits its turn and succeeds.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->execScript(QStringLiteral("COMMIT"));
    });
    QElapsedTimer t;
    t.start();
    std::unique_ptr<Database> db;
    EXPECT_NO_THROW(db = Database::open(copy.path, plxtest::kPassword, 10000));
    release.join();
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_EQ(db ? db->fault() : DbFault::Busy, DbFault::None);
}

TEST(CatalogueFile, ADamagedPageIsFoundAtOpen) {
    plxtest::CatalogueCopy copy;
    Spoil(copy.path);
    const QByteArray before = Bytes(copy.path);
    try {
        auto db = Database::open(copy.path, plxtest::kPassword);
        FAIL() << "a damaged database opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.fault(), DbFault::Damaged);
        EXPECT_TRUE(e.text().contains(QStringLiteral("The product database \"") + copy.path +
                                      QStringLiteral("\" is damaged")))
            << e.text().toStdString();
        EXPECT_TRUE(e.text().contains(QStringLiteral("backup"))) << "says what to do";
    }
    EXPECT_EQ(Bytes(copy.path), before);  // nothing was written into it
}

TEST(CatalogueFile, StatementFaultsAreNotedAndNameTheDatabase) {
    plxtest::CatalogueCopy copy;
    auto db = Database::open(copy.path, plxtest::kPassword, 100);
    auto other = copy.open();
    other->execScript(QStringLiteral("BEGIN IMMEDIATE"));
    // A statement error of our own is not a fault of the file.
    EXPECT_THROW(db->query(QStringLiteral("SELECT * FROM No_Such_Table")), DbError);
    EXPECT_EQ(db->fault(), DbFault::None);
    // Reading goes on beside a writer; writing waits, then gives up busy.
    EXPECT_FALSE(db->query(QStringLiteral("SELECT * FROM Products")).isEmpty());
    try {
        Transaction tx(*db, Transaction::Kind::Immediate);
        FAIL() << "took a write lock another connection holds";
    } catch (const DbError& e) {
        EXPECT_EQ(e.fault(), DbFault::Busy);
        EXPECT_TRUE(e.text().contains(copy.path)) << e.text().toStdString();
    }
    EXPECT_EQ(db->fault(), DbFault::Busy);
}

TEST(CatalogueFile, KeptRowsFollowEveryChangeAndWithinAStandOnlyTheirOwn) {
    plxtest::CatalogueCopy copy;
    auto db = copy.open();
    auto other = copy.open();
    const QString read =
        QStringLiteral("SELECT Const_Value FROM Constants WHERE Const_Name = 'PL'");
    const auto kept = [&] { return db->firstKept(read)->num(QStringLiteral("Const_Value")); };
    const auto set = [](Database& on, int v) {
        on.execScript(
            QStringLiteral("UPDATE Constants SET Const_Value = %1 WHERE Const_Name = 'PL'").arg(v));
    };
    kept();
    set(*other, 999);
    EXPECT_EQ(kept(), 999);  // another program's change
    {
        // One design of a command line reads the catalogue as it stood when its turn began.
        const Database::KeptRowsStand stand(*db);
        set(*other, 998);
        EXPECT_EQ(kept(), 999);
        set(*db, 997);
        EXPECT_EQ(kept(), 997);  // a change of its own counts at once
    }
    set(*other, 996);
    EXPECT_EQ(kept(), 996);
    // No kept statement holds a read lock between reads: a writer may take the whole file.
    EXPECT_NO_THROW(other->execScript(QStringLiteral("BEGIN EXCLUSIVE; COMMIT")));
}
