// The catalogue opened with its key kept in a key file: the same data as with the password, a
// key file that holds neither the password nor anything another password could use, and a
// damaged or stale key file that costs only the derivation.
#include "catalogue/keyfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "support/testsupport.h"

using namespace plx;

namespace {

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int Products(Database& db) {
    return static_cast<int>(
        db.first(QStringLiteral("SELECT Count(*) AS N FROM Products"))->num(QStringLiteral("N")));
}

struct KeyFileCase : ::testing::Test {
    plxtest::CatalogueCopy copy;
    QString keyFile = copy.dir.filePath(QStringLiteral("KP-Wall.key"));
    int expected = Products(*copy.open());
};

}  // namespace

TEST_F(KeyFileCase, TheStoredKeyOpensWhatThePasswordOpens) {
    for (int run = 0; run < 2; ++run) {
        auto db = OpenWithKeyFile(copy.path, plxtest::kPassword, keyFile);
        EXPECT_EQ(Products(*db), expected) << run;
    }
    const QByteArray stored = Bytes(keyFile);
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(QFileInfo(keyFile).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
    EXPECT_FALSE(stored.contains(plxtest::kPassword.toUtf8()));
    // The file itself is unchanged: the password still opens it, as the update program does.
    EXPECT_EQ(Products(*Database::open(copy.path, plxtest::kPassword)), expected);
}

TEST_F(KeyFileCase, AnotherPasswordIsRefusedThoughAKeyIsStored) {
    OpenWithKeyFile(copy.path, plxtest::kPassword, keyFile).reset();
    const QByteArray stored = Bytes(keyFile);
    try {
        OpenWithKeyFile(copy.path, QStringLiteral("wrong"), keyFile);
        FAIL() << "opened with a wrong password";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("the password is wrong")))
            << e.text().toStdString();
    }
    EXPECT_EQ(Bytes(keyFile), stored);
}

TEST_F(KeyFileCase, ADamagedOrStaleKeyFileIsMadeAgain) {
    OpenWithKeyFile(copy.path, plxtest::kPassword, keyFile).reset();
    const QByteArray good = Bytes(keyFile);
    QByteArray stale = good;
    stale[stale.size() - 1] = static_cast<char>(stale[stale.size() - 1] ^ 0x01);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"stale key", stale},
                 {"cut short", good.left(good.size() - 5)},
                 {"not a key file", QByteArray(200, 'x')},
                 {"empty", QByteArray()}};
    for (const auto& c : cases) {
        plxtest::WriteFile(keyFile, c.bytes);
        auto db = OpenWithKeyFile(copy.path, plxtest::kPassword, keyFile);
        EXPECT_EQ(Products(*db), expected) << c.name;
        EXPECT_EQ(Bytes(keyFile), good) << c.name;
    }
}

TEST_F(KeyFileCase, AKeyFileThatCannotBeWrittenOnlyCostsTheDerivation) {
    const QString nowhere = copy.dir.filePath(QStringLiteral("missing/KP-Wall.key"));
    EXPECT_EQ(Products(*OpenWithKeyFile(copy.path, plxtest::kPassword, nowhere)), expected);
    EXPECT_EQ(Products(*OpenWithKeyFile(copy.path, plxtest::kPassword, QString())), expected);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}
