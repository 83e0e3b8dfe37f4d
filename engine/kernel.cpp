/*
 * Runs one combination's checks and hands back everything they produce as data. CheckOn loads the
 * section into a working design state, sends a header to CheckHeader and a column or stud to
 * CheckMember with a DiagnosticSink in place of a window, then copies what the checks leave for
 * the design into the result. TakeCheckedSection later writes those values into a real design, and
 * ShowDiagnostics replays the collected messages, so the caller decides when, or whether, any of
 * it reaches the designer.
 */
#include "engine/kernel.h"

#include <algorithm>

#include "engine/headercheck.h"
#include "engine/membercheck.h"

namespace plx {

namespace {

/// Records what the checks say instead of showing it.
class DiagnosticSink : public Messages {
  public:
    explicit DiagnosticSink(QList<Diagnostic>& out) : out_(out) {}
    // Each message is queued with its icon, title and text and answered Ok without asking anyone;
    // the buttons are dropped.
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons) override {
        out_.append({icon, title, text});
        return MsgAnswer::Ok;
    }

  private:
    QList<Diagnostic>& out_;
};

// The search and the load tables check product after product on one working copy, mostly
// the same product's: its texts are then shared already, and copying a shared text (two
// atomic counts) costs a good part of a check.
void AssignProduct(ProductSpec& to, const ProductSpec& from) {
    static_assert(sizeof(ProductSpec) == 13 * sizeof(double) + 2 * sizeof(QString),
                  "a new value of ProductSpec must be copied here too");
    if (!to.ProductType.isSharedWith(from.ProductType)) to.ProductType = from.ProductType;
    if (!to.Orientation.isSharedWith(from.Orientation)) to.Orientation = from.Orientation;
    to.ProductTypeID = from.ProductTypeID;
    to.ShearModElas = from.ShearModElas;
    to.ModElas = from.ModElas;
    to.FlexStress = from.FlexStress;
    to.CompPerpPar = from.CompPerpPar;
    to.CompPerpPerp = from.CompPerpPerp;
    to.CompPar = from.CompPar;
    to.HorizShr = from.HorizShr;
    to.SizeFact = from.SizeFact;
    to.PlankHorizShr = from.PlankHorizShr;
    to.PlankFlexStress = from.PlankFlexStress;
    to.PlankCompPerp = from.PlankCompPerp;
    to.PlankSizeFact = from.PlankSizeFact;
}

}  // namespace

Section BuildSection(const ProductSpec& product, double width, qint16 plies, double depth) {
    Section sec{product, width, plies, depth};
    // An exact floating comparison: width 1.75 × 2 plies = 3.5 against depth 3.5 is square and
    // each pair takes its smaller value, while a depth of 3.5000001 is not square.
    if (depth == width * plies) {
        ProductSpec& p = sec.product;
        p.FlexStress = p.PlankFlexStress = std::min(p.FlexStress, p.PlankFlexStress);
        p.HorizShr = p.PlankHorizShr = std::min(p.HorizShr, p.PlankHorizShr);
        p.CompPerpPar = p.PlankCompPerp = std::min(p.CompPerpPar, p.PlankCompPerp);
    }
    return sec;
}

CheckResult Check(const DesignState& inputs, const Section& section, bool rows,
                  const CheckWorking& start) {
    // The copy keeps the caller's design untouched, since CheckOn writes the section and the
    // checks' outputs into its state.
    DesignState s = inputs;
    return CheckOn(s, section, rows, start);
}

CheckResult CheckOn(DesignState& s, const Section& section, bool rows, const CheckWorking& start,
                    bool headerRows) {
    CheckResult r;
    // Only the CheckValues part of start is copied in; whatever CheckWorking adds beyond it starts
    // at its defaults.
    static_cast<CheckValues&>(r.values) = start;
    AssignProduct(s.product, section.product);
    s.member.Width = section.width;
    s.member.Plies = section.plies;
    s.member.Depth = section.depth;
    DiagnosticSink sink(r.diagnostics);
    const MemberKind kind = s.member.MemberType;
    // Any other member type leaves passed false and rows empty, as the result was default-built.
    if (kind == MemberKind::Header)
        r.passed = CheckHeader(s, r.values, r.rows, sink, rows || headerRows);
    else if (IsColumnOrStud(kind))
        r.passed = CheckMember(s, r.values, r.rows, sink, rows);
    // Read back whether or not the checks passed, so a failed run still reports what it left in s.
    r.KF = s.KF;
    r.TotalWidth = s.member.TotalWidth;
    r.ColumnDeflectionLimit = s.ColumnDeflectionLimit;
    r.PlateCompressionExceeded = s.PlateCompressionExceeded;
    r.SizeFactor = s.SizeFactor;
    return r;
}

void TakeCheckedSection(DesignState& s, const Section& section, const CheckResult& result) {
    s.product = section.product;
    s.member.Width = section.width;
    s.member.Plies = section.plies;
    s.member.Depth = section.depth;
    s.KF = result.KF;
    s.member.TotalWidth = result.TotalWidth;
    s.ColumnDeflectionLimit = result.ColumnDeflectionLimit;
    s.PlateCompressionExceeded = result.PlateCompressionExceeded;
    // Only the header checks write SizeFactor, so a column or stud keeps the value it had.
    if (s.member.MemberType == MemberKind::Header) s.SizeFactor = result.SizeFactor;
}

void ShowDiagnostics(Messages& msg, const CheckResult& result) {
    for (const Diagnostic& d : result.diagnostics) msg.show(d.icon, d.title, d.text);
}

}  // namespace plx
