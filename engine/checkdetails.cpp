/*
 * Names each calculation detail and groups them into two fixed lists, MemberDetails and
 * HeaderDetails. DetailName looks a Detail up by its enum value in a name table. The list
 * functions build their lists once and return the same reference on every call.
 */
#include "engine/checkdetails.h"

namespace plx {

namespace {

// DetailName indexes this array by the Detail's integer value, so each name must sit at its enum's
// position. A new Detail needs its name added at the same place.
constexpr std::array<const char*, kDetailCount> kNames = {
    "b",
    "d",
    "L",
    "CF",
    "w",
    "M",
    "I",
    "fb",
    "Fb_prime",
    "w_deflection",
    "delta",
    "delta_allow",
    "V",
    "fv",
    "V_allow",
    "lambda_b",
    "lambda_d",
    "Fc_star",
    "FcE",
    "FcE1",
    "Kf",
    "Cp",
    "Fc_prime",
    "P_allow",
    "fc",
    "CSI",
    "lu",
    "le",
    "RB",
    "FbE",
    "Fb_star",
    "CL",
    "fb1",
    "Fb1_prime",
    "fb2",
    "Fb2_prime",
    "biaxial",
    "dv",
    "dv_allow",
    "dl",
    "dl_allow",
    "Cr",
    "bending_ratio",
    "deflection_ratio",
    "shear_design",
    "shear_ratio",
    "lambda",
    "compression_ratio",
    "CSI_unrounded",
    "L_span",
    "fb1_ratio",
    "w_lateral",
    "dv_ratio",
    "dl_ratio",
    "V1",
    "V2",
    "fv1",
    "fv2",
    "Fv1_prime",
    "Fv2_prime",
    "shear_vertical",
    "V_allow_header",
    "reaction",
    "bearing_raw",
    "bearing",
    "RB_max",
    "lu_allow",
    "FcE_width",
    "Cp_width",
    "FcE_depth",
    "Cp_depth",
};

}  // namespace

const char* DetailName(Detail d) {
    return kNames[static_cast<std::size_t>(d)];
}

const QList<Detail>& MemberDetails() {
    using D = Detail;
    // The first 26 entries of the name table, in the same order, from b through CSI.
    static const QList<Detail> list = {
        D::b,   D::d,    D::L,        D::CF,           D::w,        D::M,
        D::I,   D::fb,   D::Fb_prime, D::w_deflection, D::delta,    D::delta_allow,
        D::V,   D::fv,   D::V_allow,  D::lambda_b,     D::lambda_d, D::Fc_star,
        D::FcE, D::FcE1, D::Kf,       D::Cp,           D::Fc_prime, D::P_allow,
        D::fc,  D::CSI};
    return list;
}

const QList<Detail>& HeaderDetails() {
    using D = Detail;
    // b and d, then the 15 entries that follow CSI in the name table, from lu through dl_allow.
    // The names from Cr onward belong to neither list.
    static const QList<Detail> list = {D::b,   D::d,         D::lu,      D::le,  D::RB,
                                       D::FbE, D::Fb_star,   D::CL,      D::fb1, D::Fb1_prime,
                                       D::fb2, D::Fb2_prime, D::biaxial, D::dv,  D::dv_allow,
                                       D::dl,  D::dl_allow};
    return list;
}

}  // namespace plx
