#include "engine/solutiongrid.h"

namespace plx {

SolutionGrid::SolutionGrid(QObject* parent) : ItemTable(parent) {}

}  // namespace plx
