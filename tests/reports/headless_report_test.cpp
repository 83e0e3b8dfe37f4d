// CrvPlx --check --report through the real program: golden texts of one column, one stud and
// one header report, several designs into a folder, and the failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "support/qtprint.h"
#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using plxtest::Crv;
using Outcome = plxtest::CrvRun;

QString Example(const QString& name) {
    return QStringLiteral(PLX_SOURCE_DIR "/examples/") + name;
}

/// The PDF as text, with the print time and the version made constant.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    QString t = QString::fromUtf8(p.readAllStandardOutput());
    t.replace(
        QRegularExpression(QStringLiteral("Printed on \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d [AP]M")),
        QStringLiteral("Printed on 01/01/2000 12:00 AM"));
    t.replace(QRegularExpression(QStringLiteral("Corvane Pillarix \\d+\\.\\d+\\.\\d+")),
              QStringLiteral("Corvane Pillarix 9.9.9"));
    return t;
}

class HeadlessReport : public ::testing::Test {
  protected:
    plxtest::TempInstallation install;
    QString out(const QString& name) const { return install.dir.filePath(name); }
};

}  // namespace

TEST_F(HeadlessReport, GoldenTextsOfAColumnAStudAndAHeader) {
    for (const QString name : {"column-ibc", "stud-wisconsin", "header-ibc"}) {
        SCOPED_TRACE(name.toStdString());
        const QString pdf = out(name + ".pdf");
        const Outcome r = Crv({"--check", Example(name + ".kpw"), "--report", pdf, "--member-info",
                               "Member " + name, "--project-info", "Sample project\nLot 12",
                               "--ini", install.ini});
        ASSERT_NE(r.exitCode, 2) << r.err.toStdString();
        ASSERT_NE(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("Report: " + pdf));
        const QString text = PdfText(pdf);
        const QString golden =
            QStringLiteral(PLX_SOURCE_DIR "/tests/reports/golden/") + name + QStringLiteral(".txt");
        if (qEnvironmentVariableIsSet("PLX_UPDATE_GOLDEN"))
            plxtest::WriteFile(golden, text.toUtf8());
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << golden.toStdString();
        const QStringList want = QString::fromUtf8(f.readAll()).split('\n');
        const QStringList got = text.split('\n');
        for (int i = 0; i < std::min(want.size(), got.size()); ++i)
            ASSERT_EQ(got[i], want[i]) << "line " << i + 1;
        EXPECT_EQ(got.size(), want.size());
    }
}

TEST_F(HeadlessReport, SeveralDesignsGoIntoAFolderOneFileEach) {
    const QString folder = out("reports");
    const Outcome r = Crv({"--check", Example("column-ibc.kpw"), Example("header-ibc.kpw"),
                           "--report", folder, "--ini", install.ini, "--json"});
    ASSERT_LE(r.exitCode, 1) << r.err.toStdString();
    EXPECT_EQ(QDir(folder).entryList({"*.pdf"}, QDir::Files),
              QStringList({"column-ibc.pdf", "header-ibc.pdf"}));
    EXPECT_TRUE(r.out.contains("\"report\":\"" + folder + "/header-ibc.pdf\""));
    // Without --member-info and --project-info those texts are empty.
    const QString text = PdfText(folder + "/header-ibc.pdf");
    const QStringList lines = text.split('\n');
    const qsizetype title = lines.indexOf(QRegularExpression(".*3 piece\\(s\\) of.*"));
    ASSERT_GT(title, 0);
    EXPECT_TRUE(lines[title - 2].trimmed().isEmpty() || lines[title - 2].contains("Page 1"));
}

TEST_F(HeadlessReport, FailuresAreReportedWithTheirStatus) {
    // A path under a plain file cannot be written, whoever runs it: the environment.
    plxtest::WriteFile(out("plain"), "x");
    const Outcome denied = Crv({"--check", Example("column-ibc.kpw"), "--report",
                                out("plain/r.pdf"), "--ini", install.ini});
    EXPECT_EQ(denied.exitCode, 3);
    EXPECT_TRUE(denied.err.contains("The report could not be written to"))
        << denied.err.toStdString();

    // Report options without --check are refused as bad input.
    const Outcome alone = Crv({"--report", out("x.pdf"), Example("column-ibc.kpw")});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_TRUE(alone.err.contains("go with --check"));
    EXPECT_FALSE(QFileInfo::exists(out("x.pdf")));
}

TEST_F(HeadlessReport, AnInvalidCombinationPrintsNoReport) {
    QFile src(Example("column-ibc.kpw"));
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    QByteArray bytes = src.readAll();
    bytes.replace("Depth=9.25", "Depth=99");
    const QString kpw = plxtest::WriteFile(out("bad.kpw"), bytes);
    const Outcome r = Crv({"--check", kpw, "--report", out("bad.pdf"), "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("You MUST run the calculations before you can print."))
        << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out("bad.pdf")));
}
