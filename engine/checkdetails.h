#pragma once
/// The named interim values of one check of a combination, as the checks computed them
/// (before a cell rounds them). A value the checks did not reach in this run is unknown, not
/// the previous run's: the report and the command line print it as missing.

#include <QList>
#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

namespace plx {

// The enumerators carry the symbols of the formulas, so they read as the printed names.
// NOLINTBEGIN(readability-identifier-naming)
enum class Detail : std::uint8_t {
    // columns and studs (lengths in, loads lb or lb/in, stresses psi)
    b,  // total width
    d,
    L,  // height, in
    CF,
    w,  // wind load on the member, lb/in
    M,  // in-lb
    I,  // in^4
    fb,
    Fb_prime,
    w_deflection,  // lb/in
    delta,
    delta_allow,
    V,   // shear at d from the support, lb
    fv,  // as the check holds it (a whole number)
    V_allow,
    lambda_b,
    lambda_d,
    Fc_star,
    FcE,
    FcE1,
    Kf,
    Cp,  // rounded, as used
    Fc_prime,
    P_allow,
    fc,
    CSI,  // rounded, as used
    // headers
    lu,  // design span, in
    le,
    RB,
    FbE,
    Fb_star,
    CL,
    fb1,
    Fb1_prime,
    fb2,
    Fb2_prime,
    biaxial,  // the ratio before rounding
    dv,
    dv_allow,
    dl,
    dl_allow,
    // further values the calculation details print
    Cr,
    bending_ratio,
    deflection_ratio,
    shear_design,  // lb, as the row shows it
    shear_ratio,
    lambda,  // the governing slenderness
    compression_ratio,
    CSI_unrounded,
    L_span,     // header design span, ft
    fb1_ratio,  // fb1 / F'b1, before the interaction
    w_lateral,  // the deflection wind load on a header, plf
    dv_ratio,
    dl_ratio,
    V1,
    V2,
    fv1,
    fv2,
    Fv1_prime,
    Fv2_prime,
    shear_vertical,  // 1 when the vertical direction governs the header's shear
    V_allow_header,
    reaction,  // header end reaction on the bearing, lb
    bearing_raw,
    bearing,
    RB_max,
    lu_allow,  // the unbraced length the header may have, in
    // A built-up member's column stability about each axis, Cp before rounding.
    FcE_width,
    Cp_width,
    FcE_depth,
    Cp_depth,
    Count
};
// NOLINTEND(readability-identifier-naming)

inline constexpr int kDetailCount = static_cast<int>(Detail::Count);

class CheckDetails {
  public:
    void set(Detail d, double value) {
        const auto i = static_cast<std::size_t>(d);
        values_[i] = value;
        known_.set(i);
    }
    bool has(Detail d) const { return known_.test(static_cast<std::size_t>(d)); }
    std::optional<double> get(Detail d) const {
        if (!has(d)) return std::nullopt;
        return values_[static_cast<std::size_t>(d)];
    }
    /// The value, or 0 when unknown (for texts that test has() first).
    double operator[](Detail d) const { return has(d) ? values_[static_cast<std::size_t>(d)] : 0; }
    bool empty() const { return known_.none(); }
    void clear() { known_.reset(); }

  private:
    std::array<double, kDetailCount> values_{};
    std::bitset<kDetailCount> known_;
};

/// The printed name of a value ("Fb_prime").
const char* DetailName(Detail d);

/// The values the command line's details list for a member, in this order: a column's and a
/// stud's, or a header's.
const QList<Detail>& MemberDetails();
const QList<Detail>& HeaderDetails();

}  // namespace plx
