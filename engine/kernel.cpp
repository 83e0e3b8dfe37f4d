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
    MsgAnswer show(MsgIcon icon, const QString& title, const QString& text, MsgButtons) override {
        out_.append({icon, title, text});
        return MsgAnswer::Ok;
    }

  private:
    QList<Diagnostic>& out_;
};

}  // namespace

Section BuildSection(const ProductSpec& product, double width, qint16 plies, double depth) {
    Section sec{product, width, plies, depth};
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
    DesignState s = inputs;
    return CheckOn(s, section, rows, start);
}

CheckResult CheckOn(DesignState& s, const Section& section, bool rows, const CheckWorking& start) {
    CheckResult r;
    r.values = start;
    r.values.details.clear();
    s.product = section.product;
    s.member.Width = section.width;
    s.member.Plies = section.plies;
    s.member.Depth = section.depth;
    DiagnosticSink sink(r.diagnostics);
    const MemberKind kind = s.member.MemberType;
    if (kind == MemberKind::Header)
        r.passed = CheckHeader(s, r.values, r.rows, sink);
    else if (IsColumnOrStud(kind))
        r.passed = CheckMember(s, r.values, r.rows, sink, rows);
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
    if (s.member.MemberType == MemberKind::Header) s.SizeFactor = result.SizeFactor;
}

void ShowDiagnostics(Messages& msg, const CheckResult& result) {
    for (const Diagnostic& d : result.diagnostics) msg.show(d.icon, d.title, d.text);
}

}  // namespace plx
