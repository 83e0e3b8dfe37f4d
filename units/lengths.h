#pragma once
/// Length texts (module modTranslator): feet, inches and fractions typed by the user become
/// decimal inches, and inches become the feet-inch-sixteenths display text.
///
/// Marks: the foot mark is the apostrophe, the inch mark the double quote. A bare number is
/// feet unless the caller says otherwise. Nothing here touches a window or holds state.

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <stdexcept>

namespace plx {

/// A length text that DecimalInches refuses outright. what() is the user-facing description.
class LengthError : public std::runtime_error {
  public:
    LengthError();
    /// Name of the component that raised it.
    static QString source() { return QStringLiteral("UOMTool"); }
};

/// Input types of FormattedOutput (the unit of a bare number); any other value means feet.
inline constexpr qint16 kLengthFeet = 0;
inline constexpr qint16 kLengthMillimetres = 3;
inline constexpr qint16 kLengthMetres = 4;
inline constexpr qint16 kLengthInches = 6;
/// Output types of FormattedOutput.
inline constexpr qint16 kOutputDisplay = 0;
inline constexpr qint16 kOutputDecimalInches = 6;
/// Default units of dFtInSxValue.
inline constexpr qint16 kDefaultFeet = 5;
inline constexpr qint16 kDefaultInches = 6;

/// The decimal separator of length texts. This program always uses "." (it does not follow
/// the desktop locale), so texts and design files read the same on every machine; "," is
/// still accepted as a decimal point wherever CommaToDot runs.
QChar DecimalSeparator();

/// Every "," becomes ".".
QString CommaToDot(const QString& text);

/// Collapses runs of blanks to one; drops a blank that follows a "/" of the same group or that
/// precedes a foot mark, inch mark, decimal separator or "/". "1/2 3" gives "1/23".
QString NormalizeSpaces(const QString& text);

/// True when a - tol < b < a + tol.
bool IsNear(double a, double b, float tol);

/// Feet, inches and sixteenths ("10 6 8", "10'6", "6\"") to inches; a text with neither a foot
/// mark nor a blank is in defaultUnit (kDefaultFeet or kDefaultInches) unless it says FT/IN.
double dFtInSxValue(const QString& text, qint16 defaultUnit);

/// Parses `text` (a bare number being in `inputType`), sets `value` to its inches and returns
/// it written in `outputType` (kOutputDisplay: feet-inch-sixteenths; kOutputDecimalInches:
/// `format` followed by an inch mark). Texts with refused characters give "INVALID" and 0.
QString FormattedOutput(const QString& text, qint16 inputType, qint16 outputType, double& value,
                        const QString& format);

/// Text typed in a length box to decimal inches; a bare number is feet. Throws LengthError
/// for a text that is no number and has no unit, mark, blank or fraction ("10FT", "5-6").
/// Texts with refused characters give 0.
double DecimalInches(const QString& text);

/// Display text of a number of inches in the form selected by `inputUnitCode` (0: feet,
/// inches and sixteenths); `lastLengthInches` receives the value the text stands for (0 when
/// it reads as zero).
QString DisplayLength(double inches, qint32 inputUnitCode, double& lastLengthInches);

/// The feet-inch-sixteenths display text of a number of inches.
QString DisplayLength(double inches);

/// The sequence every length box runs on leaving it: reads boxText, writes its display form
/// back into boxText and returns the length in feet that display stands for. A LengthError
/// leaves boxText untouched.
double LengthFeet(QString& boxText);

}  // namespace plx
