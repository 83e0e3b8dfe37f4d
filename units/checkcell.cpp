/*
 * Turns a CheckCell into its text by its form, rounding numbers half to even with RoundHalfEven
 * before NumText prints them; RatioPercent rounds twice, so a ratio of 0.834 becomes 0.83, then
 * 83%.
 */
#include "units/checkcell.h"

#include "units/numbers.h"

namespace plx {

QString CellText(const CheckCell& c) {
    switch (c.form) {
        case CheckCell::Form::Empty:
            return {};
        case CheckCell::Form::Text:
            return c.text;
        case CheckCell::Form::Rounded:
            return NumText(RoundHalfEven(c.value, c.places));
        case CheckCell::Form::Raw:
            return NumText(c.value);
        case CheckCell::Form::Percent:
            return NumText(RoundHalfEven(c.value, 0)) + QLatin1Char('%');
        case CheckCell::Form::RatioPercent:
            return NumText(RoundHalfEven(100 * RoundHalfEven(c.value, 2), 0)) + QLatin1Char('%');
        case CheckCell::Form::SpanRatio:
            return QStringLiteral("L/") + NumText(RoundHalfEven(c.value, 0));
        case CheckCell::Form::Inches:
            return NumText(RoundHalfEven(c.value, c.places)) + QLatin1Char('"');
    }
    // Reached only when form holds a value outside the enum.
    return {};
}

}  // namespace plx
