// Start-up driven through the real program, headless.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using Install = plxtest::TempInstallation;

struct ProcessRun {
    int exitCode = -1;
    QString err;
    bool exited = false;
};

/// `runtime`: the user's runtime folder, where a window listens for later starts.
QProcess* Start(const QStringList& args, const QString& runtime = QString()) {
    // Returns a heap-allocated process that the caller owns; both callers wrap it in a unique_ptr
    // at once, so it is deleted, and killed if still running, when they finish.
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the windowed program start without any display server.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Giving each run its own runtime folder makes two runs with different folders behave as two
    // users whose windows cannot reach each other; with no folder given, the inherited one
    // applies.
    if (!runtime.isEmpty()) env.insert("XDG_RUNTIME_DIR", runtime);
    p->setProcessEnvironment(env);
    p->start(PLX_CRVPLX, args);
    p->waitForStarted();
    return p;
}

// Runs the program with a 60-second limit and collects its status and standard error; `exited`
// tells the caller whether it ended on its own.
ProcessRun RunToEnd(const QStringList& args, const QString& runtime = QString()) {
    std::unique_ptr<QProcess> p(Start(args, runtime));
    ProcessRun r;
    r.exited = p->waitForFinished(60000);
    // On a timeout the process is killed and reaped before its status is read, and `exited` stays
    // false so the caller's ASSERT reports the hang.
    if (!r.exited) p->kill(), p->waitForFinished();
    r.exitCode = p->exitCode();
    // Standard error is read only after the process has ended, so the text holds everything the
    // program wrote to it.
    r.err = QString::fromUtf8(p->readAllStandardError());
    return r;
}

// The result of open is ignored: a missing or unreadable file gives an empty array. That is what
// the lock polling below relies on before the lock exists.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

/// Waits until a started program holds the lock (the file names its pid).
bool HoldsLock(QProcess& p, const QString& lockPath) {
    // Polls up to 300 times at 100 ms intervals, about 30 seconds. The newline in the prefix keeps
    // pid 12 from matching a lock that starts "123\n".
    for (int i = 0; i < 300; ++i) {
        if (FileBytes(lockPath).startsWith(QByteArray::number(p.processId()) + "\n")) return true;
        // Stops at once when the program has already ended, for example after refusing to start,
        // instead of waiting out the full 30 seconds.
        if (p.state() == QProcess::NotRunning) return false;
        QThread::msleep(100);
    }
    return false;
}

}  // namespace

// Each case spoils its own fresh installation, runs the program and expects a nonzero status, the
// error text, an unchanged database and no lock file.
TEST(Startup, BadConfigurationOrDatabaseIsReportedAndNothingIsTouched) {
    struct Case {
        const char* name;
        std::function<void(Install&)> spoil;
        const char* expect;
    } cases[] = {
        {"missing configuration", [](Install& in) { QFile::remove(in.ini); }, "configuration file"},
        {"wrong base folder",
         [](Install& in) { in.writeIni("BIN", "KP-Wall.dat", "", "/nonexistent/plx"); },
         "does not exist"},
        {"wrong database folder", [](Install& in) { in.writeIni("NOPE", "KP-Wall.dat", ""); },
         "DBDIR"},
        {"missing database", [](Install& in) { in.writeIni("BIN", "Other.dat", ""); },
         "does not exist"},
        {"wrong password", [](Install& in) { in.writeIni("BIN", "KP-Wall.dat", "secret"); },
         "password is wrong"},
        {"truncated database",
         [](Install& in) {
             // Keeps only the first 4096 bytes of the catalogue.
             QByteArray b = FileBytes(in.db());
             plxtest::WriteFile(in.db(), b.left(4096));
         },
         "KP-Wall.dat"},
        {"missing table",
         [](Install& in) {
             // Opens the catalogue directly with the test password and removes a table the program
             // needs at start-up.
             auto db = plx::Database::open(in.db(), plxtest::kPassword);
             db->execScript("DROP TABLE Gust_Values");
         },
         "Gust_Values"},
    };
    for (const auto& c : cases) {
        Install in;
        c.spoil(in);
        // Snapshot taken after spoiling, so the comparison below shows that start-up itself wrote
        // nothing to the database.
        const QByteArray before = FileBytes(in.db());
        ProcessRun r = RunToEnd({"--no-splash", "--ini", in.ini});
        ASSERT_TRUE(r.exited) << c.name;
        EXPECT_NE(r.exitCode, 0) << c.name;
        EXPECT_TRUE(r.err.contains("Unexpected Error - Main: "))
            << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.expect)) << c.name << ": " << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("QmRv")) << "the password must never be shown";
        EXPECT_EQ(FileBytes(in.db()), before) << c.name;
        // The lock file beside the database must never have been created: every one of these
        // failures has to stop the program before it takes the lock.
        EXPECT_FALSE(QFile::exists(in.dir.filePath("BIN/KP-Wall.ldb"))) << c.name;
    }
}

// For each stale lock content, a first program must take the lock over. A second start by the same
// user must hand over and end with status 0. A start from another user's runtime folder must be
// refused.
TEST(Startup, SecondInstanceRefusedStaleLockTakenOver) {
    Install in;
    const QString lock = in.dir.filePath("BIN/KP-Wall.ldb");
    // Left behind by a crash: a lock naming a process that no longer runs, and an old
    // unreadable one (a crash between creating the file and writing into it).
    for (const QByteArray& stale :
         {QByteArray("999999\nCrvPlx\n") + QSysInfo::machineHostName().toUtf8() + "\n",
          QByteArray("garbage")}) {
        // Writes the stale content, then opens the file so that its modification time can be set
        // an hour into the past, making the lock look old.
        plxtest::WriteFile(lock, stale);
        QFile old(lock);
        ASSERT_TRUE(old.open(QIODevice::ReadWrite));
        ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
        old.close();
        // Both temporary folders are removed at the end of each pass.
        QTemporaryDir mine, another;  // two users' runtime folders
        // HoldsLock succeeds only once the lock file starts with this program's pid, that is,
        // after the stale content has been replaced.
        std::unique_ptr<QProcess> first(Start({"--no-splash", "--ini", in.ini}, mine.path()));
        ASSERT_TRUE(HoldsLock(*first, lock))
            << QString::fromUtf8(first->readAllStandardError()).toStdString();

        // The same user's second start hands over to the window and ends; one that cannot
        // reach it is refused.
        ProcessRun same = RunToEnd({"--no-splash", "--ini", in.ini}, mine.path());
        ASSERT_TRUE(same.exited);
        EXPECT_EQ(same.exitCode, 0) << same.err.toStdString();
        EXPECT_FALSE(same.err.contains("already running")) << same.err.toStdString();

        // Same installation, but a runtime folder in which the first program's window cannot be
        // found.
        ProcessRun second = RunToEnd({"--no-splash", "--ini", in.ini}, another.path());
        ASSERT_TRUE(second.exited);
        EXPECT_NE(second.exitCode, 0);
        EXPECT_TRUE(second.err.contains(
            "Invalid Corvane Pillarix Instance: An instance of this program is already running.  "
            "This instance of Corvane Pillarix will be exited."))
            << second.err.toStdString();

        // The first program is killed so that the next pass starts with no holder. The lock file
        // it leaves is overwritten by the next stale content.
        first->kill();
        first->waitForFinished();
    }
}

// Each case prepares the lock path in a way the program must not take over: an empty file, a
// folder or a dangling link. The search command must then end with status 3, say why on standard
// error, and leave the path as it was.
TEST(Startup, AFreshOrOddLockIsNotTakenOver) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* expect;
    } cases[] = {
        // Another instance between creating its lock file and writing its name into it.
        {"fresh empty lock", [](const QString& p) { plxtest::WriteFile(p, QByteArray()); },
         "An instance of this program is already running."},
        {"folder", [](const QString& p) { QDir().mkpath(p); }, "is a folder"},
        {"dangling link", [](const QString& p) { QFile::link(p + QStringLiteral(".gone"), p); },
         "is a link to nothing"},
    };
    for (const auto& c : cases) {
        Install in;
        const QString lock = in.dir.filePath("BIN/KP-Wall.ldb");
        c.make(lock);
        // Uses the search command on an example design rather than opening the window.
        ProcessRun r =
            RunToEnd({"--search", PLX_SOURCE_DIR "/examples/column-ibc.kpw", "--ini", in.ini});
        ASSERT_TRUE(r.exited) << c.name;
        EXPECT_EQ(r.exitCode, 3) << c.name;
        EXPECT_TRUE(r.err.contains(c.expect)) << c.name << ": " << r.err.toStdString();
        // isSymLink is checked first because exists() follows the link and is false for a dangling
        // one.
        EXPECT_TRUE(QFileInfo(lock).isSymLink() || QFileInfo::exists(lock))
            << c.name << ": the lock must be left alone";
    }
}

// A display that names no running server: the window says so and ends with status 2, where Qt
// alone would abort; nothing of the installation is touched.
TEST(Startup, AnUnreachableDisplayEndsWithStatusTwo) {
    Install install;
    // Starting from this number, the loop moves up until no X socket file of that number exists,
    // so the display named below has no server behind it.
    int n = 4711;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) ++n;
    // The extra entry sets DISPLAY for this run only.
    const plxtest::CrvRun r =
        plxtest::Crv({"--no-splash", "--ini", install.ini}, {QStringLiteral("DISPLAY=:%1").arg(n)});
    EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("the display \":%1\" cannot be reached").arg(n)))
        << r.err.toStdString();
    // The lock must not exist afterwards, so the program ends before it takes the lock.
    EXPECT_FALSE(QFile::exists(install.dir.filePath("BIN/KP-Wall.ldb")));
}

TEST(Startup, ACopiedInstallationRunsOnItsOwnCatalogue) {
    // The built folder copied elsewhere, as a designer would copy an installation.
    QTemporaryDir dir;
    // Rebuilds the layout of the built installation in a temporary folder: the executable and its
    // configuration at the top, the catalogue under BIN.
    const QString copy = dir.filePath("copy");
    QDir().mkpath(copy + "/BIN");
    for (const char* f : {"CrvPlx", "CrvPlx.Ini", "BIN/KP-Wall.dat"})
        ASSERT_TRUE(QFile::copy(QString(PLX_INSTALL_TREE "/") + f, copy + "/" + f)) << f;
    // QFile::copy carries the source's permissions over, so the copied catalogue is made readable
    // and writable by its owner explicitly.
    QFile::setPermissions(copy + "/BIN/KP-Wall.dat", QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = FileBytes(PLX_TEST_CATALOGUE);
    QProcess p;
    // No --ini is passed, so the copy has to find its configuration and catalogue by itself. The
    // checks below expect the test catalogue to be unchanged and the copy's own catalogue to hold
    // solutions.
    p.start(copy + "/CrvPlx", {"--search", PLX_SOURCE_DIR "/examples/column-ibc.kpw"});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(FileBytes(PLX_TEST_CATALOGUE), original);
    auto db = plx::Database::open(copy + "/BIN/KP-Wall.dat", plxtest::kPassword);
    EXPECT_GT(db->first("SELECT COUNT(*) AS n FROM Solution_List")->num("n"), 0);
}
