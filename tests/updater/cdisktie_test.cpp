// The file class and the error report, on real files in a temporary folder.
#include "cdisktie.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "errmess.h"
#include "fileutil.h"
#include "support/testsupport.h"

namespace plxupd {
namespace {

using plxtest::WriteFile;

// Reads the whole file. A file that cannot be opened yields the marker "<missing>", so an
// expected-bytes check fails visibly instead of matching an empty file.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Both checks use ASSERT_TRUE, which in a void helper returns from this helper only; the calling
// test goes on and records the failure. The file is opened read-write because setFileTime works
// only on an open file.
void SetModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Each test gets a fresh temporary folder, reporter and file object. report is declared before
// disk, so it is constructed first and the reference CDiskTie is given is already valid.
class DiskTieTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    RecordingReporter report;
    CDiskTie disk{report};
    QString at(const QString& name) const { return dir.filePath(name); }
    /// Module and routine of the only report, or "" when there is none.
    QString trapped() const {
        // With no report or with several, the result names the count, such as "0 reports", so a
        // mismatch shows how many came.
        if (report.shown.size() != 1) return QString::number(report.shown.size()) + " reports";
        const QStringList lines = report.shown[0].text.split("\r\n");
        return lines.value(1) + " | " + lines.value(3) + " | " + lines.value(4);
    }
};

// Exit_Program shows one error report whose text is five CRLF-separated lines, and ErrorText falls
// back to a generic description for a number it does not know, such as 12345.
TEST(ErrMess, ReportLayout) {
    RecordingReporter report;
    Exit_Program(report, 53, "CDiskTie", "Sub ReadAFile");
    ASSERT_EQ(report.shown.size(), 1);
    EXPECT_EQ(report.shown[0].icon, Icon::Error);
    EXPECT_EQ(report.shown[0].title, "PLXUpdate2009");
    EXPECT_EQ(report.shown[0].text,
              "An unexpected error occured:\r\n53, File not found\r\nIt was trapped in:\r\n"
              "Module: CDiskTie\r\nRoutine: Sub ReadAFile");
    EXPECT_EQ(ErrorText(76), "Path not found");
    EXPECT_EQ(ErrorText(12345), "Application-defined or object-defined error");
}

TEST(ErrMess, AReportThatFailsIsReportedOnce) {
    // This reporter records every report but throws on the first one only; the second show finds
    // two entries and returns normally.
    struct Failing : RecordingReporter {
        void show(Icon icon, const QString& title, const QString& text) override {
            RecordingReporter::show(icon, title, text);
            if (shown.size() == 1) throw std::runtime_error("no screen");
        }
    } report;
    Exit_Program(report, 75, "CINICon", "Sub WriteIniFile");
    // Exit_Program catches the failure of the first report and shows a second one carrying the
    // exception's message and naming ErrMess and Exit_Program as the place it was trapped.
    ASSERT_EQ(report.shown.size(), 2);
    EXPECT_EQ(report.shown[1].text,
              "An unexpected error occured:\r\n75, no screen\r\nIt was trapped in:\r\n"
              "Module: ErrMess\r\nRoutine: Sub Exit_Program");
}

TEST_F(DiskTieTest, TrimFileNameFromPath) {
    struct Case {
        const char *path, *pathName, *fileName, *extension;
    };
    // As the rows show, either separator splits the path, and a dot only in a folder name, or no
    // dot at all, leaves name and extension empty. When the only separators lie in the first three
    // characters, as in "/a/x.dat", or there are none, PathName keeps the whole path while name
    // and extension are still split out.
    const Case cases[] = {
        {"C:\\Data\\BIN\\products.dat", "C:\\Data\\BIN", "products", "dat"},
        {"/opt/Corvane/BIN/KP-Wall.DAT", "/opt/Corvane/BIN", "KP-Wall", "DAT"},
        {"C:\\Data\\a.b.dat", "C:\\Data", "a.b", "dat"},
        {"C:\\Data.x\\README", "C:\\Data.x", "", ""},      // last element without a dot
        {"C:\\Data\\README", "C:\\Data\\README", "", ""},  // no dot at all: the whole path
        {"C:\\x.dat", "C:\\x.dat", "x", "dat"},            // directly under a drive root
        {"/a/x.dat", "/a/x.dat", "x", "dat"},
        {"C:\\Data.d\\", "C:\\Data.d", "", ""},  // ends with the separator
        {"/srv/mixed\\sep.dat", "/srv/mixed", "sep", "dat"},
        {"name.dat", "name.dat", "name", "dat"},
        {"/srv/db/.dat", "/srv/db", "", "dat"},
        {"", "", "", ""},
    };
    // Every case runs on the same object, so FileName and FileExtension are set to "stale" first;
    // an expected "" then proves the method overwrites them rather than leaving the old value.
    for (const Case& c : cases) {
        disk.FileName = disk.FileExtension = "stale";
        disk.PathAndFileName = c.path;
        disk.TrimFileNameFromPath();
        EXPECT_EQ(disk.PathName, c.pathName) << c.path;
        EXPECT_EQ(disk.FileName, c.fileName) << c.path;
        EXPECT_EQ(disk.FileExtension, c.extension) << c.path;
    }
    EXPECT_TRUE(report.shown.isEmpty());
}

TEST_F(DiskTieTest, BackSlashes) {
    // Each row holds PathName, AddBackSlash's result and TrimBackSlash's result. A "/" is added
    // only when the path ends in neither separator, so "" becomes "/", and one trailing separator
    // of either kind is dropped.
    const char* cases[][3] = {{"C:\\x", "C:\\x/", "C:\\x"},
                              {"C:\\x\\", "C:\\x\\", "C:\\x"},
                              {"/opt/", "/opt/", "/opt"},
                              {"", "/", ""}};
    for (auto& c : cases) {
        disk.PathName = c[0];
        EXPECT_EQ(disk.AddBackSlash(), c[1]) << c[0];
        EXPECT_EQ(disk.TrimBackSlash(), c[2]) << c[0];
        // Both methods return a new string; PathName itself stays as set.
        EXPECT_EQ(disk.PathName, c[0]);
    }
    EXPECT_TRUE(disk.GetApplicationPath().endsWith("/"));
    EXPECT_TRUE(QDir(disk.PathName).exists());
}

// On success CheckForExisting replaces PathAndFileName with the bare name of the entry found, in
// its letter case on disk, as "y.ini" and "Sub" show. Matching ignores letter case and accepts
// either separator and wildcards such as "*.IN?".
TEST_F(DiskTieTest, CheckForExisting) {
    QDir(dir.path()).mkdir("Sub");
    WriteFile(at("y.ini"), "[DIRS]\n");
    disk.PathAndFileName = at("y.ini");
    EXPECT_TRUE(disk.CheckForExisting());
    EXPECT_EQ(disk.PathAndFileName, "y.ini");

    disk.PathAndFileName = dir.path() + "\\Y.INI";  // either separator, any letter case
    EXPECT_TRUE(disk.CheckForExisting());
    EXPECT_EQ(disk.PathAndFileName, "y.ini");

    disk.PathAndFileName = at("*.IN?");
    EXPECT_TRUE(disk.CheckForExisting());
    EXPECT_EQ(disk.PathAndFileName, "y.ini");

    // "sub" exists as the folder "Sub", but with the default ObjectType folders are not matched,
    // so it fails like the truly missing names.
    for (const QString& missing : {at("z.ini"), at("nofolder/y.ini"), at("sub")}) {
        disk.PathAndFileName = missing;
        EXPECT_FALSE(disk.CheckForExisting()) << missing.toStdString();
        EXPECT_EQ(disk.PathAndFileName, missing);  // unchanged
    }
    disk.ObjectType = kAttrDirectory;  // folders count too
    disk.PathAndFileName = at("sub");
    EXPECT_TRUE(disk.CheckForExisting());
    EXPECT_EQ(disk.PathAndFileName, "Sub");
    EXPECT_TRUE(report.shown.isEmpty());
}

TEST_F(DiskTieTest, GetAllFilesInAFolder) {
    QDir(dir.path()).mkdir("sub");
    WriteFile(at("b.txt"), "b");
    WriteFile(at("A.dat"), "a");
    WriteFile(at("c.DAT"), "c");
    WriteFile(at(".hidden"), "h");
    QStringList names = {"stale"};
    qint16 count = 9;
    // names and count start stale, and both are replaced, not appended to. The listing holds plain
    // files only, sorted without regard to letter case, and leaves out ".hidden" and the folder
    // "sub".
    disk.GetAllFilesInAFolder(dir.path() + "/", names, count);
    EXPECT_EQ(names, QStringList({"A.dat", "b.txt", "c.DAT"}));
    EXPECT_EQ(count, 3);

    // A wildcard after either separator filters the same listing and matches "*.dat" in any letter
    // case.
    disk.GetAllFilesInAFolder(dir.path() + "\\*.dat", names, count);  // a pattern
    EXPECT_EQ(names, QStringList({"A.dat", "c.DAT"}));

    disk.ObjectType = kAttrDirectory;
    // GetAllFoldersInAFolder with ObjectType set to kAttrDirectory lists files and folders
    // together: the three files plus "sub" make 4.
    disk.GetAllFoldersInAFolder(dir.path() + "/", names, count);
    EXPECT_EQ(names, QStringList({"A.dat", "b.txt", "c.DAT", "sub"}));
    EXPECT_EQ(count, 4);
    EXPECT_TRUE(report.shown.isEmpty());

    // Neither case raises a report; both clear the list and set count to 0.
    for (const QString& folder : {at("sub/"), at("none/")}) {  // empty, missing
        names = QStringList{"stale"};
        count = 9;
        disk.GetAllFilesInAFolder(folder, names, count);
        EXPECT_TRUE(names.isEmpty());
        EXPECT_EQ(count, 0);
    }
    EXPECT_TRUE(report.shown.isEmpty());

    // An entry that cannot be queried stops the listing with a report; what came before stays.
    ASSERT_TRUE(QFile::link(at("gone"), at("b2.dat")));
    // The dangling link "b2.dat" sorts after "b.txt", since '.' comes before '2', and before
    // "c.DAT". The listing stops at it, so only the two names ahead of it remain and count is 2.
    disk.GetAllFilesInAFolder(dir.path() + "/", names, count);
    EXPECT_EQ(names, QStringList({"A.dat", "b.txt"}));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(trapped(),
              "53, File not found | Module: CDiskTie | Routine: Sub GetAllFilesInAFolder");
}

TEST_F(DiskTieTest, ReadAFile) {
    struct Case {
        QByteArray bytes;
        qint16 lines;
        QString contents;
    };
    // CR, LF and CRLF line ends all become CRLF, and a last line without an end gets one. Bytes
    // are read as Latin-1, so "\xe9" becomes a single character, and an empty file gives zero
    // lines and "".
    const Case cases[] = {
        {"one\r\ntwo\r\nthree\r\n", 3, "one\r\ntwo\r\nthree\r\n"},
        {"one\ntwo\rthree", 3, "one\r\ntwo\r\nthree\r\n"},
        {"\r\n\r\n", 2, "\r\n\r\n"},
        {"caf\xe9", 1, QString::fromLatin1("caf\xe9\r\n")},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // WriteFile returns the path it wrote, so each case rewrites the same f.txt and points the
        // object at it.
        disk.PathAndFileName = WriteFile(at("f.txt"), c.bytes);
        disk.ReadAFile();
        EXPECT_EQ(disk.NumberOfLines, c.lines) << c.bytes.toStdString();
        EXPECT_EQ(disk.FileContents, c.contents) << c.bytes.toStdString();
    }
    EXPECT_TRUE(report.shown.isEmpty());

    // A missing file leaves FileContents empty and raises one report 53 from ReadAFile rather than
    // an exception.
    disk.PathAndFileName = at("missing.txt");
    disk.ReadAFile();
    EXPECT_EQ(disk.FileContents, "");
    EXPECT_EQ(trapped(), "53, File not found | Module: CDiskTie | Routine: Sub ReadAFile");
}

TEST_F(DiskTieTest, ArrayedData) {
    disk.PathAndFileName = WriteFile(at("f.txt"), "a\r\nb\r\nc\r\n");
    disk.FileContents = "stale";
    // ReadAFileArrayedData counts the lines but keeps them apart from FileContents, which it
    // empties. GetArrayedFileContents then replaces the list, dropping "x", with the lines
    // stripped of their ends.
    disk.ReadAFileArrayedData();
    EXPECT_EQ(disk.NumberOfLines, 3);
    EXPECT_EQ(disk.FileContents, "");
    QStringList lines = {"x"};
    disk.GetArrayedFileContents(lines);
    EXPECT_EQ(lines, QStringList({"a", "b", "c"}));

    // Appends to what is there, twice when called twice, no line end after the last.
    disk.NumberOfLines = 2;
    // With NumberOfLines at 2, each call adds the first two entries joined by CRLF, "a\r\nb". The
    // second call adds them again directly after the first, giving "a\r\nba\r\nb".
    disk.PassArrayedData(lines);
    disk.PassArrayedData(lines);
    EXPECT_EQ(disk.FileContents, "a\r\nba\r\nb");
    disk.NumberOfLines = 0;
    disk.PassArrayedData({});
    EXPECT_EQ(disk.FileContents, "a\r\nba\r\nb");
    EXPECT_TRUE(report.shown.isEmpty());

    // More lines asked for than there are.
    disk.NumberOfLines = 4;
    // With 4 lines asked for and 3 held, PassArrayedData throws UpdError instead of reporting.
    // GetArrayedFileContents, with NumberOfLines still 4, instead reports error 9, and its report
    // spells the module in capitals.
    EXPECT_THROW(disk.PassArrayedData(lines), UpdError);
    disk.GetArrayedFileContents(lines);
    EXPECT_EQ(trapped(),
              "9, Subscript out of range | Module: CDISKTIE | Routine: Sub GetArrayedFileContents");
}

TEST_F(DiskTieTest, WriteAFile) {
    // WriteAFile ends the contents with CRLF, so empty contents write just "\r\n", and each call
    // replaces the file. Text is written as Latin-1, one byte per character.
    disk.PathAndFileName = at("out.txt");
    disk.FileContents = "";
    disk.WriteAFile();
    EXPECT_EQ(Bytes(at("out.txt")), "\r\n");
    disk.FileContents = QString::fromLatin1("line 1\r\nline \xe9");
    disk.WriteAFile();  // replaces
    EXPECT_EQ(Bytes(at("out.txt")), "line 1\r\nline \xe9\r\n");
    EXPECT_TRUE(report.shown.isEmpty());

    // When a folder in the path is a file, the write reports error 76 and leaves both the old file
    // and the folder listing as they were.
    disk.PathAndFileName = at("out.txt/below.txt");  // its folder is a file
    disk.WriteAFile();
    EXPECT_EQ(trapped(), "76, Path not found | Module: CDiskTie | Routine: Sub WriteAFile");
    EXPECT_EQ(Bytes(at("out.txt")), "line 1\r\nline \xe9\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"out.txt"}));
}

TEST_F(DiskTieTest, CopyAndDelete) {
    WriteFile(at("src.txt"), "new");
    WriteFile(at("dst.txt"), "old contents");
    disk.PathAndFileName = at("src.txt");
    disk.DestinationPathAndFileName = at("dst.txt");
    // CopyAFile overwrites an existing destination and returns true. With a missing source it
    // returns false without touching the destination.
    EXPECT_TRUE(disk.CopyAFile());
    EXPECT_EQ(Bytes(at("dst.txt")), "new");
    disk.PathAndFileName = at("none.txt");
    EXPECT_FALSE(disk.CopyAFile());
    EXPECT_EQ(Bytes(at("dst.txt")), "new");
    // GetTheFileSize gives the size in bytes as text and throws UpdError for a missing file rather
    // than reporting.
    EXPECT_EQ(disk.GetTheFileSize(at("dst.txt")), "3");
    EXPECT_THROW(disk.GetTheFileSize(at("none.txt")), UpdError);

    // Every plain file goes, read-only ones too; hidden files and sub-folders stay.
    QDir(dir.path()).mkdir("sub");
    WriteFile(at("sub/keep.txt"), "k");
    WriteFile(at(".hidden"), "h");
    // src.txt is made read-only so the deletion is shown to remove such files as well.
    QFile::setPermissions(at("src.txt"), QFile::ReadOwner);
    disk.DeleteFolderAndFiles(dir.path() + "/");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({".hidden", "sub"}));
    EXPECT_TRUE(QFile::exists(at("sub/keep.txt")));
    EXPECT_TRUE(report.shown.isEmpty());
}

TEST_F(DiskTieTest, DoTheseFilesExist) {
    WriteFile(at("a.txt"), "a");
    QString errors = "stale";
    // DoTheseFilesExist resets the error text on each call, dropping "stale", and adds one "File
    // not found" line ending in CRLF for each missing file, first path first. PathAndFileName is
    // left holding the second path.
    EXPECT_TRUE(disk.DoTheseFilesExist(at("a.txt"), at("a.txt"), errors));
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(disk.DoTheseFilesExist(at("b.txt"), at("a.txt"), errors));
    EXPECT_EQ(errors, "File not found:  " + at("b.txt") + "\r\n");
    EXPECT_FALSE(disk.DoTheseFilesExist(at("b.txt"), at("c.txt"), errors));
    EXPECT_EQ(errors,
              "File not found:  " + at("b.txt") + "\r\nFile not found:  " + at("c.txt") + "\r\n");
    EXPECT_EQ(disk.PathAndFileName, at("c.txt"));
}

TEST_F(DiskTieTest, IsFileOldAndTimeStamp) {
    const QString src = WriteFile(at("src.txt"), "s"), dst = WriteFile(at("dst.txt"), "d");
    const QDateTime newYear(QDate(2026, 1, 1), QTime(9, 0, 0));
    struct Case {
        QDateTime source, target;
        bool old;
    };
    // IsFileOld is true when the source was modified in a later second than the target, so 600 ms
    // against 100 ms of the same second is not old. The last two rows set the times a year apart
    // with the day of the year reversed, and the result still follows the full time.
    const Case cases[] = {
        {newYear.addDays(-1), newYear,
         false},  // target written on 1 January, source the day before
        {newYear, newYear.addDays(-1), true},
        {newYear.addMSecs(600), newYear.addMSecs(100), false},  // the same second
        {newYear, newYear.addSecs(-1), true},
        {newYear.addYears(-1).addDays(200), newYear.addDays(2), false},  // later year, earlier day
        {newYear.addDays(2), newYear.addYears(-1).addDays(200), true},
    };
    // Both times are set before each comparison, so no case depends on the one before.
    for (const Case& c : cases) {
        SetModified(src, c.source);
        SetModified(dst, c.target);
        EXPECT_EQ(disk.IsFileOld(src, dst), c.old) << c.target.toString().toStdString();
    }
    // A missing target throws UpdError instead of reporting.
    EXPECT_THROW(disk.IsFileOld(src, at("none.txt")), UpdError);

    disk.PathAndFileName = src;
    // TimeStamp puts the file's modification time as text into GetDateAndTime; the check looks
    // only for the year set above. A missing file throws.
    disk.TimeStamp();
    EXPECT_TRUE(disk.GetDateAndTime.contains("2026")) << disk.GetDateAndTime.toStdString();
    disk.PathAndFileName = at("none.txt");
    EXPECT_THROW(disk.TimeStamp(), UpdError);
}

}  // namespace
}  // namespace plxupd
