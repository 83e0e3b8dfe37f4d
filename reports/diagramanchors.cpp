#include "reports/diagramanchors.h"

namespace plx {

DiagramAnchors DiagramAnchorsFor(MemberKind kind) {
    using S = LabelAnchor::Side;
    DiagramAnchors a;
    if (kind == MemberKind::Header) {
        // Header.jpg: the load beside its "w", the rough opening under its line below the
        // floor, the tributary height in the gap of its line right of the wall.
        a.load = {{100, 233}, S::LeftOf};
        a.height = {{220, 424}, S::Below};
        a.tributary = {{392, 302}, S::On};
        // HdrEDGEOrientation.jpg, HdrPLANKOrientation.jpg: depth right, width below.
        a.depth = {{208, 145}, S::RightOf};
        a.width = {{127, 258}, S::Below};
        return a;
    }
    // Column.jpg, Stud.jpg: the load left of the arrow P, the height in the gap of its line,
    // the tributary width under its line. Values below a line start under the ends of its
    // extension lines, so that a long one does not cross them.
    const double member = kind == MemberKind::Stud ? 308 : 240;
    a.load = {{member - 10, 28}, S::LeftOf};
    a.height = {{40, 316}, S::On};
    a.tributary = {{member, 567}, S::Below};
    // EDGEOrientation.jpg, PLANKOrientation.jpg: depth right, width below.
    a.depth = {{194, 147}, S::RightOf};
    a.width = {{110, 254}, S::Below};
    return a;
}

}  // namespace plx
