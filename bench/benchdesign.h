#pragma once
// The column design the benchmarks check: 16 ft, 2 ft tributary width, 4000 lbs, 25 psf.

#include "design/designstate.h"

namespace plxbench {

inline void SampleColumn(plx::DesignState& s) {
    s.member.MemberType = plx::MemberKind::Column;
    s.member.Height = s.member.Span = 16;
    s.member.TributaryWidth = 2;
    s.member.AxialLoad = s.member.VerticalLoad = 4000;
    s.WindLoad = 25;
    s.WindLoadPLF = 50;
    s.DeflectionPressure = 17.5;
    s.UnbracedLengthWidth = 8;
    s.UnbracedLengthDepth = 16;
    s.CompressionDurationFactor = s.BendingDurationFactor = 1.6;
}

}  // namespace plxbench
