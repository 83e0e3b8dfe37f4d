// Output files of the command line never replace what they should not: a device, a pipe or a
// folder; the catalogue, the configuration or a design the run reads. Two designs of one name
// get two reports, an empty name is a usage error, and a name cannot fake a line of the output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using plxtest::Example;

using plxtest::Crv;
using Result = plxtest::CrvRun;

QByteArray Bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

mode_t TypeOf(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class OutputFiles : public ::testing::Test {
  protected:
    plxtest::TempInstallation install;
    QString out(const QString& name) const { return install.dir.filePath(name); }
    /// The three writers of the command line, each aimed at `target`.
    QList<QStringList> writers(const QString& design, const QString& target) const {
        return {{"--check", design, "--report", target, "--ini", install.ini},
                {"--table", design, "--columns", "wind=20", "--csv", target, "--ini", install.ini},
                {"--table", design, "--columns", "wind=20", "--pdf", target, "--ini", install.ini}};
    }
};

}  // namespace

TEST_F(OutputFiles, ATargetThatIsNoRegularFileIsLeftAlone) {
    const QString design = Example("column-ibc.kpw");
    struct Target {
        QString path;
        mode_t type;
    };
    QList<Target> targets;
    const QString fifo = out("pipe.out");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    targets.append({fifo, S_IFIFO});
    // A device node like /dev/full: only root may make one, and a container may forbid it.
    const QString device = out("full.out");
    if (geteuid() == 0 &&
        mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        targets.append({device, S_IFCHR});
    else
        std::fprintf(stderr, "note: no device node made (not root, or not allowed)\n");
    // A folder where a file is meant (--report takes a folder to write into).
    ASSERT_TRUE(QDir().mkpath(out("folder.out")));
    targets.append({out("folder.out"), S_IFDIR});

    for (const Target& t : targets)
        for (const QStringList& args : writers(design, t.path)) {
            if (t.type == S_IFDIR && args.contains("--report")) continue;
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = Crv(args);
            EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains(t.path)) << r.err.toStdString();
            EXPECT_EQ(TypeOf(t.path), t.type);
        }
    // No temporary file is left beside them.
    EXPECT_EQ(QDir(install.dir.path()).entryList({"*.out.*"}, QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(OutputFiles, FilesTheRunReadsAreNeverReplaced) {
    const QString design =
        plxtest::WriteFile(out("Jobs/mine.kpw"), Bytes(Example("column-ibc.kpw")));
    const QString hardLink = out("Jobs/second-name.kpw");
    ASSERT_EQ(
        ::link(QFile::encodeName(design).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString softLink = out("catalogue-link.pdf");
    ASSERT_TRUE(QFile::link(install.db(), softLink));
    const QStringList kept{install.db(), install.ini, design};
    QList<QByteArray> before;
    for (const QString& k : kept) before << Bytes(k);

    // The lock file is kept by its name: a check holds none, the next window would find one.
    const QString lock = out("BIN/KP-Wall.ldb");
    // The catalogue's key file, which the first run leaves beside the lock.
    const QString keyFile = out("BIN/KP-Wall.key");
    for (const QString& target :
         {install.db(), install.ini, lock, keyFile, design, hardLink, softLink})
        for (const QStringList& args : writers(design, target)) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = Crv(args);
            EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("which is never replaced")) << r.err.toStdString();
        }
    for (int i = 0; i < kept.size(); ++i) EXPECT_EQ(Bytes(kept[i]), before[i]) << i;
    EXPECT_TRUE(QFileInfo(softLink).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(lock));
    // Another design of the same run is input too, even one checked later: the first design's
    // report would be the second design's file.
    ASSERT_TRUE(QDir().mkpath(out("r")));
    const QString other =
        plxtest::WriteFile(out("r/mine.pdf"), Bytes(Example("stud-wisconsin.kpw")));
    const QByteArray otherBefore = Bytes(other);
    const Result r =
        Crv({"--check", design, other, "--report", out("r/"), "--json", "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
    EXPECT_EQ(Bytes(other), otherBefore);
    ASSERT_EQ(r.json.size(), 2);
    EXPECT_FALSE(r.json[0].contains("report"));
    EXPECT_EQ(r.json[1]["report"].toString(), out("r/mine-2.pdf"));
}

TEST_F(OutputFiles, ASharedInstallationsOwnFilesAreNeverReplaced) {
    // Each user works on a copy; the installation's catalogue is where every copy comes from.
    // The program runs from the shared installation itself, which makes it per-user.
    QTemporaryDir home;
    QFile ini(install.ini);
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("\n[INSTALL]\nPERUSER=1\n");
    ini.close();
    const QString program = out("CrvPlx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLX_CRVPLX), program));
    const QStringList env{"HOME=" + home.path(), "XDG_CONFIG_HOME=" + home.filePath("config"),
                          "XDG_DATA_HOME=" + home.filePath("data")};
    const QString design = Example("column-ibc.kpw");
    ASSERT_LE(Crv({"--check", design}, env, program).exitCode, 1);
    ASSERT_TRUE(QFileInfo::exists(home.filePath("data/corvane-pillarix/KP-Wall.dat")));
    const QString userIni = home.filePath("config/corvane-pillarix/CrvPlx.Ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userIni).path()));
    plxtest::WriteFile(userIni, "[DIRS]\n");
    const QStringList kept{install.db(), userIni};
    QList<QByteArray> before;
    for (const QString& k : kept) before << Bytes(k);
    for (const QString& target :
         {install.db(), out("BIN/KP-Wall.ldb"), out("BIN/KP-Wall.key"), userIni})
        for (QStringList args : writers(design, target)) {
            args.resize(args.size() - 2);  // no --ini: the installation beside the program
            SCOPED_TRACE(args.join(' ').toStdString());
            const Result r = Crv(args, env, program);
            EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("which is never replaced")) << r.err.toStdString();
        }
    for (int i = 0; i < kept.size(); ++i) EXPECT_EQ(Bytes(kept[i]), before[i]) << i;
}

TEST_F(OutputFiles, TwoDesignsOfOneNameGetTwoReports) {
    ASSERT_TRUE(QDir().mkpath(out("a")) && QDir().mkpath(out("b")));
    const QString first = plxtest::WriteFile(out("a/x.kpw"), Bytes(Example("column-ibc.kpw")));
    const QString second = plxtest::WriteFile(out("b/x.kpw"), Bytes(Example("header-ibc.kpw")));
    const QString folder = out("reports/");
    const Result r =
        Crv({"--check", first, second, "--report", folder, "--json", "--ini", install.ini});
    ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files), QStringList({"x-2.pdf", "x.pdf"}));
    ASSERT_EQ(r.json.size(), 2);
    EXPECT_EQ(r.json[0]["report"].toString(), QDir(folder).filePath("x.pdf"));
    EXPECT_EQ(r.json[1]["report"].toString(), QDir(folder).filePath("x-2.pdf"));
    EXPECT_NE(Bytes(QDir(folder).filePath("x.pdf")), Bytes(QDir(folder).filePath("x-2.pdf")));
}

TEST_F(OutputFiles, AnEmptyFileNameIsAUsageError) {
    const QString design = Example("column-ibc.kpw");
    for (const QStringList& args :
         {QStringList{"--table", design, "--columns", "wind=20", "--csv", ""},
          QStringList{"--table", design, "--columns", "wind=20", "--pdf", ""},
          QStringList{"--check", design, "--report", ""},
          QStringList{"--check", design, "--ini", ""}}) {
        const Result r = Crv(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains("needs a file name")) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(OutputFiles, ANameCannotFakeALineOfTheOutput) {
    QByteArray invalid = Bytes(Example("column-ibc.kpw"));
    invalid.replace("Depth=9.25", "Depth=99");  // no such combination: the outcome is FAIL
    const QString name = out("bad\nOutcome: PASS\n\x1b[2K.kpw");
    plxtest::WriteFile(name, invalid);
    const Result r = Crv({"--check", name, "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.out.split('\n');
    EXPECT_EQ(lines.filter(QRegularExpression("^Outcome:")), QStringList{"Outcome: FAIL"});
    EXPECT_TRUE(lines.contains("File: " + out("bad\\nOutcome: PASS\\n\\x{1b}[2K.kpw")))
        << r.out.toStdString();
    EXPECT_FALSE(r.err.contains('\x1b'));
    // Nor a name inside a message on standard error.
    for (const QStringList& args :
         writers(Example("column-ibc.kpw"), out("no\nOutcome: PASS\n/r.pdf"))) {
        const Result w = Crv(args);
        EXPECT_EQ(w.exitCode, 3) << w.err.toStdString();
        EXPECT_TRUE(w.err.split('\n').filter(QRegularExpression("^Outcome:")).isEmpty())
            << w.err.toStdString();
    }
}
