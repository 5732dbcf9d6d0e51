// The face the windows were drawn for, from the system's fonts (fontconfig).
#include "PreferredFace.h"

#include <QFontDatabase>

namespace PreferredFace {

bool makeAvailable(const QString &family)
{
    // The font is a package dependency, shared with every other program; none is carried.
    return QFontDatabase::hasFamily(family);
}

// Fontconfig's slight hinting, the desktops' default, keeps the outlines' own widths.
void keepDesignedWidths(QFont &) {}

} // namespace PreferredFace
