// A design file the reader accepts is checked without a wrong pass: every "Passed" row has a
// usable limit and a value within it. The file's own design values stand in for the product's,
// so the fuzzer reaches the checks with any product as well as any design.
#include <QByteArray>
#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "design/messages.h"
#include "engine/checkrow.h"
#include "engine/kernel.h"
#include "files/designfile.h"
#include "units/numbers.h"

namespace {

// The sample catalogue's constants.
void SetConstants(plx::DesignState& s) {
    s.BuckleLengthCoef = 0.85;
    s.BeamStabilityFactor = 1;
    s.CurvatureFactor = 1;
    s.ColumnDeflectionLimit = 180;
    s.FlatUseFactor = 1;
    s.FormFactor = 1;
    s.TemperatureFactor = 1;
    s.VolumeFactor = 1;
    s.WetServiceFactor = 1;
    s.PlateValue = 435;
    s.ColumnDeflectionStatic = 2;
    s.StudDeflectionStatic = 2;
    s.HeaderDeflectionStatic = 1;
    s.StudDeflectionLimit = 180;
    s.HeaderDeflectionLimit = 240;
}

void UseFileValuesAsProduct(plx::DesignState& s) {
    plx::ProductSpec& p = s.product;
    p.ShearModElas = s.ShearModulusElasticity;
    p.ModElas = s.ModulusElasticity;
    p.FlexStress = p.PlankFlexStress = s.FlexuralStress;
    p.CompPerpPar = s.CompressionPerpParallel;
    p.CompPerpPerp = p.PlankCompPerp = s.CompressionPerpPerpendicular;
    p.CompPar = s.CompressionParallel;
    p.HorizShr = p.PlankHorizShr = s.HorizontalShear;
    p.SizeFact = p.PlankSizeFact = s.SizeFactor;
}

// A cell's number as the check computed it; a fixed text ("50", "1") read as the number it
// states, "N/A" as none.
std::optional<double> Value(const plx::CheckCell& c) {
    if (c.form == plx::CheckCell::Form::Empty) return std::nullopt;
    if (c.form == plx::CheckCell::Form::Text) return plx::ParseNumber(c.text);
    return c.value;
}

[[noreturn]] void Broken(const plx::CheckRowResult& r, const char* why) {
    const QStringList c = r.cells();
    std::fprintf(stderr, "wrong pass (%s): %s | %s | %s | %s | %s\n", why, qPrintable(c[0]),
                 qPrintable(c[1]), qPrintable(c[2]), qPrintable(c[3]), qPrintable(c[4]));
    std::abort();
}

// A row that passed: its numbers are real, its limit above zero and its value within it (a
// header's deflection is judged on its rounded cells, so the comparison allows one unit of
// the last shown place).
void CheckPassedRow(const plx::CheckRowResult& r) {
    using K = plx::CheckKind;
    if (r.kind == K::BearingLength) return;  // no limit to break
    const auto design = Value(r.design);
    const auto control = Value(r.control);
    if (r.kind == K::UnbracedLength) {
        // Passes when the header may stay unbraced over its whole opening.
        if (!design || !control || !(*control > 0)) Broken(r, "unbraced length");
        if (*design + 0.01 < *control) Broken(r, "unbraced length below the opening");
        return;
    }
    if (!design || !control) Broken(r, "not a number");
    if (!(*control > 0)) Broken(r, "limit not above zero");
    const bool mayBeNegative = r.kind == K::Shear || r.kind == K::HeaderShear;
    if (!mayBeNegative && *design < 0) Broken(r, "negative demand");
    double slack = 1.0;
    if (r.kind == K::Deflection || r.kind == K::BiAxial || r.kind == K::Combined)
        slack = 0.011;
    else if (r.kind == K::VerticalDeflection || r.kind == K::LateralDeflection)
        slack = 0.0011;
    const double limit = r.kind == K::Slenderness ? *control : *control * plx::kRatioTolerance;
    if (*design > limit + slack + std::fabs(limit) * 1e-9) Broken(r, "beyond its limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    plx::DesignState s;
    SetConstants(s);
    plx::DesignFileExtras x;
    if (!plx::ReadDesignBytes(bytes, s, x, {}).ok) return 0;  // refused: nothing is checked
    s.member.Span = s.member.Height;
    UseFileValuesAsProduct(s);
    const plx::Section section =
        plx::BuildSection(s.product, s.member.Width, s.member.Plies, s.member.Depth);
    const plx::CheckResult result = plx::Check(s, section);
    for (const plx::CheckRowResult& r : result.rows)
        if (r.passed) CheckPassedRow(r);
    return 0;
}
