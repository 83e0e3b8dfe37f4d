#pragma once
/// The sizes a load table lists: every size the catalogue offers a member type.

#include <QList>
#include <QString>

#include "catalogue/choices.h"
#include "catalogue/database.h"
#include "design/designstate.h"

namespace plx {

/// Every size the catalogue offers for the member type, for the given products (all when
/// empty) among the available ones, in the product list's order, then width, plies and depth.
/// Throws DbError.
QList<LoadTableSize> LoadTableSizes(Database& db, MemberKind kind, const QList<qint16>& products);

}  // namespace plx
