#pragma once
/// Design checks of a header (member type "H"): bi-axial bending, vertical and lateral
/// deflection, shear, bearing length and maximum unbraced length. A check appends its rows
/// when `showRows` is on; the row of a check that stopped is appended always.

#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"

namespace plx {

/// Sets the design span work.L = Span + 0.25 feet and the pass flag, runs the five checks in
/// order (always all five) and returns whether none of them failed. Without `showRows` only
/// the rows of checks that stopped are appended.
bool CheckHeader(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                 bool showRows = true);

/// The single checks read work.L (set by CheckHeader) and the section as the design state
/// holds it. Each returns whether it passed and clears work.headerPassed when it did not.
/// A formula that meets a zero divisor or an impossible root ends that check with its failure
/// row; no message is shown for it.

/// Writes TotalWidth, SizeFactor, work.fb1 and work.FbStar.
bool CheckBiAxial(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                  bool showRows = true);
/// Two rows, vertical then lateral; writes ColumnDeflectionLimit.
bool CheckHeaderDeflection(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                           bool showRows = true);
bool CheckHeaderShear(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows = true);
/// Always "Passed" unless its formula fails; shows the only message of the header checks when
/// more than four trimmers are needed.
bool CheckBearingLength(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                        bool showRows = true);
/// Reads work.fb1 and work.FbStar of the bi-axial check of the same run.
bool CheckUnbracedLength(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                         bool showRows = true);

/// The unbraced-length verdict: the largest unbraced length the header may have (inches) is
/// compared with the length it actually spans unbraced, the rough opening converted to inches.
bool UnbracedLengthFails(double luInches, double spanFeet);

}  // namespace plx
