// The first text a start-up draws, drawn on its own in the step-by-step runs of the benchmarks.
#include "SampleText.h"

#include <QFont>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

constexpr QSize sampleSize(200, 20);

} // namespace

namespace SampleText {

void draw(const QFont &font)
{
    QImage sample(sampleSize, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::white);
    QPainter painter(&sample);
    painter.setFont(font);
    painter.drawText(sample.rect(), Qt::AlignLeft, u"Наемники ZOLT и KREV 1234"_s);
}

} // namespace SampleText
