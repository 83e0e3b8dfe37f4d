#pragma once
/// A cell of the check table as a number and the rule that shows it. The checks hand over
/// numbers; this one formatter makes every cell's text, so the table, the report and the
/// command line show the same text and nobody reads a number back out of one.

#include <QString>

namespace plx {

struct CheckCell {
    enum class Form {
        Empty,         // "" (a check that could not be computed)
        Text,          // a fixed text: "50", "1", "N/A"
        Rounded,       // value rounded to `places`
        Raw,           // value with all its digits
        Percent,       // value (already a percentage) rounded to 0 places, then "%"
        RatioPercent,  // 100 x (ratio rounded to 2 places), rounded to 0 places, then "%"
        SpanRatio,     // "L/" then value rounded to 0 places
        Inches,        // value rounded to `places`, then an inch mark
    };
    Form form = Form::Empty;
    double value = 0;
    int places = 0;
    QString text;

    static CheckCell Rounded(double v, int places) { return {Form::Rounded, v, places, {}}; }
    static CheckCell Raw(double v) { return {Form::Raw, v, 0, {}}; }
    static CheckCell Percent(double v) { return {Form::Percent, v, 0, {}}; }
    static CheckCell RatioPercent(double ratio) { return {Form::RatioPercent, ratio, 0, {}}; }
    static CheckCell SpanRatio(double r) { return {Form::SpanRatio, r, 0, {}}; }
    static CheckCell Inches(double v, int places) { return {Form::Inches, v, places, {}}; }
    static CheckCell Fixed(const QString& t) { return {Form::Text, 0, 0, t}; }
};

/// The cell's text, with the rounding of the numbers module (halves to even).
QString CellText(const CheckCell& cell);

}  // namespace plx
