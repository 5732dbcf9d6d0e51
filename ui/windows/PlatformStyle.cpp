// The widget style on Windows: Fusion, the style the windows' fixed geometry was drawn with.
#include "PlatformStyle.h"

namespace PlatformStyle {

// Qt's classic Windows style has wider scroll bars and frames: the grid's thirteen columns then
// no longer fit beside its scroll bar, and a horizontal bar takes a row's place. Fusion is built
// into Qt's widgets, needs no plugin, and keeps every control where it was drawn.
QString name()
{
    return u"Fusion"_qs;
}

} // namespace PlatformStyle
