// The first text a start-up draws, drawn on its own in the step-by-step runs of the benchmarks.
#pragma once

class QFont;

namespace SampleText {

// Draws a line of Russian and Latin text in `font` into an image of its own: the font engine, the
// shaper and the glyph cache, which every window with text pays for once, whatever shows the text.
void draw(const QFont &font);

} // namespace SampleText
