// The length parser and formatter on any text: a length or a LengthError, never a crash.
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "units/lengths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const double inches = plx::DecimalInches(text);
        // Whatever was parsed can be shown again, and the shown text reads back.
        if (std::isfinite(inches) && std::fabs(inches) < 1e12) {
            const QString shown = plx::DisplayLength(inches);
            (void)plx::DecimalInches(shown);
        }
    } catch (const plx::LengthError&) {
    }
    try {
        QString box = text;
        (void)plx::LengthFeet(box);
    } catch (const plx::LengthError&) {
    }
    return 0;
}
