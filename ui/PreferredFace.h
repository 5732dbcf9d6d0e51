// Whether the face the windows were drawn for can be used on this system.
#pragma once

#include <QFont>
#include <QString>

// One source file per platform: linux/PreferredFace.cpp, windows/PreferredFace.cpp.
namespace PreferredFace {

// Whether `family`, the face the windows' fixed geometry was drawn for, can be drawn: on Linux
// where fontconfig knows it (Debian's package fonts-paratype), on Windows from the copy the
// program carries, which this registers with the font database. Call once, after the application
// object is made.
[[nodiscard]] bool makeAvailable(const QString &family);

// Sets what the platform's font engine needs for the face to keep the widths the windows were
// drawn for.
void keepDesignedWidths(QFont &font);

} // namespace PreferredFace
