/*
 * Tests reading the installation's INI configuration. GetIniValue looks up a key within a section
 * without regard to case, trims the value and cuts it to 254 characters. Installation::FromIni
 * builds the installation's paths from those values, accepting either slash and resolving an empty
 * or relative base folder against the configuration's own folder. When the INSTALL section sets
 * PERUSER, the database and the design folder move to the user's folders, while pictures stay in
 * the installation.
 */
#include "shell/config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/testsupport.h"

using namespace plx;

// Values lose trailing blanks and CR line ends. A missing section, key or file gives an empty
// string rather than an error.
TEST(GetIniValue, SectionsAndKeysWithoutCaseAndMissingGiveEmpty) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("CrvPlx.Ini");
    plxtest::WriteFile(ini,
                       "; comment\r\n[dirs]\r\nBaseDir = /opt/plx  \r\nPICDIR=Pictures\r\n"
                       "[FILES]\r\nPXDB=KP-Wall.dat\r\nEMPTY=\r\n");
    EXPECT_EQ(GetIniValue(ini, "DIRS", "BASEDIR"), "/opt/plx");
    EXPECT_EQ(GetIniValue(ini, "Dirs", "picdir"), "Pictures");
    EXPECT_EQ(GetIniValue(ini, "FILES", "PXDB"), "KP-Wall.dat");
    EXPECT_EQ(GetIniValue(ini, "FILES", "EMPTY"), "");
    EXPECT_EQ(GetIniValue(ini, "FILES", "BASEDIR"), "");  // key of another section
    EXPECT_EQ(GetIniValue(ini, "NOPE", "X"), "");
    EXPECT_EQ(GetIniValue(dir.filePath("missing.ini"), "DIRS", "BASEDIR"), "");
}

TEST(GetIniValue, LongValuesAreCutTo254) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("a.ini");
    // A 300-character value is cut to 254, while one of exactly 254 comes back whole.
    const QByteArray longValue(300, 'x');
    plxtest::WriteFile(ini,
                       "[DIRS]\nBASEDIR=" + longValue + "\nJOBDIR=" + QByteArray(254, 'y') + "\n");
    EXPECT_EQ(GetIniValue(ini, "DIRS", "BASEDIR").size(), 254);
    EXPECT_EQ(GetIniValue(ini, "DIRS", "JOBDIR"), QString(254, 'y'));
    // The cut leaves no blank at the end (found by fuzzing).
    plxtest::WriteFile(ini, "[DIRS]\nPICDIR=" + QByteArray(250, 'p') + "\t\t\t\t\tq\n");
    EXPECT_EQ(GetIniValue(ini, "DIRS", "PICDIR"), QString(250, 'p'));
}

TEST(Installation, PathsFromTheConfigurationWithEitherSeparator) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Data/Pictures");
    plxtest::WriteFile(dir.filePath("Data/Pictures/Column.jpg"), "x");
    const QString ini = dir.filePath("CrvPlx.Ini");
    // The base folder ends in a backslash part and the job folder has one inside it, yet every
    // path comes back with slashes.
    plxtest::WriteFile(ini, ("[DIRS]\nBASEDIR=" + dir.path() +
                             "\\Data\nDBDIR=BIN\nPICDIR=pictures\n"
                             "JOBDIR=Jobs\\Mine\n[FILES]\nPXDB=KP-Wall.dat\n")
                                .toUtf8());
    Installation in = Installation::FromIni(ini);
    // BasePath ends with a slash, so DBDIR and PXDB join onto it: base/Data/ plus BIN plus
    // KP-Wall.dat.
    EXPECT_EQ(in.BasePath, dir.path() + "/Data/");
    EXPECT_EQ(in.DatabasePath, dir.path() + "/Data/BIN/KP-Wall.dat");
    EXPECT_EQ(in.DbPassword, "QmRv");  // absent: the default
    // Names resolve without regard to case, as the installation folders spell them variously.
    EXPECT_EQ(in.dirFile("PICDIR", "COLUMN.JPG"), dir.path() + "/Data/Pictures/Column.jpg");
    EXPECT_EQ(in.dir("JOBDIR"), dir.path() + "/Data/Jobs/Mine");
    // The lock file sits beside the database, with the extension changed to .ldb.
    EXPECT_EQ(in.lockPath(), dir.path() + "/Data/BIN/KP-Wall.ldb");
    EXPECT_FALSE(in.VersionString.isEmpty());
    // The version string has three dot-separated parts.
    EXPECT_EQ(in.VersionString.count('.'), 2);
}

TEST(Installation, AnEmptyOrRelativeBaseFolderIsTheConfigurationsOwn) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("CrvPlx.Ini");
    const struct {
        QString basedir, base;
    } cases[] = {
        {"", dir.path() + "/"},
        {".", dir.path() + "/"},
        {"Data\\Inner", dir.path() + "/Data/Inner/"},
        {"../elsewhere", QFileInfo(dir.path()).absolutePath() + "/elsewhere/"},
        {"/opt/plx", "/opt/plx/"},  // an absolute one as written
    };
    // Each case rewrites the same file and reads it anew. A path with .. is resolved to the parent
    // of the configuration's folder, not kept as written.
    for (const auto& c : cases) {
        plxtest::WriteFile(ini, ("[DIRS]\nBASEDIR=" + c.basedir +
                                 "\nDBDIR=BIN\n[FILES]\n"
                                 "PXDB=KP-Wall.dat\n")
                                    .toUtf8());
        const Installation in = Installation::FromIni(ini);
        EXPECT_EQ(in.BasePath, c.base) << c.basedir.toStdString();
        EXPECT_EQ(in.DatabasePath, c.base + "BIN/KP-Wall.dat") << c.basedir.toStdString();
    }
}

TEST(Installation, SharedPerUserOnlyWhenTheConfigurationSaysSo) {
    QTemporaryDir dir, home;
    QDir(dir.path()).mkpath("Pictures");
    const QString ini = dir.filePath("CrvPlx.Ini");
    const UserFolders user{home.filePath("config"), home.filePath("data"), home.filePath("Docs")};
    plxtest::WriteFile(ini,
                       "[DIRS]\nBASEDIR=.\nDBDIR=BIN\nPICDIR=Pictures\nJOBDIR=Jobs\n"
                       "[FILES]\nPXDB=KP-Wall.dat\n");
    // Without an INSTALL section the database stays in the installation, even though user folders
    // are given.
    Installation in = Installation::FromIni(ini, user);
    EXPECT_FALSE(in.PerUser);
    EXPECT_EQ(in.DatabasePath, dir.path() + "/BIN/KP-Wall.dat");

    plxtest::WriteFile(ini,
                       "[DIRS]\nBASEDIR=.\nDBDIR=BIN\nPICDIR=Pictures\nJOBDIR=Jobs\n"
                       "[FILES]\nPXDB=KP-Wall.dat\n[INSTALL]\nPERUSER=1\n");
    in = Installation::FromIni(ini, user);
    EXPECT_TRUE(in.PerUser);
    // MasterPath keeps the installation's copy, while the working database, its lock and Temp.mdb
    // move to the user's data folder.
    EXPECT_EQ(in.MasterPath, dir.path() + "/BIN/KP-Wall.dat");
    EXPECT_EQ(in.DatabasePath, home.filePath("data/KP-Wall.dat"));
    EXPECT_EQ(in.lockPath(), home.filePath("data/KP-Wall.ldb"));
    EXPECT_EQ(in.tempPath(), home.filePath("data/Temp.mdb"));
    EXPECT_EQ(in.dir("PICDIR"), dir.path() + "/Pictures");  // the installation's
    // The design folder is the user's, made when first asked for.
    EXPECT_FALSE(QFileInfo::exists(home.filePath("Docs/Pillarix")));
    EXPECT_EQ(in.dir("JOBDIR"), home.filePath("Docs/Pillarix"));
    EXPECT_TRUE(QFileInfo(home.filePath("Docs/Pillarix")).isDir());
    // The user's configuration names a folder of their own.
    QDir().mkpath(home.filePath("config"));
    // The user's file is written after FromIni ran, yet the next call sees it, so JOBDIR is looked
    // up at each call.
    plxtest::WriteFile(home.filePath("config/CrvPlx.Ini"),
                       ("[DIRS]\nJOBDIR=" + home.filePath("Designs") + "\n").toUtf8());
    EXPECT_EQ(in.dir("JOBDIR"), home.filePath("Designs"));
}
