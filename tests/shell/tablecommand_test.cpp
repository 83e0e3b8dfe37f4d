// --table through the real program: CSV, PDF and JSON lines of one table agree, bad input is
// refused with status 2 and writes nothing, an output that cannot be written gives 3.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "support/runprogram.h"
#include "support/testsupport.h"

namespace {

using plxtest::Example;
using plxtest::PdfText;

using plxtest::Crv;
using Result = plxtest::CrvRun;

// Each test gets its own installation; out() places output files in that installation's folder.
class TableCommand : public ::testing::Test {
  protected:
    plxtest::TempInstallation install;
    QString out(const char* name) const { return install.dir.filePath(QString::fromLatin1(name)); }
};

}  // namespace

TEST_F(TableCommand, CsvPdfAndJsonOfOneTable) {
    // A single run writes CSV and PDF for product 2 with four wind columns and prints one JSON
    // object per table row on standard output.
    const Result r =
        Crv({"--table", Example("column-ibc.kpw"), "--columns", "wind=15,20,25,30", "--products",
             "2", "--csv", out("t.csv"), "--pdf", out("t.pdf"), "--json", "--ini", install.ini});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // SkipEmptyParts drops the empty piece after the last newline, so each entry is one table row.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith(R"({"product_id": 2, "product": "2.0E LVL", "width": )"))
        << lines[0].toStdString();

    QFile f(out("t.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // A byte-order mark first, so that a spreadsheet reads "\u2014" as UTF-8.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFSize,")) << bytes.left(8).toHex().toStdString();
    // mid(3) skips the three byte-order-mark bytes; rows are separated by CRLF.
    const QStringList csv = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
    // One header row plus exactly one CSV row for each JSON row.
    ASSERT_EQ(csv.size(), lines.size() + 1);
    EXPECT_EQ(csv[0],
              "Size,wind=15,wind=20,wind=25,wind=30,wind=15 (in),wind=20 (in),wind=25 "
              "(in),wind=30 (in)");
    // Counts columns without a height. The final check requires at least one, so the dash branch
    // below is exercised.
    int none = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        ASSERT_FALSE(o.isEmpty()) << lines[i].toStdString();
        EXPECT_EQ(o["product_id"].toInt(), 2);
        EXPECT_EQ(o["columns"].toArray().size(), 4);
        // The CSV row: the quoted size, four feet-inch texts, four plain inch counts.
        const QString row = csv[i + 1];
        // Builds the size text from the JSON row. For width 1.75, depth 11.25 and 1 ply it reads:
        // 1.75" x 11.25" 2.0E LVL (Plies: 1).
        const QString size = QStringLiteral("%1\" x %2\" 2.0E LVL (Plies: %3)")
                                 .arg(o["width"].toDouble())
                                 .arg(o["depth"].toDouble())
                                 .arg(o["plies"].toInt());
        // CSV quoting doubles each inner quote and wraps the field, so 1.75" becomes 1.75"" inside
        // the surrounding quotes.
        const QString quoted = '"' + QString(size).replace("\"", "\"\"") + '"';
        ASSERT_TRUE(row.startsWith(quoted + ',')) << row.toStdString();
        // After the quoted size, the remaining cells are split on plain commas; exactly eight are
        // expected.
        const QStringList cells = row.mid(quoted.size() + 1).split(',');
        ASSERT_EQ(cells.size(), 8) << row.toStdString();
        const QJsonArray inches = o["inches"].toArray();
        // Cell k holds the feet-inch text of column k, and cell 4+k holds the same height as a
        // whole number of inches.
        for (int k = 0; k < 4; ++k) {
            // A null in "inches" means the column has no height: a dash in the text cell and an
            // empty inch cell.
            if (inches[k].isNull()) {
                ++none;
                EXPECT_EQ(cells[k], QStringLiteral("\u2014"));
                EXPECT_EQ(cells[4 + k], "");
            } else {
                EXPECT_EQ(cells[4 + k].toInt(), inches[k].toInt());
                // A height present in text form must contain a feet mark.
                EXPECT_TRUE(cells[k].contains('\'')) << cells[k].toStdString();
            }
        }
    }
    EXPECT_GT(none, 0);

    const QString text = PdfText(out("t.pdf"));
    EXPECT_TRUE(text.contains("Column Load Table: Heights by Wind Load (psf)"));
    // Which program made it, when, and from which catalogue.
    EXPECT_TRUE(
        text.contains(QRegularExpression("Corvane Pillarix \\d+\\.\\d+\\.\\d+\\s*\\n\\s*"
                                         "Printed on \\d\\d/\\d\\d/\\d{4}")))
        << text.left(400).toStdString();
    for (const char* line :
         {"Base design: column-ibc.kpw", "Building code: IBC", "Member type: Column",
          "Axial load: 6000 lbs", "Load duration factors: compression 1.6, bending 1.6",
          "Deflection limit: L/", "Catalogue: KP-Wall.dat, "})
        EXPECT_TRUE(text.contains(line)) << line;
    // The extracted text is counted by its form feeds, taken as one per page; the table must run
    // to at least two pages.
    const int pages = static_cast<int>(text.count('\f'));
    EXPECT_GE(pages, 2);
    // "30 psf" is the header of the last column, so its count equals the page count only if every
    // page repeats the header row.
    EXPECT_EQ(static_cast<int>(text.count("30 psf")), pages);  // the header row on every page
}

// Every case must end with status 2, name the problem on standard error and leave the requested
// CSV unwritten.
TEST_F(TableCommand, BadInputIsRefusedAndWritesNothing) {
    struct Case {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--table", Example("column-ibc.kpw")}, "--columns"},
        {{"--table", Example("column-ibc.kpw"), "--columns", "wind=3"}, "between 5 and 114"},
        {{"--table", Example("column-ibc.kpw"), "--columns", "height=2"}, "wind=V"},
        {{"--table", Example("column-ibc.kpw"), "--columns", "load=1,a"}, "not a number"},
        {{"--table", Example("column-ibc.kpw"), "--columns", "load=1", "--products", "99"},
         "Product 99 offers no column sizes"},
        {{"--table", Example("column-ibc.kpw"), Example("header-ibc.kpw"), "--columns", "load=1"},
         "one base design"},
        {{"--table", "/no/such.kpw", "--columns", "load=1"}, ""},
        {{"--check", Example("column-ibc.kpw"), "--columns", "load=1"}, "go with --table"},
        {{"--table", Example("column-ibc.kpw"), "--search", "--columns", "load=1"},
         "cannot be combined"},
    };
    for (const Case& c : cases) {
        QStringList args = c.args;
        // All cases share one output path; a file written by any case would also fail every later
        // case.
        args << "--csv" << out("bad.csv") << "--ini" << install.ini;
        const Result r = Crv(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(c.says))) << r.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(out("bad.csv"))) << args.join(' ').toStdString();
    }
}

// The target folder does not exist: status 3 and the file named in the error. Standard output
// shows that the table was still printed before the write failed.
TEST_F(TableCommand, UnwritableOutputGivesThree) {
    const Result r = Crv({"--table", Example("header-ibc.kpw"), "--columns", "load=300", "--csv",
                          out("no/such/folder/t.csv"), "--ini", install.ini});
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.err.contains("t.csv")) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith("Header Load Table: Rough Openings by Vertical Load (plf)"));
}
