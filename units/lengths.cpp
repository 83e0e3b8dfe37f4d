#include "units/lengths.h"

#include <QHash>
#include <QStringList>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

#include "units/kept.h"
#include "units/numbers.h"

namespace plx {

namespace {

const QChar kFoot = QLatin1Char('\'');
const QChar kInch = QLatin1Char('"');
const QChar kBlank = QLatin1Char(' ');

// Characters that make a length text meaningless. F, I, K, M, N and T stay allowed so that
// FT, IN, KM and M can be typed.
const QString kRefused = QStringLiteral("ABCDEGHJLOPQRSUVWXYZ`~!@#$%&_|\\{};:<>?");

double Val(const QString& text) {
    return LeadingNumber(text);
}

// Whole-number value: halves go to the even neighbour.
double Whole(const QString& text) {
    return RoundHalfEven(Val(text), 0);
}

bool ReadsAsNumber(const QString& text) {
    return ParseNumber(CommaToDot(text)).has_value();
}

bool HasRefused(const QString& upper) {
    for (QChar c : upper)
        if (kRefused.contains(c)) return true;
    return false;
}

// Number format texts built from "#", "0" and "." ("#0.00", "#######", ".##############").
// "#" digits after the point are dropped when zero, but the point itself stays ("100." for
// ".##"); a whole part of zero is written only when the format asks for it with "0".
QString FormatPattern(double v, const QString& format) {
    int dot = format.indexOf(QLatin1Char('.'));
    QString wholePattern = dot < 0 ? format : format.left(dot);
    QString fracPattern = dot < 0 ? QString() : format.mid(dot + 1);
    int decimals = fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#'));
    int minDecimals = fracPattern.count(QLatin1Char('0'));

    QString digits = FormatFixed(std::fabs(v), decimals);
    int point = digits.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? digits : digits.left(point);
    QString frac = point < 0 ? QString() : digits.mid(point + 1);
    while (frac.size() > minDecimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    if (whole == QLatin1String("0") && !wholePattern.contains(QLatin1Char('0'))) whole.clear();

    QString out = whole;
    if (dot >= 0) out += QLatin1Char('.') + frac;
    bool zero = true;
    for (QChar c : out)
        if (c.isDigit() && c != QLatin1Char('0')) zero = false;
    if (v < 0 && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

enum class Kind {
    Kilometres,
    Millimetres,
    Metres,
    Fraction,
    FeetDecimalInches,
    FtInSx,
    Inches,
    BareNumber
};

Kind KindOf(const QString& s) {
    const bool foot = s.contains(kFoot);
    const bool inch = s.contains(kInch);
    const bool blank = s.contains(kBlank);
    const bool point = s.contains(QLatin1Char('.'));
    if (s.contains(QLatin1String("KM"))) return Kind::Kilometres;
    if (s.contains(QLatin1String("MM"))) return Kind::Millimetres;
    if (s.contains(QLatin1Char('M'))) return Kind::Metres;
    if (s.contains(QLatin1Char('/'))) return Kind::Fraction;
    if ((foot || blank) && point) return Kind::FeetDecimalInches;
    if (foot && s.indexOf(kFoot) != s.size() - 1) return Kind::FtInSx;
    if (!inch && !point && blank) return Kind::FtInSx;
    if (s.contains(QLatin1String("IN")) || (inch && point && !foot)) return Kind::Inches;
    if (foot || s.contains(QLatin1String("FT"))) return Kind::FtInSx;
    if (point) return Kind::BareNumber;
    if (blank) return Kind::FtInSx;
    if (s.contains(QLatin1Char('-'))) return Kind::BareNumber;
    if (inch) return Kind::Inches;
    return Kind::BareNumber;
}

// "5 1/2" (feet and a fraction of a foot), "6 1/2\"" (inches), "10' 6 1/2\"", "1/2".
//
// Two texts have no natural reading and get a fixed one:
// - a zero or missing denominator makes the fraction count as 0; feet and inches still count;
// - when the first blank stands before the foot mark ("5 1/2'"), the foot mark can only close
//   the fraction, so it is ignored and the text reads as if it had none (5 1/2 feet here).
double FractionInches(const QString& s) {
    const int k = s.indexOf(QLatin1Char('/'));
    int left = k - 1;
    while (left >= 0 && s[left] != kBlank && s[left] != kFoot) --left;
    const double numerator = Whole(s.mid(left + 1, k - left - 1));
    const double denominator = Whole(s.mid(k + 1, 2));
    const bool markedInches = s.indexOf(kInch, k) >= 0;

    const int b = s.indexOf(kBlank);
    int f = s.indexOf(kFoot);
    if (b >= 0 && f > b) f = -1;

    double feet = 0, inches = 0;
    if (b >= 0) {
        if (f >= 0) {
            feet = Whole(s.left(f + 1));
            inches = Whole(s.mid(f + 1, b - f));
        } else if (markedInches) {
            inches = Whole(s.left(b));
        } else {
            feet = Whole(s.left(b));
        }
    } else if (f >= 0) {
        feet = Whole(s.left(f));
    }

    const double fraction = denominator != 0 ? numerator / denominator : 0.0;
    if (markedInches || f >= 0) return feet * 12 + inches + fraction;
    return feet * 12 + inches + 12 * fraction;
}

// "10' 6.5" and "10 6.5": whole feet, then decimal inches. "5.5' 6": the point belongs to the
// feet, so the number value of the whole text is feet.
double FeetDecimalInches(const QString& s) {
    const int foot = s.indexOf(kFoot);
    const int point = s.indexOf(QLatin1Char('.'));
    if (foot >= 0 && point < foot) return Val(s) * 12;
    const int p = foot >= 0 ? foot : s.indexOf(kBlank);
    const double feet = Whole(s.left(p + 1));
    QString rest = s.mid(p + 1);
    if (rest.endsWith(kInch)) rest.chop(1);
    return feet * 12 + Val(rest);
}

double InchesOf(Kind kind, const QString& s, qint16 inputType) {
    const double n = Val(s);
    const bool bareInFeet =
        inputType != kLengthMillimetres && inputType != kLengthMetres && inputType != kLengthInches;
    switch (kind) {
        case Kind::Kilometres:
            return n * 1000 * 1000 / 25.4;
        case Kind::Millimetres:
            return n / 25.4;
        case Kind::Metres:
            return n * 1000 / 25.4;
        case Kind::Inches:
            return n;
        case Kind::BareNumber:
            if (inputType == kLengthMillimetres) return n / 25.4;
            if (inputType == kLengthMetres) return n * 1000 / 25.4;
            if (inputType == kLengthInches) return n;
            return n * 12;
        case Kind::FtInSx:
            if (!s.contains(kBlank) && !s.contains(kFoot) && s.contains(kInch)) return n;
            return dFtInSxValue(s, bareInFeet ? kDefaultFeet : kDefaultInches);
        case Kind::FeetDecimalInches:
            return FeetDecimalInches(s);
        case Kind::Fraction:
            return FractionInches(s);
    }
    return 0;
}

// Feet, inches and sixteenths, e.g. 66.5 -> 5' 6 1/2".
QString DisplayForm(double v) {
    double feet = std::trunc(v / 12);
    double inches = std::trunc(v - 12 * feet);
    double sixteenths = RoundHalfEven((v - 12 * feet - inches) * 16, 0);
    if (IsNear(sixteenths, 16, 0.01f)) {
        inches += 1;
        sixteenths = 0;
    }
    if (IsNear(inches, 12, 0.01f)) {
        feet += 1;
        inches = 0;
    }

    const QString whole = QStringLiteral("#######");
    QStringList parts;
    bool lastIsFeet = false;
    if (feet != 0) {
        parts << FormatPattern(feet, whole) + kFoot;
        lastIsFeet = true;
    }
    if (inches != 0) {
        parts << FormatPattern(inches, whole);
        lastIsFeet = false;
    }
    const int n = static_cast<int>(sixteenths);
    if (n != 0) {
        const int g = std::gcd(n, 16);
        parts << FormatPattern(n / g, whole) + QLatin1Char('/') + FormatPattern(16 / g, whole);
        lastIsFeet = false;
    }
    QString text = parts.join(kBlank);
    if (!lastIsFeet) text += kInch;
    return text;
}

}  // namespace

LengthError::LengthError() : std::runtime_error("Invalid Input string format.") {}

QChar DecimalSeparator() {
    return QLatin1Char('.');
}

QString CommaToDot(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s;
}

QString NormalizeSpaces(const QString& text) {
    const QChar sep = DecimalSeparator();
    QString out;
    bool slashSinceBlank = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != kBlank) {
            if (c == QLatin1Char('/')) slashSinceBlank = true;
            out += c;
            continue;
        }
        const bool firstOfRun = i == 0 || text[i - 1] != kBlank;
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        const bool nextAllows =
            next != kFoot && next != kInch && next != sep && next != QLatin1Char('/');
        if (firstOfRun && !slashSinceBlank && nextAllows) out += c;
        slashSinceBlank = false;
    }
    return out;
}

bool IsNear(double a, double b, float tol) {
    return a - tol < b && b < a + tol;
}

double dFtInSxValue(const QString& text, qint16 defaultUnit) {
    const QString t = text.toUpper().trimmed();
    // Single precision on purpose: the parts and their sum are held as float.
    float feet = 0, inches = 0, sixteenths = 0;
    int p = t.indexOf(kFoot);
    if (p < 0) p = t.indexOf(kBlank);
    if (p >= 0) {
        feet = static_cast<float>(Val(t.left(p + 1)));
        int q = t.indexOf(kInch);
        if (q < 0) q = t.indexOf(kBlank, p + 1);
        if (q < 0) {
            inches = static_cast<float>(Val(t.mid(p + 1)));
        } else {
            // An inch mark before the foot mark leaves nothing between them: no inches.
            QString part = q > p ? t.mid(p, q - p).trimmed() : QString();
            if (part.startsWith(kFoot)) part = part.mid(1).trimmed();
            const int b = part.indexOf(kBlank);
            if (b >= 0) part = part.mid(b + 1);
            inches = static_cast<float>(Val(part));
            sixteenths = static_cast<float>(Val(t.mid(q + 1)));
        }
    } else {
        const float n = static_cast<float>(Val(t));
        if (t.contains(QLatin1String("FT")))
            feet = n;
        else if (t.contains(kInch) || t.contains(QLatin1String("IN")))
            inches = n;
        else if (defaultUnit == kDefaultFeet)
            feet = n;
        else
            inches = n;
    }
    const float total = feet * 12.0f + inches + sixteenths / 16.0f;
    return static_cast<double>(total);
}

namespace {

QString ReadAndWrite(const QString& text, qint16 inputType, qint16 outputType, double& value,
                     const QString& format) {
    QString s = text;
    // Exponent texts ("1E-05" from a tiny value) are rewritten as plain decimals first.
    if (s.contains(QLatin1Char('E'))) s = FormatPattern(Val(s), QStringLiteral(".##############"));
    s = CommaToDot(s).trimmed().toUpper();
    value = 0;
    if (s.isEmpty()) return QString();
    if (!ReadsAsNumber(s) && HasRefused(s)) return QStringLiteral("INVALID");

    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) && !s.contains(QLatin1Char('='))) {
        negative = true;
        s = s.mid(1).trimmed();
    }

    // Clean-up of the marks.
    int i = s.indexOf(QLatin1String(" '"));
    if (i >= 0) s = s.left(i) + kFoot + s.mid(i + 2).remove(kFoot);
    i = s.indexOf(QLatin1String("' "));
    if (i >= 0) s.remove(i + 1, 1);
    s.replace(QLatin1String("\" "), QLatin1String("\""));
    if (s.startsWith(QLatin1Char('['))) s.remove(0, 1);
    if (s.endsWith(QLatin1Char(']'))) s.chop(1);
    s.replace(QLatin1String("/ "), QLatin1String("/"));

    double v = InchesOf(KindOf(s), s, inputType);
    if (!std::isfinite(v)) v = 0;  // an overflowing unit conversion reads as no length

    QString out;
    if (v == 0)
        out = QStringLiteral("0");
    else if (outputType == kOutputDecimalInches)
        out = FormatPattern(v, format) + kInch;
    else
        out = DisplayForm(v);  // any other output type is the display form

    value = v;
    if (negative) {
        out = QLatin1Char('-') + out.trimmed();
        value = -v;
    }
    // What rounds to nothing in the written form is no length at all.
    if (Val(CommaToDot(out)) == 0) {
        out = QStringLiteral("0");
        value = 0;
    }
    return out;
}

}  // namespace

QString FormattedOutput(const QString& text, qint16 inputType, qint16 outputType, double& value,
                        const QString& format) {
    // The boxes, the diagram and the tables read and write the same few lengths again and
    // again, and the result depends on nothing else: the last ones are kept.
    struct Written {
        QString out;
        double value = 0;
    };
    using Inputs = std::tuple<QString, QString, qint16, qint16>;
    thread_local KeptByKey<Inputs, Written, 32> kept;
    const size_t hash = qHash(text) ^ (qHash(format) * 31u) ^
                        (static_cast<size_t>(static_cast<quint16>(inputType)) * 131u) ^
                        (static_cast<size_t>(static_cast<quint16>(outputType)) * 7919u);
    const Written& w = kept.get({text, format, inputType, outputType}, hash, [&] {
        Written made;
        made.out = ReadAndWrite(text, inputType, outputType, made.value, format);
        return made;
    });
    value = w.value;
    return w.out;
}

namespace {

double ReadDecimalInches(const QString& text) {
    QString t = text.isEmpty() ? QStringLiteral("0") : text;
    const QChar sep = DecimalSeparator();
    if (sep != QLatin1Char('.')) t.replace(QLatin1Char('.'), sep);
    const QString trimmed = t.trimmed();
    QString s = NormalizeSpaces(trimmed);

    qint16 inputType = kLengthFeet;
    if (s.contains(QLatin1Char('/'))) {
        inputType = kLengthFeet;
    } else if (s.contains(QLatin1String("mm"), Qt::CaseInsensitive)) {
        s = trimmed;
        inputType = kLengthMillimetres;
    } else if (s.contains(QLatin1Char('m'), Qt::CaseInsensitive)) {
        s = trimmed;
        inputType = kLengthMetres;
    } else if (!s.contains(kFoot) && !s.contains(kInch) && !s.contains(kBlank) &&
               !ReadsAsNumber(s)) {
        throw LengthError();
    }

    double value = 0;
    FormattedOutput(s, inputType, kOutputDecimalInches, value, QStringLiteral("#0.00"));
    return value;
}

}  // namespace

double DecimalInches(const QString& text) {
    // The boxes are read again at every step of opening and calculating a design: the last
    // texts read (or refused: no value) are kept.
    thread_local KeptByKey<QString, std::optional<double>, 64> kept;
    const std::optional<double>& v =
        kept.get(text, qHash(text), [&text]() -> std::optional<double> {
            try {
                return ReadDecimalInches(text);
            } catch (const LengthError&) {
                return std::nullopt;
            }
        });
    if (!v) throw LengthError();
    return *v;
}

QString DisplayLength(double inches, qint32 inputUnitCode, double& lastLengthInches) {
    const qint16 outputType =
        inputUnitCode == kOutputDecimalInches ? kOutputDecimalInches : kOutputDisplay;
    double value = 0;
    const QString text = FormattedOutput(NumText(inches), kLengthInches, outputType, value,
                                         QStringLiteral("#########"));
    lastLengthInches = value;
    return text.trimmed();
}

QString DisplayLength(double inches) {
    double shown = 0;
    return DisplayLength(inches, 0, shown);
}

double LengthFeet(QString& boxText) {
    const double inches = DecimalInches(boxText);
    double shown = 0;
    boxText = DisplayLength(inches, 0, shown);
    return shown / 12;
}

}  // namespace plx
