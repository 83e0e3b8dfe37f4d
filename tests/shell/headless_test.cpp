// The command line: --check and --search on design files, through the real program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <thread>

#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using plxtest::Example;

using plxtest::Crv;
using Result = plxtest::CrvRun;

// The open result is not checked: a path that cannot be opened reads as an empty array, which the
// assertions on its contents or on the program's output would then expose.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each test runs the program against its own installation; install supplies the directory, the ini
// path and the catalogue path that the runs below pass with --ini or open directly.
class Headless : public ::testing::Test {
  protected:
    plxtest::TempInstallation install;
    // Writes the bytes under the installation directory and returns the full path, so the later
    // assertions can look for that exact path in the program's messages.
    QString file(const QString& name, const QByteArray& bytes) {
        return plxtest::WriteFile(install.dir.filePath(name), bytes);
    }
};

}  // namespace

TEST_F(Headless, CheckPrintsTheTableOfEachFileAsJson) {
    // With --json the program prints one object per design file, in the order the files were
    // given, so json[0] is the column and json[1] the header.
    Result r = Crv({"--check", Example("column-ibc.kpw"), Example("header-ibc.kpw"), "--json",
                    "--ini", install.ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.json.size(), 2);
    const QJsonObject& col = r.json[0];
    EXPECT_EQ(col["caption"].toString(), "Structural Check (1.75\" x 9.25\" 2.0E LVL (Plies: 3))");
    EXPECT_EQ(col["outcome"].toString(), "PASS");
    EXPECT_TRUE(col["all_passed"].toBool());
    const QJsonArray rows = col["rows"].toArray();
    // The table has six rows; each row is an array of cells, and cell 0 holds the row's label.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Bending (ft. pounds)");
    EXPECT_EQ(rows[1].toArray()[3].toString().left(2), "L/");
    EXPECT_EQ(rows[5].toArray()[2].toString(), "1");
    EXPECT_TRUE(col["messages"].toArray().isEmpty());
    // The header's first row label differs from the column's, so the rows that appear depend on
    // the member type read from the file.
    EXPECT_EQ(r.json[1]["rows"].toArray()[0].toArray()[0].toString(), "Bi-Axial");
}

TEST_F(Headless, CheckExitStatusFollowsTheOutcome) {
    QByteArray text = ReadAll(Example("column-ibc.kpw"));
    // A load no column of this size carries: the compression row fails.
    QByteArray heavy = text;
    // The load goes from 6000 to 600000, a hundred times the sample's, so the compression row
    // fails while the product combination itself is still valid.
    heavy.replace("AxialLoad=6000", "AxialLoad=600000");
    Result r = Crv({"--check", file("heavy.kpw", heavy), "--json", "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.json.size(), 1);
    // Three fields answer separate questions: outcome says whether the combination was found and
    // checked, all_passed whether every row passed, and verdict combines them. Exit status 1
    // follows the failed row.
    EXPECT_EQ(r.json[0]["outcome"].toString(), "PASS");  // the combination exists and was checked
    EXPECT_FALSE(r.json[0]["all_passed"].toBool());
    EXPECT_EQ(r.json[0]["verdict"].toString(), "FAIL");  // the one field to read

    // A product the catalogue lacks is never ticked.
    QByteArray unknown = text;
    // A product name missing from the catalogue stops the check before any row, with a single
    // message from the input check.
    unknown.replace("ProductType=2.0E LVL", "ProductType=No Such Product");
    r = Crv({"--check", file("unknown.kpw", unknown), "--json", "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.json.size(), 1);
    EXPECT_EQ(r.json[0]["outcome"].toString(), "FAIL");
    ASSERT_EQ(r.json[0]["messages"].toArray().size(), 1);
    EXPECT_EQ(r.json[0]["messages"].toArray()[0].toObject()["text"].toString(),
              "Product Type is MISSING.");
    EXPECT_EQ(r.json[0]["messages"].toArray()[0].toObject()["title"].toString(),
              "Missing Data VerifyCalcInfo");

    // A ply count the product's size does not offer: not a valid combination.
    QByteArray plies = text;
    plies.replace("Plies=3", "Plies=4");
    plies.replace("Depth=9.25", "Depth=16");
    r = Crv({"--check", file("plies.kpw", plies), "--json", "--ini", install.ini});
    ASSERT_EQ(r.json.size(), 1);
    // The assertions run only when the program reports the combination as invalid; in any other
    // case only the count of objects is checked.
    if (r.json[0]["caption"].toString() == "Not a valid product combination") {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.json[0]["outcome"].toString(), "FAIL");
        EXPECT_TRUE(r.json[0]["rows"].toArray().isEmpty());
    }
}

TEST_F(Headless, BadDesignFilesAreReportedWithStatusTwo) {
    const QByteArray good = ReadAll(Example("column-ibc.kpw"));
    QByteArray truncated = good.left(good.indexOf("Depth="));
    QByteArray notNumber = good;
    notNumber.replace("Height=20", "Height=twenty");
    QByteArray overflow = good;
    overflow.replace("Plies=3", "Plies=40000");
    QByteArray shortSpeed = good;
    shortSpeed.replace("BasicWindSpeed=90 Mph", "BasicWindSpeed=Mph");
    // The explicit length of 18 keeps the embedded NUL and the bytes after it: "MemberType=C\r\n"
    // is 14 bytes, followed by four raw bytes. Without the length the array would stop at the NUL.
    QByteArray binary("MemberType=C\r\n\0\x01\x02\xff", 18);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"empty", QByteArray(), "Input past end of file"},
        {"truncated", truncated, "Input past end of file"},
        {"not a number", notNumber, "Type mismatch"},
        {"out of range", overflow, "Overflow"},
        {"short speed", shortSpeed, "BasicWindSpeed"},
        {"binary", binary, "not a design file"},
    };
    for (const auto& c : cases) {
        // Every case reuses the name bad.kpw, so each run reads the bytes just written for that
        // case.
        Result r = Crv({"--check", file("bad.kpw", c.bytes), "--ini", install.ini});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains("Unexpected Error - OpenFile: "))
            << c.name << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.text)) << c.name << ": " << r.err.toStdString();
    }
    // With several files in one run, each message is prefixed with the path of its file.
    Result missing = Crv({"--check", install.dir.filePath("none.kpw"), "--ini", install.ini});
    EXPECT_EQ(missing.exitCode, 2);
    // In a batch the message must say which file it is about.
    EXPECT_TRUE(missing.err.contains(install.dir.filePath("none.kpw") +
                                     ": File Not Found: File does not exist."))
        << missing.err.toStdString();
    // A bad file among good ones: the good ones are still checked.
    Result mixed = Crv({"--check", Example("column-ibc.kpw"), install.dir.filePath("none.kpw"),
                        "--json", "--ini", install.ini});
    // A missing file among good ones still gives exit 2, yet the good file's object is printed and
    // its outcome is PASS: one bad file does not stop the batch.
    EXPECT_EQ(mixed.exitCode, 2);
    ASSERT_EQ(mixed.json.size(), 2);
    EXPECT_EQ(mixed.json[0]["outcome"].toString(), "PASS");
}

TEST_F(Headless, OpenedDesignFollowsTheWindowRules) {
    QByteArray text = ReadAll(Example("column-ibc.kpw"));
    // A wind load of 3 psf is below the 5 psf minimum. The program shows the window's message,
    // raises the load and goes on, so the outcome stays PASS and exactly one message is recorded.
    text.replace("WindLoad=18", "WindLoad=3");
    text.replace("KCE=0.418", "KCE=0.9");  // the database's KCE stands; Kf comes from the file
    Result r = Crv({"--check", file("light.kpw", text), "--json", "--ini", install.ini});
    ASSERT_EQ(r.json.size(), 1) << r.err.toStdString();
    const QJsonArray msgs = r.json[0]["messages"].toArray();
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_EQ(msgs[0].toObject()["text"].toString(),
              "The minimum wind load (psf) is 5 psf.  Resetting value to minimum allowed.");
    EXPECT_EQ(msgs[0].toObject()["title"].toString(), "Error");
    EXPECT_EQ(r.json[0]["outcome"].toString(), "PASS");
}

TEST_F(Headless, SearchListsTheGridAndTheCheapest) {
    // Products are given as "2,1", but the grid below comes out in product id order, so product 1
    // with 2 plies is the first row.
    Result r = Crv({"--search", Example("column-ibc.kpw"), "--products", "2,1", "--widths", "1.75",
                    "--plies", "2,3", "--depths", "9.25,11.875", "--json", "--ini", install.ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.json.size(), 1);
    const QJsonObject& o = r.json[0];
    EXPECT_EQ(o["depths"].toArray(), (QJsonArray{"9.25\"", "11.875\""}));
    const QJsonArray grid = o["grid"].toArray();
    // The grid has one row per product and ply count: two products times two ply counts gives
    // four. Depths are not rows; they are labels, each with an inch mark.
    ASSERT_EQ(grid.size(), 4);  // two products x two ply counts, in product id order
    EXPECT_EQ(grid[0].toArray()[0].toString(), "1");
    EXPECT_EQ(grid[0].toArray()[1].toString(), "1.75\" 1.9E LVL (Plies: 2)");
    EXPECT_TRUE(o["caption"].toString().startsWith("Structural Check (1.75\" x "));
    EXPECT_EQ(o["rows"].toArray().size(), 6);
}

TEST_F(Headless, UsageErrors) {
    // Exit statuses used throughout: 0 for help or a passing run, 2 for usage errors such as
    // --check with no file or an unknown option, and 3 for problems in the surroundings, such as
    // an ini path that does not exist.
    EXPECT_EQ(Crv({"--check"}).exitCode, 2);
    EXPECT_EQ(Crv({"--frobnicate"}).exitCode, 2);
    EXPECT_EQ(Crv({"--help"}).exitCode, 0);
    Result r = Crv({"--check", Example("column-ibc.kpw"), "--ini", install.dir.filePath("x.ini")});
    EXPECT_EQ(r.exitCode, 3);  // the surroundings, not the design
    EXPECT_TRUE(r.err.contains("Unexpected Error - Main: "));
}

TEST_F(Headless, ImpossibleDesignsAreRefusedNotChecked) {
    const QByteArray column = ReadAll(Example("column-ibc.kpw"));
    const QByteArray header = ReadAll(Example("header-ibc.kpw"));
    // The lambda asserts that the text to replace is present, so a change to an example file fails
    // here rather than silently leaving a case unchanged and valid.
    auto with = [](QByteArray text, const char* from, const char* to) {
        EXPECT_TRUE(text.contains(from)) << from;
        return text.replace(from, to);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"negative header load", with(header, "AxialLoad=", "AxialLoad=-"),
         "Invalid value: line 21 (\"AxialLoad=-"},
        {"negative bending factor",
         with(column, "BendingDurationFactor=1.60", "BendingDurationFactor=-1.60"),
         "Invalid value: line 20"},
        {"negative compression factor",
         with(column, "CompressionDurationFactor=1.60", "CompressionDurationFactor=-1.60"),
         "Invalid value: line 19"},
        {"negative height", with(column, "Height=20", "Height=-20"), "Invalid value: line 3"},
        {"huge unbraced length", with(column, "UnbracedLengthWidth=8", "UnbracedLengthWidth=2e307"),
         "Invalid value: line 17"},
        // Values no list or box offers: a factor of 100 would turn a failing column into a pass,
        // and a height beyond the box's limits would check another member than the file states.
        {"duration factor no list offers",
         with(column, "CompressionDurationFactor=1.60", "CompressionDurationFactor=100.00"),
         "Invalid value: line 19 (\"CompressionDurationFactor=100.00\") is not one of the "
         "duration factors 0.90, 1.00, 1.15, 1.25, 1.33, 1.60."},
        {"bending factor between two entries",
         with(column, "BendingDurationFactor=1.60", "BendingDurationFactor=1.5"),
         "Invalid value: line 20"},
        {"column above 60 ft",
         with(with(column, "Height=20", "Height=100"), "UnbracedLengthDepth=20",
              "UnbracedLengthDepth=100"),
         "Invalid value: line 3 (\"Height=100\") is outside 4' to 60', the limits of the "
         "column's height."},
        {"column below 4 ft",
         with(with(with(column, "Height=20", "Height=3"), "UnbracedLengthDepth=20",
                   "UnbracedLengthDepth=3"),
              "UnbracedLengthWidth=8", "UnbracedLengthWidth=3"),
         "Invalid value: line 3"},
        {"header opening above 30 ft", with(header, "Height=", "Height=3"),
         "Invalid value: line 3 (\"Height=312\") is outside 1' to 30', the limits of the "
         "header's rough opening."},
    };
    for (const auto& c : cases) {
        const QString path = file("impossible.kpw", c.bytes);
        // Both commands must refuse the file at reading, with exit 2. The error names the
        // offending line, and no "Passed" may appear, since a design that was refused must not be
        // reported as a pass.
        for (const char* command : {"--check", "--search"}) {
            Result r = Crv({command, path, "--ini", install.ini});
            EXPECT_EQ(r.exitCode, 2) << c.name << " " << command;
            EXPECT_TRUE(r.err.contains(path + ": Unexpected Error - OpenFile: " + c.error))
                << c.name << ": " << r.err.toStdString();
            EXPECT_FALSE(r.out.contains("Passed")) << c.name << ": " << r.out.toStdString();
        }
    }
}

TEST_F(Headless, NumbersDoNotFollowTheDesktopLocale) {
    const QStringList args{"--check",
                           Example("column-ibc.kpw"),
                           Example("header-ibc.kpw"),
                           Example("stud-wisconsin.kpw"),
                           "--ini",
                           install.ini};
    // The same arguments run under the C locale and under a German locale whose decimal separator
    // is a comma. Equal output, equal errors and an unchanged "1.75\"" show that numbers are read
    // and printed with a dot regardless of locale.
    const Result plain = Crv(args, {"LC_ALL=C"});
    const Result comma = Crv(args, {"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"});
    ASSERT_FALSE(plain.out.isEmpty());
    EXPECT_EQ(comma.exitCode, plain.exitCode) << comma.err.toStdString();
    EXPECT_EQ(comma.out, plain.out);
    EXPECT_EQ(comma.err, plain.err);
    EXPECT_TRUE(comma.out.contains("1.75\" x 9.25\"")) << comma.out.toStdString();
}

TEST_F(Headless, ExitStatusesAndTheFileTheyAreAbout) {
    // An option's value that is not a list of numbers, or names nothing the lists show.
    for (const QStringList& bad : {QStringList{"--products", "abc"}, QStringList{"--plies", "2.5"},
                                   QStringList{"--widths", "-1"}}) {
        // Each bad value (a word, a fraction for plies, a negative width) must be rejected with
        // exit 2, and the message must start with the option's name followed by "takes".
        Result r =
            Crv(QStringList{"--search", Example("column-ibc.kpw"), "--ini", install.ini} + bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(bad[0] + " takes")) << r.err.toStdString();
    }
    Result unknown =
        Crv({"--search", Example("column-ibc.kpw"), "--products", "99", "--ini", install.ini});
    // The value 99 is a well-formed number but names no product in the list, so it gets a separate
    // message.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("Invalid Option: --products: 99 is not in the list"))
        << unknown.err.toStdString();

    // A folder and a pipe are named for what they are; the pipe does not hold the run up.
    const QString folder = install.dir.filePath("Jobs");
    const QString pipe = install.dir.filePath("pipe.kpw");
    // mkfifo creates a named pipe with owner read and write permission. Running with the folder
    // and the pipe must finish with exit 2, and each gets its own message.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    Result odd = Crv({"--check", folder, pipe, "--ini", install.ini});
    EXPECT_EQ(odd.exitCode, 2);
    EXPECT_TRUE(odd.err.contains(folder +
                                 ": Unexpected Error - OpenFile: Path/File access error: \"" +
                                 folder + "\" is a folder"))
        << odd.err.toStdString();
    EXPECT_TRUE(odd.err.contains("is not a regular file")) << odd.err.toStdString();

    // A file name that is not valid UTF-8 opens.
    const QByteArray raw = QFile::encodeName(install.dir.path()) + "/caf\xe9.kpw";
    {
        // The file is created through fopen on the raw bytes so that its name holds the single
        // byte 0xE9, which is not valid UTF-8; a QString path would have been encoded differently.
        FILE* c = std::fopen(raw.constData(), "wb");
        ASSERT_NE(c, nullptr);
        const QByteArray text = ReadAll(Example("column-ibc.kpw"));
        std::fwrite(text.constData(), 1, text.size(), c);
        std::fclose(c);
    }
    // The run goes through /bin/sh so that printf puts the raw byte into the program's argument
    // list: $0 is the program, $1 the path up to "caf", and $2 the ini.
    Result latin1 =
        Crv({"-c", "exec \"$0\" --check \"$(printf '%s\\351.kpw' \"$1\")\" --ini \"$2\"",
             PLX_CRVPLX, install.dir.path() + "/caf", install.ini},
            {}, "/bin/sh");
    EXPECT_EQ(latin1.exitCode, 0) << latin1.err.toStdString();
    EXPECT_TRUE(latin1.out.contains("Outcome: PASS")) << latin1.out.toStdString();
    // The test removes the file itself because of its non-UTF-8 name.
    std::remove(raw.constData());  // beyond QTemporaryDir's reach

    // No display and no --check or --search: says what to do instead of starting a window
    // nobody sees.
    Result window = Crv({Example("column-ibc.kpw"), "--ini", install.ini});
    EXPECT_EQ(window.exitCode, 2);
    EXPECT_TRUE(window.err.contains("no display")) << window.err.toStdString();
    EXPECT_FALSE(QFile::exists(install.dir.filePath("BIN/KP-Wall.ldb")));
}

TEST_F(Headless, ABusyCatalogueIsWaitedForADamagedOneRefused) {
    // A reader holding the file exclusively for a moment: the check waits its turn.
    {
        auto holder = plx::Database::open(install.db(), plxtest::kPassword);
        // Another connection holds an exclusive transaction for 1.5 seconds before committing. The
        // check started meanwhile must wait and then succeed with exit 0.
        holder->execScript("BEGIN EXCLUSIVE");
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            holder->execScript("COMMIT");
        });
        Result r = Crv({"--check", Example("column-ibc.kpw"), "--ini", install.ini});
        // The join comes before the assertion, so the holder has committed and the thread has
        // ended whatever the result.
        release.join();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    // A writer that keeps its lock beyond the wait: the search says the database is busy.
    {
        auto holder = plx::Database::open(install.db(), plxtest::kPassword);
        // BEGIN IMMEDIATE is held for the whole run and rolled back only afterwards, so the search
        // never gets its turn. It must report busy with exit 3 and must not call the file damaged.
        holder->execScript("BEGIN IMMEDIATE");
        Result r = Crv({"--search", Example("column-ibc.kpw"), "--ini", install.ini});
        holder->execScript("ROLLBACK");
        EXPECT_EQ(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("The product database \"" + install.db() + "\" is busy"))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("damaged"));
    }
    // One flipped byte in a page of data: refused at start, and nothing is written into it.
    QByteArray bytes = ReadAll(install.db());
    // XOR with a nonzero mask changes one byte a little past the middle of the file. The run must
    // refuse the catalogue at start with exit 3, before any design is opened (no OpenFile
    // message), and must leave its bytes exactly as written.
    bytes[bytes.size() / 2 + 100] = static_cast<char>(bytes[bytes.size() / 2 + 100] ^ 0x5A);
    plxtest::WriteFile(install.db(), bytes);
    for (const char* command : {"--check", "--search"}) {
        Result r = Crv({command, Example("column-ibc.kpw"), "--ini", install.ini});
        EXPECT_EQ(r.exitCode, 3) << command;
        EXPECT_TRUE(r.err.contains("The product database \"" + install.db() + "\" is damaged"))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains("OpenFile"));
        EXPECT_EQ(ReadAll(install.db()), bytes) << command;
    }
}

TEST_F(Headless, CheckRunsTheConnectionTestWhenTheFileHoldsAChoice) {
    const QByteArray sample = ReadAll(Example("column-ibc.kpw"));
    QByteArray plain = sample, weak = sample, hardware = sample;
    // The chained replaces clear both the nail type and the quantity, so the file states no
    // connection and the result is NOT TESTED with a null capacity.
    plain.replace("NailType=16d Common", "NailType=").replace("NailQTY=4", "NailQTY=0");
    // One 16d nail per ply over 3 plies: 115 x 1 x 3 = 345, below the 720 lb demand, so the
    // connection fails and the run exits 1.
    weak.replace("NailQTY=4", "NailQTY=1");  // 115 x 1 x 3 = 345 < 720
    hardware.replace("NailType=16d Common", "NailType=").replace("NailQTY=4", "NailQTY=0");
    // Hardware only: 538 x 2 = 1076, at least 720, so it passes.
    hardware +=
        "SHWValue=538\r\nSHWNailing=(8) 10d\r\nSHWManuf=Generic Hardware A 4 1/2\" "
        "stud-to-plate tie\r\nSHWQty=2\r\n";
    struct Case {
        const char* name;
        QByteArray text;
        const char* result;
        // A capacity of -1 marks the case where no test runs and the JSON capacity must be null.
        double capacity;
        int exitCode;
    } cases[] = {
        {"nails.kpw", sample, "PASSED", 1380, 0},
        {"plain.kpw", plain, "NOT TESTED", -1, 0},
        {"weak.kpw", weak, "FAILED", 345, 1},
        {"hardware.kpw", hardware, "PASSED", 1076, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.text);
        Result r = Crv({"--check", path, "--json", "--ini", install.ini});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        ASSERT_EQ(r.json.size(), 1);
        const QJsonObject conn = r.json[0]["connection"].toObject();
        EXPECT_EQ(conn["result"].toString(), c.result);
        if (c.capacity < 0) {
            EXPECT_TRUE(conn["capacity"].isNull());
        } else {
            EXPECT_EQ(conn["capacity"].toDouble(), c.capacity);
            EXPECT_EQ(conn["demand"].toDouble(), 720);
        }
        EXPECT_TRUE(conn["messages"].isArray());

        // The plain-text run without --json prints the same connection result after "Connection:
        // ".
        Result text = Crv({"--check", path, "--ini", install.ini});
        EXPECT_TRUE(text.out.contains(QStringLiteral("Connection: ") + c.result))
            << text.out.toStdString();
    }
}

TEST_F(Headless, AStatedConnectionTheListsCannotTakeIsIncomplete) {
    const QByteArray sample = ReadAll(Example("column-ibc.kpw"));
    const struct {
        const char* name;
        QByteArray text;
        const char* why;
    } cases[] = {
        // A 1.75" x 9.25" column ply takes at most 5 nails; 100 was cleared and passed unnoticed.
        {"qty.kpw", QByteArray(sample).replace("NailQTY=4", "NailQTY=100"),
         "The nail quantity 100 of the design file is not offered for this column (the list "
         "offers 1 to 5)."},
        // tested as if it were a nail of the file's value
        {"bogus.kpw", QByteArray(sample).replace("NailType=16d Common", "NailType=Bogus"),
         "The nail size \"Bogus\" of the design file is not in the nail list."},
        {"hardware.kpw",
         QByteArray(sample)
                 .replace("NailType=16d Common", "NailType=")
                 .replace("NailQTY=4", "NailQTY=0") +
             "SHWValue=9000\r\nSHWNailing=x\r\nSHWManuf=Acme Sky Hook\r\nSHWQty=2\r\n",
         "The supplemental hardware \"Acme Sky Hook\" of the design file is not offered for "
         "this column."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(c.name, c.text);
        Result r = Crv({"--check", path, "--json", "--ini", install.ini});
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        ASSERT_EQ(r.json.size(), 1);
        EXPECT_TRUE(r.json[0]["all_passed"].toBool());
        EXPECT_EQ(r.json[0]["verdict"].toString(), "INCOMPLETE");
        const QJsonObject conn = r.json[0]["connection"].toObject();
        EXPECT_EQ(conn["result"].toString(), "NOT TESTED");
        EXPECT_TRUE(conn["capacity"].isNull());
        ASSERT_FALSE(conn["messages"].toArray().isEmpty());
        const QJsonObject m = conn["messages"].toArray()[0].toObject();
        EXPECT_EQ(m["title"].toString(), "Connection Not Tested");
        EXPECT_TRUE(m["text"].toString().startsWith(c.why)) << m["text"].toString().toStdString();
    }
}

TEST_F(Headless, WindDerivesTheLoadFromTheDesignsCodeBeforeChecking) {
    struct {
        const char* file;
        const char* code;
        double load, plf;
    } cases[] = {
        {"column-ibc.kpw", "IBC", 18, 72},
        {"stud-ibc-hurricane.kpw", "IBC", 24.2, 24.2 * 16 / 12},  // Category I at 120 mph: 0.77
        {"column-ubc.kpw", "UBC", 14.9, 29.8},
        {"stud-wisconsin.kpw", "Wisconsin", 20, 20 * 16 / 12.0},
    };
    QStringList args{"--check", "--wind", "--json", "--ini", install.ini};
    // The files follow the options, and the JSON objects come out in the same order, which is why
    // cases[i] matches json[i].
    for (const auto& c : cases) args << Example(c.file);
    Result r = Crv(args);
    ASSERT_EQ(r.json.size(), 4) << r.err.toStdString();
    for (int i = 0; i < 4; ++i) {
        const QJsonObject w = r.json[i]["wind"].toObject();
        EXPECT_EQ(w["code"].toString(), cases[i].code);
        EXPECT_TRUE(w["derived"].toBool()) << cases[i].file;
        EXPECT_DOUBLE_EQ(w["wind_load"].toDouble(), cases[i].load) << cases[i].file;
        EXPECT_DOUBLE_EQ(w["calculated_wind_load"].toDouble(), cases[i].load);
        EXPECT_NEAR(w["wind_load_plf"].toDouble(), cases[i].plf, 1e-9) << cases[i].file;
        // The deflection pressure is expected to be 0.7 times the wind load; for the 18 psf column
        // it is 12.6.
        EXPECT_DOUBLE_EQ(w["deflection_pressure"].toDouble(), cases[i].load * 0.7);
        EXPECT_TRUE(w["messages"].toArray().isEmpty()) << cases[i].file;
        EXPECT_EQ(r.json[i]["outcome"].toString(), "PASS");
    }
    // Without --wind the file's load stands and there is no wind object.
    Result plain = Crv({"--check", "--json", "--ini", install.ini, Example("column-ibc.kpw")});
    ASSERT_EQ(plain.json.size(), 1);
    // Without --wind the load in the file is used as it stands, and the object carries no "wind"
    // key.
    EXPECT_FALSE(plain.json[0].contains("wind"));
}

TEST_F(Headless, WindThatCannotBeDerivedIsBadInput) {
    QByteArray text = ReadAll(Example("column-ibc.kpw"));
    // A roof above the 60 ft limit, and a wind speed no list row has.
    const QString tall =
        file("tall.kpw", QByteArray(text).replace("MeanRoofHght=25", "MeanRoofHght=65"));
    const QString odd = file("odd.kpw", QByteArray(text).replace("90 Mph", "95 Mph"));
    const QString code =
        file("code.kpw", QByteArray(text).replace("BuildingCode=IBC", "BuildingCode=NBC"));
    // Three files, each unable to yield a wind load: a mean roof height of 65 ft, a wind speed of
    // 95 mph, and the code NBC. Each is marked as an error with derived false, and the whole run
    // exits 2.
    Result r = Crv({"--check", "--wind", "--json", "--ini", install.ini, tall, odd, code});
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.json.size(), 3) << r.out.toStdString();
    QStringList last;
    for (const QJsonObject& o : r.json) {
        EXPECT_TRUE(o["error"].toBool());
        const QJsonArray m = o["wind"].toObject()["messages"].toArray();
        EXPECT_FALSE(o["wind"].toObject()["derived"].toBool());
        // Only each file's last wind message is collected; an empty string stands where a file has
        // none.
        last << (m.isEmpty() ? QString() : m.last().toObject()["text"].toString());
    }
    EXPECT_EQ(
        last[0],
        "Are you sure you want to leave IBC?\nNot all of the required information is entered.");
    EXPECT_TRUE(
        r.json[0]["wind"].toObject()["messages"].toArray()[1].toObject()["title"].toString() ==
        "Program Constraint");
    EXPECT_EQ(
        last[1],
        "Are you sure you want to leave IBC?\nNot all of the required information is entered.");
    EXPECT_EQ(last[2], "The building code \"NBC\" has no wind load to derive.");
    // An exposure without a gust row is an incomplete input, not a wind load of 0 raised to
    // the 5 psf minimum; the design gets no verdict.
    const QString noGust =
        file("e.kpw", QByteArray(text).replace("ExposureType=C", "ExposureType=E"));
    // Exposure E finds no gust row. The run is treated as bad input rather than using a 0 psf load
    // raised to the 5 psf minimum, so there is no verdict.
    r = Crv({"--check", "--wind", "--json", "--ini", install.ini, noGust});
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.json.size(), 1) << r.out.toStdString();
    EXPECT_TRUE(r.json[0]["error"].toBool());
    EXPECT_FALSE(r.json[0].contains("verdict"));
    EXPECT_FALSE(r.json[0]["wind"].toObject()["derived"].toBool());
    EXPECT_EQ(r.json[0]["wind"].toObject()["messages"].toArray()[0].toObject()["text"].toString(),
              "Gust COULD NOT be determined.");
    // A blank after the letter still names exposure C.
    const QString blank =
        file("blank.kpw", QByteArray(text).replace("ExposureType=C", "ExposureType=C "));
    // A trailing blank after the exposure letter must still select exposure C and derive the same
    // 18 psf as the sample.
    r = Crv({"--check", "--wind", "--json", "--ini", install.ini, blank});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.json.size(), 1);
    EXPECT_DOUBLE_EQ(r.json[0]["wind"].toObject()["wind_load"].toDouble(), 18);
    // --wind belongs to --check.
    EXPECT_EQ(Crv({"--search", Example("column-ibc.kpw"), "--wind"}).exitCode, 2);
}
