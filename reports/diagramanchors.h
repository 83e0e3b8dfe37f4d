#pragma once
/// Where the report writes the diagram's values: on the dimension lines of the installation's
/// pictures (data/pictures/*.svg), in the pictures' own pixels.

#include <QPointF>

#include "design/designstate.h"

namespace plx {

/// The pictures are drawn at 192 pixels to the inch (PageLayout::PictureSize).
inline constexpr double kPicturePixelsPerInch = 192;

/// A point of a picture and which side of it a value's box takes: left of it (its right
/// edge there, centred in height), right of it, below it (centred in width, its top
/// there), or centred on it (in a dimension line's gap).
struct LabelAnchor {
    enum class Side { LeftOf, RightOf, Below, On };
    QPointF at;
    Side side = Side::On;
};

/// The load, height (a header's rough opening) and tributary width on the member picture;
/// the depth and width on the cross section, whose depth is measured upright (along the
/// wind for columns and studs, along the vertical load for headers) in every orientation.
struct DiagramAnchors {
    LabelAnchor load, height, tributary;
    LabelAnchor depth, width;
};

DiagramAnchors DiagramAnchorsFor(MemberKind kind);

}  // namespace plx
