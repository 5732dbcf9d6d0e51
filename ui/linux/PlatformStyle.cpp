// The widget style on Linux: the one Qt chooses for the desktop.
#include "PlatformStyle.h"

namespace PlatformStyle {

// The windows' fixed geometry was drawn with Qt's default style here (Fusion, where no desktop
// theme asks for another), and a desktop's own style is the user's choice.
QString name()
{
    return {};
}

} // namespace PlatformStyle
