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
#include "engine/checktable.h"
#include "engine/headercheck.h"
#include "engine/membercheck.h"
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

std::optional<double> Number(const QString& cell) {
    QString t = cell;
    t.remove(QLatin1Char('"'));
    return plx::ParseNumber(t);
}

[[noreturn]] void Broken(const plx::CheckTable& t, int row, const char* why) {
    std::fprintf(stderr, "wrong pass (%s): %s | %s | %s | %s | %s\n", why,
                 qPrintable(t.cell(row, 1)), qPrintable(t.cell(row, 2)), qPrintable(t.cell(row, 3)),
                 qPrintable(t.cell(row, 4)), qPrintable(t.cell(row, 5)));
    std::abort();
}

// A row that passed: its numbers are real, its limit above zero and its value within it (the
// cells are rounded, so the comparison allows one unit of the last shown place).
void CheckPassedRow(const plx::CheckTable& t, int row) {
    const QString name = t.cell(row, 1);
    if (name.startsWith(QLatin1String("Bearing Length"))) return;  // no limit to break
    const auto design = Number(t.cell(row, 2));
    const auto control = Number(t.cell(row, 3));
    if (name.startsWith(QLatin1String("Unbraced Length"))) {
        // Passes when the header may stay unbraced over its whole opening.
        if (!design || !control || !(*control > 0)) Broken(t, row, "unbraced length");
        if (*design + 0.01 < *control) Broken(t, row, "unbraced length below the opening");
        return;
    }
    if (!design || !control) Broken(t, row, "not a number");
    if (!(*control > 0)) Broken(t, row, "limit not above zero");
    const bool mayBeNegative = name.startsWith(QLatin1String("Shear"));
    if (!mayBeNegative && *design < 0) Broken(t, row, "negative demand");
    // One unit of the last place the row's cells are rounded to.
    double slack = 1.0;
    if (name.startsWith(QLatin1String("Deflection")) ||
        name.startsWith(QLatin1String("Bi-Axial")) || name.startsWith(QLatin1String("Combined")))
        slack = 0.011;
    else if (name.contains(QLatin1String("Deflection")))
        slack = 0.0011;
    const double limit =
        name.startsWith(QLatin1String("Slenderness")) ? *control : *control * plx::kRatioTolerance;
    if (*design > limit + slack + std::fabs(limit) * 1e-9) Broken(t, row, "beyond its limit");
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
    plx::ApplySquareSectionRule(s);
    plx::RecordingMessages msg;
    plx::CheckWorking work;
    plx::CheckTable table;
    if (s.member.MemberType == plx::MemberKind::Header)
        plx::CheckHeader(s, work, table, msg);
    else if (plx::IsColumnOrStud(s.member.MemberType))
        plx::CheckMember(s, work, table, msg, true);
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.cell(r, 5) == QLatin1String("Passed")) CheckPassedRow(table, r);
    return 0;
}
