#pragma once
/// The gust coefficient of the building code: the ASCE 7 exposure coefficient Kz or the UBC
/// combined coefficient Ce, by exposure and mean roof height.

#include <QString>
#include <optional>

#include "catalogue/database.h"
#include "design/designstate.h"
#include "design/messages.h"

namespace plx {

/// Which rows of Gust_Values a lookup reads: the ASCE 7 ones or the UBC ones. The table's keys
/// for them are spelled only inside the lookup.
enum class GustMethod { Asce, Ubc };

/// Reads ExposureType and RoofHeight. No row: the message "Gust COULD NOT be determined." and
/// nothing; no wind load can be derived then. ASCE rows are interpolated inside their range.
std::optional<double> LookupGust(Database& db, const DesignState& s, Messages& msg,
                                 GustMethod method);

/// The deflection pressure of a UBC design: Ce x 0.8 x qs x importance; nothing when the gust
/// cannot be determined.
std::optional<double> UbcDeflectionPressure(Database& db, const DesignState& s, Messages& msg);

}  // namespace plx
