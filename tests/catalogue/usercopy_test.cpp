// A user's own copy of a shared installation's master catalogue, and the compaction of it.
#include "catalogue/usercopy.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>

#include "catalogue/compaction.h"
#include "support/testsupport.h"

namespace {

using plx::Database;
using plx::UserCopyResult;
using Action = UserCopyResult::Action;

// A file that cannot be opened reads as an empty QByteArray, so comparing bytes also catches a
// copy that is missing.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The table name is spliced into the SQL text, so only fixed names such as plx::kSeedTable are
// passed here. A constant with no row reads as -1.
double Constant(Database& db, const QString& name, const QString& table = "Constants") {
    auto r = db.first("SELECT Const_Value FROM " + table + " WHERE Const_Name = ?", {name});
    return r ? r->num("Const_Value") : -1;
}

// The handle is released when the function returns, before the caller compares the file's bytes.
void SetConstant(const QString& path, const QString& name, double value) {
    auto db = Database::open(path, plxtest::kPassword);
    db->exec("UPDATE Constants SET Const_Value = ? WHERE Const_Name = ?", {value, name});
}

/// Files grow no larger than `bytes` while it lives, as on a disk that is nearly full.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored so that a write past the limit fails with an error instead of killing the
    // test process. Only the soft limit is lowered and the hard limit stays, so the destructor can
    // raise the soft limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = old_;
        lower.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler comes back, so no write can trip the signal in
        // between.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The member order matters: home must exist before folder and copy are built from its path. Each
// test gets a fresh master and a fresh temporary home.
class UserCopyTest : public ::testing::Test {
  protected:
    plxtest::CatalogueCopy master;  // the installation's, version 1
    QTemporaryDir home;
    QString folder = home.filePath("corvane-pillarix");
    QString copy = folder + "/KP-Wall.dat";
    void SetUp() override {
        QDir().mkpath(folder);
        // The master is stamped as version 1, which prepare() then reports as masterVersion.
        master.open()->execScript("PRAGMA user_version = 1");
    }
    UserCopyResult prepare() { return plx::PrepareUserCopy(master.path, copy, plxtest::kPassword); }
    QStringList leftInFolder() const {
        // Hidden entries are listed too, so a dot-named leftover or part file would make the
        // folder comparison fail.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(UserCopyTest, TheFirstStartCopiesTheMasterForTheUserAlone) {
    const UserCopyResult r = prepare();
    EXPECT_EQ(r.action, Action::Copied);
    EXPECT_EQ(r.masterVersion, 1);
    EXPECT_EQ(leftInFolder(), QStringList({"KP-Wall.dat"}));
    // The copy may be read and written only by its owner, with no group or other bits.
    EXPECT_EQ(QFile::permissions(copy),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    auto db = Database::open(copy, plxtest::kPassword);
    EXPECT_EQ(plx::CatalogueVersion(*db), 1);
    // The seed table starts out as the master's constants, the same values the Constants table
    // holds.
    EXPECT_EQ(Constant(*db, "DEFL", plx::kSeedTable), Constant(*db, "DEFL"));

    // Started again with the same master: the copy is the user's and stays as it is.
    SetConstant(copy, "CURV", 1.15);
    const QByteArray before = Bytes(copy);
    // Same master version, so None: the user's CURV edit must survive byte for byte.
    EXPECT_EQ(prepare().action, Action::None);
    EXPECT_EQ(Bytes(copy), before);
}

TEST_F(UserCopyTest, ANewerMasterReplacesTheCopyKeepingTheConstantsTheUserChanged) {
    prepare();
    SetConstant(copy, "CURV", 1.15);  // the user's, in the settings dialog
    {
        auto db = master.open();  // the next release: version 2, two constants revised
        db->execScript("PRAGMA user_version = 2");
        db->exec("UPDATE Constants SET Const_Value = 200 WHERE Const_Name = 'DEFL'");
        db->exec("UPDATE Constants SET Const_Value = 0.95 WHERE Const_Name = 'CURV'");
    }
    const UserCopyResult r = prepare();
    EXPECT_EQ(r.action, Action::Replaced);
    EXPECT_EQ(r.copyVersion, 1);
    EXPECT_EQ(r.masterVersion, 2);
    // Only CURV differs from its seed value in the old copy, so only CURV is kept. DEFL was never
    // touched and takes the master's 200.
    EXPECT_EQ(r.kept, QStringList({"CURV"}));
    auto db = Database::open(copy, plxtest::kPassword);
    EXPECT_EQ(plx::CatalogueVersion(*db), 2);
    EXPECT_DOUBLE_EQ(Constant(*db, "CURV"), 1.15);  // the user's value wins
    EXPECT_DOUBLE_EQ(Constant(*db, "DEFL"), 200);   // one the user left follows the master
    // The new seed is the master's, so the next release still knows CURV as the user's.
    EXPECT_DOUBLE_EQ(Constant(*db, "CURV", plx::kSeedTable), 0.95);
    EXPECT_EQ(leftInFolder(), QStringList({"KP-Wall.dat"}));
}

TEST_F(UserCopyTest, AMasterOrADiskThatFailsLeavesNoPartFileAndTheOldCopy) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        bool masterFault;
        const char* says;
    };
    const Case cases[] = {
        {"missing master", [&] { QFile::remove(master.path); }, true, "is missing"},
        {"not a catalogue", [&] { plxtest::WriteFile(master.path, QByteArray(8192, 'x')); }, true,
         "cannot be used"},
        {"full disk", [] {}, false, "Check that the disk has space"},
    };
    // Each fault runs twice: with no copy yet, and with a version-1 copy that a master stamped as
    // version 7 should replace.
    for (bool renewing : {false, true}) {
        for (const Case& c : cases) {
            // Master and folder are rebuilt on every pass, because the case before may have
            // deleted or overwritten them.
            QFile::remove(master.path);
            QFile::copy(plxtest::CataloguePath(), master.path);
            QFile::setPermissions(master.path, QFile::ReadOwner | QFile::WriteOwner);
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            QByteArray old;
            if (renewing) {
                prepare();
                old = Bytes(copy);
                master.open()->execScript("PRAGMA user_version = 7");
            }
            c.spoil();
            try {
                std::optional<FileSizeLimit> limit;
                // Half the master's size cannot hold a full copy. The optional lives in the try
                // block, so the limit is gone by the time a catch handler or a later check runs.
                if (QString(c.name) == "full disk") limit.emplace(Bytes(master.path).size() / 2);
                prepare();
                // Reached only if prepare() returned without throwing.
                ADD_FAILURE() << c.name << ": no failure";
            } catch (const plx::MasterError& e) {
                EXPECT_TRUE(c.masterFault) << c.name << ": " << e.what();
                EXPECT_TRUE(e.text().contains(c.says)) << c.name << ": " << e.what();
            } catch (const plx::DbError& e) {
                EXPECT_FALSE(c.masterFault) << c.name << ": " << e.what();
                EXPECT_TRUE(e.text().contains(c.says)) << c.name << ": " << e.what();
                EXPECT_EQ(e.fault(), plx::DbFault::Storage) << c.name;
            }
            // Nothing partial is left behind: an empty folder on a first start, or only the
            // untouched old copy when renewing.
            EXPECT_EQ(leftInFolder(), renewing ? QStringList({"KP-Wall.dat"}) : QStringList())
                << c.name;
            if (renewing) EXPECT_EQ(Bytes(copy), old) << c.name;
        }
    }
}

TEST_F(UserCopyTest, CompactionKeepsTheCopysVersionAndMode) {
    prepare();
    // With umask 022 a fresh file would get group and other read bits. The expected owner-only
    // mode shows that compaction carries over the copy's mode. The mask is restored before any
    // assertion.
    const mode_t oldMask = umask(022);
    std::unique_ptr<Database> db = Database::open(copy, plxtest::kPassword);
    plx::CompactDatabase(db, copy, folder + "/Temp.mdb", plxtest::kPassword);
    umask(oldMask);
    EXPECT_EQ(QFile::permissions(copy),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(plx::CatalogueVersion(*Database::open(copy, plxtest::kPassword)), 1);
    // The Temp.mdb scratch file must be gone once compaction is done.
    EXPECT_EQ(leftInFolder(), QStringList({"KP-Wall.dat"}));
}

}  // namespace
