#pragma once
/// Drawn icons of the main toolbar.

#include <QIcon>

namespace plx {

enum class ToolIcon { Print, Defaults, Column, Stud, Header, Calculate };

QIcon DrawToolIcon(ToolIcon which);

}  // namespace plx
