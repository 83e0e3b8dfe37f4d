// The profile class on real files.
#include "cinicon.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/testsupport.h"

namespace plxupd {
namespace {

class IniTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    RecordingReporter report;
    CINICon ini{report};
    QString file = dir.filePath("CrvPlx.Ini");

    QString read(const QString& section, const QString& key) {
        ini.SectionHeading = section;
        ini.LookupKey = key;
        ini.ReadIniFile();
        return ini.FileValue;
    }
    void write(const QString& section, const QString& key, const QString& value) {
        ini.SectionHeading = section;
        ini.LookupKey = key;
        ini.FileValue = value;
        ini.WriteIniFile();
    }
    QByteArray bytes() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(IniTest, Read) {
    const QString long254(254, 'a');
    plxtest::WriteFile(file,
                       ("; installation\r\n[DIRS]\r\nBASEDIR=/opt/Corvane\r\n"
                        "  dbdir  =  BIN  \r\nEMPTY=\r\nLONG=" +
                        long254 + "\r\nLONGER=" + long254 + "bcdef\r\n[files]\nPXDB=KP-Wall.dat\n")
                           .toUtf8());
    ini.IniPathAndFileName = dir.filePath("crvplx.ini");  // the name in any letter case
    struct Case {
        const char *section, *key;
        QString value;
    };
    const Case cases[] = {
        {"DIRS", "BASEDIR", "/opt/Corvane"},
        {"dirs", "DBDIR", "BIN"},  // sections and keys in any case, blanks around "=" dropped
        {"FILES", "pxdb", "KP-Wall.dat"},
        {"DIRS", "EMPTY", ""},
        {"DIRS", "LONG", long254},
        {"DIRS", "LONGER", long254},  // cut to 254 characters
        {"DIRS", "PXDB", ""},         // in another section
        {"NONE", "BASEDIR", ""},
        {"DIRS", "; installation", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.section, c.key), c.value) << c.key;
    // A read after a successful one, of a key that is not there, gives "".
    EXPECT_EQ(read("DIRS", "BASEDIR"), "/opt/Corvane");
    EXPECT_EQ(read("DIRS", "PICDIR"), "");

    ini.IniPathAndFileName = dir.filePath("none.ini");
    EXPECT_EQ(read("DIRS", "BASEDIR"), "");
    EXPECT_TRUE(report.shown.isEmpty());

    // A file that exists but cannot be read is reported.
    QDir(dir.path()).mkdir("folder.ini");
    ini.IniPathAndFileName = dir.filePath("folder.ini");
    EXPECT_EQ(read("DIRS", "BASEDIR"), "");
    ASSERT_EQ(report.shown.size(), 1);
    EXPECT_TRUE(report.shown[0].text.endsWith("Module: CINICon\r\nRoutine: Sub ReadIniFile"))
        << report.shown[0].text.toStdString();
}

TEST_F(IniTest, StringFromBuffer) {
    const std::pair<QString, QString> cases[] = {
        {QString("abc") + QChar(0) + "   ", "abc"},
        {QString(QChar(0)) + "abc", ""},
        {"no terminator  ", "no terminator  "},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ini.sStringFromBuffer(in), out);
}

TEST_F(IniTest, Write) {
    ini.IniPathAndFileName = file;
    write("DIRS", "BASEDIR", "/opt/x");  // creates the file
    EXPECT_EQ(bytes(), "[DIRS]\r\nBASEDIR=/opt/x\r\n");

    plxtest::WriteFile(file, "; keep me\n[DIRS]\nBASEDIR=/a\nDBDIR=BIN\n\n[FILES]\nPXDB=x.dat\n");
    write("dirs", "basedir", "/b");       // replaces, other lines kept
    write("DIRS", "JOBDIR", "Jobs");      // a new key at the end of its section
    write("DATABASE", "PASSWORD", "pw");  // a new section at the end
    ini.FileValue = "x";
    ini.WriteIniFileNewEntry();  // same as writing
    EXPECT_EQ(bytes(),
              "; keep me\n[DIRS]\nbasedir=/b\nDBDIR=BIN\nJOBDIR=Jobs\n\n[FILES]\nPXDB=x.dat\n"
              "[DATABASE]\nPASSWORD=x\n");
    EXPECT_EQ(read("Dirs", "BaseDir"), "/b");
    EXPECT_TRUE(report.shown.isEmpty());

    ini.IniPathAndFileName = dir.filePath("CrvPlx.Ini/below.ini");  // its folder is a file
    write("DIRS", "BASEDIR", "/c");
    ASSERT_EQ(report.shown.size(), 1);
    EXPECT_TRUE(report.shown[0].text.contains("76, Path not found"));
    EXPECT_TRUE(report.shown[0].text.endsWith("Module: CINICon\r\nRoutine: Sub WriteIniFile"));
    EXPECT_EQ(read("DIRS", "BASEDIR"), "");
}

}  // namespace
}  // namespace plxupd
