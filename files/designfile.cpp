#include "files/designfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <exception>

#include "catalogue/database.h"
#include "files/outputfile.h"
#include "units/numbers.h"

namespace plx {

namespace {

// Keys in file order; the reader uses them only to name a missing line.
constexpr const char* kKeys[42] = {
    "MemberType",
    "TributaryWidth",
    "Height",
    "Width",
    "Plies",
    "Depth",
    "ShearModulusElasticity",
    "ModulusElasticity",
    "FlexuralStress",
    "CompressionPerpParallel",
    "CompressionPerpPerpendicular",
    "CompressionParallel",
    "HorizontalShear",
    "SizeFactor",
    "ProductTypeID",
    "ProductType",
    "UnbracedLengthWidth",
    "UnbracedLengthDepth",
    "CompressionDurationFactor",
    "BendingDurationFactor",
    "AxialLoad",
    "KF",
    "KCE",
    "C",
    "WindLoadPLF",
    "WindLoad",
    "BuildingCode",
    "MeanRoofHght",  // wind block 28..34
    "BasicWindSpeed",
    "OccupancyType",
    "HurricaneArea",
    "TribWidthIndex",
    "ExposureType",
    "Importance",
    "DeflectionPressure",
    "NailType",
    "NailSize",
    "NailQTY",
    "SHWValue",  // hardware block 39..42
    "SHWNailing",
    "SHWManuf",
    "SHWQty",
};

// A design file is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxFileBytes = 1024 * 1024;

// Windows-1252 0x80..0x9F; 0 marks the five undefined bytes, which map to the C1 control of
// the same number (as Windows itself converts them) so they survive a round trip.
// clang-format off
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
// clang-format on

bool IsWisconsin(const DesignState& s) {
    return s.BuildingCode == CodeKind::Wisconsin;
}

QString Key(int row) {
    return QString::fromLatin1(kKeys[row - 1]);
}

// A line break inside a value would shift every later line on reading.
QString OneLine(const QString& text) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// ---------------------------------------------------------------- reading

struct ReadFailure {
    QString text;
};

QString Shown(const QString& line) {
    constexpr int kMax = 60;
    return line.size() <= kMax ? line : line.left(kMax) + QStringLiteral("...");
}

// Splits on CR LF, CR or LF; a break at the very end does not start another line.
QStringList SplitLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            start = i + 1;
        }
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

// Text files hold no control bytes other than tab, line and form feed and carriage return.
bool LooksLikeText(const QByteArray& bytes) {
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') return false;
    }
    return true;
}

class LineReader {
  public:
    explicit LineReader(const QStringList& lines) : lines_(lines) {}

    bool atEnd() const { return next_ >= lines_.size(); }

    /// Value of the next line, which holds row `row` of the layout.
    QString text(int row) {
        if (atEnd())
            throw ReadFailure{
                QStringLiteral("Input past end of file (line %1, \"%2\", is missing).")
                    .arg(next_ + 1)
                    .arg(Key(row))};
        line_ = lines_[next_++];
        return GetLineValue(line_);
    }

    double number(int row) { return toDouble(text(row)); }

    qint16 int16(int row) {
        double v = number(row);
        auto r = TryInt16(v);
        if (!r)
            throw ReadFailure{QStringLiteral("Overflow: line %1 (\"%2\") is out of range "
                                             "(-32768 to 32767).")
                                  .arg(next_)
                                  .arg(Shown(line_))};
        return *r;
    }

    // Written as "#0.00"; read back through the same format, so it keeps two decimals. A
    // factor of zero or below would turn every capacity into nothing or into its opposite.
    double duration(int row) {
        const QString shown = FormatFixed(number(row), 2);
        const double v = toDouble(shown);
        if (!(v > 0)) refuse(QStringLiteral("must be greater than zero"));
        // Any other factor scales every capacity by a value no designer could pick.
        if (!DurationFactorTexts().contains(shown))
            refuse(QStringLiteral("is not one of the duration factors ") +
                   DurationFactorTexts().join(QStringLiteral(", ")));
        return v;
    }

    /// A length, load, pressure or design value: no box takes a negative one, and the checks
    /// would turn it into a capacity or a pass.
    double amount(int row) {
        const double v = number(row);
        if (v < 0) refuse(QStringLiteral("cannot be negative"));
        return v;
    }

    /// A count or a capacity of the connection: a negative one could turn two wrongs into a
    /// positive capacity.
    qint16 count(int row) {
        const qint16 v = int16(row);
        if (v < 0) refuse(QStringLiteral("cannot be negative"));
        return v;
    }

    /// Refuses the line last read, saying why.
    [[noreturn]] void refuse(const QString& why) const {
        throw ReadFailure{QStringLiteral("Invalid value: line %1 (\"%2\") %3.")
                              .arg(next_)
                              .arg(Shown(line_), why)};
    }

    /// Converts a value (or part of one) of the line last read.
    double toDouble(const QString& value) const {
        auto v = ParseNumber(value);
        if (!v)
            throw ReadFailure{QStringLiteral("Type mismatch: line %1 (\"%2\") is not a number.")
                                  .arg(next_)
                                  .arg(Shown(line_))};
        return *v;
    }

    [[noreturn]] void tooShortForUnit() const {
        throw ReadFailure{QStringLiteral("Invalid procedure call or argument: line %1 (\"%2\") "
                                         "is too short to end in \" Mph\".")
                              .arg(next_)
                              .arg(Shown(line_))};
    }

  private:
    const QStringList& lines_;
    int next_ = 0;  // index of the next line; after a read, the number of the line read
    QString line_;
};

// Reads the file's bytes; returns an error description or an empty text.
QString LoadBytes(const QString& path, QByteArray& bytes) {
    const QString shown = QDir::toNativeSeparators(path);
    QFileInfo fi(path);
    if (!fi.exists()) return QStringLiteral("File not found: \"%1\" does not exist.").arg(shown);
    if (fi.isDir())
        return QStringLiteral("Path/File access error: \"%1\" is a folder, not a design file.")
            .arg(shown);
    // A pipe or a device could block the read for ever or never end.
    if (!fi.isFile())
        return QStringLiteral(
                   "Path/File access error: \"%1\" is not a regular file (a pipe, "
                   "socket or device).")
            .arg(shown);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Path/File access error: \"%1\" cannot be read (%2).")
            .arg(shown, f.errorString());
    bytes = f.read(kMaxFileBytes + 1);
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("Path/File access error: \"%1\" cannot be read (%2).")
            .arg(shown, f.errorString());
    if (bytes.size() > kMaxFileBytes)
        return QStringLiteral("The file is not a design file (it is larger than 1 MB).");
    return {};
}

void ReadLines(LineReader& in, DesignState& s, DesignFileExtras& x,
               const std::function<void(DesignState&)>& afterMemberType) {
    MemberData& m = s.member;
    m.MemberType = MemberKindFromLetter(in.text(1));
    if (afterMemberType) afterMemberType(s);
    // Each value is refused before it is stored, so a refused file leaves the values after
    // the bad line as they were, like any other failed read.
    m.TributaryWidth = in.amount(2);
    m.Height = in.amount(3);
    // A height no box takes is refused, not clamped: the file would check another member than
    // it states. Zero is a height never entered; nothing can pass with it.
    if (m.MemberType != MemberKind::None && m.Height != 0) {
        const HeightLimits lim = HeightLimitsOf(m.MemberType);
        if (m.Height < lim.minimum || m.Height > lim.maximum)
            in.refuse(QStringLiteral("is outside %1' to %2', the limits of the %3")
                          .arg(NumText(lim.minimum), NumText(lim.maximum),
                               m.MemberType == MemberKind::Header
                                   ? QStringLiteral("header's rough opening")
                                   : MemberTypeWord(m.MemberType).toLower() +
                                         QStringLiteral("'s height")));
    }
    m.Width = in.amount(4);
    m.Plies = in.int16(5);
    if (m.Plies < 0) in.refuse(QStringLiteral("cannot be negative"));
    m.Depth = in.amount(6);
    s.ShearModulusElasticity = in.amount(7);
    s.ModulusElasticity = in.amount(8);
    s.FlexuralStress = in.amount(9);
    s.CompressionPerpParallel = in.amount(10);
    s.CompressionPerpPerpendicular = in.amount(11);
    s.CompressionParallel = in.amount(12);
    s.HorizontalShear = in.amount(13);
    s.SizeFactor = in.amount(14);
    s.product.ProductTypeID = in.int16(15);
    s.product.ProductType = in.text(16);
    // A column or stud is braced within its own height; a longer unbraced length is one no
    // box accepts. (A header's boxes are off and only echo its opening; a height of zero was
    // never entered, while the unbraced width already holds its default.) One sixteenth of an
    // inch covers the rounding of the length texts.
    const double longest = m.Height + 1.0 / 192;
    const bool braced = IsColumnOrStud(m.MemberType) && m.Height > 0;
    s.UnbracedLengthWidth = in.amount(17);
    if (braced && s.UnbracedLengthWidth > longest)
        in.refuse(QStringLiteral("is longer than the member's height (line 3)"));
    s.UnbracedLengthDepth = in.amount(18);
    if (braced && s.UnbracedLengthDepth > longest)
        in.refuse(QStringLiteral("is longer than the member's height (line 3)"));
    s.CompressionDurationFactor = in.duration(19);
    s.BendingDurationFactor = in.duration(20);
    const double axial = in.amount(21);
    m.AxialLoad = axial;
    m.VerticalLoad = axial;
    s.KF = in.amount(22);
    s.KCE = in.amount(23);
    s.C = in.amount(24);
    s.WindLoadPLF = in.amount(25);
    s.WindLoad = in.amount(26);
    // A blank around the name still names the code, as around the wind texts below: "UBC "
    // is UBC, whose deflection takes the full wind pressure.
    s.BuildingCode = CodeChoice::FromText(in.text(27).trimmed());

    if (!IsWisconsin(s)) {
        s.wind.MeanRoofHght = in.text(28);
        if (!s.wind.MeanRoofHght.isEmpty()) {
            const double h = in.toDouble(s.wind.MeanRoofHght);
            if (h < 0) in.refuse(QStringLiteral("cannot be negative"));
            s.RoofHeight = h;
        }
        // Texts matched against the wind lists: surrounding blanks match nothing.
        const QString speed = in.text(29).trimmed();
        s.wind.WindSpeedText = speed;
        if (speed.size() < 4) in.tooShortForUnit();
        const double v = in.toDouble(speed.left(speed.size() - 4));
        if (v < 0) in.refuse(QStringLiteral("cannot be negative"));
        s.BasicWindSpeed = v;
        const QString occupancy = in.text(30).trimmed();
        s.wind.OccupancyType = occupancy;
        s.OccupancyChoice = occupancy;
        s.wind.HurricaneArea = in.int16(31);
        s.wind.TribWidthIndex = in.text(32);
        s.wind.ExposureType = in.text(33).trimmed();
        const double importance = in.amount(34);
        s.wind.Importance = importance;
        s.ImportanceFactor = importance;
    }

    s.DeflectionPressure = in.amount(35);
    x.NailType = in.text(36);
    s.NailSize = in.count(37);
    s.NailQTY = in.count(38);

    x.UseSHW = !in.atEnd();
    if (!x.UseSHW) return;  // no hardware block: its values stay as they were
    s.SHWValue = in.count(39);
    s.SHWNailing = in.text(40);
    x.SHWManuf = in.text(41);
    s.SHWQty = in.count(42);
}

}  // namespace

// ---------------------------------------------------------------- Windows-1252

QByteArray EncodeWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // By code point, so a character outside the BMP becomes one "?", not two.
    for (char32_t u : text.toUcs4()) {
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = static_cast<char>(u);
        } else {
            for (int k = 0; k < 32; ++k) {
                if (kHigh[k] != 0 ? kHigh[k] == u : u == static_cast<char32_t>(0x80 + k)) {
                    b = static_cast<char>(0x80 + k);
                    break;
                }
            }
        }
        out += b;
    }
    return out;
}

QString DecodeWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* to = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0) u = kHigh[b - 0x80];
        *to++ = QChar(u);
    }
    return out;
}

// ---------------------------------------------------------------- writing

QByteArray DesignFileText(const DesignState& s, const DesignFileExtras& x) {
    QString text;
    auto put = [&](int row, const QString& value) {
        text += Key(row) + QLatin1Char('=') + OneLine(value) + QStringLiteral("\r\n");
    };
    auto num = [](double v) { return NumText(v); };
    auto whole = [](qint16 v) { return QString::number(v); };
    auto duration = [](double v) { return FormatFixed(v, 2); };

    const MemberData& m = s.member;
    put(1, MemberLetter(m.MemberType));
    put(2, num(m.TributaryWidth));
    put(3, num(m.Height));
    put(4, num(m.Width));
    put(5, whole(m.Plies));
    put(6, num(m.Depth));
    put(7, num(s.ShearModulusElasticity));
    put(8, num(s.ModulusElasticity));
    put(9, num(s.FlexuralStress));
    put(10, num(s.CompressionPerpParallel));
    put(11, num(s.CompressionPerpPerpendicular));
    put(12, num(s.CompressionParallel));
    put(13, num(s.HorizontalShear));
    put(14, num(s.SizeFactor));
    put(15, whole(s.product.ProductTypeID));
    put(16, s.product.ProductType);
    put(17, num(s.UnbracedLengthWidth));
    put(18, num(s.UnbracedLengthDepth));
    put(19, duration(s.CompressionDurationFactor));
    put(20, duration(s.BendingDurationFactor));
    put(21, num(m.AxialLoad));
    put(22, num(s.KF));
    put(23, num(s.KCE));
    put(24, num(s.C));
    put(25, num(s.WindLoadPLF));
    put(26, num(s.WindLoad));
    put(27, s.BuildingCode.text());
    if (!IsWisconsin(s)) {
        put(28, s.wind.MeanRoofHght);
        put(29, num(s.BasicWindSpeed) + QStringLiteral(" Mph"));
        put(30, s.wind.OccupancyType);
        put(31, whole(s.wind.HurricaneArea));
        put(32, s.wind.TribWidthIndex);
        put(33, s.wind.ExposureType);
        put(34, num(s.wind.Importance));
    }
    put(35, num(s.DeflectionPressure));
    put(36, x.NailType);
    put(37, whole(s.NailSize));
    put(38, whole(s.NailQTY));
    if (x.UseSHW) {
        put(39, whole(s.SHWValue));
        put(40, s.SHWNailing);
        put(41, x.SHWManuf);
        put(42, whole(s.SHWQty));
    }
    return EncodeWindows1252(text);
}

bool WriteDesignFile(const QString& path, const DesignState& s, const DesignFileExtras& x,
                     QString* error, const QList<KeptFile>& kept) {
    auto fail = [&](QString reason) {
        if (!reason.endsWith(QLatin1Char('.'))) reason += QLatin1Char('.');
        if (error)
            *error = QStringLiteral("The design file \"%1\" could not be saved: %2")
                         .arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    if (const QString refusal = OutputFileRefusal(path, kept); !refusal.isEmpty())
        return fail(refusal);

    QSaveFile f(path);
    // Unbuffered, so a short write (full disk, size limit) shows here; a buffered flush may
    // drop it silently.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(QStringLiteral("the folder cannot be written (%1)").arg(f.errorString()));
    const QByteArray bytes = DesignFileText(s, x);
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) {
            const QString reason = n < 0 ? f.errorString()
                                         : QStringLiteral("only %1 of %2 bytes could be written")
                                               .arg(written)
                                               .arg(bytes.size());
            f.cancelWriting();
            return fail(reason);
        }
        written += n;
    }
    if (!f.commit()) return fail(f.errorString());
    return true;
}

// ---------------------------------------------------------------- reading

QString GetLineValue(const QString& line) {
    const int eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

ReadOutcome ReadDesignFile(const QString& path, DesignState& s, DesignFileExtras& x,
                           const std::function<void(DesignState&)>& afterMemberType) {
    ReadOutcome out;
    QByteArray bytes;
    out.error = LoadBytes(path, bytes);
    if (!out.error.isEmpty()) return out;
    return ReadDesignBytes(bytes, s, x, afterMemberType);
}

ReadOutcome ReadDesignBytes(const QByteArray& bytes, DesignState& s, DesignFileExtras& x,
                            const std::function<void(DesignState&)>& afterMemberType) {
    ReadOutcome out;
    if (bytes.size() > kMaxFileBytes) {
        out.error = QStringLiteral("The file is not a design file (it is larger than 1 MB).");
        return out;
    }
    if (bytes.isEmpty()) {
        out.error = QStringLiteral("Input past end of file (the file is empty).");
        return out;
    }
    if (!LooksLikeText(bytes)) {
        out.error = QStringLiteral("The file is not a design file (it contains binary data).");
        return out;
    }
    const QStringList lines = SplitLines(DecodeWindows1252(bytes));
    LineReader in(lines);
    try {
        ReadLines(in, s, x, afterMemberType);
    } catch (const ReadFailure& f) {
        out.error = f.text;
        return out;
    } catch (const DbError&) {
        throw;  // the catalogue failed, not the file: the caller reports it as such
    } catch (const std::exception& e) {
        // the caller's member-type switch may fail (a database error, say)
        out.error = QString::fromUtf8(e.what());
        return out;
    }
    out.ok = true;
    return out;
}

bool OpenDesignFile(const QString& path, DesignState& s, DesignFileExtras& x, Messages& msg,
                    const std::function<void(DesignState&)>& afterMemberType) {
    // A folder or a pipe exists: the reader says what it is.
    if (!QFileInfo::exists(path)) {
        msg.show(MsgIcon::None, QStringLiteral("File Not Found"),
                 QStringLiteral("File does not exist."), MsgButtons::Ok);
        return false;
    }
    const ReadOutcome r = ReadDesignFile(path, s, x, afterMemberType);
    if (!r.ok) {
        msg.show(MsgIcon::Information, QStringLiteral("Unexpected Error - OpenFile"), r.error,
                 MsgButtons::Ok);
        return false;
    }
    return true;
}

}  // namespace plx
