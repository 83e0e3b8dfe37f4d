// CrvPlx --check --report through the real program: golden texts of one column, one stud and
// one header report, several designs into a folder, and the failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>

#include "support/qtprint.h"
#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using plxtest::Crv;
using Outcome = plxtest::CrvRun;

using plxtest::Example;

/// The PDF as text, with the print time and the version made constant.
QString PdfText(const QString& pdf) {
    QString t = plxtest::PdfText(pdf);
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

// With --details the reports end in their CALCULATION DETAILS; the IBC designs derive their
// wind load (--wind), so the derivation is printed.
TEST_F(HeadlessReport, GoldenTextsOfAColumnAStudAndAHeader) {
    const struct {
        const char* name;
        bool details;
    } cases[] = {{"column-ibc", false}, {"stud-wisconsin", false}, {"header-ibc", false},
                 {"column-ibc", true},  {"stud-wisconsin", true},  {"header-ibc", true}};
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        const QString golden = c.details ? name + "-details" : name;
        SCOPED_TRACE(golden.toStdString());
        const QString pdf = out(golden + ".pdf");
        QStringList args{"--check",        Example(name + ".kpw"),
                         "--report",       pdf,
                         "--member-info",  "Member " + name,
                         "--project-info", "Sample project\nLot 12",
                         "--ini",          install.ini};
        if (c.details) args << "--details";
        if (c.details && name.endsWith("-ibc")) args << "--wind";
        // A fixed print time: the header's right-aligned "AM" and "PM" differ in width.
        const Outcome r = Crv(args, {"SOURCE_DATE_EPOCH=946684800"});
        ASSERT_NE(r.exitCode, 2) << r.err.toStdString();
        ASSERT_NE(r.exitCode, 3) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("Report: " + pdf));
        const QString text = PdfText(pdf);
        const QString file = QStringLiteral(PLX_SOURCE_DIR "/tests/reports/golden/") + golden +
                             QStringLiteral(".txt");
        if (qEnvironmentVariableIsSet("PLX_UPDATE_GOLDEN")) plxtest::WriteFile(file, text.toUtf8());
        EXPECT_EQ(text.contains("CALCULATION DETAILS"), c.details);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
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

// --check --json --details: the values as the checks computed them, against the examples
// worked by hand from the catalogue's design values (data/catalogue.sql).
TEST_F(HeadlessReport, JsonDetailsOfTheExamples) {
    using Values = QList<std::pair<const char*, double>>;
    const struct {
        const char* name;
        Values want;
    } cases[] = {
        // 2.0E LVL, 3 plies of 1.75 x 9.25, 20 ft, tributary 4 ft, 18 psf (12.6 for
        // deflection), P = 6000 lb, braced at 8 ft across the width.
        {"column-ibc",
         {{"b", 5.25},                      // 3 x 1.75
          {"L", 240},                       // 20 x 12
          {"w", 6},                         // 18 x 4 / 12
          {"M", 43200},                     // 6 x 240^2 / 8
          {"I", 346.2607421875},            // 5.25 x 9.25^3 / 12
          {"fb", 577.0218094542419},        // 6 M / (5.25 x 9.25^2)
          {"CF", 1.0360324869068755},       // (12 / 9.25)^0.136
          {"Fb_prime", 4641.425541342803},  // 2800 x 1.6 x CF
          {"w_deflection", 4.2},            // 12.6 x 4 / 12
          {"delta", 0.26947152429273685},   // 5wL^4/(384EI) + 1.5wL^2/(8bdG), E 2.0e6, G 125000
          {"delta_allow", 240.0 / 180},     // L/180 below the 2 in limit
          {"V", 664.5},                     // 6 x (120 - 9.25)
          {"fv", 21},                       // 3 x 664.5 / (2 x 5.25 x 9.25) = 20.53, whole
          {"V_allow", 13840.3125},          // 285 x 5.25 x 9.25
          {"lambda_b", 96 / 5.25},          // 8 x 12 / 5.25
          {"lambda_d", 204 / 9.25},         // 240 x 0.85 / 9.25
          {"Fc_star", 4400},                // 2750 x 1.6
          {"FcE", 1718.8160803537103},      // 0.418 x 2.0e6 / lambda_d^2 (the depth governs)
          {"FcE1", 1718.8160803537103},
          // Width: a = 0.5682, Cp = 0.6 x 0.5139 = 0.3083; depth: a = 0.3906, Cp = 0.3691.
          // The built-up width axis is the weaker.
          {"Kf", 0.6},
          {"Cp", 0.31},
          {"Fc_prime", 1364},      // 0.31 x 4400
          {"P_allow", 66239.25},   // 5.25 x 9.25 x 1364
          {"fc", 6000 / 48.5625},  // P / (b d)
          {"CSI", 0.17}}},         // 0.1713 rounded
        // 1.55E LSL stud, 1.75 x 5.5, 16 ft, 16 in o.c., 20 psf (14), P = 1200 lb.
        {"stud-wisconsin",
         {{"b", 1.75},
          {"L", 192},
          {"w", 2.2222222222222165},        // 20 x 1.33333333333333 / 12
          {"CF", 1.0744131303953384},       // (12 / 5.5)^0.092
          {"Fb_prime", 4156.689518873485},  // 2325 x 1.6 x CF x 1.04 (repetitive)
          {"delta_allow", 192.0 / 180},
          {"V_allow", 2983.75},  // 310 x 1.75 x 5.5
          {"fv", 31},            // 31.34, whole
          {"lambda_d", 29.672727272727272},
          {"FcE", 735.8563638384276},  // 0.418 x 1.55e6 / 29.67^2
          {"Kf", 1},
          {"Cp", 0.21},            // a = 0.2119, Cp = 0.2066
          {"Fc_prime", 729.12},    // 0.21 x 3472
          {"P_allow", 7017.78}}},  // 1.75 x 5.5 x 729.12
        // 2.2E LVL header, 3 plies of 1.75 x 11.875, 12 ft opening, 600 plf, wind 181 plf,
        // 12.67 psf for deflection over 10 ft.
        {"header-ibc",
         {{"b", 5.25},
          {"d", 11.875},
          {"lu", 147},                     // (12 + 0.25) x 12
          {"le", 275.382},                 // lu / d = 12.4: 1.631 x 147 + 3 x 11.875
          {"RB", 10.89244261506339},       // sqrt(le d / b^2)
          {"FbE", 11311.02480038255},      // 0.61 x 2.2e6 / RB^2
          {"Fb_star", 3103.605269106343},  // 3100 x (12 / 11.875)^0.111
          {"CL", 0.9818950709316356},      // r = FbE / Fb* = 3.645
          {"Fb1_prime", 3047.4147158529704},
          {"fb1", 1094.5595567867035},      // 72 x (600 x 12.25^2 / 8) / (5.25 x 11.875^2)
          {"fb2", 746.8631578947368},       // 72 x (181 x 12.25^2 / 8) / (11.875 x 5.25^2)
          {"Fb2_prime", 4910.54222279501},  // 1.6 x 2800 x (12 / 5.25)^0.111
          {"biaxial", 0.4658588763737247},  // fb1/(F'b1 x 1.15) + fb2/(F'b2 (1 - (fb1/FbE)^2))
          {"dv", 0.20752115998886664},
          {"dv_allow", 0.3125},         // 147 / 240 = 0.6125 capped at 5/16
          {"dl", 0.20776714602870813},  // with 126.7 plf
          {"dl_allow", 0.6125}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Crv({"--check", Example(QString::fromLatin1(c.name) + ".kpw"), "--json",
                               "--details", "--ini", install.ini});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QJsonObject obj =
            QJsonDocument::fromJson(r.out.split('\n').first().toUtf8()).object();
        const QJsonObject details = obj.value("details").toObject();
        EXPECT_EQ(details.size(), QString::fromLatin1(c.name).startsWith("header") ? 17 : 26);
        for (auto it = details.begin(); it != details.end(); ++it)
            EXPECT_TRUE(it.value().isDouble()) << it.key().toStdString() << " is not computed";
        for (const auto& [name, value] : c.want) {
            const QJsonValue got = details.value(QLatin1String(name));
            ASSERT_TRUE(got.isDouble()) << name;
            EXPECT_NEAR(got.toDouble(), value, 1e-12 * std::max(1.0, std::fabs(value))) << name;
        }
    }
}
