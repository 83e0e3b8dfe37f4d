#pragma once
// The designs the engine's tests start from: the sample catalogue's constants, its one product
// and a stud worked by hand.
#include "design/designstate.h"

namespace plxtest {

/// Constants as the sample catalogue holds them (every factor 1), under the IBC.
inline void SampleConstants(plx::DesignState& s) {
    s.BeamStabilityFactor = s.CurvatureFactor = s.FlatUseFactor = s.FormFactor = 1;
    s.TemperatureFactor = s.VolumeFactor = s.WetServiceFactor = 1;
    s.KCE = 0.418;
    s.KF = 1;
    s.C = 0.9;
    s.ColumnDeflectionLimit = 180;
    s.ColumnDeflectionStatic = 2;
    s.StudDeflectionLimit = 180;
    s.StudDeflectionStatic = 2;
    s.PlateValue = 435;
    s.BendingDurationFactor = 1.6;
    s.CompressionDurationFactor = 1.6;
    s.BuildingCode = plx::CodeChoice::Of(plx::CodeKind::Ibc);
}

/// The sample catalogue's one product, a 2.0E LVL used edgewise.
inline plx::ProductSpec SampleLvl() {
    plx::ProductSpec p;
    p.ProductTypeID = 1;
    p.ProductType = QStringLiteral("2.0E LVL");
    p.ShearModElas = 125000;
    p.ModElas = 2000000;
    p.FlexStress = 2900;
    p.CompPerpPar = 750;
    p.CompPerpPerp = 480;
    p.CompPar = 3200;
    p.HorizShr = 285;
    p.SizeFact = 0.136;
    p.Orientation = QStringLiteral("EDGE");
    return p;
}

/// A 14 ft stud, one 1.75" x 7.25" ply at 16" spacing, 40 psf, 4000 lbs axial.
inline void MakeSampleStud(plx::DesignState& s) {
    SampleConstants(s);
    s.product = SampleLvl();
    s.member.MemberType = plx::MemberKind::Stud;
    s.member.Height = s.member.Span = 14;
    s.member.TributaryWidth = 16.0 / 12.0;
    s.member.AxialLoad = s.member.VerticalLoad = 4000;
    s.member.Width = 1.75;
    s.member.Plies = 1;
    s.member.Depth = 7.25;
    s.UnbracedLengthWidth = 4;
    s.UnbracedLengthDepth = 14;
    s.WindLoad = 40;
    s.DeflectionPressure = 28;
    s.ColumnDeflectionLimit = 360;  // the column ratio; a stud check must replace it
}

}  // namespace plxtest
