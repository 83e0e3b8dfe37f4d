#pragma once
/// Column and stud checks: bending, deflection, shear, slenderness, compression and combined
/// bending and compression, each appending its row to the check results table; and the loading
/// of a product's reference design values into the design state.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "design/designstate.h"
#include "design/messages.h"
#include "engine/checkrow.h"

namespace plx {

/// Runs the six checks in their fixed order, always all six, and tells whether all passed.
/// With `showRows` off only failure rows (of checks stopped by an error) are appended; message
/// boxes appear either way. A check stopped by an error leaves `work` as the previous run
/// left it, so the caller keeps one CheckWorking for as long as it checks designs.
bool CheckMember(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg, bool showRows);

// The single checks. Each returns whether it passed; one that meets an impossible value shows
// its own message, appends its failure row and counts as failed. Working values go to `work`
// for the checks after it.
bool CheckBending(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                  bool showRows);
bool CheckDeflection(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                     bool showRows);
bool CheckShear(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg, bool showRows);
bool CheckSlenderness(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows);
bool CheckCompression(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                      bool showRows);
bool CheckCombined(DesignState& s, CheckWorking& work, CheckRows& rows, Messages& msg,
                   bool showRows);

}  // namespace plx
