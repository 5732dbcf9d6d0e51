// The sort marker a grid title shows, read from the title's painted pixels.
#include "PaintedMarker.h"

#include <QHeaderView>
#include <QImage>
#include <QPixmap>

namespace PaintedMarker {

TitleButtonHeader::SortMarker on(QHeaderView &titles, int column)
{
    using Marker = TitleButtonHeader::SortMarker;
    // A title is a button with a 1-pixel edge, followed by its grid line; the marker's box stands
    // 3 pixels left of the title's inner right edge.
    constexpr int titleEdge = 1;
    constexpr int markerGap = 3;
    // The title's top edge; at the foot, its edge and the grid line.
    constexpr int rowsSkipped = titleEdge + TitleButtonHeader::gridLineWidth;
    // A base runs across all but the outermost pixel on either side of the box.
    constexpr int baseWidth = TitleButtonHeader::markerWidth - 2;

    const QImage image = titles.grab().toImage();
    const int boxEnd = titles.sectionViewportPosition(column) + titles.sectionSize(column) -
                       TitleButtonHeader::gridLineWidth - titleEdge - markerGap;
    const int boxStart = boxEnd - TitleButtonHeader::markerWidth;
    const QRgb grey = qRgb(128, 128, 128) & RGB_MASK;
    const QRgb white = qRgb(255, 255, 255) & RGB_MASK;
    Marker found = Marker::None;
    for (int y = rowsSkipped; y < image.height() - rowsSkipped; ++y) {
        int greys = 0;
        int whites = 0;
        for (int x = boxStart; x < boxEnd; ++x) {
            const QRgb pixel = image.pixel(x, y) & RGB_MASK;
            greys += pixel == grey ? 1 : 0;
            whites += pixel == white ? 1 : 0;
        }
        // The first base from the top decides: a downward triangle's grey base is its top row.
        if (greys >= baseWidth && found == Marker::None)
            found = Marker::Down;
        else if (whites >= baseWidth && found == Marker::None)
            found = Marker::Up;
    }
    return found;
}

} // namespace PaintedMarker
