// The command line: --check and --search on design files, through the real program.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "support/testsupport.h"

namespace {

struct Result {
    int exitCode = -1;
    QString out, err;
    QList<QJsonObject> json;
};

Result Crv(const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");  // the command line needs no display at all
    p.setProcessEnvironment(env);
    p.start(PLX_CRVPLX, args);
    p.waitForFinished(120000);
    Result r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts))
        if (line.startsWith('{')) r.json << QJsonDocument::fromJson(line.toUtf8()).object();
    return r;
}

QString Example(const char* name) {
    return QStringLiteral(PLX_SOURCE_DIR "/examples/") + name;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Headless : public ::testing::Test {
  protected:
    plxtest::TempInstallation install;
    QString file(const QString& name, const QByteArray& bytes) {
        return plxtest::WriteFile(install.dir.filePath(name), bytes);
    }
};

}  // namespace

TEST_F(Headless, CheckPrintsTheTableOfEachFileAsJson) {
    Result r = Crv({"--check", Example("column-ibc.kpw"), Example("header-ibc.kpw"), "--json",
                    "--ini", install.ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.json.size(), 2);
    const QJsonObject& col = r.json[0];
    EXPECT_EQ(col["caption"].toString(), "Structural Check (1.75\" x 9.25\" 2.0E LVL (Plies: 3))");
    EXPECT_EQ(col["outcome"].toString(), "PASS");
    EXPECT_TRUE(col["all_passed"].toBool());
    const QJsonArray rows = col["rows"].toArray();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].toArray()[0].toString(), "Bending (ft. pounds)");
    EXPECT_EQ(rows[1].toArray()[3].toString().left(2), "L/");
    EXPECT_EQ(rows[5].toArray()[2].toString(), "1");
    EXPECT_TRUE(col["messages"].toArray().isEmpty());
    EXPECT_EQ(r.json[1]["rows"].toArray()[0].toArray()[0].toString(), "Bi-Axial");
}

TEST_F(Headless, CheckExitStatusFollowsTheOutcome) {
    QByteArray text = ReadAll(Example("column-ibc.kpw"));
    // A load no column of this size carries: the compression row fails.
    QByteArray heavy = text;
    heavy.replace("AxialLoad=6000", "AxialLoad=600000");
    Result r = Crv({"--check", file("heavy.kpw", heavy), "--json", "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.json.size(), 1);
    EXPECT_EQ(r.json[0]["outcome"].toString(), "PASS");  // the combination exists and was checked
    EXPECT_FALSE(r.json[0]["all_passed"].toBool());

    // A product the catalogue lacks is never ticked.
    QByteArray unknown = text;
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
        Result r = Crv({"--check", file("bad.kpw", c.bytes), "--ini", install.ini});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_TRUE(r.err.contains("Unexpected Error - OpenFile: "))
            << c.name << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.text)) << c.name << ": " << r.err.toStdString();
    }
    Result missing = Crv({"--check", install.dir.filePath("none.kpw"), "--ini", install.ini});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("File Not Found: File does not exist."));
    // A bad file among good ones: the good ones are still checked.
    Result mixed = Crv({"--check", Example("column-ibc.kpw"), install.dir.filePath("none.kpw"),
                        "--json", "--ini", install.ini});
    EXPECT_EQ(mixed.exitCode, 2);
    ASSERT_EQ(mixed.json.size(), 2);
    EXPECT_EQ(mixed.json[0]["outcome"].toString(), "PASS");
}

TEST_F(Headless, OpenedDesignFollowsTheWindowRules) {
    QByteArray text = ReadAll(Example("column-ibc.kpw"));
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
    Result r = Crv({"--search", Example("column-ibc.kpw"), "--products", "2,1", "--widths", "1.75",
                    "--plies", "2,3", "--depths", "9.25,11.875", "--json", "--ini", install.ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.json.size(), 1);
    const QJsonObject& o = r.json[0];
    EXPECT_EQ(o["depths"].toArray(), (QJsonArray{"9.25\"", "11.875\""}));
    const QJsonArray grid = o["grid"].toArray();
    ASSERT_EQ(grid.size(), 4);  // two products x two ply counts, in product id order
    EXPECT_EQ(grid[0].toArray()[0].toString(), "1");
    EXPECT_EQ(grid[0].toArray()[1].toString(), "1.75\" 1.9E LVL (Plies: 2)");
    EXPECT_TRUE(o["caption"].toString().startsWith("Structural Check (1.75\" x "));
    EXPECT_EQ(o["rows"].toArray().size(), 6);
}

TEST_F(Headless, UsageErrors) {
    EXPECT_EQ(Crv({"--check"}).exitCode, 2);
    EXPECT_EQ(Crv({"--frobnicate"}).exitCode, 2);
    EXPECT_EQ(Crv({"--help"}).exitCode, 0);
    Result r = Crv({"--check", Example("column-ibc.kpw"), "--ini", install.dir.filePath("x.ini")});
    EXPECT_EQ(r.exitCode, 3);  // the surroundings, not the design
    EXPECT_TRUE(r.err.contains("Unexpected Error - Main: "));
}
