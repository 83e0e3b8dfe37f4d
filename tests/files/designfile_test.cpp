// Design files: exact bytes written, reading by position, failures and atomic saving.

#include "files/designfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>

// Readable failure output for texts.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

using plx::DesignFileExtras;
using plx::DesignState;

namespace {

// A 3-ply LVL column, 20 ft high, IBC wind 90 Mph exposure C.
DesignState ColumnIbc() {
    // Gives a value to each field that appears in the 38-line IBC file, so the text written from
    // this state is fully determined.
    DesignState s;
    s.member.MemberType = plx::MemberKind::Column;
    s.member.TributaryWidth = 4;
    s.member.Height = 20;
    s.member.Width = 1.75;
    s.member.Plies = 3;
    s.member.Depth = 11.875;
    s.member.AxialLoad = s.member.VerticalLoad = 6000;
    s.ShearModulusElasticity = 125000;
    s.ModulusElasticity = 2000000;
    s.FlexuralStress = 2900;
    s.CompressionPerpParallel = 750;
    s.CompressionPerpPerpendicular = 480;
    s.CompressionParallel = 3200;
    s.HorizontalShear = 285;
    s.SizeFactor = 0.981;
    s.product.ProductTypeID = 1;
    s.product.ProductType = QStringLiteral("2.0E LVL");
    s.UnbracedLengthWidth = 8;
    s.UnbracedLengthDepth = 20;
    s.CompressionDurationFactor = 1.6;
    s.BendingDurationFactor = 1.6;
    s.KF = 1;
    s.KCE = 0.418;
    s.C = 0.9;
    s.WindLoad = 24.6;
    // 24.6 psf times the 4 ft tributary width gives 98.4.
    s.WindLoadPLF = 98.4;
    // 0.7 times 24.6 gives 17.22.
    s.DeflectionPressure = 17.22;
    s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
    s.wind.MeanRoofHght = QStringLiteral("25");
    s.wind.WindSpeedText = QStringLiteral("90 Mph");
    s.BasicWindSpeed = 90;
    s.wind.OccupancyType = QStringLiteral("Category II Structure");
    // HurricaneArea is 0 here. The exact-bytes case sets -1 to show that a negative value is
    // written as it stands.
    s.wind.HurricaneArea = 0;
    s.wind.TribWidthIndex = QStringLiteral("4");
    s.wind.ExposureType = QStringLiteral("C");
    s.wind.Importance = 1;
    s.NailSize = 16;
    s.NailQTY = 4;
    return s;
}

// A 2x6 stud under the Wisconsin code's fixed 20 psf.
DesignState StudWisconsin() {
    // Starts from the column, so the product, constants and wind fields it does not override carry
    // over unchanged.
    DesignState s = ColumnIbc();
    s.member.MemberType = plx::MemberKind::Stud;
    // A 16-inch spacing written in feet.
    s.member.TributaryWidth = 1.33333333333333;
    s.member.Height = 16;
    s.member.Plies = 1;
    s.member.Width = 1.75;
    s.member.Depth = 5.5;
    s.member.AxialLoad = s.member.VerticalLoad = 1200;
    // Zero is accepted on reading (a fresh design holds it), so this value does not trip the
    // unbraced-length checks.
    s.UnbracedLengthWidth = 0;
    s.UnbracedLengthDepth = 16;
    s.BendingDurationFactor = 1.15;
    s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Wisconsin);
    s.WindLoad = 20;
    // 20 psf times 1.333... ft gives 26.666...
    s.WindLoadPLF = 26.6666666666667;
    s.DeflectionPressure = 14;
    return s;
}

// Fills all four hardware values. UseSHW makes the writer append four lines, turning 38 into 42 or
// 31 into 35.
void AddHardware(DesignState& s, DesignFileExtras& x) {
    x.UseSHW = true;
    x.SHWManuf = QStringLiteral("Acme Strap CS16");
    s.SHWValue = 1705;
    s.SHWNailing = QStringLiteral("(14) 10d");
    s.SHWQty = 2;
}

// Ends every line, the last included, with CR LF, as the writer does.
QByteArray Join(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out;
}

// Splits on LF and drops the empty piece after the final line end. It then chops one character,
// the CR, from each line, so it relies on every line ending in CR LF.
QList<QByteArray> Lines(const DesignState& s, const DesignFileExtras& x = {}) {
    QList<QByteArray> lines = plx::DesignFileText(s, x).split('\n');
    lines.removeLast();  // after the final line end
    for (QByteArray& l : lines) l.chop(1);
    return lines;
}

// Values that no file line holds, so reading must leave them alone.
DesignState Sentinels() {
    // Holds values that differ from every test file's, with -1 marking impossible ones. A field
    // that still holds its sentinel after a read shows that the reader never stored it.
    DesignState s;
    // The file has no span line, so a read must leave 7 here.
    s.member.Span = 7;
    s.member.TributaryWidth = -1;
    s.CompressionParallel = -1;
    s.RoofHeight = 33;
    s.wind.MeanRoofHght = QStringLiteral("33");
    s.wind.WindSpeedText = QStringLiteral("110 Mph");
    s.BasicWindSpeed = 110;
    s.wind.OccupancyType = s.OccupancyChoice = QStringLiteral("Category III Structure");
    s.wind.Importance = s.ImportanceFactor = 1.15;
    s.SHWValue = 99;
    s.SHWNailing = QStringLiteral("old nailing");
    s.SHWQty = 9;
    return s;
}

// Each test gets its own temporary folder, which is removed with the fixture.
class DesignFile : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("design.kpw")) const {
        return dir.filePath(name);
    }
    // Overwrites the named file and returns its path, so read(put(bytes)) chains. It uses EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    QString put(const QByteArray& bytes, const QString& name = QStringLiteral("design.kpw")) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // An unreadable file yields a marker text instead of empty bytes, so it cannot match an
    // expected empty content.
    QByteArray contents(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // Reads into `s`, returning the failure text ("" on success).
    QString read(const QString& p, DesignState& s, DesignFileExtras& x) {
        // The empty hook means nothing runs after the member type is read.
        auto r = plx::ReadDesignFile(p, s, x, {});
        // ok must be true exactly when the error text is empty. A mismatch is reported along with
        // whatever text there is.
        EXPECT_EQ(r.ok, r.error.isEmpty()) << r.error.toStdString();
        return r.error;
    }
};

TEST(DesignFileText, ExactBytesOfAColumnDesign) {
    DesignState s = ColumnIbc();
    // 1.6 * 100 is not exactly 160 in binary, yet the file below shows "AxialLoad=160". The
    // writer's number format does not carry the binary error into the text.
    s.member.AxialLoad = 1.6 * 100;  // 160.00000000000003
    s.BendingDurationFactor = 1.15;
    s.wind.HurricaneArea = -1;
    s.NailSize = 0;
    s.NailQTY = 0;
    // 38 lines. The duration factors keep two decimals ("1.60"), while the other numbers use their
    // shortest form. NailType is empty because the extras are default.
    const QByteArray expected =
        "MemberType=C\r\n"
        "TributaryWidth=4\r\n"
        "Height=20\r\n"
        "Width=1.75\r\n"
        "Plies=3\r\n"
        "Depth=11.875\r\n"
        "ShearModulusElasticity=125000\r\n"
        "ModulusElasticity=2000000\r\n"
        "FlexuralStress=2900\r\n"
        "CompressionPerpParallel=750\r\n"
        "CompressionPerpPerpendicular=480\r\n"
        "CompressionParallel=3200\r\n"
        "HorizontalShear=285\r\n"
        "SizeFactor=0.981\r\n"
        "ProductTypeID=1\r\n"
        "ProductType=2.0E LVL\r\n"
        "UnbracedLengthWidth=8\r\n"
        "UnbracedLengthDepth=20\r\n"
        "CompressionDurationFactor=1.60\r\n"
        "BendingDurationFactor=1.15\r\n"
        "AxialLoad=160\r\n"
        "KF=1\r\n"
        "KCE=0.418\r\n"
        "C=0.9\r\n"
        "WindLoadPLF=98.4\r\n"
        "WindLoad=24.6\r\n"
        "BuildingCode=IBC\r\n"
        "MeanRoofHght=25\r\n"
        "BasicWindSpeed=90 Mph\r\n"
        "OccupancyType=Category II Structure\r\n"
        "HurricaneArea=-1\r\n"
        "TribWidthIndex=4\r\n"
        "ExposureType=C\r\n"
        "Importance=1\r\n"
        "DeflectionPressure=17.22\r\n"
        "NailType=\r\n"
        "NailSize=0\r\n"
        "NailQTY=0\r\n";
    EXPECT_EQ(plx::DesignFileText(s, {}), expected);
}

TEST(DesignFileText, BlocksDecideTheLineCount) {
    struct Case {
        const char* name;
        QString code;
        bool hardware;
        int lines;
        const char* line28;
    } cases[] = {
        {"IBC", QStringLiteral("IBC"), false, 38, "MeanRoofHght=25"},
        {"IBC with hardware", QStringLiteral("IBC"), true, 42, "MeanRoofHght=25"},
        {"Wisconsin", QStringLiteral("Wisconsin"), false, 31, "DeflectionPressure=17.22"},
        {"Wisconsin upper case", QStringLiteral("WISCONSIN"), false, 31,
         "DeflectionPressure=17.22"},
        {"Wisconsin mixed case", QStringLiteral("wIsCoNsIn"), true, 35, "DeflectionPressure=17.22"},
        {"Wisconsin with a blank is another code", QStringLiteral("Wisconsin "), false, 38,
         "MeanRoofHght=25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState s = ColumnIbc();
        DesignFileExtras x;
        s.BuildingCode = plx::CodeChoice::FromText(c.code);
        if (c.hardware) AddHardware(s, x);
        const QByteArray bytes = plx::DesignFileText(s, x);
        const QList<QByteArray> lines = Lines(s, x);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(bytes.count("\r\n"), c.lines);
        // Equal counts of CR LF and LF mean that every LF comes after a CR.
        EXPECT_EQ(bytes.count('\n'), c.lines);  // no bare LF
        EXPECT_EQ(lines[27], c.line28);
        if (c.hardware) {
            EXPECT_EQ(lines[c.lines - 4], "SHWValue=1705");
            EXPECT_EQ(lines[c.lines - 2], "SHWManuf=Acme Strap CS16");
        }
    }
}

TEST(DesignFileText, LineBreaksInsideAValueCannotShiftLines) {
    DesignState s = ColumnIbc();
    // The text holds a CR LF pair and a lone LF.
    s.product.ProductType = QStringLiteral("2.0E\r\nLVL\n");
    const QList<QByteArray> lines = Lines(s);
    ASSERT_EQ(lines.size(), 38);
    // The CR LF pair and the lone LF each become one blank: "2.0E LVL ". No extra line appears, so
    // every later line keeps its place.
    EXPECT_EQ(lines[15], "ProductType=2.0E LVL ");
}

TEST(Windows1252, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks) {
    QByteArray all;
    // All 256 byte values in order.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const QString text = plx::DecodeWindows1252(all);
    // One character per byte, none dropped or merged.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));  // euro sign
    EXPECT_EQ(text[0x96], QChar(0x2013));  // en dash
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE9], QChar(0x00E9));
    // Encoding reverses decoding for each of the 256 bytes.
    EXPECT_EQ(plx::EncodeWindows1252(text), all);

    // Each character with no Windows-1252 byte becomes one '?'. That includes the emoji, which
    // QString holds as two UTF-16 units, and U+0085, whose byte 0x85 stands for another character
    // in this code page.
    EXPECT_EQ(plx::EncodeWindows1252(QString::fromUtf8("a\u2192b \U0001F600 \u0100 \u0085")),
              QByteArray("a?b ? ? ?"));
}

// A line without '=' is returned whole, and an empty line gives an empty value.
TEST(GetLineValue, TakesEverythingAfterTheFirstEqualsSign) {
    const struct {
        const char* line;
        const char* value;
    } cases[] = {
        {"Height=20", "20"},
        {"ProductType=a=b", "a=b"},
        {"no equals sign", "no equals sign"},
        {"=x", "x"},
        {"Key=", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plx::GetLineValue(QString::fromLatin1(c.line)), QString::fromLatin1(c.value))
            << c.line;
}

TEST_F(DesignFile, RoundTripsEveryKindOfDesign) {
    struct Case {
        const char* name;
        DesignState state;
        bool hardware;
        int lines;
    } cases[] = {
        {"column IBC", ColumnIbc(), false, 38},
        {"column IBC with hardware", ColumnIbc(), true, 42},
        {"stud Wisconsin", StudWisconsin(), false, 31},
        {"stud Wisconsin with hardware", StudWisconsin(), true, 35},
    };
    // Non-const, because AddHardware changes the case's state in place.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignFileExtras x;
        x.NailType = QStringLiteral("16d Common");
        if (c.hardware) AddHardware(c.state, x);
        QString error;
        ASSERT_TRUE(plx::WriteDesignFile(path(), c.state, x, &error)) << error.toStdString();
        EXPECT_EQ(contents(path()).count("\r\n"), c.lines);

        // Reading into sentinels shows which fields the file really sets.
        DesignState back = Sentinels();
        DesignFileExtras xb;
        xb.SHWManuf = QStringLiteral("old hardware");
        ASSERT_EQ(read(path(), back, xb), QString());

        // UseSHW is copied because the file does not hold it. Writing what was read then matches
        // the original byte for byte only if every written field came back.
        xb.UseSHW = x.UseSHW;  // the check box is not in the file
        EXPECT_EQ(plx::DesignFileText(back, xb), plx::DesignFileText(c.state, x));
        // The reader fills VerticalLoad from the AxialLoad line.
        EXPECT_EQ(back.member.VerticalLoad, c.state.member.AxialLoad);
        EXPECT_EQ(back.member.Span, 7);  // left to the caller
        EXPECT_EQ(xb.NailType, QStringLiteral("16d Common"));
        if (c.hardware) {
            EXPECT_EQ(xb.SHWManuf, QStringLiteral("Acme Strap CS16"));
            EXPECT_EQ(back.SHWNailing, QStringLiteral("(14) 10d"));
        } else {
            EXPECT_EQ(xb.SHWManuf, QStringLiteral("old hardware"));
            EXPECT_EQ(back.SHWValue, 99);
            EXPECT_EQ(back.SHWNailing, QStringLiteral("old nailing"));
            EXPECT_EQ(back.SHWQty, 9);
        }
        if (c.state.BuildingCode.text() == QLatin1String("Wisconsin")) {
            // the wind block is not in the file: what was held stays
            EXPECT_EQ(back.wind.WindSpeedText, QStringLiteral("110 Mph"));
            EXPECT_EQ(back.BasicWindSpeed, 110);
            EXPECT_EQ(back.RoofHeight, 33);
            EXPECT_EQ(back.OccupancyChoice, QStringLiteral("Category III Structure"));
            EXPECT_EQ(back.ImportanceFactor, 1.15);
        } else {
            EXPECT_EQ(back.wind.WindSpeedText, QStringLiteral("90 Mph"));
            EXPECT_EQ(back.BasicWindSpeed, 90);
            // RoofHeight and ImportanceFactor are derived from the text and number read in the
            // wind block.
            EXPECT_EQ(back.RoofHeight, 25);
            EXPECT_EQ(back.wind.MeanRoofHght, QStringLiteral("25"));
            EXPECT_EQ(back.OccupancyChoice, QStringLiteral("Category II Structure"));
            EXPECT_EQ(back.ImportanceFactor, 1);
        }
    }
}

TEST_F(DesignFile, DurationFactorsKeepTwoDecimals) {
    DesignState s = ColumnIbc();
    s.CompressionDurationFactor = 1.6;
    s.BendingDurationFactor = 1.15;
    const QList<QByteArray> lines = Lines(s);
    EXPECT_EQ(lines[18], "CompressionDurationFactor=1.60");
    EXPECT_EQ(lines[19], "BendingDurationFactor=1.15");
    ASSERT_TRUE(plx::WriteDesignFile(path(), s, {}, nullptr));
    DesignState back;
    DesignFileExtras xb;
    ASSERT_EQ(read(path(), back, xb), QString());
    // Exact comparison holds because the value read back is exactly 1.6.
    EXPECT_EQ(back.CompressionDurationFactor, 1.6);
    EXPECT_EQ(back.BendingDurationFactor, 1.15);

    // a hand-edited value goes through the same two-decimal format, and must then be one the
    // lists offer
    QList<QByteArray> edited = lines;
    // One decimal is accepted and reads as the listed 1.60.
    edited[18] = "CompressionDurationFactor=1.6";
    edited[19] = "BendingDurationFactor=0.9";
    ASSERT_EQ(read(put(Join(edited)), back, xb), QString());
    EXPECT_EQ(back.CompressionDurationFactor, 1.6);
    EXPECT_EQ(back.BendingDurationFactor, 0.9);
    // 1.596 rounds to 1.60 on reading, so it passes the list check.
    edited[18] = "CompressionDurationFactor=1.596";  // reads as 1.60
    ASSERT_EQ(read(put(Join(edited)), back, xb), QString());
    EXPECT_EQ(back.CompressionDurationFactor, 1.6);
    edited[18] = "CompressionDurationFactor=1.666";  // 1.67: no list offers it
    EXPECT_EQ(read(put(Join(edited)), back, xb),
              "Invalid value: line 19 (\"CompressionDurationFactor=1.666\") is not one of the "
              "duration factors 0.90, 1.00, 1.15, 1.25, 1.33, 1.60.");
}

TEST_F(DesignFile, Windows1252ProductDescriptionRoundTrips) {
    DesignState s = ColumnIbc();
    // Each of the three non-ASCII characters is written as a single Windows-1252 byte and decoded
    // back on reading.
    s.product.ProductType = QString::fromUtf8("Größe – LVL");
    ASSERT_TRUE(plx::WriteDesignFile(path(), s, {}, nullptr));
    EXPECT_TRUE(
        contents(path()).contains("ProductType=Gr\xF6\xDF"
                                  "e \x96 LVL\r\n"));
    DesignState back;
    DesignFileExtras xb;
    ASSERT_EQ(read(path(), back, xb), QString());
    EXPECT_EQ(back.product.ProductType, QString::fromUtf8("Größe – LVL"));
}

// Keys are never compared, "=" may sit inside a value, any line end is accepted, and lines
// after the last expected one are ignored.
TEST_F(DesignFile, ReadsByPositionOnly) {
    QList<QByteArray> lines = Lines(ColumnIbc());
    // The misspelt key is still read as the height, because only the position counts.
    lines[2] = "Hieght=21";
    lines[15] = "ProductType=LVL=2.0E";
    // No '=' at all: the whole line, 8, is the unbraced length.
    lines[16] = "8";  // no "=" at all: the whole line is the value
    lines[28] = "BasicWindSpeed=90 Mph";
    lines[37] = "NailQTY=5";
    QByteArray bytes;
    // Even lines end in CR and odd lines in LF, so the file holds no CR LF at all.
    for (int i = 0; i < lines.size(); ++i) bytes += lines[i] + (i % 2 ? "\n" : "\r");
    // The four lines after NailQTY are read as hardware even though UseSHW is not set. The two
    // lines after them are ignored, so "Plies=abc" raises no number error.
    for (const char* extra : {"SHWValue=1705", "SHWNailing=(14) 10d", "SHWManuf=Acme", "SHWQty=2",
                              "garbage", "Plies=abc"})
        bytes += QByteArray(extra) + "\r\n";

    DesignState back;
    DesignFileExtras xb;
    ASSERT_EQ(read(put(bytes), back, xb), QString());
    EXPECT_EQ(back.member.Height, 21);
    EXPECT_EQ(back.product.ProductType, QStringLiteral("LVL=2.0E"));
    EXPECT_EQ(back.UnbracedLengthWidth, 8);
    EXPECT_EQ(back.wind.WindSpeedText, QStringLiteral("90 Mph"));
    EXPECT_EQ(back.BasicWindSpeed, 90);
    EXPECT_EQ(back.NailQTY, 5);
    EXPECT_EQ(xb.SHWManuf, QStringLiteral("Acme"));
    EXPECT_EQ(back.SHWQty, 2);
}

TEST_F(DesignFile, WisconsinInAnyCaseSkipsTheWindBlockOnReading) {
    for (const char* code : {"WISCONSIN", "wisconsin", "Wisconsin"}) {
        SCOPED_TRACE(code);
        DesignState s = StudWisconsin();
        s.BuildingCode = plx::CodeChoice::FromText(QString::fromLatin1(code));
        ASSERT_TRUE(plx::WriteDesignFile(path(), s, {}, nullptr));
        DesignState back = Sentinels();
        DesignFileExtras xb;
        ASSERT_EQ(read(path(), back, xb), QString());
        // The code's name keeps its case as written.
        EXPECT_EQ(back.BuildingCode.text(), QString::fromLatin1(code));
        EXPECT_EQ(back.DeflectionPressure, 14);
        EXPECT_EQ(back.NailQTY, 4);
        EXPECT_EQ(back.wind.WindSpeedText, QStringLiteral("110 Mph"));
    }
}

TEST_F(DesignFile, ABlankAroundTheCodesNameStillNamesIt) {
    DesignState s = ColumnIbc();
    s.BuildingCode = plx::CodeChoice::FromText(QStringLiteral(" UBC "));
    ASSERT_TRUE(plx::WriteDesignFile(path(), s, {}, nullptr));
    DesignState back = Sentinels();
    DesignFileExtras xb;
    ASSERT_EQ(read(path(), back, xb), QString());
    // The blanks are dropped when the code is matched, so " UBC " reads back as UBC.
    EXPECT_EQ(back.BuildingCode, plx::CodeKind::Ubc);
}

TEST_F(DesignFile, EmptyMeanRoofHeightKeepsRoofHeight) {
    DesignState s = ColumnIbc();
    s.wind.MeanRoofHght.clear();
    ASSERT_TRUE(plx::WriteDesignFile(path(), s, {}, nullptr));
    DesignState back = Sentinels();
    DesignFileExtras xb;
    ASSERT_EQ(read(path(), back, xb), QString());
    // An empty roof height is kept as empty text and leaves RoofHeight at 33. A non-numeric one,
    // by contrast, fails (see the "twenty" case below).
    EXPECT_EQ(back.wind.MeanRoofHght, QString());
    EXPECT_EQ(back.RoofHeight, 33);
}

// Whatever BasicWindSpeed holds is written with " Mph"; the last four characters are dropped
// on reading, whatever they are.
TEST_F(DesignFile, BasicWindSpeedDropsItsLastFourCharacters) {
    const struct {
        const char* value;
        double number;
    } cases[] = {{"90 Mph", 90}, {"16.4 Mph", 16.4}, {"120 psf", 120}, {"85xMPH", 85}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        QList<QByteArray> lines = Lines(ColumnIbc());
        lines[28] = QByteArray("BasicWindSpeed=") + c.value;
        DesignState back;
        DesignFileExtras xb;
        ASSERT_EQ(read(put(Join(lines)), back, xb), QString());
        EXPECT_EQ(back.wind.WindSpeedText, QString::fromLatin1(c.value));
        EXPECT_EQ(back.BasicWindSpeed, c.number);
    }
}

TEST_F(DesignFile, MemberTypeHookRunsOnceBetweenLineOneAndLineTwo) {
    QList<QByteArray> lines = Lines(ColumnIbc());
    lines[0] = "MemberType=H";
    DesignState back = Sentinels();
    DesignFileExtras xb;
    int calls = 0;
    auto hook = [&](DesignState& s) {
        ++calls;
        EXPECT_EQ(s.member.MemberType, plx::MemberKind::Header);
        EXPECT_EQ(s.member.TributaryWidth, -1);  // line 2 not stored yet
        s.KF = 0.6;                              // reloaded constants: the file's value wins
        s.ColumnDeflectionLimit = 240;           // not in the file: stays
    };
    auto r = plx::ReadDesignFile(put(Join(lines)), back, xb, hook);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(calls, 1);
    // KF comes from a later line of the file (1), so the hook's 0.6 is overwritten.
    // ColumnDeflectionLimit has no line, so the hook's value stays.
    EXPECT_EQ(back.KF, 1);
    EXPECT_EQ(back.ColumnDeflectionLimit, 240);

    // a file that is not text never reaches the hook
    calls = 0;
    // The 16 bytes include a NUL and a control byte, so the content check refuses the file before
    // any line is stored and the hook never runs.
    r = plx::ReadDesignFile(put(QByteArray("MemberType=C\r\n\0\x01", 16)), back, xb, hook);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(calls, 0);
}

TEST_F(DesignFile, FileEndingAfterNailQtyKeepsTheHardware) {
    DesignState s = ColumnIbc();
    DesignFileExtras x;
    AddHardware(s, x);
    QList<QByteArray> lines = Lines(s, x);
    // Keeps the first 38 lines and drops the four hardware lines.
    lines.resize(38);
    // Tries the file with and without the final CR LF. In both, the last line "NailQTY=4" is read
    // and the hardware keeps its sentinels.
    for (const QByteArray& bytes : {Join(lines), Join(lines).chopped(2)}) {
        DesignState back = Sentinels();
        DesignFileExtras xb;
        xb.SHWManuf = QStringLiteral("old hardware");
        ASSERT_EQ(read(put(bytes), back, xb), QString());
        EXPECT_EQ(back.NailQTY, 4);
        EXPECT_EQ(back.SHWValue, 99);
        EXPECT_EQ(back.SHWNailing, QStringLiteral("old nailing"));
        EXPECT_EQ(back.SHWQty, 9);
        EXPECT_EQ(xb.SHWManuf, QStringLiteral("old hardware"));
    }
}

TEST_F(DesignFile, FailuresNameTheLineAndTheReason) {
    const QList<QByteArray> good = Lines(ColumnIbc());
    const QList<QByteArray> wisconsin = Lines(StudWisconsin());
    // Replaces a 1-based line, matching the numbers in the messages.
    auto with = [](QList<QByteArray> lines, int line, const QByteArray& text) {
        lines[line - 1] = text;
        return Join(lines);
    };
    // Keeps only the first count lines. The message then names line count + 1 and its key.
    auto upTo = [](QList<QByteArray> lines, int count) {
        lines.resize(count);
        return Join(lines);
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"empty file", QByteArray(), "Input past end of file (the file is empty)."},
        {"member type only", upTo(good, 1),
         "Input past end of file (line 2, \"TributaryWidth\", is missing)."},
        {"ends after line 11", upTo(good, 11),
         "Input past end of file (line 12, \"CompressionParallel\", is missing)."},
        {"ends inside the wind block", upTo(good, 30),
         "Input past end of file (line 31, \"HurricaneArea\", is missing)."},
        {"Wisconsin ends after the code", upTo(wisconsin, 27),
         "Input past end of file (line 28, \"DeflectionPressure\", is missing)."},
        {"ends after NailSize", upTo(good, 37),
         "Input past end of file (line 38, \"NailQTY\", is missing)."},
        {"non-number", with(good, 5, "Plies=abc"),
         "Type mismatch: line 5 (\"Plies=abc\") is not a number."},
        {"empty number", with(good, 3, "Height="),
         "Type mismatch: line 3 (\"Height=\") is not a number."},
        {"decimal comma", with(good, 4, "Width=1,75"),
         "Type mismatch: line 4 (\"Width=1,75\") is not a number."},
        {"non-number roof height", with(good, 28, "MeanRoofHght=twenty"),
         "Type mismatch: line 28 (\"MeanRoofHght=twenty\") is not a number."},
        // blanks around the text are dropped first, so nothing is left before the unit
        {"wind speed of the unit only", with(good, 29, "BasicWindSpeed= Mph"),
         "Invalid procedure call or argument: line 29 (\"BasicWindSpeed= Mph\") is too short "
         "to end in \" Mph\"."},
        {"integer out of range", with(good, 5, "Plies=40000"),
         "Overflow: line 5 (\"Plies=40000\") is out of range (-32768 to 32767)."},
        {"negative integer out of range", with(good, 15, "ProductTypeID=-32769"),
         "Overflow: line 15 (\"ProductTypeID=-32769\") is out of range (-32768 to 32767)."},
        {"wind speed shorter than its unit", with(good, 29, "BasicWindSpeed=Mph"),
         "Invalid procedure call or argument: line 29 (\"BasicWindSpeed=Mph\") is too short "
         "to end in \" Mph\"."},
        {"binary file", QByteArray("MemberType=C\r\n\0\0\0\x7F", 18),
         "The file is not a design file (it contains binary data)."},
        {"control characters", QByteArray("\x1B[31mMemberType=C\r\n"),
         "The file is not a design file (it contains binary data)."},
        {"far too large", QByteArray(1024 * 1024 + 1, 'C'),
         "The file is not a design file (it is larger than 1 MB)."},
    };
    // Each file starts from a fresh state. Only the exact error text is compared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState back;
        DesignFileExtras xb;
        EXPECT_EQ(read(put(c.bytes), back, xb), QString::fromLatin1(c.error));
    }
    // a long line is shown by its first 60 characters
    DesignState back;
    DesignFileExtras xb;
    // The long line is shown by its first 60 characters: "Depth=" is 6 of them, so 54 x's follow,
    // then "...".
    EXPECT_EQ(read(put(with(good, 6, "Depth=" + QByteArray(100, 'x'))), back, xb),
              QStringLiteral("Type mismatch: line 6 (\"Depth=%1...\") is not a number.")
                  .arg(QString(54, QLatin1Char('x'))));
    // a file that contains "hardware" lines past NailQTY must hold all four
    QList<QByteArray> partial = good;
    partial.append("SHWValue=1705");
    EXPECT_EQ(read(put(Join(partial)), back, xb),
              QStringLiteral("Input past end of file (line 40, \"SHWNailing\", is missing)."));
}

TEST_F(DesignFile, ValuesNoBoxTakesAreRefusedAtTheirLine) {
    const QList<QByteArray> column = Lines(ColumnIbc());
    DesignState headerState = ColumnIbc();
    headerState.member.MemberType = plx::MemberKind::Header;
    const QList<QByteArray> header = Lines(headerState);
    auto with = [](QList<QByteArray> lines, int line, const QByteArray& text) {
        lines[line - 1] = text;
        return Join(lines);
    };
    // Templates are filled with the 1-based line number and the line's text.
    const QString negative = QStringLiteral("Invalid value: line %1 (\"%2\") cannot be negative.");
    const QString notPositive =
        QStringLiteral("Invalid value: line %1 (\"%2\") must be greater than zero.");
    const QString tooLong = QStringLiteral(
        "Invalid value: line %1 (\"%2\") is longer than the member's height (line 3).");
    const struct {
        QByteArray bytes;
        int line;
        const char* text;
        // A reference to the three templates above, which outlive the array.
        const QString& error;
    } cases[] = {
        {with(header, 21, "AxialLoad=-6000"), 21, "AxialLoad=-6000", negative},
        {with(column, 3, "Height=-20"), 3, "Height=-20", negative},
        {with(column, 2, "TributaryWidth=-4"), 2, "TributaryWidth=-4", negative},
        {with(column, 6, "Depth=-9.25"), 6, "Depth=-9.25", negative},
        {with(column, 5, "Plies=-3"), 5, "Plies=-3", negative},
        {with(column, 8, "ModulusElasticity=-2000000"), 8, "ModulusElasticity=-2000000", negative},
        {with(column, 26, "WindLoad=-18"), 26, "WindLoad=-18", negative},
        {with(column, 25, "WindLoadPLF=-72"), 25, "WindLoadPLF=-72", negative},
        {with(column, 35, "DeflectionPressure=-1"), 35, "DeflectionPressure=-1", negative},
        {with(column, 29, "BasicWindSpeed=-90 Mph"), 29, "BasicWindSpeed=-90 Mph", negative},
        {with(column, 20, "BendingDurationFactor=-1.60"), 20, "BendingDurationFactor=-1.60",
         notPositive},
        {with(column, 19, "CompressionDurationFactor=0.00"), 19, "CompressionDurationFactor=0.00",
         notPositive},
        // rounds to 0.00 on reading, as it is written
        {with(column, 19, "CompressionDurationFactor=0.004"), 19, "CompressionDurationFactor=0.004",
         notPositive},
        {with(column, 17, "UnbracedLengthWidth=2e307"), 17, "UnbracedLengthWidth=2e307", tooLong},
        {with(column, 18, "UnbracedLengthDepth=21"), 18, "UnbracedLengthDepth=21", tooLong},
        {with(column, 37, "NailSize=-115"), 37, "NailSize=-115", negative},
        {with(column, 38, "NailQTY=-4"), 38, "NailQTY=-4", negative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DesignState back = Sentinels();
        DesignFileExtras xb;
        EXPECT_EQ(read(put(c.bytes), back, xb), c.error.arg(c.line).arg(QLatin1String(c.text)));
        // reading stopped at the refused line: the values after it are untouched
        EXPECT_EQ(back.NailQTY, 0);
    }
    // The hardware block too: a negative value and a negative quantity would multiply into a
    // positive capacity.
    DesignFileExtras withHardware;
    // UseSHW makes the text 42 lines, with SHWValue on 39 and SHWQty on 42.
    withHardware.UseSHW = true;
    const QList<QByteArray> hardware = Lines(ColumnIbc(), withHardware);
    for (const auto& [line, text] : {std::pair{39, "SHWValue=-538"}, std::pair{42, "SHWQty=-2"}}) {
        SCOPED_TRACE(text);
        DesignState back = Sentinels();
        DesignFileExtras xb;
        EXPECT_EQ(read(put(with(hardware, line, text)), back, xb),
                  negative.arg(line).arg(QLatin1String(text)));
    }
    // Zero is what a design holds before anything is entered, and a header's unbraced lengths
    // only echo its opening: both open.
    DesignState fresh;
    fresh.member.MemberType = plx::MemberKind::Column;
    // With the height still 0, this length is accepted.
    fresh.UnbracedLengthWidth = 8;  // the member tab's default, before a height is typed
    // Zero would be refused as not greater than zero, and 1.00 is one of the listed factors.
    fresh.CompressionDurationFactor = fresh.BendingDurationFactor = 1;
    DesignState back;
    DesignFileExtras xb;
    EXPECT_EQ(read(put(Join(Lines(fresh))), back, xb), QString());
    // A header's unbraced length may exceed its 20 ft height.
    EXPECT_EQ(read(put(with(header, 17, "UnbracedLengthWidth=40")), back, xb), QString());
}

TEST_F(DesignFile, OpenReportsAFailureAndKeepsWhatWasRead) {
    QList<QByteArray> lines = Lines(ColumnIbc());
    lines[11] = "CompressionParallel=n/a";
    DesignState s = Sentinels();
    DesignFileExtras x;
    plx::RecordingMessages msg;
    EXPECT_FALSE(plx::OpenDesignFile(put(Join(lines)), s, x, msg, {}));
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::Information);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("Unexpected Error - OpenFile"));
    EXPECT_EQ(
        msg.shown[0].text,
        QStringLiteral("Type mismatch: line 12 (\"CompressionParallel=n/a\") is not a number."));
    EXPECT_EQ(msg.shown[0].buttons, plx::MsgButtons::Ok);
    // lines 1 to 11 were stored; line 12 and on were not
    EXPECT_EQ(s.member.MemberType, plx::MemberKind::Column);
    EXPECT_EQ(s.member.TributaryWidth, 4);
    EXPECT_EQ(s.member.Plies, 3);
    EXPECT_EQ(s.CompressionPerpPerpendicular, 480);
    EXPECT_EQ(s.CompressionParallel, -1);
    EXPECT_EQ(s.product.ProductType, QString());
    EXPECT_EQ(s.SHWValue, 99);

    msg.clear();
    // Opening a good file into the same state succeeds silently and overwrites the partly read
    // values.
    EXPECT_TRUE(plx::OpenDesignFile(put(Join(Lines(ColumnIbc()))), s, x, msg, {}));
    EXPECT_TRUE(msg.shown.isEmpty());
    EXPECT_EQ(s.CompressionParallel, 3200);
}

TEST_F(DesignFile, OpenOfAMissingFileChangesNothing) {
    // Both a missing file and an empty path.
    for (const QString& p : {path(QStringLiteral("nothing.kpw")), QString()}) {
        SCOPED_TRACE(p.toStdString());
        DesignState s = Sentinels();
        DesignFileExtras x;
        plx::RecordingMessages msg;
        bool called = false;
        EXPECT_FALSE(plx::OpenDesignFile(p, s, x, msg, [&](DesignState&) { called = true; }));
        ASSERT_EQ(msg.shown.size(), 1);
        EXPECT_EQ(msg.shown[0].icon, plx::MsgIcon::None);
        EXPECT_EQ(msg.shown[0].title, QStringLiteral("File Not Found"));
        EXPECT_EQ(msg.shown[0].text, QStringLiteral("File does not exist."));
        EXPECT_FALSE(called);
        // The state keeps its default member type and the sentinel, so nothing was stored.
        EXPECT_EQ(s.member.MemberType, plx::MemberKind::None);
        EXPECT_EQ(s.member.TributaryWidth, -1);
    }
}

TEST_F(DesignFile, ReadOfAFolderOrMissingFileIsAFailure) {
    DesignState s;
    DesignFileExtras x;
    const QString missing = path(QStringLiteral("gone.kpw"));
    EXPECT_EQ(read(missing, s, x),
              QStringLiteral("File not found: \"%1\" does not exist.").arg(missing));
    EXPECT_EQ(read(dir.path(), s, x),
              QStringLiteral("Path/File access error: \"%1\" is a folder, not a design file.")
                  .arg(dir.path()));
    // A pipe would block the read: it is refused before it is opened.
    const QString fifo = path(QStringLiteral("pipe.kpw"));
    // A named pipe. Opening it for reading would wait for a writer, so the reader must refuse it
    // by its type first.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(read(fifo, s, x).contains(QStringLiteral("is not a regular file")));

    // Opened as the Open command does, a folder is named for what it is, not "not found".
    plx::RecordingMessages msg;
    // Open names the folder as such under the general error title, not as "File Not Found".
    EXPECT_FALSE(plx::OpenDesignFile(dir.path(), s, x, msg, {}));
    ASSERT_EQ(msg.shown.size(), 1);
    EXPECT_EQ(msg.shown[0].title, QStringLiteral("Unexpected Error - OpenFile"));
    EXPECT_TRUE(msg.shown[0].text.contains(QStringLiteral("is a folder")));
}

TEST_F(DesignFile, SaveIntoAMissingOrFakeFolderFails) {
    // A plain file named "plain" that the second case treats as a folder.
    put("not a folder", QStringLiteral("plain"));
    const struct {
        QString target;
        QString error;
    } cases[] = {
        {path(QStringLiteral("no/such/design.kpw")),
         QStringLiteral("The design file \"%1\" could not be saved: the folder \"%2\" does not "
                        "exist.")
             .arg(path(QStringLiteral("no/such/design.kpw")), path(QStringLiteral("no/such")))},
        {path(QStringLiteral("plain/design.kpw")),
         QStringLiteral("The design file \"%1\" could not be saved: \"%2\" is not a folder.")
             .arg(path(QStringLiteral("plain/design.kpw")), path(QStringLiteral("plain")))},
        {dir.path(), QStringLiteral("The design file \"%1\" could not be saved: a folder of "
                                    "that name exists.")
                         .arg(dir.path())},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(plx::WriteDesignFile(c.target, ColumnIbc(), {}, &error));
        EXPECT_EQ(error, c.error);
    }
    // The failed saves left no visible file besides "plain".
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("plain")});
}

TEST_F(DesignFile, FailedSaveInAReadOnlyFolderLeavesTheOldFile) {
    // Permission bits do not stop root, so the refused write could not be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root, folder permissions are not enforced; "
                        "SaveThatCannotFinishLeavesTheOldFile covers the old file";
    const QString target = path();
    ASSERT_TRUE(plx::WriteDesignFile(target, StudWisconsin(), {}, nullptr));
    const QByteArray old = contents(target);
    // Read and search only: the folder can be listed, but no entry can be created in it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QString error;
    const bool saved = plx::WriteDesignFile(target, ColumnIbc(), {}, &error);
    // Write permission is restored right after the call, so the checks below and the removal of
    // the temporary folder run normally.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.startsWith(QStringLiteral("The design file \"%1\" could not be saved: "
                                                "the folder cannot be written")
                                     .arg(target)))
        << error.toStdString();
    EXPECT_EQ(contents(target), old);
}

// The file-size limit makes the write itself fail, as a full disk would, even for root.
TEST_F(DesignFile, SaveThatCannotFinishLeavesTheOldFile) {
    const QString target = path();
    ASSERT_TRUE(plx::WriteDesignFile(target, StudWisconsin(), {}, nullptr));
    const QByteArray old = contents(target);

    // The current limits are kept so they can be put back unchanged.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 64 bytes is less than the column text, so the write cannot finish.
    small.rlim_cur = 64;
    // Exceeding the file-size limit raises SIGXFSZ, which by default ends the process. Ignoring it
    // makes the write fail with EFBIG instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = plx::WriteDesignFile(target, ColumnIbc(), {}, &error);
    // The limit and the handler are restored before any check, so later writes are not capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(error, QStringLiteral("The design file \"%1\" could not be saved: %2.")
                         .arg(target, QString::fromLocal8Bit(std::strerror(EFBIG))));
    EXPECT_EQ(contents(target), old);
    // Hidden files are listed too, so a dot-named leftover would also show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("design.kpw")});  // no temporary file left
}

TEST_F(DesignFile, SaveRefusesAReadOnlyFile) {
    const QString target = path();
    ASSERT_TRUE(plx::WriteDesignFile(target, StudWisconsin(), {}, nullptr));
    const QByteArray old = contents(target);
    // Owner read only.
    QFile::setPermissions(target, QFile::ReadOwner);
    // If the file is still writable (as for root), the refusal cannot be produced.
    if (QFileInfo(target).isWritable())
        GTEST_SKIP() << "running as root, a read-only file stays writable";
    QString error;
    EXPECT_FALSE(plx::WriteDesignFile(target, ColumnIbc(), {}, &error));
    EXPECT_EQ(error, QStringLiteral("The design file \"%1\" could not be saved: the file is "
                                    "read-only.")
                         .arg(target));
    EXPECT_EQ(contents(target), old);
}

}  // namespace

// The shipped examples open, and are exactly what the writer makes of what they hold.
TEST(DesignFileExamples, OpenAndRewriteByteForByte) {
    // PLX_SOURCE_DIR names the source folder, so the examples are found wherever the test is run.
    const QDir examples(QStringLiteral(PLX_SOURCE_DIR "/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.kpw")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile f(examples.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const int lines = bytes.count("\r\n");
        // The four layouts are IBC or Wisconsin, each with or without the four hardware lines.
        ASSERT_TRUE(lines == 31 || lines == 35 || lines == 38 || lines == 42) << lines;
        DesignState s;
        DesignFileExtras x;
        const auto r = plx::ReadDesignFile(f.fileName(), s, x, {});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // The check box is not in the file, so it is derived from the line count.
        x.UseSHW = lines == 35 || lines == 42;
        EXPECT_EQ(plx::DesignFileText(s, x), bytes);
        EXPECT_FALSE(s.product.ProductType.isEmpty());
        EXPECT_GT(s.product.ProductTypeID, 0);
    }
}

TEST_F(DesignFile, ADecimalCommaLocaleWritesAndReadsTheSameFile) {
    const QByteArray plain = plx::DesignFileText(ColumnIbc(), {});
    // Copied to a std::string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const char* was = std::setlocale(LC_ALL, nullptr);
    const std::string previous = was ? was : "C";
    // A failed setlocale leaves the locale unchanged, so stopping here needs no restore.
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
        << "the locale de_DE.UTF-8 is missing (cmake/deps.sh generates it)";
    const QString saved = path(QStringLiteral("comma.kpw"));
    QString error;
    EXPECT_TRUE(plx::WriteDesignFile(saved, ColumnIbc(), {}, &error)) << error.toStdString();
    // The same bytes as under the default locale: the number format ignores the C locale's decimal
    // comma.
    EXPECT_EQ(contents(saved), plain);
    DesignState back;
    DesignFileExtras x;
    EXPECT_EQ(read(saved, back, x), QString());
    EXPECT_EQ(back.member.Depth, 11.875);
    EXPECT_EQ(back.CompressionDurationFactor, 1.6);
    // Puts the earlier locale back so later tests run under it.
    std::setlocale(LC_ALL, previous.c_str());
}
