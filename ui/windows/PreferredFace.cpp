// The face the windows were drawn for, carried by the program itself on Windows.
#include "PreferredFace.h"

#include <QDir>
#include <QFontDatabase>

namespace {

// The faces the build embeds (regular, italic, bold, bold italic), taken from Debian's
// fonts-paratype; their licence, the ParaType Free Font License, allows bundling them with the
// licence text.
const QString embeddedFaces = u":/fonts"_qs;

} // namespace

namespace PreferredFace {

bool makeAvailable(const QString &family)
{
    // No Windows comes with PT Sans; registering the program's copy makes the windows look the
    // same on every Windows, whatever faces the system has and whatever its default face is.
    const QDir faces(embeddedFaces);
    for (const QString &file : faces.entryList(QDir::Files, QDir::Name))
        QFontDatabase::addApplicationFont(faces.filePath(file));
    return QFontDatabase::hasFamily(family);
}

// Windows' full hinting rounds every glyph's advance to whole pixels, which makes an 11-pixel
// caption a pixel or two wider than its room; unhinted, the advances are the outlines' own, as on
// Linux, and every caption keeps the width it was drawn with.
void keepDesignedWidths(QFont &font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
}

} // namespace PreferredFace
