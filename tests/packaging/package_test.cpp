// The Debian package as a workstation gets it: unpacked into a read-only folder, checked by
// Debian's tools, and run by several users, each in their own folders. The package itself is
// built once by cpack (the CTest fixture packaging.BuildPackage).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include "catalogue/database.h"
#include "shell/config.h"
#include "support/testsupport.h"

namespace {

using plx::Database;

// Result of one child process. When Exec kills a process for running too long it returns before
// reading any output, so out and err stay empty in that case.
struct Outcome {
    int exitCode = -1;  // -1: crashed or did not end
    QString out, err;
};

/// Runs a program with exactly the environment given (NAME=VALUE), nothing inherited.
Outcome Exec(const QString& program, const QStringList& args, const QStringList& env = {},
             const QString& workDir = QString()) {
    QProcess p;
    QProcessEnvironment e;
    // PATH and LANG are inserted before the caller's entries, so an entry in env with the same
    // name replaces them.
    e.insert("PATH", "/usr/sbin:/usr/bin:/sbin:/bin");
    e.insert("LANG", "C.UTF-8");
    // Splits at the first '=' only. section('=', 0, 0) is the name and section('=', 1) is
    // everything after it, so "A=b=c" sets A to "b=c".
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    p.setProcessEnvironment(e);
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    p.start(program, args);
    Outcome r;
    // Three minutes at most. On timeout the process is killed and reaped, and the default Outcome
    // (exitCode -1, no output) is returned.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash is reported as -1, so it cannot be mistaken for a status the program chose to
    // return.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Returns the whole content of the file. A file that cannot be opened gives an empty array,
// because readAll on an unopened QFile reads nothing.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// SHA-256 over every entry below dir, hidden and system entries included. Sorting the paths first
// makes the digest independent of iteration order. An added, removed or renamed entry, or changed
// file content, changes the digest. Permission bits and timestamps are not part of it.
QByteArray TreeDigest(const QString& dir) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext()) entries << it.next();
    entries.sort();
    for (const QString& e : entries) {
        h.addData(e.toUtf8());
        // isFile follows links, so links are excluded explicitly. A link contributes only its
        // path, never its target's bytes.
        if (QFileInfo(e).isFile() && !QFileInfo(e).isSymLink()) h.addData(Bytes(e));
    }
    return h.result();
}

// Opens its own connection with the test password on every call and returns -1 when no product
// matches. Constant below works the same way on the Constants table.
double CompPar(const QString& db, int product) {
    auto row = Database::open(db, plxtest::kPassword)
                   ->first("SELECT CompPar FROM Product_Specs WHERE Product_ID = ?", {product});
    return row ? row->num("CompPar") : -1;
}

double Constant(const QString& db, const QString& name) {
    auto row = Database::open(db, plxtest::kPassword)
                   ->first("SELECT Const_Value FROM Constants WHERE Const_Name = ?", {name});
    return row ? row->num("Const_Value") : -1;
}

// Polls every 100 ms until done holds, then asks once more after the last sleep, so a condition
// met during that sleep still counts. With the default 30000 ms, done is called at most 301 times.
bool WaitFor(const std::function<bool()>& done, int ms = 30000) {
    for (int waited = 0; waited < ms; waited += 100) {
        if (done()) return true;
        QThread::msleep(100);
    }
    return done();
}

/// A user of a shared workstation: a home folder and the environment a login gives.
struct User {
    QString name;  // "" for the account running the tests
    QString home;
    // A login's environment reduced to HOME and USER. The account running the tests is reported as
    // "tester".
    QStringList env() const {
        return {"HOME=" + home, "USER=" + (name.isEmpty() ? QString("tester") : name)};
    }
    // The per-user data folder, derived from home alone. The tests look for the catalogue copy and
    // its key here.
    QString data() const { return home + "/.local/share/corvane-pillarix"; }
    QString copy() const { return data() + "/KP-Wall.dat"; }
    /// Runs a program as this user.
    Outcome run(const QString& program, const QStringList& args,
                const QStringList& extra = {}) const {
        // The test account needs no switch: Exec already gives the program only these variables
        // plus the extras.
        if (name.isEmpty()) return Exec(program, args, env() + extra);
        // runuser switches account, and env -i then drops whatever runuser passed on. The program
        // sees only HOME, USER, the extras, PATH and LANG.
        QStringList full{"-u", name, "--", "env", "-i"};
        full << env() << extra << "PATH=/usr/bin:/bin"
             << "LANG=C.UTF-8" << program << args;
        return Exec("runuser", full);
    }
};

// Unpacks the package once per suite into a shared read-only tree. Each test gets its own scratch
// folder for homes, relocated copies and desktop data.
class PackageTest : public ::testing::Test {
  protected:
    // Runs once before all tests. A problem is stored in failure instead of asserted, because
    // SetUp later turns it into a failure of every test.
    static void SetUpTestSuite() {
        // Kept on the heap so the unpacked tree outlives each test and is removed only in
        // TearDownTestSuite.
        work = new QTemporaryDir;
        // Other users must reach the unpacked installation and the designs.
        QFile::setPermissions(work->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther);
        const QStringList debs =
            QDir(PLX_PACKAGE_DIR).entryList({"corvane-pillarix_*_amd64.deb"}, QDir::Files);
        // Exactly one package must match the pattern. Zero or several matches are recorded, with
        // the names found, as the suite's failure.
        if (debs.size() != 1) {
            failure = "expected one package in " PLX_PACKAGE_DIR ", found: " + debs.join(", ");
            return;
        }
        // PLX_PACKAGE_DIR is a string literal, joined to "/" at compile time.
        deb = QStringLiteral(PLX_PACKAGE_DIR "/") + debs.first();
        root = work->filePath("root");
        const Outcome x = Exec("dpkg-deb", {"-x", deb, root});
        if (x.exitCode != 0) {
            failure = "dpkg-deb -x failed: " + x.err;
            return;
        }
        // The installation as a workstation has it: nobody may write into it.
        Exec("chmod", {"-R", "a-w", root});
        designs = work->filePath("designs");
        QDir().mkpath(designs);
        // The design is copied next to the installation inside work, whose modes were opened above
        // so other accounts can read it.
        for (const char* name : {"column-ibc.kpw"})
            QFile::copy(QStringLiteral(PLX_SOURCE_DIR "/examples/") + name, designs + "/" + name);
    }
    static void TearDownTestSuite() {
        // Write permission is given back first, because the read-only tree left by chmod a-w could
        // not be deleted otherwise.
        if (work) Exec("chmod", {"-R", "u+w", work->path()});
        delete work;
        work = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so no test runs against a missing or
        // broken unpacking.
        if (!failure.isEmpty()) FAIL() << failure.toStdString();
    }

    static QString app() { return root + "/opt/corvane-pillarix"; }
    static QString design() { return designs + "/column-ibc.kpw"; }
    /// A writable copy of the installation in a folder of its own: the package unpacked
    /// somewhere else.
    QString relocated() {
        // Each call makes a new numbered folder whose name contains spaces, so the program also
        // runs from a path with spaces.
        const QString to =
            scratch.filePath(QString("some where %1/corvane-pillarix").arg(++relocations));
        QDir().mkpath(QFileInfo(to).absolutePath());
        // cp -a keeps modes and links; the chmod then restores the write bits that a-w removed on
        // the shared tree.
        Exec("cp", {"-a", app(), to});
        Exec("chmod", {"-R", "u+w", to});
        return to;
    }
    // An empty name runs as the current account, with a home inside this test's scratch folder.
    User me() { return {QString(), scratch.filePath("home")}; }

    // Shared by every test of the suite and set only in SetUpTestSuite. root is the unpacked tree,
    // designs the staged examples.
    static inline QTemporaryDir* work = nullptr;
    static inline QString deb, root, designs, failure;
    // Created per test and removed with the fixture, together with everything written below it.
    QTemporaryDir scratch;
    // Numbers the relocated copies within one test, starting at 1.
    int relocations = 0;
};

TEST_F(PackageTest, HoldsTheInstallationAndItsDesktopFilesWhichDebiansToolsAccept) {
    const QString share = root + "/usr/share";
    for (const QString& f :
         {app() + "/CrvPlx", app() + "/PLXUpdate2009", app() + "/CrvPlx.Ini",
          app() + "/BIN/KP-Wall.dat", app() + "/Help/PxHelp.qch", app() + "/Pictures/Splash.jpg",
          app() + "/Docs/OccupancyI.html", share + "/applications/com.corvane.Pillarix.desktop",
          share + "/metainfo/com.corvane.Pillarix.metainfo.xml",
          share + "/mime/packages/com.corvane.Pillarix.xml",
          share + "/icons/hicolor/scalable/apps/com.corvane.Pillarix.svg",
          share + "/icons/hicolor/16x16/apps/com.corvane.Pillarix.png",
          share + "/icons/hicolor/256x256/apps/com.corvane.Pillarix.png",
          share + "/doc/corvane-pillarix/copyright", share + "/doc/corvane-pillarix/changelog.gz",
          share + "/man/man1/pillarix.1.gz"})
        EXPECT_TRUE(QFileInfo(f).isFile()) << f.toStdString();
    // Checked as text: the link is absolute and names the installed location, not a path inside
    // root.
    EXPECT_EQ(QFileInfo(root + "/usr/bin/pillarix").symLinkTarget(),
              "/opt/corvane-pillarix/CrvPlx");
    // The installed configuration names no folder of the machine it was built on.
    const QString ini = app() + "/CrvPlx.Ini";
    EXPECT_EQ(plx::GetIniValue(ini, "DIRS", "BASEDIR"), ".");
    EXPECT_EQ(plx::GetIniValue(ini, "INSTALL", "PERUSER"), "1");
    // PLX_BUILD_DIR is compared as raw bytes, so any mention of the build folder fails the test.
    EXPECT_FALSE(Bytes(ini).contains(PLX_BUILD_DIR));

    const Outcome listing = Exec("dpkg-deb", {"-c", deb});
    // Matches anywhere in the listing, so any packaged path containing "test_" fails.
    EXPECT_FALSE(listing.out.contains("test_")) << "tests are not packaged";
    EXPECT_FALSE(listing.out.contains("_bench"));
    // file(1) prints ", stripped" for a binary without symbols.
    EXPECT_TRUE(Exec("file", {app() + "/CrvPlx"}).out.contains(", stripped"));
    const QString depends = Exec("dpkg-deb", {"-f", deb, "Depends"}).out;
    EXPECT_TRUE(depends.contains("libqt6widgets6") && depends.contains("libsqlcipher"))
        << depends.toStdString();
    // A long description: at least ten lines in the Description field.
    EXPECT_GE(Exec("dpkg-deb", {"-f", deb, "Description"}).out.count('\n'), 10);

    const Outcome desktop =
        Exec("desktop-file-validate", {share + "/applications/com.corvane.Pillarix.desktop"});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out.toStdString() << desktop.err.toStdString();
    // The exit status alone is not enough: a warning would print text and still exit 0.
    EXPECT_EQ(desktop.out, "");
    const Outcome appstream =
        Exec("appstreamcli",
             {"validate", "--no-net", share + "/metainfo/com.corvane.Pillarix.metainfo.xml"});
    EXPECT_EQ(appstream.exitCode, 0) << appstream.out.toStdString();
    const Outcome lintian = Exec("lintian", {deb});
    EXPECT_FALSE(lintian.out.contains("E: ")) << lintian.out.toStdString();
    EXPECT_FALSE(lintian.out.contains("W: ")) << lintian.out.toStdString();
    EXPECT_TRUE(lintian.exitCode == 0) << lintian.out.toStdString() << lintian.err.toStdString();

    // The desktop finds the design type by name and by content, and opens it with the program.
    const QString desk = scratch.filePath("share");
    QDir().mkpath(desk);
    Exec("cp", {"-r", share + "/mime", share + "/applications", desk});
    Exec("chmod", {"-R", "u+w", desk});
    Exec("update-mime-database", {desk + "/mime"});
    Exec("update-desktop-database", {desk + "/applications"});
    QDir().mkpath(scratch.filePath("bin"));
    QFile::link(app() + "/CrvPlx", scratch.filePath("bin/pillarix"));
    // A copy without the extension can only be typed by its content.
    QFile::copy(design(), scratch.filePath("noext"));
    // XDG_DATA_DIRS puts the copied data first. The bin folder with the pillarix link makes the
    // program reachable through PATH, as the desktop entry expects.
    const QStringList env{"XDG_DATA_DIRS=" + desk + ":/usr/share", "HOME=" + scratch.path(),
                          "PATH=" + scratch.filePath("bin") + ":/usr/bin:/bin"};
    const Outcome type = Exec(
        "gio", {"info", "-a", "standard::content-type", design(), scratch.filePath("noext")}, env);
    // Two matches: one for the .kpw file (found by name) and one for noext (found by content).
    EXPECT_EQ(type.out.count("content-type: application/x-pillarix-design"), 2)
        << type.out.toStdString() << type.err.toStdString();
    const Outcome handler = Exec("gio", {"mime", "application/x-pillarix-design"}, env);
    EXPECT_TRUE(
        handler.out.startsWith("Default application for “application/x-pillarix-design”: "
                               "com.corvane.Pillarix.desktop"))
        << handler.out.toStdString();
}

TEST_F(PackageTest, TwoUsersEachWorkOnTheirOwnCatalogueAndTheInstallationStaysAsItIs) {
    // useradd, userdel and chown need root.
    if (geteuid() != 0) GTEST_SKIP() << "creating the two users needs root";
    QList<User> users;
    for (const char* name : {"plxpkg1", "plxpkg2"}) {
        const User u{name, work->filePath(QString("home-") + name)};
        // The status is ignored, since the account usually does not exist.
        Exec("userdel", {u.name});  // left over from an aborted run
        ASSERT_EQ(Exec("useradd", {"--no-create-home", "--home-dir", u.home, "--shell",
                                   "/usr/sbin/nologin", u.name})
                      .exitCode,
                  0);
        QDir().mkpath(u.home);
        // A trailing colon makes chown also set the group to the user's login group.
        Exec("chown", {u.name + ":", u.home});
        users << u;
    }
    // The destructor removes both accounts even when an ASSERT returns from the test early.
    struct Cleanup {
        QList<User>& users;
        ~Cleanup() {
            for (const User& u : users) Exec("userdel", {u.name});
        }
    } cleanup{users};

    // Digest of the whole installation before either user runs the program. It is compared after
    // the runs and again after the update.
    const QByteArray before = TreeDigest(root);
    for (const User& u : users) {
        const Outcome check = u.run(app() + "/CrvPlx", {"--check", design()});
        EXPECT_EQ(check.exitCode, 0) << u.name.toStdString() << ": " << check.err.toStdString();
        EXPECT_TRUE(check.out.contains("Outcome: PASS")) << check.out.toStdString();
        const Outcome search =
            u.run(app() + "/CrvPlx", {"--search", design(), "--products", "1,2", "--widths", "1.75",
                                      "--depths", "9.25,11.875"});
        EXPECT_EQ(search.exitCode, 0) << u.name.toStdString() << ": " << search.err.toStdString();

        const QFileInfo copy(u.copy());
        ASSERT_TRUE(copy.isFile()) << u.name.toStdString();
        // The copy belongs to the same owner as the home folder, which is the user.
        EXPECT_EQ(copy.ownerId(), QFileInfo(u.home).ownerId());
        EXPECT_EQ(copy.permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // entryList sorts by name, so the exact list also rules out any extra file.
        EXPECT_EQ(QDir(u.data()).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"KP-Wall.dat", "KP-Wall.key"}))
            << "no lock, part or temporary file stays behind";
        // The catalogue's key is the user's alone, as the copy is.
        EXPECT_EQ(QFileInfo(u.data() + "/KP-Wall.key").permissions(),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        EXPECT_TRUE(QFileInfo(u.home + "/.config/corvane-pillarix/CrvPlx.Ini").isFile());
    }
    EXPECT_EQ(TreeDigest(root), before) << "the installation was changed";

    // The update program, run by the first user: their copy is corrected, the installation
    // (theirs to read only) and the other user's copy are left as they are.
    const Outcome update = users[0].run(app() + "/PLXUpdate2009", {"-silent"});
    EXPECT_EQ(update.exitCode, 0) << update.err.toStdString();
    EXPECT_TRUE(update.err.contains("Left the installation's databases"))
        << update.err.toStdString();
    // 500 comes only from the update. The second user's copy and the master keep 2900, which shows
    // the update wrote into the first user's copy alone.
    EXPECT_EQ(CompPar(users[0].copy(), 5), 500);
    EXPECT_EQ(CompPar(users[1].copy(), 5), 2900);
    EXPECT_EQ(CompPar(app() + "/BIN/KP-Wall.dat", 5), 2900);
    EXPECT_TRUE(QFileInfo(users[0].data() + "/DBUpdate.txt").isFile());
    EXPECT_EQ(TreeDigest(root), before);
}

TEST_F(PackageTest, ANewerMasterRenewsTheUsersCopyKeepingTheConstantsTheyChanged) {
    // Unpacked anywhere, it runs on its own files.
    const QString inst = relocated();
    const User user = me();
    Outcome r = user.run(inst + "/CrvPlx", {"--check", design()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(user.copy()).isFile());
    // The master's version is read before the test edits the master. The edits below raise it by
    // one.
    const int version = plx::CatalogueVersion(*Database::open(inst + "/BIN/KP-Wall.dat", "QmRv"));
    EXPECT_GE(version, 1);

    {  // The user changes a constant in the settings dialog.
        auto db = Database::open(user.copy(), plxtest::kPassword);
        db->exec("UPDATE Constants SET Const_Value = 1.15 WHERE Const_Name = 'CURV'");
    }
    {  // An upgrade brings a newer catalogue that revises two constants.
        auto db = Database::open(inst + "/BIN/KP-Wall.dat", plxtest::kPassword);
        // Raising user_version by one marks the master as newer than the user's copy.
        db->execScript(QString("PRAGMA user_version = %1").arg(version + 1));
        db->exec("UPDATE Constants SET Const_Value = 200 WHERE Const_Name = 'DEFL'");
        db->exec("UPDATE Constants SET Const_Value = 0.95 WHERE Const_Name = 'CURV'");
    }
    r = user.run(inst + "/CrvPlx", {"--check", design()});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Only CURV is named: DEFL was never changed by the user, so it simply takes the master's
    // value.
    EXPECT_TRUE(
        r.err.contains("so your copy was replaced by it. The design constants you had "
                       "changed were kept: CURV."))
        << r.err.toStdString();
    EXPECT_EQ(plx::CatalogueVersion(*Database::open(user.copy(), plxtest::kPassword)), version + 1);
    // The user's 1.15 wins over the master's 0.95, while DEFL takes the master's 200.
    EXPECT_DOUBLE_EQ(Constant(user.copy(), "CURV"), 1.15);
    EXPECT_DOUBLE_EQ(Constant(user.copy(), "DEFL"), 200);

    // A second start with nothing new must not repeat the notice.
    r = user.run(inst + "/CrvPlx", {"--check", design()});
    EXPECT_FALSE(r.err.contains("replaced")) << "told once";
}

TEST_F(PackageTest, AMasterOrAUserFolderThatFailsStopsWithStatus3AndLeavesNothingHalfDone) {
    struct Case {
        const char* name;
        std::function<void(const QString& inst, const User&)> spoil;
        QStringList extraEnv;
        bool fullDisk;
        const char* says;
    };
    // Each case spoils one thing before a first run on a fresh relocated copy and a fresh home.
    // The says text is looked for in stderr.
    const Case cases[] = {
        {"no master",
         [](const QString& inst, const User&) { QFile::remove(inst + "/BIN/KP-Wall.dat"); },
         {},
         false,
         "is missing"},
        {"a master that is no catalogue",
         [](const QString& inst, const User&) {
             // 40000 bytes of 'x' stand where the catalogue should be.
             plxtest::WriteFile(inst + "/BIN/KP-Wall.dat", QByteArray(40000, 'x'));
         },
         {},
         false,
         "cannot be used"},
        {"a data folder that cannot be made",
         [](const QString&, const User& u) {
             QDir().mkpath(u.home);
             // A plain file named blocked, so any folder to be created below it fails.
             plxtest::WriteFile(u.home + "/blocked", "a file where a folder should be");
         },
         {"XDG_DATA_HOME=BLOCKED"},
         false,
         "could not be created"},
        {"a full disk during the first copy",
         [](const QString&, const User&) {},
         {},
         true,
         "Check that the disk has space"},
    };
    for (const Case& c : cases) {
        const QString inst = relocated();
        const User user{QString(),
                        scratch.filePath(QString("home-%1").arg(c.name).replace(' ', '-'))};
        c.spoil(inst, user);
        QStringList extra = c.extraEnv;
        // The placeholder is replaced per case, pointing XDG_DATA_HOME below the plain file made
        // by spoil.
        extra.replaceInStrings("BLOCKED", user.home + "/blocked/share");
        Outcome r;
        if (c.fullDisk)  // the file size limit stands for a disk that fills up
            r = user.run(
                "/bin/bash",
                {"-c", "ulimit -f 16; exec \"$0\" \"$@\"", inst + "/CrvPlx", "--check", design()},
                extra);
        else
            r = user.run(inst + "/CrvPlx", {"--check", design()}, extra);
        EXPECT_EQ(r.exitCode, 3) << c.name << ": " << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.name << ": " << r.err.toStdString();
        // The master's key may have been kept before the copy failed; nothing else stays.
        QStringList left = QDir(user.data()).entryList(QDir::Files | QDir::Hidden);
        // A kept key is allowed. Any other file left behind (copy, part or temporary) fails the
        // case.
        left.removeAll("KP-Wall.key");
        EXPECT_TRUE(left.isEmpty()) << c.name << ": " << left.join(", ").toStdString();
    }
}

TEST_F(PackageTest, ALaterStartHandsItsDesignToTheRunningWindow) {
    const QString inst = relocated();
    const User user = me();
    QTemporaryDir runtime, elsewhere;  // the user's runtime folder; another session's
    // The offscreen platform needs no display. The runtime folder is where the running window's
    // socket appears.
    const QStringList screen{"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime.path()};

    QProcess first;
    QProcessEnvironment env;
    // Built by hand instead of through Exec, because the first instance must keep running while
    // the test goes on.
    for (const QString& kv : user.env() + screen + QStringList{"PATH=/usr/bin:/bin"})
        env.insert(kv.section('=', 0, 0), kv.section('=', 1));
    first.setProcessEnvironment(env);
    first.start(inst + "/CrvPlx", {"--no-splash"});
    ASSERT_TRUE(first.waitForStarted());
    QString firstErr;
    // Collects the window's stderr across calls into firstErr and reports whether text has
    // appeared yet.
    auto firstSays = [&](const QString& text) {
        first.waitForReadyRead(50);
        firstErr += QString::fromUtf8(first.readAllStandardError());
        return firstErr.contains(text);
    };
    // Waits for the window's socket, or for the process to end. The next line then tells an early
    // exit apart from a start.
    ASSERT_TRUE(WaitFor([&] {
        return !QDir(runtime.path()).entryList({"pillarix-*.socket"}, QDir::System).isEmpty() ||
               first.state() == QProcess::NotRunning;
    }));
    // firstSays("") is streamed to pull in pending stderr before firstErr is printed.
    ASSERT_EQ(first.state(), QProcess::Running) << firstSays("") << firstErr.toStdString();

    // A design named relative to the later start's folder reaches the window as its path.
    Outcome later = Exec(inst + "/CrvPlx", {"gone.kpw"}, user.env() + screen, scratch.path());
    EXPECT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_FALSE(later.err.contains("already running"));
    EXPECT_TRUE(WaitFor([&] { return firstSays("File Not Found"); }, 10000))
        << firstErr.toStdString();

    // Opened from the desktop: gio starts "pillarix FILE", which hands it over too.
    QDir().mkpath(scratch.filePath("share/applications"));
    QFile::copy(root + "/usr/share/applications/com.corvane.Pillarix.desktop",
                scratch.filePath("share/applications/com.corvane.Pillarix.desktop"));
    QDir().mkpath(scratch.filePath("share/mime/packages"));
    QFile::copy(root + "/usr/share/mime/packages/com.corvane.Pillarix.xml",
                scratch.filePath("share/mime/packages/com.corvane.Pillarix.xml"));
    Exec("update-mime-database", {scratch.filePath("share/mime")});
    Exec("update-desktop-database", {scratch.filePath("share/applications")});
    QDir().mkpath(scratch.filePath("bin"));
    QFile::link(inst + "/CrvPlx", scratch.filePath("bin/pillarix"));
    // A design cut short, so that opening it produces a read error the window prints.
    plxtest::WriteFile(scratch.filePath("broken.kpw"), "MemberType=Q\n");
    // Only output after this offset counts, so the earlier "File Not Found" text cannot satisfy
    // the check.
    const int before = firstErr.size();
    const Outcome gio =
        Exec("gio", {"open", scratch.filePath("broken.kpw")},
             user.env() + screen +
                 QStringList{"XDG_DATA_DIRS=" + scratch.filePath("share") + ":/usr/share",
                             "PATH=" + scratch.filePath("bin") + ":/usr/bin:/bin"});
    EXPECT_EQ(gio.exitCode, 0) << gio.err.toStdString();
    EXPECT_TRUE(WaitFor(
        [&] { return firstSays("") && firstErr.mid(before).contains("Input past end of file"); },
        15000))
        << "the window was not handed the design: " << firstErr.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);

    // Another session cannot reach the window: the start is refused as before.
    Outcome refused = Exec(inst + "/CrvPlx", {design()},
                           user.env() + QStringList{"QT_QPA_PLATFORM=offscreen",
                                                    "XDG_RUNTIME_DIR=" + elsewhere.path()});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains("An instance of this program is already running."))
        << refused.err.toStdString();

    first.kill();
    first.waitForFinished();
}

TEST_F(PackageTest, InstallWritesOnlyBelowDestdir) {
    // The process id keeps concurrent runs from sharing a prefix.
    const QString prefix = QDir::tempPath() + "/plx-destdir-" + QString::number(getpid());
    const QString stage = scratch.filePath("stage");
    // Recorded first, so the check after the installs holds whether or not the system already had
    // the entry.
    const bool hadEntry = QFile::exists("/usr/share/applications/com.corvane.Pillarix.desktop");
    // Installs twice: once with all components, once with only the System component.
    for (const QStringList& extra : {QStringList(), QStringList{"--component", "System"}}) {
        const Outcome r =
            Exec(PLX_CMAKE, QStringList{"--install", PLX_BUILD_DIR, "--prefix", prefix} + extra,
                 {"DESTDIR=" + stage});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // Nothing may appear at the prefix itself, only below the staging folder.
    EXPECT_FALSE(QFileInfo::exists(prefix)) << "written outside DESTDIR";
    EXPECT_EQ(QFile::exists("/usr/share/applications/com.corvane.Pillarix.desktop"), hadEntry);
    EXPECT_TRUE(QFileInfo(stage + prefix + "/CrvPlx").isExecutable());
    EXPECT_TRUE(QFileInfo(stage + prefix + "/BIN/KP-Wall.dat").isFile());
    EXPECT_EQ(plx::GetIniValue(stage + prefix + "/CrvPlx.Ini", "DIRS", "BASEDIR"), ".");
    EXPECT_TRUE(QFileInfo(stage + "/usr/share/applications/com.corvane.Pillarix.desktop").isFile());
    // The link names the prefix, not the staging path, so it is correct once the staged files are
    // moved into place.
    EXPECT_EQ(QFileInfo(stage + "/usr/bin/pillarix").symLinkTarget(), prefix + "/CrvPlx");
}

}  // namespace
