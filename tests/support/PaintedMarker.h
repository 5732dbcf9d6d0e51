// The sort marker a grid title shows, read from the title's painted pixels.
#pragma once

#include "tabula/TitleButtonHeader.h"

class QHeaderView;

namespace PaintedMarker {

// The marker painted on the title of `column`, read from a fresh grab of `titles`: the downward
// triangle has a dark grey base at its top, the upward one a white base at its foot, both in the
// marker's box a few pixels left of the title's inner right edge. None when neither base is there.
[[nodiscard]] TitleButtonHeader::SortMarker on(QHeaderView &titles, int column);

} // namespace PaintedMarker
